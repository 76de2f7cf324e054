#pragma once
// What the two live-update controls share: the update configuration file that the maker's
// server offers, its reading and its signature, the program's own version and the comparison of
// versions, and the rule for the setup program's file name.
//
// The configuration file (lines end with CR LF, a lone CR or a lone LF; Windows-1252 text):
//
//     1  product name
//     2  latest version offered, whole numbers separated by "." (3.1.0)
//     3  https address of the setup program; its file name is the text after the last "/"
//     4  size of the setup program in bytes (decimal)
//     5  SHA-256 of the setup program (64 hexadecimal digits)
//     6  Ed25519 signature, base64, of every byte of the file before this line (lines 1 to 5
//        with their line ends), made with the maker's key
//
// The maker signs lines 1 to 5 (file `head`) with `openssl pkeyutl -sign -rawin -inkey key.pem
// -in head | base64 -w0`. A reader of the first three lines alone reads the file as before. Nothing
// of the file is used unless the signature checks out against the public key built into the
// program.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrel::update {

// The configuration's path on the maker's server (settings: section "server", key "address").
inline constexpr const char* configPath = "/download/vantrel3.txt";
QString configFileURL();

// The program's own version: major, minor and revision as plain decimals ("3.0.0").
QString localVersion();

struct UpdateConfigFile {
    QString productName;  // line 1
    QString webVersion;   // line 2
    QString downloadURL;  // line 3
    QString downloadFile; // the text of line 3 after its last "/"
    qint64 setupSize = 0; // line 4
    QString setupSha256;  // line 5, lower case
};

struct ConfigReading {
    bool ok = false;
    QString error; // why the file is not used
    UpdateConfigFile file;
};

// The lines of the file, decoded from Windows-1252.
QStringList configLines(const QByteArray& bytes);
// Reads and checks a downloaded configuration (from memory: it is never written to disk).
ConfigReading readConfigFile(const QByteArray& bytes);

enum class VersionResult {
    Newer,     // the web version is the greater
    Same,      // the two texts are equal
    Different, // the same numbers written differently (with zeros)
    Older,     // the web version is the smaller: never offered, as an old signed file replayed
               // would otherwise install an old program over a newer one
    Invalid,   // the web version is not whole numbers separated by "."
};
// Missing parts count as 0, so 2.6 is newer than 2.5.9 and 2.5 older.
VersionResult compareVersions(const QString& local, const QString& web);

// Whether a signed configuration names this program (line 1, letter case and blanks aside): the
// maker's key signs the information of other products too.
bool isOwnProduct(const UpdateConfigFile& file);

// A file name that may be used as it comes from the server: letters, digits, ".", "_" and "-"
// only, not empty, not "." or "..", and not beginning with "-".
bool isPlainFileName(const QString& name);

// Texts of the controls' failures.
inline constexpr const char* connectionFailureText =
    "Error connecting to host.  Unable to complete Live Update.";
// A download that broke one of its limits (silent, too slow, too late): the limit, then this.
inline constexpr const char* downloadLimitText = "%1  Unable to complete Live Update.";
inline constexpr const char* configNotVerifiedText =
    "The version information from the host could not be verified.  Unable to complete Live "
    "Update.";
inline constexpr const char* setupNotVerifiedText =
    "The downloaded update does not match the version information and was deleted.  Unable to "
    "complete Live Update.";

inline constexpr const char* otherProductText =
    "The version information from the host is for another product (%1).  Unable to complete "
    "Live Update.";
inline constexpr const char* olderVersionText =
    "The host offers version %1, which is older than the installed version %2; it is not "
    "installed.  Unable to complete Live Update.";

// The maker's Ed25519 public key (32 bytes) that signs the configuration.
QByteArray publicKey();

namespace testing {
// Replaces the built-in key for the rest of the test run (an empty key restores it). Only tests
// call this: no setting or file reaches it.
void replacePublicKey(const QByteArray& key);
} // namespace testing

} // namespace vantrel::update
