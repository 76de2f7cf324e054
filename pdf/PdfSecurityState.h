#pragma once
// The standard security handler's state of a PdfWriter (RC4 with a 40-bit or 128-bit key). Only
// the entries /O and /U and the keys derived from the passwords are kept, never the passwords.
#include "pdf/Rc4Cipher.h"

#include <string>

namespace vantrel {

// Permission flags of SetProtection; ProtectionStrong selects revision 3 with the 128-bit key,
// which also knows the flags from PermitFillIn on.
enum PermissionFlags : int {
    PermitPrint = 4,
    PermitModify = 8,
    PermitCopy = 16,
    PermitAnnotate = 32,
    PermitFillIn = 256,
    PermitAccessibility = 512,
    PermitAssemble = 1024,
    PermitPrintHighQuality = 2048,
    ProtectionStrong = 4096,
};

struct PdfSecurityState {
    bool encryptionOn = false;
    // The key whose schedule rc4CacheState holds, so that the strings of one object share it.
    std::string rc4CacheKey;
    Rc4Cipher rc4CacheState;
    std::string fileKey;        // the document key, 5 or 16 bytes
    std::string userEntry;      // /U
    std::string ownerEntry;     // /O
    int permissionValue = 0;    // /P
    int objectKeyLength = 0;    // 10 with the 40-bit key, 16 with the 128-bit key
    std::string fileIdentifier; // the first element of the trailer's /ID
};

} // namespace vantrel
