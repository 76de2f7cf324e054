/*
 * Answers the file commands' questions about captions and paths, and does the reading, copying and
 * merging that needs no window. Failures come back as false with a text for the user. Save As
 * loads the old file as a check, then copies its bytes beside the new name. A merge loads both
 * files first, joins them in memory and proposes a free name, so neither input is written.
 */
#include "mainwindow/DocumentFileOps.h"

#include "platform/fs/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A cleaned path ends in a slash only at a root: "/logs/a.vtl" needs one added, "/a.vtl"
    // already has it.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder).toStdString();
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // With an error code, a path that does not exist yet gives false instead of throwing, and the
    // text comparison decides.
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
    // Written on success too, as an empty text, so a reused string keeps no old reason.
    if (problem)
        *problem = why;
    return why.isEmpty();
}

QString temporaryBeside(const QString& target) {
    return QString::fromStdString(files::temporaryNameFor(target.toStdString()).string());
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
    const QByteArray bytes = source.readAll();
    // A failed read can return short or empty data; only the error state tells it from a small or
    // empty file.
    if (source.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1 could not be read: %2").arg(from, source.errorString()));
    std::string why;
    if (!files::writeFile(to.toStdString(), std::string_view(bytes.constData(), bytes.size()), why))
        return fail(QString::fromStdString(why));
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
        // Moving the log out of the source makes the next one first, which keeps the order and
        // ends the loop.
        target.appendMove(log);
        ++moved;
    }
    return moved;
}

int mergedFileNumber(const QString& folder) {
    const QDir dir(folder);
    int n = 1;
    // Gaps are filled: with files 1 and 3 present the result is 2. The name is not reserved.
    while (QFileInfo::exists(dir.filePath(mergedFileName(n))))
        ++n;
    return n;
}

QString mergedFileName(int number) {
    return QStringLiteral("merged file %1.vtl").arg(number);
}

} // namespace vantrel::fileops
