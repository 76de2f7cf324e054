// The update configuration on any bytes: unsigned, it is never used; its first five lines signed
// with the key the program trusts (a key made here takes the built-in one's place), the
// signature checks out, and the file is used exactly when its size and digest lines are valid,
// with the fields its lines hold.
#include "FuzzCheck.h"
#include "mainwindow/UpdateConfigFile.h"
#include "support/HttpsTestServer.h"

#include <cstdint>
#include <string>

namespace {

// The first five lines of the bytes with their own line ends (CR LF, a lone CR or a lone LF),
// filled up with empty lines to five.
QByteArray fiveLines(const QByteArray& bytes) {
    QByteArray head;
    int lines = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size() && lines < 5; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        head += bytes.mid(start, i + 1 - start);
        start = i + 1;
        ++lines;
    }
    if (lines < 5 && start < bytes.size()) {
        head += bytes.mid(start) + "\r\n";
        ++lines;
    }
    for (; lines < 5; ++lines)
        head += "\r\n";
    return head;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    using fuzz::check;
    static const test::TestSigner signer;
    static const bool trusted = (update::testing::replacePublicKey(signer.publicKey()), true);
    (void)trusted;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(!update::readConfigFile(bytes).ok, "a configuration nobody signed is used");

    const QByteArray head = fiveLines(bytes);
    const QByteArray file = head + signer.sign(head).toBase64() + "\r\n";
    const update::ConfigReading reading = update::readConfigFile(file);
    check(reading.ok || reading.error != "The signature of the version information is not valid.",
          "a signed configuration does not verify");
    const QStringList lines = update::configLines(file);
    check(lines.size() == 6, "the signed configuration is not six lines");
    const QString sizeLine = lines[3].trimmed(), digest = lines[4].trimmed().toLower();
    bool numeric = !sizeLine.isEmpty() && sizeLine.size() <= 12;
    for (QChar c : sizeLine)
        numeric = numeric && c >= '0' && c <= '9';
    bool hex = digest.size() == 64;
    for (QChar c : digest)
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    const bool valid = numeric && sizeLine.toLongLong() > 0 && hex;
    check(reading.ok == valid, "used or refused against its size and digest lines");
    if (!reading.ok)
        return 0;
    const update::UpdateConfigFile& f = reading.file;
    check(f.productName == lines[0] && f.webVersion == lines[1] && f.downloadURL == lines[2],
          "fields other than the lines");
    check(f.downloadFile == lines[2].mid(lines[2].lastIndexOf('/') + 1), "another file name");
    check(f.setupSize == sizeLine.toLongLong() && f.setupSha256 == digest,
          "another size or digest");
    const update::VersionResult self = update::compareVersions(f.webVersion, f.webVersion);
    check(self == update::VersionResult::Same || self == update::VersionResult::Invalid,
          "a version that differs from itself");
    return 0;
}
