#include "mainwindow/DocumentFileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>

namespace vantrel::fileops {

namespace fs = std::filesystem;

QString untitledCaption(int number) {
    return QStringLiteral("Document %1").arg(number);
}

bool isUntitled(const QString& caption) {
    static const QRegularExpression untitled(QStringLiteral("^Document \\d+$"));
    return untitled.match(caption).hasMatch();
}

QString absolutePath(const QString& path) {
    if (path.isEmpty())
        return path;
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

std::string folderOf(const QString& path) {
    QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder).toStdString();
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code ec;
    if (fs::equivalent(fs::path(a.toStdString()), fs::path(b.toStdString()), ec))
        return true;
    return absolutePath(a) == absolutePath(b);
}

bool loadDocument(const QString& path, xml::Document& document, QString* problem) {
    QString why;
    if (path.isEmpty()) {
        why = QStringLiteral("No file was named.");
    } else {
        xml::LoadResult load = document.load(fs::path(path.toStdString()));
        if (!load.ok())
            why = QString::fromStdString(load.message);
        else if (document.root().tag() != "Document")
            why = QStringLiteral("It is not a log document (its root element is <%1>).")
                      .arg(QString::fromStdString(document.root().tag()));
    }
    if (problem)
        *problem = why;
    return why.isEmpty();
}

QString temporaryBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString candidate = info.absoluteDir().filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 could not be read: %2").arg(from, source.errorString()));
    const QString temporary = temporaryBeside(to);
    QFile copy(temporary);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("%1 could not be written: %2").arg(to, copy.errorString()));
    const QByteArray bytes = source.readAll();
    const bool written =
        source.error() == QFileDevice::NoError && copy.write(bytes) == bytes.size() && copy.flush();
    copy.close();
    if (!written) {
        QFile::remove(temporary);
        return fail(QStringLiteral("%1 could not be written completely.").arg(to));
    }
    std::error_code ec;
    fs::rename(fs::path(temporary.toStdString()), fs::path(to.toStdString()), ec);
    if (ec) {
        QFile::remove(temporary);
        return fail(QStringLiteral("%1 could not be replaced: %2")
                        .arg(to, QString::fromStdString(ec.message())));
    }
    return true;
}

int appendLogs(xml::Document& first, xml::Document& second) {
    xml::Element target = first.root();
    xml::Element source = second.root();
    int moved = 0;
    while (target && source) {
        xml::Element log = source.firstChild("Dataset");
        if (!log)
            break;
        target.appendMove(log);
        ++moved;
    }
    return moved;
}

int mergedFileNumber(const QString& folder) {
    const QDir dir(folder);
    int n = 1;
    while (QFileInfo::exists(dir.filePath(mergedFileName(n))))
        ++n;
    return n;
}

QString mergedFileName(int number) {
    return QStringLiteral("merged file %1.vtl").arg(number);
}

} // namespace vantrel::fileops
