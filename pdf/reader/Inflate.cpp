#include "pdf/reader/Inflate.h"

#include "pdf/PdfError.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vantrel {
namespace {

// Entry flags of a decoding table; an entry of 0 is a code that the stream's code does not
// assign.
constexpr std::uint32_t kLiteral = 1u << 13;
constexpr std::uint32_t kEndOfBlock = 1u << 14;
constexpr std::uint32_t kSubTable = 1u << 15;

constexpr int kLitlenBits = 10;
constexpr int kDistBits = 8;
constexpr int kCodelenBits = 7;

// Room kept behind the output so that a match may be copied eight bytes at a time.
constexpr size_t kSlack = 320;

constexpr std::uint8_t kCodelenOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Codes 30 and 31 are not used by RFC 1951; they continue its pattern, as the writer has always
// read them.
constexpr std::uint16_t kDistBase[32] = {1,    2,    3,    4,     5,     7,     9,     13,
                                         17,   25,   33,   49,    65,    97,    129,   193,
                                         257,  385,  513,  769,   1025,  1537,  2049,  3073,
                                         4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::uint8_t kDistExtra[32] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                         7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

[[noreturn]] void fail(const char* what) {
    throw PdfError(std::string("Invalid deflate data: ") + what, 5);
}

// Sixteen lanes, one per byte position of a 16-byte block, which the compiler keeps in vector
// registers: each lane sums its bytes (s1) and the running sums of the blocks before (s2); a
// chunk's share of b follows from them. Chunks of 5552 bytes keep every sum within 32 bits.
std::uint32_t adler32(const char* data, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::uint32_t a = 1, b = 0;
    while (n > 0) {
        const size_t chunk = n < 5552 ? n : 5552;
        n -= chunk;
        const size_t blocks = chunk / 16;
        std::uint32_t s1[16] = {}, s2[16] = {};
        for (size_t k = 0; k < blocks; ++k, p += 16)
            for (int i = 0; i < 16; ++i) {
                s2[i] += s1[i];
                s1[i] += p[i];
            }
        std::uint64_t sum = 0, weighted = 0;
        for (int i = 0; i < 16; ++i) {
            sum += s1[i];
            weighted += 16ull * s2[i] + static_cast<std::uint64_t>(16 - i) * s1[i];
        }
        b = static_cast<std::uint32_t>((b + 16ull * blocks * a + weighted) % 65521);
        a = static_cast<std::uint32_t>((a + sum) % 65521);
        for (size_t r = chunk % 16; r > 0; --r) {
            a += *p++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// The bit reader. Bits are taken least significant first. Near the end of the data, missing
// bytes are read as zeros and counted; taking any of those bits is an error (checked by
// `overran`), so that the fast paths need no test per bit.
struct Bits {
    const std::uint8_t* in;
    const std::uint8_t* end;
    std::uint64_t buf = 0;
    unsigned count = 0;
    unsigned phantom = 0; // zero bytes added past the end

    void refill() {
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            buf |= word << count; // as load64, which follows the reader
            unsigned bytes = (63 - count) >> 3;
            in += bytes;
            count += bytes * 8;
        } else {
            while (count <= 56) {
                std::uint64_t b = 0;
                if (in < end)
                    b = *in++;
                else
                    ++phantom;
                buf |= b << count;
                count += 8;
            }
        }
    }
    bool overran() const { return phantom != 0 && count < phantom * 8; }
    std::uint32_t peek(unsigned n) const {
        return static_cast<std::uint32_t>(buf & ((std::uint64_t{1} << n) - 1));
    }
    void drop(unsigned n) {
        buf >>= n;
        count -= n;
    }
    // n bits (n <= 32), with a refill when too few are held.
    std::uint32_t take(unsigned n) {
        if (count < n)
            refill();
        std::uint32_t v = peek(n);
        drop(n);
        if (overran())
            fail("the data end in the middle of a block");
        return v;
    }
    // Gives back the whole bytes held and drops the rest, so that reading goes on at the next
    // byte boundary.
    void align() {
        unsigned bytes = count >> 3;
        if (bytes < phantom)
            fail("the data end in the middle of a block");
        in -= bytes - phantom;
        buf = 0;
        count = 0;
        phantom = 0;
    }
};

// One symbol of a table; the caller has refilled.
inline std::uint32_t decode(Bits& b, const std::uint32_t* table, unsigned tableBits) {
    std::uint32_t e = table[b.peek(tableBits)];
    if (e & kSubTable) {
        b.drop(tableBits);
        e = table[(e >> 16) + b.peek((e >> 8) & 31)];
    }
    if (e == 0)
        fail("a code that the block's code table does not assign");
    b.drop(e & 0xFF);
    return e;
}

// The decoded bytes, in the text that is the result: no copy at the end.
class Output {
public:
    Output(size_t expected, size_t limit) : limit_(limit) {
        text_.resize((expected < limit ? expected : limit) + kSlack);
        p_ = text_.data();
    }
    // Room for one more symbol (a literal or a match of at most 258 bytes and its overshoot).
    void reserveSymbol() {
        if (text_.size() - pos_ < kSlack)
            grow(kSlack);
    }
    void reserve(size_t n) {
        if (text_.size() - pos_ < n + kSlack)
            grow(n + kSlack);
    }
    char* data() { return p_; }
    size_t& at() { return pos_; }
    size_t capacity() const { return text_.size(); }
    std::string finish() {
        text_.resize(pos_);
        return std::move(text_);
    }

private:
    void grow(size_t need) {
        size_t most = limit_ + kSlack;
        if (pos_ + need > most || text_.size() >= most)
            fail("the decoded data pass the size limit");
        size_t cap = text_.size() * 2;
        if (cap < pos_ + need)
            cap = pos_ + need;
        if (cap > most)
            cap = most;
        text_.resize(cap);
        p_ = text_.data();
    }
    std::string text_;
    char* p_;
    size_t pos_ = 0;
    size_t limit_;
};

inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Copies a match of `len` bytes from `distance` back; may write up to 15 bytes beyond the match
// (inside the output's slack).
inline void copyMatch(char* dst, size_t distance, size_t len) {
    const char* src = dst - distance;
    if (distance >= 16) {
        char* stop = dst + len;
        do {
            std::memcpy(dst, src, 16);
            dst += 16;
            src += 16;
        } while (dst < stop);
    } else if (distance >= 8) {
        char* stop = dst + len;
        do {
            std::memcpy(dst, src, 8);
            dst += 8;
            src += 8;
        } while (dst < stop);
    } else if (distance == 1) {
        std::memset(dst, *src, len);
    } else {
        for (size_t i = 0; i < len; ++i)
            dst[i] = src[i];
    }
}

// The reader's bits while fastSymbols runs: a value of its own that the compiler keeps in
// registers, as stores through the output's char pointer could otherwise change them.
struct FastBits {
    std::uint64_t buf;
    unsigned count;
    const std::uint8_t* in;

    // At least 56 bits in the buffer; the input has more than 8 bytes left.
    void refill() {
        buf |= load64(in) << count;
        unsigned bytes = (63 - count) >> 3;
        in += bytes;
        count += bytes * 8;
    }
    void take(unsigned n) {
        buf >>= n;
        count -= n;
    }
    // The entry of the next code, through its sub-table where it has one; its own bits are
    // still to take.
    std::uint32_t entry(const std::uint32_t* table, int bits) {
        std::uint32_t e = table[buf & ((std::uint64_t{1} << bits) - 1)];
        if (e & kSubTable) {
            take(static_cast<unsigned>(bits));
            e = table[(e >> 16) + (buf & ((1u << ((e >> 8) & 31)) - 1))];
        }
        return e;
    }
    // A length or distance: the entry's base and the extra bits that follow its code.
    size_t extraValue(std::uint32_t e) {
        unsigned extra = (e >> 8) & 31;
        size_t value = (e >> 16) + (buf & ((std::uint64_t{1} << extra) - 1));
        take(extra);
        return value;
    }
};

// After a literal at least 41 bits are left: enough for two more literals without sub-tables.
inline void moreLiterals(FastBits& bits, const std::uint32_t* lit, char* o, size_t& at) {
    constexpr std::uint64_t litMask = (1u << kLitlenBits) - 1;
    std::uint32_t e = lit[bits.buf & litMask];
    if ((e & (kLiteral | kSubTable)) != kLiteral)
        return;
    bits.take(e & 0xFF);
    o[at++] = static_cast<char>(e >> 16);
    e = lit[bits.buf & litMask];
    if ((e & (kLiteral | kSubTable)) != kLiteral)
        return;
    bits.take(e & 0xFF);
    o[at++] = static_cast<char>(e >> 16);
}

// The symbols of a block while the input has more than 16 bytes left and the output room for
// a match: no test for the end of either per symbol. Returns true at the end of the block.
bool fastSymbols(Bits& b, Output& out, const std::uint32_t* lit, const std::uint32_t* dist) {
    FastBits bits{b.buf, b.count, b.in};
    const std::uint8_t* const inStop = b.end - 16;
    char* const o = out.data();
    const size_t outStop = out.capacity() - kSlack;
    size_t& pos = out.at();
    size_t at = pos;
    bool ended = false;
    while (bits.in < inStop && at <= outStop) {
        bits.refill();
        std::uint32_t e = bits.entry(lit, kLitlenBits);
        if (e == 0) {
            b.in = bits.in; // for the error only
            fail("a code that the block's code table does not assign");
        }
        bits.take(e & 0xFF);
        if (e & kLiteral) {
            o[at++] = static_cast<char>(e >> 16);
            moreLiterals(bits, lit, o, at);
            continue;
        }
        if (e & kEndOfBlock) {
            ended = true;
            break;
        }
        size_t len = bits.extraValue(e);
        std::uint32_t d = bits.entry(dist, kDistBits);
        if (d == 0)
            fail("a code that the block's code table does not assign");
        bits.take(d & 0xFF);
        size_t distance = bits.extraValue(d);
        if (distance > at)
            fail("a distance before the first byte");
        copyMatch(o + at, distance, len);
        at += len;
    }
    b.buf = bits.buf;
    b.count = bits.count;
    b.in = bits.in;
    pos = at;
    return ended;
}

// Codes that may stand: complete ones, and the one incomplete code that RFC 1951 allows (a single
// code of one bit, as for the distances of short data).
void checkCode(int left, const std::uint8_t* lengths, int count, bool mayBeEmpty) {
    if (left < 0)
        fail("an over-subscribed code");
    if (left == 0)
        return;
    int used = 0, longest = 0;
    for (int i = 0; i < count; ++i)
        if (lengths[i] != 0) {
            ++used;
            longest = lengths[i] > longest ? lengths[i] : longest;
        }
    if (used == 1 && longest == 1)
        return;
    if (used == 0 && mayBeEmpty)
        return;
    fail("an incomplete code");
}

// A stored block: its bytes as they are. The complement of the length is not needed: the
// length decides.
void copyStoredBlock(Bits& b, Output& out) {
    b.align();
    if (b.end - b.in < 4)
        fail("the data end in the middle of a block");
    size_t len = static_cast<size_t>(b.in[0]) | static_cast<size_t>(b.in[1]) << 8;
    b.in += 4;
    if (static_cast<size_t>(b.end - b.in) < len)
        fail("the data end in the middle of a block");
    out.reserve(len);
    std::memcpy(out.data() + out.at(), b.in, len);
    out.at() += len;
    b.in += len;
}

// The code lengths of a dynamic block's two codes, read with its code-length code: `total`
// lengths, the literal/length ones first.
void readCodeLengths(Bits& b, const std::uint32_t* codelen, std::uint8_t* lengths, unsigned total) {
    unsigned n = 0;
    while (n < total) {
        if (b.count < 16)
            b.refill();
        std::uint32_t sym = decode(b, codelen, kCodelenBits) >> 16;
        if (b.overran())
            fail("the data end in the middle of a block");
        if (sym < 16) {
            lengths[n++] = static_cast<std::uint8_t>(sym);
            continue;
        }
        unsigned repeat;
        std::uint8_t value = 0;
        if (sym == 16) {
            if (n == 0)
                fail("a repeated code length with none before it");
            value = lengths[n - 1];
            repeat = 3 + b.take(2);
        } else if (sym == 17) {
            repeat = 3 + b.take(3);
        } else {
            repeat = 11 + b.take(7);
        }
        if (n + repeat > total)
            fail("code lengths past the end of the list");
        std::memset(lengths + n, value, repeat);
        n += repeat;
    }
}

// One symbol near the end of the input or of the output's room, where every read is checked.
// Returns true at the end of the block.
bool slowSymbol(Bits& b, Output& out, const std::uint32_t* lit, const std::uint32_t* dist) {
    b.refill();
    out.reserveSymbol();
    size_t& pos = out.at();
    std::uint32_t e = decode(b, lit, kLitlenBits);
    char* o = out.data();
    if (e & kLiteral) {
        o[pos++] = static_cast<char>(e >> 16);
        // A second literal often follows; at least 41 bits are left, enough for its code when it
        // needs no sub-table.
        std::uint32_t e2 = lit[b.peek(kLitlenBits)];
        if ((e2 & kLiteral) && !(e2 & kSubTable)) {
            b.drop(e2 & 0xFF);
            o[pos++] = static_cast<char>(e2 >> 16);
        }
        if (b.overran())
            fail("the data end in the middle of a block");
        return false;
    }
    if (e & kEndOfBlock) {
        if (b.overran())
            fail("the data end in the middle of a block");
        return true;
    }
    size_t len = (e >> 16) + b.peek((e >> 8) & 31);
    b.drop((e >> 8) & 31);
    std::uint32_t d = decode(b, dist, kDistBits);
    size_t distance = (d >> 16) + b.peek((d >> 8) & 31);
    b.drop((d >> 8) & 31);
    if (b.overran())
        fail("the data end in the middle of a block");
    if (distance > pos)
        fail("a distance before the first byte");
    copyMatch(o + pos, distance, len);
    pos += len;
    return false;
}

// The symbols of a block up to its end. One refill holds at least 56 bits, enough for the
// longest length and distance with their extra bits (15 + 5 + 15 + 14).
void decodeBlock(Bits& b, Output& out, const std::uint32_t* lit, const std::uint32_t* dist) {
    for (;;) {
        if (b.end - b.in > 16 && fastSymbols(b, out, lit, dist))
            return;
        if (slowSymbol(b, out, lit, dist))
            return;
    }
}

// After the final block: the decoded size against the limit and, when the four bytes of the
// Adler-32 checksum follow, the checksum against the decoded bytes.
void checkEnd(Bits& b, Output& out, size_t limit) {
    const size_t pos = out.at();
    if (pos > limit)
        fail("the decoded data pass the size limit");
    b.align();
    if (b.end - b.in >= 4) {
        std::uint32_t want = static_cast<std::uint32_t>(b.in[0]) << 24 |
                             static_cast<std::uint32_t>(b.in[1]) << 16 |
                             static_cast<std::uint32_t>(b.in[2]) << 8 | b.in[3];
        if (adler32(out.data(), pos) != want)
            fail("the checksum does not match the decoded data");
    }
}

// The header of a dynamic block up to its code lengths: the counts, the code-length code
// (which must be complete) and the lengths it codes.
struct DynamicLengths {
    std::uint8_t lengths[288 + 32] = {};
    unsigned hlit = 0, hdist = 0;
};

DynamicLengths readDynamicLengths(Bits& b, std::vector<std::uint32_t>& codelen,
                                  const std::uint32_t* codelenSymbols) {
    DynamicLengths d;
    d.hlit = b.take(5) + 257;
    d.hdist = b.take(5) + 1;
    unsigned hclen = b.take(4) + 4;
    std::uint8_t cl[19] = {};
    for (unsigned i = 0; i < hclen; ++i)
        cl[kCodelenOrder[i]] = static_cast<std::uint8_t>(b.take(3));
    int left = Inflater::InflateBuildTable(codelen, cl, 19, kCodelenBits, codelenSymbols);
    if (left != 0)
        fail(left < 0 ? "an over-subscribed code" : "an incomplete code");
    readCodeLengths(b, codelen.data(), d.lengths, d.hlit + d.hdist);
    return d;
}

} // namespace

int Inflater::InflateBuildTable(std::vector<std::uint32_t>& table, const std::uint8_t* lengths,
                                int count, int tableBits, const std::uint32_t* symbols) {
    int counts[16] = {};
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        if (lengths[i] > 15)
            fail("a code length above 15");
        ++counts[lengths[i]];
        if (lengths[i] > longest)
            longest = lengths[i];
    }
    int left = 1;
    for (int len = 1; len <= longest; ++len) {
        left = left * 2 - counts[len];
        if (left < 0)
            return left;
    }
    int next[16] = {};
    int code = 0;
    for (int len = 1; len <= 15; ++len) {
        code = (code + counts[len - 1] * (len > 1)) << 1;
        next[len] = code;
    }
    const std::uint32_t firstSize = std::uint32_t{1} << tableBits;
    table.assign(firstSize, 0);
    const int subBits = longest > tableBits ? longest - tableBits : 0;
    for (int sym = 0; sym < count; ++sym) {
        int len = lengths[sym];
        if (len == 0)
            continue;
        std::uint32_t c = static_cast<std::uint32_t>(next[len]++);
        std::uint32_t r = 0;
        for (int i = 0; i < len; ++i)
            r |= ((c >> i) & 1u) << (len - 1 - i);
        std::uint32_t entry = symbols[sym];
        if (entry == 0)
            continue; // a symbol the format does not give a meaning: left unassigned
        if (len <= tableBits) {
            for (std::uint32_t i = r; i < firstSize; i += std::uint32_t{1} << len)
                table[i] = entry | static_cast<std::uint32_t>(len);
            continue;
        }
        std::uint32_t prefix = r & (firstSize - 1);
        if (table[prefix] == 0) {
            std::uint32_t offset = static_cast<std::uint32_t>(table.size());
            table.resize(table.size() + (std::size_t{1} << subBits), 0);
            table[prefix] = kSubTable | static_cast<std::uint32_t>(tableBits) |
                            static_cast<std::uint32_t>(subBits) << 8 | offset << 16;
        }
        std::uint32_t link = table[prefix];
        std::uint32_t offset = link >> 16;
        int rest = len - tableBits;
        for (std::uint32_t i = r >> tableBits; i < (std::uint32_t{1} << subBits);
             i += std::uint32_t{1} << rest)
            table[offset + i] = entry | static_cast<std::uint32_t>(rest);
    }
    return left;
}

Inflater::Inflater() {
    for (std::uint32_t s = 0; s < 256; ++s)
        litlenSymbols_[s] = kLiteral | s << 16;
    litlenSymbols_[256] = kEndOfBlock;
    for (int s = 257; s < 286; ++s)
        litlenSymbols_[s] = static_cast<std::uint32_t>(kLengthExtra[s - 257]) << 8 |
                            static_cast<std::uint32_t>(kLengthBase[s - 257]) << 16;
    // 286 and 287 take part in the code but mean nothing.
    litlenSymbols_[286] = litlenSymbols_[287] = 0;
    for (int s = 0; s < 32; ++s)
        distSymbols_[s] = static_cast<std::uint32_t>(kDistExtra[s]) << 8 |
                          static_cast<std::uint32_t>(kDistBase[s]) << 16;
    for (std::uint32_t s = 0; s < 19; ++s)
        codelenSymbols_[s] = kLiteral | s << 16; // the flag keeps symbol 0 apart from "none"

    std::uint8_t lengths[288];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    InflateBuildTable(fixedLitlen_, lengths, 288, kLitlenBits, litlenSymbols_);
    std::memset(lengths, 5, 32);
    InflateBuildTable(fixedDist_, lengths, 32, kDistBits, distSymbols_);
}

void Inflater::buildDynamicTables(const std::uint8_t* lengths, unsigned hlit, unsigned hdist) {
    if (lengths[256] == 0)
        fail("a code without the end of the block");
    int left =
        InflateBuildTable(litlen_, lengths, static_cast<int>(hlit), kLitlenBits, litlenSymbols_);
    checkCode(left, lengths, static_cast<int>(hlit), false);
    left =
        InflateBuildTable(dist_, lengths + hlit, static_cast<int>(hdist), kDistBits, distSymbols_);
    checkCode(left, lengths + hlit, static_cast<int>(hdist), true);
}

std::string Inflater::Inflate(std::string_view data, size_t limit) {
    Bits b{reinterpret_cast<const std::uint8_t*>(data.data()),
           reinterpret_cast<const std::uint8_t*>(data.data()) + data.size()};
    // Page content shrinks to a fifth to a tenth of its size.
    size_t expected = data.size() < (size_t{1} << 26) ? data.size() * 8 + 4096 : data.size() * 2;
    Output out(expected, limit);

    bool final = false;
    while (!final) {
        final = b.take(1) != 0;
        const std::uint32_t type = b.take(2);
        if (type == 0) {
            copyStoredBlock(b, out);
        } else if (type == 1) {
            decodeBlock(b, out, fixedLitlen_.data(), fixedDist_.data());
        } else if (type == 2) {
            const DynamicLengths dynamic = readDynamicLengths(b, codelen_, codelenSymbols_);
            buildDynamicTables(dynamic.lengths, dynamic.hlit, dynamic.hdist);
            decodeBlock(b, out, litlen_.data(), dist_.data());
        } else {
            fail("a block of the reserved type 3");
        }
    }
    checkEnd(b, out, limit);
    return out.finish();
}

} // namespace vantrel
