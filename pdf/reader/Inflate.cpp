#include "pdf/reader/Inflate.h"

#include "pdf/PdfError.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The sums of `blocks` blocks of 16 bytes: of their bytes, and of what they add to the checksum's
// b beyond 16 times a per block: each byte times its distance from the block's end (16 - i),
// plus 16 times the bytes of the blocks before it. At most 347 blocks (5552 bytes) keep every
// lane within 32 bits.
#if defined(__SSE2__)
// Two lanes of psadbw sum the bytes; pmaddwd weighs each byte by 16 - i. The compiler does not
// find this for the plain loop below, which then costs a third of the inflate's time.
void blockSums(const unsigned char* p, size_t blocks, std::uint64_t& sum, std::uint64_t& weighted) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i s1 = zero, before = zero, s2 = zero;
    for (size_t k = 0; k < blocks; ++k, p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        before = _mm_add_epi32(before, s1);
        s1 = _mm_add_epi32(s1, _mm_sad_epu8(v, zero));
        s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights));
        s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights));
    }
    std::uint32_t l1[4], lb[4], l2[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(l1), s1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lb), before);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(l2), s2);
    sum = 0;
    weighted = 0;
    for (int i = 0; i < 4; ++i) {
        sum += l1[i];
        weighted += 16ull * lb[i] + l2[i];
    }
}
#else
// Sixteen lanes, one per byte position: each sums its bytes (s1) and the running sums of the
// blocks before (s2).
void blockSums(const unsigned char* p, size_t blocks, std::uint64_t& sum, std::uint64_t& weighted) {
    std::uint32_t s1[16] = {}, s2[16] = {};
    for (size_t k = 0; k < blocks; ++k, p += 16)
        for (int i = 0; i < 16; ++i) {
            s2[i] += s1[i];
            s1[i] += p[i];
        }
    sum = 0;
    weighted = 0;
    for (int i = 0; i < 16; ++i) {
        sum += s1[i];
        weighted += 16ull * s2[i] + static_cast<std::uint64_t>(16 - i) * s1[i];
    }
}
#endif

std::uint32_t adler32(const char* data, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::uint32_t a = 1, b = 0;
    while (n > 0) {
        const size_t chunk = n < 5552 ? n : 5552;
        n -= chunk;
        const size_t blocks = chunk / 16;
        std::uint64_t sum, weighted;
        blockSums(p, blocks, sum, weighted);
        p += blocks * 16;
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

// The decoded bytes, in the text that is the result: no copy at the end. Each growth copies
// what is decoded so far and fills the new room with zeros; when the first guess of the size
// falls short, the ratio of the bytes decoded to the data read so far gives the next one, so
// that a stream that shrank far more than page content usually does grows once, not ten times.
class Output {
public:
    Output(size_t expected, size_t limit, size_t inputSize) : limit_(limit), inputSize_(inputSize) {
        text_.resize((expected < limit ? expected : limit) + kSlack);
        p_ = text_.data();
    }
    // Room for one more symbol (a literal or a match of at most 258 bytes and its overshoot),
    // with `inputLeft` bytes of the data still to read.
    void reserveSymbol(size_t inputLeft) {
        if (text_.size() - pos_ < kSlack)
            grow(kSlack, inputLeft);
    }
    void reserve(size_t n, size_t inputLeft) {
        if (text_.size() - pos_ < n + kSlack)
            grow(n + kSlack, inputLeft);
    }
    char* data() { return p_; }
    size_t& at() { return pos_; }
    size_t capacity() const { return text_.size(); }
    std::string finish() {
        text_.resize(pos_);
        return std::move(text_);
    }

private:
    void grow(size_t need, size_t inputLeft) {
        const size_t most = limit_ + kSlack;
        if (pos_ + need > most || text_.size() >= most)
            fail("the decoded data pass the size limit");
        // At least half as much again, so that a guess that keeps falling short still costs no
        // more than copying the output twice.
        size_t cap = text_.size() + text_.size() / 2;
        const size_t read = inputSize_ > inputLeft ? inputSize_ - inputLeft : 0;
        if (read > 0) {
            const double rest = static_cast<double>(pos_) / static_cast<double>(read) *
                                static_cast<double>(inputLeft) * 1.25;
            const double guess = static_cast<double>(pos_) + rest + kSlack;
            if (guess >= static_cast<double>(most))
                cap = most;
            else if (guess > static_cast<double>(cap))
                cap = static_cast<size_t>(guess);
        }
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
    size_t inputSize_;
};

inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

inline void store64(char* p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(p, &word, 8);
}

inline void copy16(char* dst, const char* src) {
    std::memcpy(dst, src, 16);
}

// A match whose bytes repeat every `distance` bytes, below 8: the first `distance` bytes of the
// source spread over a word, stored at a step that is a multiple of the distance. Bytes copied
// one at a time cost a load of a byte stored a few cycles before, for each byte.
inline void copyShortPeriod(char* dst, const char* src, unsigned distance, size_t len) {
    const unsigned bits = 8 * distance;
    std::uint64_t word =
        load64(reinterpret_cast<const std::uint8_t*>(src)) & ((std::uint64_t{1} << bits) - 1);
    for (unsigned shift = bits; shift < 64; shift *= 2)
        word |= word << shift;
    const unsigned step = 8 - 8 % distance;
    for (char* const stop = dst + len; dst < stop; dst += step)
        store64(dst, word);
}

// A distance from 8 to 15: sixteen bytes of the repeating pattern, the second half built from
// the first and the pattern's last eight bytes.
inline void copyMiddlePeriod(char* dst, const char* src, unsigned distance, size_t len) {
    const std::uint64_t first = load64(reinterpret_cast<const std::uint8_t*>(src));
    std::uint64_t second = first;
    if (distance > 8) {
        const std::uint64_t last =
            load64(reinterpret_cast<const std::uint8_t*>(src + distance - 8));
        second = last >> (8 * (16 - distance)) | first << (8 * (distance - 8));
    }
    for (char* const stop = dst + len; dst < stop; dst += distance) {
        store64(dst, first);
        store64(dst + 8, second);
    }
}

// A distance of 16 or more where a plain copy in 16-byte pieces would read bytes that it has
// just stored, in part: the processor then waits for those stores to reach the cache, on every
// piece. Each period is copied from the first one, whose bytes lie before the match.
inline void copyLongPeriod(char* dst, const char* src, size_t distance, size_t len) {
    for (size_t base = 0; base < len; base += distance) {
        size_t j = 0;
        for (; j + 16 < distance && base + j < len; j += 16)
            copy16(dst + base + j, src + j);
        if (base + j < len)
            copy16(dst + base + distance - 16, src + distance - 16);
    }
}

// Copies a match of `len` bytes from `distance` back; may write up to 15 bytes beyond the match
// (inside the output's slack). Its bytes come only from before the match, so that no load waits
// for a store of the same match.
inline void copyMatch(char* dst, size_t distance, size_t len) {
    const char* src = dst - distance;
    if (distance >= ((len + 15) & ~size_t{15})) {
        char* stop = dst + len;
        do {
            copy16(dst, src);
            dst += 16;
            src += 16;
        } while (dst < stop);
    } else if (distance >= 16) {
        copyLongPeriod(dst, src, distance, len);
    } else if (distance >= 8) {
        copyMiddlePeriod(dst, src, static_cast<unsigned>(distance), len);
    } else {
        copyShortPeriod(dst, src, static_cast<unsigned>(distance), len);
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
    out.reserve(len, static_cast<size_t>(b.end - b.in));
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
    out.reserveSymbol(static_cast<size_t>(b.end - b.in));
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
    Output out(expected, limit, data.size());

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
