#pragma once
// Digests and signatures of downloaded files (over OpenSSL's libcrypto): what decides whether a
// download may be trusted.
#include <QByteArray>
#include <QString>

namespace vantrel::net {

// The SHA-256 digest of the bytes, as 64 lower-case hexadecimal digits.
QString sha256Hex(const QByteArray& bytes);
// The same of a file's contents; empty when the file cannot be read.
QString sha256HexOfFile(const QString& path);

// True when `signature` (64 bytes) is a valid Ed25519 signature of `message` by the holder of
// `publicKey` (the 32 raw bytes of the key). Anything malformed is false.
bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message,
                   const QByteArray& signature);

} // namespace vantrel::net
