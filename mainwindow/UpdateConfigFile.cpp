/*
 * Turns downloaded bytes into version information that may be used. readConfigFile() splits them
 * into lines that remember their offsets, checks the signature over the raw bytes before the sixth
 * line, and only then decodes and checks the fields. It does not judge the product, the version or
 * the file name: callers do that with isOwnProduct(), compareVersions() and isPlainFileName().
 * publicKey() and the testing function share one static key, which takes precedence over the
 * built-in one while it is not empty.
 */
#include "mainwindow/UpdateConfigFile.h"

#include "core/Settings.h"
#include "core/modVantrel.h"
#include "platform/net/Signature.h"
#include "platform/text/Cp1252.h"

#include <QRegularExpression>

#include <string_view>
#include <vector>

namespace vantrel::update {

namespace {

// The maker's signing key. The private half never leaves the maker; replace these bytes when
// the maker's key changes.
constexpr unsigned char builtInKey[32] = {
    0x49, 0x31, 0x1a, 0x62, 0xec, 0xc6, 0x39, 0x96, 0x9d, 0x4b, 0xc8, 0x8d, 0x57, 0xe5, 0xea, 0xd7,
    0x8d, 0x09, 0x37, 0xb8, 0xd9, 0x3c, 0x42, 0x5a, 0x30, 0x27, 0xe9, 0x67, 0xd2, 0x44, 0x5b, 0x7c};

QByteArray& keyForTests() {
    static QByteArray key;
    return key;
}

// A line: where it begins in the file and its text without the line end.
struct Line {
    // An offset into the undecoded file. It lets the signature check take everything before a line
    // exactly as received, line ends included.
    qsizetype start = 0;
    QByteArray bytes;
};

// A line end at the very end of the file starts no further line. "a", CR, LF, "b" gives "a" at 0
// and "b" at 3.
std::vector<Line> splitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype end = i;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.push_back({i, bytes.mid(i, end - i)});
        // CR LF has to count as one end. Taken as two, it would put an empty line after each real
        // one and shift the fixed line positions.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
            bytes[end + 1] == '\n')
            ++end;
        i = end + 1;
    }
    return lines;
}

QString decode(const QByteArray& bytes) {
    return QString::fromStdString(
        text::cp1252ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

} // namespace

QString configFileURL() {
    return QString::fromStdString(settings::makerServer()) + QLatin1String(configPath);
}

QString localVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(modVantrel::versionMajor)
        .arg(modVantrel::versionMinor)
        .arg(modVantrel::versionRevision);
}

QStringList configLines(const QByteArray& bytes) {
    QStringList lines;
    for (const Line& line : splitLines(bytes))
        lines << decode(line.bytes);
    return lines;
}

ConfigReading readConfigFile(const QByteArray& bytes) {
    ConfigReading reading;
    const std::vector<Line> lines = splitLines(bytes);
    if (lines.size() < 6) {
        reading.error = QStringLiteral("The version information is not signed.");
        return reading;
    }
    // Trimming is needed because the abort option rejects blanks as well. Invalid base64 then
    // yields an empty signature instead of one decoded from the remaining characters.
    const QByteArray signature =
        QByteArray::fromBase64(lines[5].bytes.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!net::verifyEd25519(publicKey(), bytes.left(lines[5].start), signature)) {
        reading.error = QStringLiteral("The signature of the version information is not valid.");
        return reading;
    }
    UpdateConfigFile& file = reading.file;
    file.productName = decode(lines[0].bytes);
    file.webVersion = decode(lines[1].bytes);
    file.downloadURL = decode(lines[2].bytes);
    // Without a "/" the search returns -1, so mid(0) takes the whole text as the file name.
    file.downloadFile = file.downloadURL.mid(file.downloadURL.lastIndexOf('/') + 1);
    const QString size = decode(lines[3].bytes).trimmed();
    // Twelve digits at most fit a qint64 with room to spare, and signs or inner blanks do not
    // match. A rejected text becomes 0 and fails the size check below, as a real 0 does.
    bool numeric = QRegularExpression(QStringLiteral("\\A[0-9]{1,12}\\z")).match(size).hasMatch();
    file.setupSize = numeric ? size.toLongLong() : 0;
    file.setupSha256 = decode(lines[4].bytes).trimmed().toLower();
    if (file.setupSize <= 0 || !QRegularExpression(QStringLiteral("\\A[0-9a-f]{64}\\z"))
                                    .match(file.setupSha256)
                                    .hasMatch()) {
        reading.error = QStringLiteral("The version information names no valid size and digest.");
        return reading;
    }
    reading.ok = true;
    return reading;
}

VersionResult compareVersions(const QString& local, const QString& web) {
    // Up to nine digits per part keeps each conversion below within range. Only the web version is
    // checked against the pattern.
    static const QRegularExpression version(QStringLiteral("\\A[0-9]{1,9}(\\.[0-9]{1,9})*\\z"));
    if (!version.match(web).hasMatch())
        return VersionResult::Invalid;
    const QStringList mine = local.split('.');
    const QStringList theirs = web.split('.');
    for (qsizetype i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        const long long a = i < mine.size() ? mine[i].toLongLong() : 0;
        const long long b = i < theirs.size() ? theirs[i].toLongLong() : 0;
        if (a != b)
            return b > a ? VersionResult::Newer : VersionResult::Older;
    }
    // Reached when all parts are equal as numbers: "3.1" against "3.1.0" gives Different, because
    // the missing part counts as 0 but the texts differ.
    return local == web ? VersionResult::Same : VersionResult::Different;
}

bool isOwnProduct(const UpdateConfigFile& file) {
    return file.productName.trimmed().compare(QLatin1String(modVantrel::appTitle),
                                              Qt::CaseInsensitive) == 0;
}

bool isPlainFileName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9._-]+\\z"));
    return plain.match(name).hasMatch() && name != "." && name != ".." && !name.startsWith('-');
}

QByteArray publicKey() {
    if (!keyForTests().isEmpty())
        return keyForTests();
    return QByteArray(reinterpret_cast<const char*>(builtInKey), sizeof builtInKey);
}

namespace testing {
void replacePublicKey(const QByteArray& key) {
    keyForTests() = key;
}
} // namespace testing

} // namespace vantrel::update
