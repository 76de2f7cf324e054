#pragma once
// The MD5 message digest (RFC 1321), for the standard security handler's keys.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

class Md5 {
public:
    Md5();
    void update(std::string_view bytes);
    // The 16 bytes of the digest, in the standard output order. The object is spent afterwards.
    std::string finish();
    static std::string digest(std::string_view bytes);

private:
    void block(const unsigned char* p);

    std::array<std::uint32_t, 4> state_;
    std::array<unsigned char, 64> buffer_{};
    std::uint64_t length_ = 0; // bytes taken so far
};

} // namespace vantrel
