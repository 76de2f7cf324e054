#include "pdf/DeflateEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel {
namespace {

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr int kMaxMatch = 258;
constexpr int kMaxDistance = 32767;
constexpr size_t kWindowMask = 32767;
constexpr int kEndOfBlock = 256;

struct LevelRow {
    int good, lazy, nice, chain;
};
constexpr LevelRow kLevels[6] = {{4, 4, 16, 16},    {8, 16, 32, 32},      {8, 16, 128, 128},
                                 {8, 32, 128, 256}, {32, 128, 258, 1024}, {32, 258, 258, 4096}};

// The code of each match length (index into kLengthBase) and of each distance.
struct CodeTables {
    std::array<std::uint8_t, 259> lengthCode{};
    std::array<std::uint8_t, 32768> distanceCode{};
    CodeTables() {
        for (int len = 3, c = 0; len <= 258; ++len) {
            while (c < 28 && kLengthBase[c + 1] <= len)
                ++c;
            lengthCode[static_cast<size_t>(len)] = static_cast<std::uint8_t>(c);
        }
        for (int d = 1, c = 0; d < 32768; ++d) {
            while (c < 29 && kDistanceBase[c + 1] <= d)
                ++c;
            distanceCode[static_cast<size_t>(d)] = static_cast<std::uint8_t>(c);
        }
    }
};

const CodeTables& tables() {
    static const CodeTables t;
    return t;
}

std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

struct Match {
    int length = 2; // 2: none
    std::int64_t position = -1;
};

// Earlier positions of each three-byte string, newest first. The chains run through a hash of
// the string, but only positions of the same string are counted and compared, so the search
// sees exactly the last `chain` positions of its string within the window.
class MatchFinder {
public:
    MatchFinder(const std::uint8_t* data, size_t n, int chain) : d_(data), n_(n), chain_(chain) {
        bits_ = 10;
        while (bits_ < 16 && (size_t(1) << bits_) < n)
            ++bits_;
        head_.assign(size_t(1) << bits_, -1);
        prev_.resize(kWindowMask + 1);
    }

    void insert(size_t p) {
        std::uint32_t h = hash(p);
        prev_[p & kWindowMask] = head_[h];
        head_[h] = static_cast<std::int32_t>(p);
    }

    // The newest position whose match reaches `limit`, else the newest of the longest matches.
    // A match ends before the input's last byte and at 258 bytes. With a floor, matches no
    // longer than it are not measured and not reported: the look-ahead only asks for a longer
    // one, and a longer one is found at the same position either way.
    Match find(size_t p, int limit, int floor = 2) const {
        Match m;
        m.length = floor;
        const std::uint8_t* s = d_ + p;
        const int maxLength = static_cast<int>(std::min<size_t>(kMaxMatch, n_ - 1 - p));
        int visited = 0;
        for (std::int64_t q = head_[hash(p)];
             q >= 0 && static_cast<std::int64_t>(p) - q <= kMaxDistance;
             q = prev_[static_cast<size_t>(q) & kWindowMask]) {
            const std::uint8_t* c = d_ + q;
            if (c[0] != s[0] || c[1] != s[1] || c[2] != s[2])
                continue; // another string of the same hash
            // Only a candidate that also agrees at the best length so far can be longer.
            if (m.length < 3 || load32(c + m.length - 3) == load32(s + m.length - 3)) {
                int len = measure(s, c, maxLength);
                if (len > m.length) {
                    m.length = len;
                    m.position = q;
                    if (len >= limit || len >= maxLength)
                        break;
                }
            }
            if (++visited == chain_)
                break;
        }
        return m;
    }

private:
    std::uint32_t hash(size_t p) const {
        std::uint32_t key = std::uint32_t(d_[p]) << 16 | std::uint32_t(d_[p + 1]) << 8 | d_[p + 2];
        return (key * 0x9E3779B1u) >> (32 - bits_);
    }

    static int measure(const std::uint8_t* s, const std::uint8_t* c, int maxLength) {
        int len = 3;
        while (len + 8 <= maxLength) {
            std::uint64_t x = load64(s + len) ^ load64(c + len);
            if (x != 0)
                return len + (__builtin_ctzll(x) >> 3);
            len += 8;
        }
        while (len < maxLength && s[len] == c[len])
            ++len;
        return len;
    }

    const std::uint8_t* d_;
    size_t n_;
    int chain_;
    int bits_;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> prev_;
};

// Bits go out least significant first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void put(std::uint32_t value, int count) {
        buffer_ |= std::uint64_t(value) << count_;
        count_ += count;
        if (count_ >= 32) {
            char b[4] = {static_cast<char>(buffer_), static_cast<char>(buffer_ >> 8),
                         static_cast<char>(buffer_ >> 16), static_cast<char>(buffer_ >> 24)};
            out_.append(b, 4);
            buffer_ >>= 32;
            count_ -= 32;
        }
    }
    // Pads the waiting bits with zeros to a whole byte and writes them.
    void flush() {
        while (count_ > 0) {
            out_ += static_cast<char>(buffer_ & 0xFF);
            buffer_ >>= 8;
            count_ -= 8;
        }
        buffer_ = 0;
        count_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

// A Huffman code ready to send: the code's bits reversed, so that it goes out most significant
// bit first through the least-significant-first bit writer.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

std::vector<Code> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    int maxLength = 0;
    for (auto l : lengths)
        maxLength = std::max<int>(maxLength, l);
    std::vector<int> count(static_cast<size_t>(maxLength) + 1, 0);
    for (auto l : lengths)
        if (l > 0)
            ++count[l];
    std::vector<std::uint32_t> next(static_cast<size_t>(maxLength) + 2, 0);
    std::uint32_t code = 0;
    for (int len = 1; len <= maxLength; ++len) {
        code = (code + static_cast<std::uint32_t>(count[static_cast<size_t>(len) - 1])) << 1;
        next[static_cast<size_t>(len)] = code;
    }
    std::vector<Code> codes(lengths.size());
    for (size_t s = 0; s < lengths.size(); ++s) {
        int len = lengths[s];
        if (len == 0)
            continue;
        std::uint32_t c = next[static_cast<size_t>(len)]++;
        std::uint32_t r = 0;
        for (int i = 0; i < len; ++i)
            r |= ((c >> i) & 1u) << (len - 1 - i);
        codes[s] = Code{r, len};
    }
    return codes;
}

// The run-length coding of a list of code lengths, symbol by symbol: emit(symbol, extra value,
// extra bits). The list ends at its last non-zero length.
template <class Emit>
void walkLengths(const std::vector<std::uint8_t>& lengths, int last, Emit emit) {
    int prevLength = -1;
    int nextLength = last >= 0 ? lengths[0] : -1;
    int count = 0;
    int maxCount = 7, minCount = 4;
    if (nextLength == 0) {
        maxCount = 138;
        minCount = 3;
    }
    for (int n = 0; n <= last; ++n) {
        int length = nextLength;
        nextLength = n + 1 <= last ? lengths[static_cast<size_t>(n) + 1] : -1;
        if (++count < maxCount && length == nextLength)
            continue;
        if (count < minCount) {
            for (int k = 0; k < count; ++k)
                emit(length, 0, 0);
        } else if (length != 0) {
            if (length != prevLength) {
                emit(length, 0, 0);
                --count;
            }
            emit(16, count - 3, 2);
        } else if (count <= 10) {
            emit(17, count - 3, 3);
        } else {
            emit(18, count - 11, 7);
        }
        count = 0;
        prevLength = length;
        if (nextLength == 0) {
            maxCount = 138;
            minCount = 3;
        } else if (length == nextLength) {
            maxCount = 6;
            minCount = 3;
        } else {
            maxCount = 7;
            minCount = 4;
        }
    }
}

int lastNonZero(const std::vector<std::uint8_t>& lengths) {
    int last = static_cast<int>(lengths.size()) - 1;
    while (last >= 0 && lengths[static_cast<size_t>(last)] == 0)
        --last;
    return last;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    size_t n = bytes.size();
    while (n > 0) {
        size_t chunk = std::min<size_t>(n, 5552);
        n -= chunk;
        while (chunk-- > 0) {
            a += *p++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

// A token: a literal byte (below 256), or a match as length << 16 | distance.
constexpr std::uint32_t matchToken(int length, int distance) {
    return std::uint32_t(length) << 16 | std::uint32_t(distance);
}

// Huffman's construction over the frequencies, which are used up: the two least frequent
// groups are merged until one is left. Groups of merged symbols are linked lists; a merge
// lengthens every symbol of both groups.
std::vector<int> huffmanLengths(std::vector<std::uint64_t>& f) {
    const size_t n = f.size();
    std::vector<int> length(n, 0), next(n, -1), tail(n);
    for (size_t s = 0; s < n; ++s)
        tail[s] = static_cast<int>(s);
    for (;;) {
        int least = -1, second = -1;
        for (size_t s = 0; s < n; ++s) {
            if (f[s] == 0)
                continue;
            if (least < 0 || f[s] <= f[static_cast<size_t>(least)]) {
                second = least;
                least = static_cast<int>(s);
            } else if (second < 0 || f[s] <= f[static_cast<size_t>(second)]) {
                second = static_cast<int>(s);
            }
        }
        if (second < 0)
            return length;
        f[static_cast<size_t>(least)] += f[static_cast<size_t>(second)];
        f[static_cast<size_t>(second)] = 0;
        for (int s = least; s >= 0; s = next[static_cast<size_t>(s)])
            ++length[static_cast<size_t>(s)];
        for (int s = second; s >= 0; s = next[static_cast<size_t>(s)])
            ++length[static_cast<size_t>(s)];
        next[static_cast<size_t>(tail[static_cast<size_t>(least)])] = second;
        tail[static_cast<size_t>(least)] = tail[static_cast<size_t>(second)];
    }
}

// How many codes of each length there are once no code is longer than `maxLength`: leaves are
// moved up, pairs at a time, as the adjustment of the JPEG standard does.
std::vector<int> limitedCounts(const std::vector<int>& length, int longest, int maxLength) {
    std::vector<int> count(static_cast<size_t>(longest) + 1, 0);
    for (int l : length)
        if (l > 0)
            ++count[static_cast<size_t>(l)];
    for (int i = longest; i > maxLength; --i) {
        while (count[static_cast<size_t>(i)] > 0) {
            int j = i - 2;
            while (j > 0 && count[static_cast<size_t>(j)] == 0)
                --j;
            if (j <= 0)
                break;
            count[static_cast<size_t>(i)] -= 2;
            count[static_cast<size_t>(i) - 1] += 1;
            count[static_cast<size_t>(j) + 1] += 2;
            count[static_cast<size_t>(j)] -= 1;
        }
    }
    return count;
}

// The new lengths given out in the order of the old ones, shortest first.
std::vector<std::uint8_t> reassignLengths(const std::vector<int>& length,
                                          const std::vector<int>& count, int maxLength) {
    const size_t n = length.size();
    std::vector<std::uint8_t> out(n, 0);
    std::vector<int> order;
    for (size_t s = 0; s < n; ++s)
        if (length[s] > 0)
            order.push_back(static_cast<int>(s));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return length[static_cast<size_t>(a)] < length[static_cast<size_t>(b)];
    });
    size_t k = 0;
    for (int l = 1; l <= maxLength; ++l)
        for (int c = 0; c < count[static_cast<size_t>(l)] && k < order.size(); ++c)
            out[static_cast<size_t>(order[k++])] = static_cast<std::uint8_t>(l);
    return out;
}

} // namespace

std::vector<std::uint8_t> DeflateEncoder::codeLengths(const std::vector<std::uint64_t>& freqIn,
                                                      int maxLength) {
    std::vector<std::uint64_t> f = freqIn;
    size_t used =
        static_cast<size_t>(std::count_if(f.begin(), f.end(), [](auto v) { return v != 0; }));
    if (used == 0)
        return {};
    // A lone symbol still gets a code of one bit, paired with an unused one.
    if (used == 1) {
        auto zero = std::find(f.begin(), f.end(), 0u);
        if (zero != f.end())
            *zero = 1;
    }
    const std::vector<int> length = huffmanLengths(f);
    int longest = *std::max_element(length.begin(), length.end());
    if (longest <= maxLength)
        return std::vector<std::uint8_t>(length.begin(), length.end());
    return reassignLengths(length, limitedCounts(length, longest, maxLength), maxLength);
}

namespace {

// Pass 1's result: the token stream and the frequencies of the literal/length and distance
// symbols it will send.
struct Tokens {
    std::vector<std::uint32_t> list;
    std::vector<std::uint64_t> litFreq = std::vector<std::uint64_t>(288, 0);
    std::vector<std::uint64_t> distFreq = std::vector<std::uint64_t>(30, 0);

    void literal(std::uint8_t byte) {
        list.push_back(byte);
        ++litFreq[byte];
    }
    void match(int length, int distance) {
        const CodeTables& t = tables();
        list.push_back(matchToken(length, distance));
        ++litFreq[257u + t.lengthCode[static_cast<size_t>(length)]];
        ++distFreq[t.distanceCode[static_cast<size_t>(distance)]];
    }
};

// The longest match at p, with one step of lazy evaluation: when a longer match starts at the
// next byte, p becomes a literal and that match is taken instead.
Match chooseMatch(MatchFinder& finder, Tokens& tokens, const std::uint8_t* d, size_t n, size_t& p,
                  const LevelRow& row) {
    Match m = finder.find(p, row.lazy);
    if (m.length >= 3 && m.length < row.nice && p + 4 <= n - 1 &&
        m.length < static_cast<int>(std::min<size_t>(kMaxMatch, n - 2 - p))) {
        Match next = finder.find(p + 1, row.nice, m.length);
        if (next.length > m.length) {
            tokens.literal(d[p]);
            finder.insert(p);
            ++p;
            m = next;
        }
    }
    if (m.length == 3 && static_cast<std::int64_t>(p) - m.position > 4096)
        m.length = 2; // a short match far back costs more than its literals
    return m;
}

// Pass 1: the input as literals and matches. The last three bytes are always literals.
Tokens tokenize(std::string_view bytes, const LevelRow& row) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    Tokens tokens;
    tokens.list.reserve(n / 3 + 16);
    size_t p = 0;
    if (n >= 4) {
        MatchFinder finder(d, n, row.chain);
        while (p + 3 <= n - 1) {
            Match m = chooseMatch(finder, tokens, d, n, p, row);
            if (m.length < 3) {
                tokens.literal(d[p]);
                finder.insert(p);
                ++p;
                continue;
            }
            tokens.match(m.length, static_cast<int>(static_cast<std::int64_t>(p) - m.position));
            size_t end = p + static_cast<size_t>(m.length);
            size_t lastInsert = std::min(end - 1, n - 3);
            for (size_t k = p; k <= lastInsert; ++k)
                finder.insert(k);
            p = end;
        }
    }
    while (p < n)
        tokens.literal(d[p++]);
    tokens.litFreq[kEndOfBlock] = 1;
    return tokens;
}

// The code length of each literal/length symbol in the fixed code.
int fixedLiteralLength(int s) {
    return s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
}

// Bytes of data as a deflate block with the fixed codes would hold them, as estimated.
std::uint64_t fixedBlockSize(const Tokens& tokens) {
    std::uint64_t bits = 0;
    for (int s = 0; s < 288; ++s) {
        auto b = static_cast<std::uint64_t>(fixedLiteralLength(s));
        if (s >= 257 && s < 286)
            b += static_cast<std::uint64_t>(kLengthExtra[s - 257]);
        bits += tokens.litFreq[static_cast<size_t>(s)] * b;
    }
    for (int s = 0; s < 30; ++s)
        bits += tokens.distFreq[static_cast<size_t>(s)] *
                static_cast<std::uint64_t>(5 + kDistanceExtra[s]);
    return (bits + 3) / 8 + 1;
}

// The codes of a dynamic block, with the code-length code that sends them. Empty lengths when
// the data have no match (no distance code can be built).
struct DynamicCodes {
    std::vector<std::uint8_t> litLengths, distLengths, clLengths;
    std::vector<std::uint64_t> clFreq = std::vector<std::uint64_t>(19, 0);
    int litLast = -1, distLast = -1, clLast = -1;
    bool usable() const { return !litLengths.empty() && !distLengths.empty(); }
};

DynamicCodes buildDynamicCodes(const Tokens& tokens) {
    DynamicCodes codes;
    codes.litLengths = DeflateEncoder::codeLengths(tokens.litFreq, 15);
    codes.distLengths = DeflateEncoder::codeLengths(tokens.distFreq, 15);
    if (!codes.usable())
        return codes;
    codes.litLast = lastNonZero(codes.litLengths);
    codes.distLast = lastNonZero(codes.distLengths);
    auto count = [&](int symbol, int, int) { ++codes.clFreq[static_cast<size_t>(symbol)]; };
    walkLengths(codes.litLengths, codes.litLast, count);
    walkLengths(codes.distLengths, codes.distLast, count);
    codes.clLengths = DeflateEncoder::codeLengths(codes.clFreq, 7);
    codes.clLast = 18;
    while (codes.clLast >= 0 &&
           codes.clLengths[static_cast<size_t>(kCodeLengthOrder[codes.clLast])] == 0)
        --codes.clLast;
    return codes;
}

// Bytes of data as a dynamic block with these codes would hold them, its header included.
std::uint64_t dynamicBlockSize(const Tokens& tokens, const DynamicCodes& codes) {
    std::uint64_t bits = 0;
    for (int s = 0; s < 288; ++s) {
        std::uint64_t b = codes.litLengths[static_cast<size_t>(s)];
        if (s >= 257 && s < 286)
            b += static_cast<std::uint64_t>(kLengthExtra[s - 257]);
        bits += tokens.litFreq[static_cast<size_t>(s)] * b;
    }
    for (int s = 0; s < 30; ++s)
        bits += tokens.distFreq[static_cast<size_t>(s)] *
                static_cast<std::uint64_t>(codes.distLengths[static_cast<size_t>(s)] +
                                           kDistanceExtra[s]);
    bits += 3u * static_cast<std::uint64_t>(codes.clLast);
    for (int s = 0; s < 19; ++s) {
        std::uint64_t extra = s == 16 ? 2 : s == 17 ? 3 : s == 18 ? 7 : 0;
        bits += codes.clFreq[static_cast<size_t>(s)] *
                (codes.clLengths[static_cast<size_t>(s)] + extra);
    }
    return (bits + 3) / 8 + 1;
}

enum class BlockType { Stored, Fixed, Dynamic };

// The smallest block by the estimates; equal sizes keep stored before fixed before dynamic.
BlockType chooseBlockType(const Tokens& tokens, const DynamicCodes& codes, size_t n) {
    BlockType type = BlockType::Stored;
    std::uint64_t chosenSize = n + 5;
    const std::uint64_t fixedSize = fixedBlockSize(tokens);
    if (fixedSize < chosenSize) {
        type = BlockType::Fixed;
        chosenSize = fixedSize;
    }
    if (codes.usable() && dynamicBlockSize(tokens, codes) < chosenSize)
        type = BlockType::Dynamic;
    return type;
}

// The input in stored blocks of at most 65,535 bytes; only the last is final.
void writeStoredBlocks(BitWriter& bw, std::string& out, std::string_view bytes) {
    const size_t n = bytes.size();
    size_t pos = 0;
    do {
        size_t len = std::min<size_t>(n - pos, 65535);
        bool final = pos + len == n;
        bw.put(final ? 1 : 0, 1);
        bw.put(0, 2);
        bw.flush();
        char head[4] = {static_cast<char>(len & 0xFF), static_cast<char>(len >> 8),
                        static_cast<char>(~len & 0xFF), static_cast<char>((~len >> 8) & 0xFF)};
        out.append(head, 4);
        out.append(bytes.substr(pos, len));
        pos += len;
    } while (pos < n);
}

struct BlockCodes {
    std::vector<Code> lit, dist;
};

BlockCodes writeFixedHeader(BitWriter& bw) {
    std::vector<std::uint8_t> fl(288), fd(30, 5);
    for (int s = 0; s < 288; ++s)
        fl[static_cast<size_t>(s)] = static_cast<std::uint8_t>(fixedLiteralLength(s));
    bw.put(1, 1);
    bw.put(1, 2);
    return {canonicalCodes(fl), canonicalCodes(fd)};
}

// The header of a dynamic block: the counts, the code-length code and the run-length coded
// lengths of both codes, each sent by itself.
BlockCodes writeDynamicHeader(BitWriter& bw, const DynamicCodes& codes) {
    std::vector<Code> clCodes = canonicalCodes(codes.clLengths);
    bw.put(1, 1);
    bw.put(2, 2);
    bw.put(static_cast<std::uint32_t>(codes.litLast + 1 - 257), 5);
    bw.put(static_cast<std::uint32_t>(codes.distLast + 1 - 1), 5);
    bw.put(static_cast<std::uint32_t>(codes.clLast + 1 - 4), 4);
    for (int i = 0; i <= codes.clLast; ++i)
        bw.put(codes.clLengths[static_cast<size_t>(kCodeLengthOrder[i])], 3);
    auto send = [&](int symbol, int extra, int extraBits) {
        const Code& c = clCodes[static_cast<size_t>(symbol)];
        bw.put(c.bits, c.length);
        if (extraBits > 0)
            bw.put(static_cast<std::uint32_t>(extra), extraBits);
    };
    walkLengths(codes.litLengths, codes.litLast, send);
    walkLengths(codes.distLengths, codes.distLast, send);
    return {canonicalCodes(codes.litLengths), canonicalCodes(codes.distLengths)};
}

// The tokens in the block's codes, then the end of the block.
void writeTokens(BitWriter& bw, const std::vector<std::uint32_t>& tokens, const BlockCodes& codes) {
    const CodeTables& t = tables();
    for (std::uint32_t token : tokens) {
        if (token < 256) {
            bw.put(codes.lit[token].bits, codes.lit[token].length);
            continue;
        }
        int length = static_cast<int>(token >> 16);
        int distance = static_cast<int>(token & 0xFFFF);
        int lc = t.lengthCode[static_cast<size_t>(length)];
        const Code& lcode = codes.lit[257u + static_cast<size_t>(lc)];
        bw.put(lcode.bits, lcode.length);
        if (kLengthExtra[lc] > 0)
            bw.put(static_cast<std::uint32_t>(length - kLengthBase[lc]), kLengthExtra[lc]);
        int dc = t.distanceCode[static_cast<size_t>(distance)];
        const Code& dcode = codes.dist[static_cast<size_t>(dc)];
        bw.put(dcode.bits, dcode.length);
        if (kDistanceExtra[dc] > 0)
            bw.put(static_cast<std::uint32_t>(distance - kDistanceBase[dc]), kDistanceExtra[dc]);
    }
    bw.put(codes.lit[kEndOfBlock].bits, codes.lit[kEndOfBlock].length);
    bw.flush();
}

} // namespace

std::string DeflateEncoder::encode(std::string_view bytes, int level) {
    const Tokens tokens = tokenize(bytes, kLevels[std::clamp(level, 0, 5)]);
    const DynamicCodes codes = buildDynamicCodes(tokens);
    const BlockType type = chooseBlockType(tokens, codes, bytes.size());

    std::string out;
    out.reserve(bytes.size() + 5 + 16);
    out += static_cast<char>(0x78);
    out += static_cast<char>(0x5E);
    BitWriter bw(out);
    if (type == BlockType::Stored)
        writeStoredBlocks(bw, out, bytes);
    else if (type == BlockType::Fixed)
        writeTokens(bw, tokens.list, writeFixedHeader(bw));
    else
        writeTokens(bw, tokens.list, writeDynamicHeader(bw, codes));
    std::uint32_t adler = adler32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((adler >> shift) & 0xFF);
    return out;
}

} // namespace vantrel
