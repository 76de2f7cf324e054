/*
 * Runs RC4, where one operation both encrypts and decrypts. The constructor shuffles the 256-byte
 * table by the key, apply XORs data in place and stores its two indices for the next call, and
 * crypt does both for a single piece of data.
 */
#include "pdf/Rc4Cipher.h"

#include <utility>

namespace vantrel {

Rc4Cipher::Rc4Cipher(std::string_view key) {
    for (int k = 0; k < 256; ++k)
        s_[static_cast<size_t>(k)] = static_cast<std::uint8_t>(k);
    // Keeps k.size() above zero for the modulo below.
    std::string_view k = key.empty() ? std::string_view("\0", 1) : key;
    std::uint8_t j = 0;
    for (size_t n = 0; n < 256; ++n) {
        j = static_cast<std::uint8_t>(j + s_[n] + static_cast<std::uint8_t>(k[n % k.size()]));
        std::swap(s_[n], s_[j]);
    }
}

void Rc4Cipher::apply(std::string& bytes) {
    std::uint8_t i = i_, j = j_;
    for (char& c : bytes) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + s_[i]);
        std::swap(s_[i], s_[j]);
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^
                              s_[static_cast<std::uint8_t>(s_[i] + s_[j])]);
    }
    i_ = i;
    j_ = j;
}

std::string Rc4Cipher::crypt(std::string_view key, std::string_view bytes) {
    Rc4Cipher c(key);
    std::string out(bytes);
    c.apply(out);
    return out;
}

} // namespace vantrel
