// The standard security handler of the PDF writer: the entries /O, /U and /P, the document key
// and the key of each object, the RC4 cipher with its remembered key schedule, and the text
// strings that go through it.
#include "pdf/Md5.h"
#include "pdf/PdfError.h"
#include "pdf/PdfWriter.h"
#include "platform/text/Cp1252.h"

#include <chrono>
#include <random>

namespace vantrel {
namespace {

// The padding of the standard security handler, the published constant.
constexpr unsigned char kPadding[32] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

std::string padding() {
    return std::string(reinterpret_cast<const char*>(kPadding), 32);
}

// The password followed by the padding, cut to 32 bytes.
std::string completed(const std::string& password) {
    return (password + padding()).substr(0, 32);
}

std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string randomBytes(size_t count) {
    std::random_device rd;
    std::string out;
    while (out.size() < count) {
        std::uint32_t r = rd();
        for (int i = 0; i < 4 && out.size() < count; ++i)
            out += static_cast<char>((r >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string xorEach(const std::string& key, int value) {
    std::string k = key;
    for (char& c : k)
        c = static_cast<char>(c ^ value);
    return k;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

std::string PdfWriter::makeFileIdentifier() const {
    // Unique for each call, so that equal passwords never give two files the same key.
    Md5 h;
    h.update(docProducer);
    h.update("3.0");
    h.update(std::to_string(std::chrono::system_clock::now().time_since_epoch().count()));
    h.update(randomBytes(16));
    return h.finish();
}

void PdfWriter::SetProtection(int permissions, const std::string& ownerPassword,
                              const std::string& userPassword) {
    // The handler takes one byte per character: a character that Windows-1252 lacks would
    // become "?", and "??????" would open the file. Such a password is refused, never weakened.
    for (const auto& [which, password] :
         {std::pair{"owner", &ownerPassword}, std::pair{"user", &userPassword}})
        if (!text::fitsCp1252(*password))
            throw PdfError(std::string("The ") + which +
                               " password holds characters that PDF passwords cannot hold (only "
                               "those of Windows-1252 can be used); the document was not "
                               "protected with a weaker password",
                           5);
    fileIdentifier = makeFileIdentifier();
    std::string user = ToWinAnsi(userPassword);
    std::string owner = ToWinAnsi(ownerPassword);
    if (blank(owner))
        owner = randomBytes(32);
    encryptionOn = true;
    rc4CacheKey.clear();
    const std::string userPad = completed(user);
    const std::string ownerPad = completed(owner);
    if ((permissions & ProtectionStrong) == 0) {
        objectKeyLength = 10;
        permissionValue =
            -64 + (permissions & (PermitPrint | PermitModify | PermitCopy | PermitAnnotate));
        ownerEntry = Rc4(Md5Digest(ownerPad).substr(0, 5), userPad);
        fileKey =
            Md5Digest(userPad + ownerEntry +
                      littleEndian(static_cast<std::uint32_t>(permissionValue), 4) + fileIdentifier)
                .substr(0, 5);
        userEntry = Rc4(fileKey, padding());
        return;
    }
    objectKeyLength = 16;
    RaiseFeatureLevel(1);
    permissionValue = -3904 + (permissions & 0xF3C);
    std::string k = Md5Digest(ownerPad);
    for (int i = 0; i < 50; ++i)
        k = Md5Digest(k);
    std::string o = Rc4(k, userPad);
    for (int i = 1; i <= 19; ++i)
        o = Rc4(xorEach(k, i), o);
    ownerEntry = o;
    std::string key =
        Md5Digest(userPad + ownerEntry +
                  littleEndian(static_cast<std::uint32_t>(permissionValue), 4) + fileIdentifier);
    for (int i = 0; i < 50; ++i)
        key = Md5Digest(key);
    fileKey = key;
    std::string u = Rc4(fileKey, Md5Digest(padding() + fileIdentifier));
    for (int i = 1; i <= 19; ++i)
        u = Rc4(xorEach(fileKey, i), u);
    userEntry = u + std::string(16, ' ');
}

std::string PdfWriter::ObjectKey(int objectNumber) {
    if (objectNumber == 0)
        objectNumber = currentObject;
    std::string key = Md5Digest(
        fileKey + littleEndian(static_cast<std::uint32_t>(objectNumber), 3) + std::string(2, '\0'));
    return key.substr(0, static_cast<size_t>(objectKeyLength));
}

std::string PdfWriter::Rc4(const std::string& key, std::string_view data) {
    if (data.empty())
        return {};
    if (key != rc4CacheKey || rc4CacheKey.empty()) {
        rc4CacheState = Rc4Cipher(key);
        rc4CacheKey = key;
    }
    Rc4Cipher cipher = rc4CacheState;
    std::string out(data);
    cipher.apply(out);
    return out;
}

std::string PdfWriter::Md5Digest(std::string_view text) {
    return Md5::digest(text);
}

std::string PdfWriter::EncodeTextString(std::string_view text) {
    if (text.empty())
        return "()";
    // Readers take such strings as PDF's own text encoding, which agrees with WinAnsi except
    // for a few bytes (among them the euro sign and the typographic quotes); a text with any of
    // those is written in UTF-16 instead, so that it reads as it was.
    bool plain = true;
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
            c == 0xAD)
            plain = false;
    std::string bytes;
    if (plain) {
        bytes = text;
    } else {
        bytes = "\xFE\xFF";
        for (unsigned char c : text) {
            char32_t u = text::cp1252ToUnicode(c);
            bytes += static_cast<char>(u >> 8);
            bytes += static_cast<char>(u & 0xFF);
        }
    }
    if (encryptionOn)
        bytes = Rc4(ObjectKey(0), bytes);
    return "(" + EscapeString(bytes) + ")";
}

} // namespace vantrel
