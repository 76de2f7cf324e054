#pragma once
// The RC4 stream cipher of the standard security handler. A copy of an object taken right after
// the key schedule starts the keystream afresh, so one schedule serves every string of an object.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

class Rc4Cipher {
public:
    Rc4Cipher() = default;
    // Runs the key schedule; an empty key is taken as one zero byte.
    explicit Rc4Cipher(std::string_view key);
    // XORs the bytes with the keystream, going on from where the last call stopped.
    void apply(std::string& bytes);
    static std::string crypt(std::string_view key, std::string_view bytes);

private:
    std::array<std::uint8_t, 256> s_{};
    std::uint8_t i_ = 0, j_ = 0;
};

} // namespace vantrel
