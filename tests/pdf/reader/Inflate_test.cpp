// The writer's inflate against zlib's deflate: every level and strategy over text, random bytes,
// zeros and a long page content, and hand-made streams for the corners zlib never writes.
#include "pdf/PdfError.h"
#include "pdf/reader/Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace vantrel::test {
namespace {

// zlib's stream of `data`, with its two-byte header and its checksum.
std::string compress(const std::string& data, int level, int strategy) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string inflate(const std::string& zlibStream, size_t limit = Inflater::kDefaultLimit) {
    Inflater inf;
    return inf.Inflate(std::string_view(zlibStream).substr(2), limit);
}

// Page content as the writer makes it: operator lines introduced by CR, numbers with up to
// three decimals, text in parentheses.
std::string pageContent(size_t size) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 800000);
    auto num = [&] {
        int v = coord(rng);
        return std::to_string(v / 1000) + "." + std::to_string(v % 1000);
    };
    const char* words[] = {"Silty CLAY", "brown", "moist", "stiff", "with gravel", "SAND"};
    std::string s;
    while (s.size() < size) {
        s += "\r" + num() + " " + num() + " m\r" + num() + " " + num() + " l\rS";
        s += "\r0 0 0 RG\r0.5 w\rBT\r/F1 9 Tf\r1 0 0 -1 " + num() + " " + num() + " Tm\r(" +
             words[rng() % 6] + ", " + words[rng() % 6] + ") Tj\rET";
    }
    s.resize(size);
    return s;
}

struct Sample {
    const char* name;
    std::string data;
};

std::vector<Sample> corpus() {
    std::mt19937 rng(11);
    std::string random(300000, '\0');
    for (char& c : random)
        c = static_cast<char>(rng());
    std::string text;
    while (text.size() < 200000)
        text += "A boring log records the layers met in a borehole, with their depth, "
                "description and samples; ";
    return {{"empty", ""},
            {"text", text},
            {"random", random},
            {"zeros", std::string(400000, '\0')},
            {"one byte", "x"}};
}

TEST(Inflate, EqualsTheInputForEveryLevelAndStrategy) {
    const std::pair<int, const char*> strategies[] = {{Z_DEFAULT_STRATEGY, "default"},
                                                      {Z_FILTERED, "filtered"},
                                                      {Z_HUFFMAN_ONLY, "huffman only"},
                                                      {Z_RLE, "rle"},
                                                      {Z_FIXED, "fixed"}};
    for (const Sample& s : corpus())
        for (auto [strategy, sname] : strategies)
            for (int level = 0; level <= 9; ++level) {
                std::string got = inflate(compress(s.data, level, strategy));
                EXPECT_TRUE(got == s.data) << s.name << ", " << sname << ", level " << level << ": "
                                           << got.size() << " bytes instead of " << s.data.size();
            }
}

TEST(Inflate, EqualsFiveMegabytesOfPageContent) {
    std::string content = pageContent(5 << 20);
    for (int level : {1, 6, 9})
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, Z_FIXED, Z_HUFFMAN_ONLY})
            EXPECT_TRUE(inflate(compress(content, level, strategy)) == content)
                << "level " << level << ", strategy " << strategy;
}

// Every stream of the corpus, spoilt in one of several ways, ends in an error; never in other
// bytes than the input. (A changed byte in a run of zeros may still decode to the same zeros.)
TEST(Inflate, CorruptedStreamsEndInAnError) {
    std::mt19937 rng(3);
    int spoilt = 0, errors = 0;
    for (const Sample& s : corpus()) {
        if (s.data.size() < 100)
            continue;
        for (int level : {0, 1, 6, 9}) {
            std::string z = compress(s.data, level, Z_DEFAULT_STRATEGY);
            // Cut short: in the middle, and just before the end of the deflate data.
            for (size_t keep : {z.size() / 2, z.size() - 5})
                EXPECT_THROW(inflate(z.substr(0, keep)), PdfError) << s.name << " " << level;
            for (int k = 0; k < 20; ++k) {
                std::string bad = z;
                size_t at = 2 + rng() % (bad.size() - 2);
                bad[at] = static_cast<char>(bad[at] ^ (1 + rng() % 255));
                ++spoilt;
                try {
                    EXPECT_TRUE(inflate(bad) == s.data) << s.name << " " << level << " at " << at;
                } catch (const PdfError&) {
                    ++errors;
                }
            }
        }
    }
    EXPECT_GT(errors, spoilt * 9 / 10);
}

TEST(Inflate, StopsAtTheSizeLimit) {
    std::string zeros(1 << 20, '\0');
    std::string z = compress(zeros, 9, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(inflate(z, 1 << 20).size(), size_t{1} << 20);
    EXPECT_THROW(inflate(z, (1 << 20) - 1), PdfError);
    std::string stored = compress(zeros, 0, Z_DEFAULT_STRATEGY);
    EXPECT_THROW(inflate(stored, 1000), PdfError);
}

// A hand-made deflate stream, bits least significant first; codes are given most significant
// bit first, as RFC 1951 packs them.
class BitWriter {
public:
    BitWriter& bits(unsigned value, int n) {
        for (int i = 0; i < n; ++i)
            put((value >> i) & 1);
        return *this;
    }
    BitWriter& code(unsigned value, int n) {
        for (int i = n - 1; i >= 0; --i)
            put((value >> i) & 1);
        return *this;
    }
    // A fixed-code literal.
    BitWriter& literal(unsigned char c) {
        return c < 144 ? code(0x30 + c, 8) : code(0x190 + c - 144, 9);
    }
    BitWriter& byte(unsigned char c) {
        align();
        bytes_ += static_cast<char>(c);
        return *this;
    }
    BitWriter& align() {
        n_ = 0;
        return *this;
    }
    std::string bytes() const { return bytes_; }

private:
    void put(unsigned bit) {
        if (n_ == 0)
            bytes_ += '\0';
        bytes_.back() = static_cast<char>(bytes_.back() | bit << n_);
        n_ = (n_ + 1) % 8;
    }
    std::string bytes_;
    int n_ = 0;
};

TEST(Inflate, HandMadeStreams) {
    Inflater inf;
    // Stored blocks, one of them empty; LEN decides even when NLEN is not its complement.
    std::string stored = BitWriter().bits(0, 1).bits(0, 2).bytes() +
                         std::string("\0\0\xFF\xFF", 4) +
                         BitWriter().bits(1, 1).bits(0, 2).bytes() +
                         std::string("\x03\x00\x00\x00"
                                     "abc",
                                     7);
    EXPECT_EQ(inf.Inflate(stored), "abc");
    // "a", then distance 1 length 10 (length code 264 = 0000 1000, distance code 0).
    std::string run =
        BitWriter().bits(1, 1).bits(1, 2).literal('a').code(8, 7).code(0, 5).code(0, 7).bytes();
    EXPECT_EQ(inf.Inflate(run), std::string(11, 'a'));
    // Bytes after the final block that are too few for a checksum are ignored.
    EXPECT_EQ(inf.Inflate(run + "\x01\x02"), std::string(11, 'a'));
    // Distance codes 30 and 31 continue the table: base 32769 with 14 extra bits.
    std::string longAgo(40000, 'q');
    BitWriter far;
    far.bits(0, 1).bits(0, 2).align();
    std::string farBytes = far.bytes() + std::string("\x40\x9C\xBF\x63", 4) + longAgo;
    farBytes += BitWriter()
                    .bits(1, 1)
                    .bits(1, 2)
                    .code(1, 7)     // length 3
                    .code(30, 5)    // distance 32769 + extra
                    .bits(7000, 14) // = 39769
                    .code(0, 7)
                    .bytes();
    EXPECT_EQ(inf.Inflate(farBytes), longAgo + "qqq");

    struct Bad {
        const char* what;
        std::string data;
    };
    const Bad bad[] = {
        {"no data", ""},
        {"a block of type 3", BitWriter().bits(1, 1).bits(3, 2).bytes()},
        {"a distance before the first byte",
         BitWriter().bits(1, 1).bits(1, 2).literal('a').code(1, 7).code(3, 5).code(0, 7).bytes()},
        {"fixed symbol 286", BitWriter().bits(1, 1).bits(1, 2).code(0xC6, 8).bytes()},
        {"a stored block longer than the data",
         BitWriter().bits(1, 1).bits(0, 2).bytes() + std::string("\x09\x00\xF6\xFF"
                                                                 "abc",
                                                                 7)},
        // Dynamic: HLIT 257, HDIST 1, HCLEN 4 (16, 17, 18, 0) all of length 1: over-subscribed.
        {"an over-subscribed code-length code", BitWriter()
                                                        .bits(1, 1)
                                                        .bits(2, 2)
                                                        .bits(0, 5)
                                                        .bits(0, 5)
                                                        .bits(0, 4)
                                                        .bits(1, 3)
                                                        .bits(1, 3)
                                                        .bits(1, 3)
                                                        .bits(1, 3)
                                                        .bytes() +
                                                    std::string(8, '\0')},
        {"a final block missing", BitWriter().bits(0, 1).bits(1, 2).code(0, 7).bytes()},
    };
    for (const Bad& b : bad)
        EXPECT_THROW(inf.Inflate(b.data), PdfError) << b.what;
}

// Fixed-code symbols for lengths and distances, with their extra bits.
void fixedLength(BitWriter& w, unsigned len) {
    static const unsigned base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > len)
        --i;
    unsigned sym = 257 + static_cast<unsigned>(i);
    if (sym < 280)
        w.code(sym - 256, 7);
    else
        w.code(0xC0 + sym - 280, 8);
    w.bits(len - base[i], extra[i]);
}

void fixedDistance(BitWriter& w, unsigned distance) {
    unsigned code = 0, base = 1;
    int extra = 0;
    while (code < 29) {
        int e = code < 4 ? 0 : static_cast<int>(code / 2 - 1);
        if (distance < base + (1u << e))
            break;
        base += 1u << e;
        ++code;
    }
    extra = code < 4 ? 0 : static_cast<int>(code / 2 - 1);
    w.code(code, 5).bits(distance - base, extra);
}

// Matches of every distance up to past twice the widest copy and of lengths around each
// multiple of its pieces, one after the other (so that a match also repeats the one before),
// against a copy made one byte at a time. zlib's streams of page content seldom hold such short
// distances with long lengths; repeating content at zlib's default level is made of them.
TEST(Inflate, MatchesOfEveryShortDistanceAndLength) {
    const unsigned lengths[] = {3,  4,  5,  7,  8,  9,  12, 15,  16,  17,  23, 24,
                                31, 32, 33, 47, 48, 63, 64, 100, 255, 257, 258};
    std::mt19937 rng(13);
    std::vector<unsigned> distances;
    for (unsigned d = 1; d <= 80; ++d)
        distances.push_back(d);
    for (unsigned d : {95u, 96u, 127u, 128u, 258u, 273u, 300u})
        distances.push_back(d);
    for (unsigned distance : distances) {
        BitWriter w;
        w.bits(1, 1).bits(1, 2);
        std::string want;
        auto literals = [&](unsigned n) {
            for (unsigned i = 0; i < n; ++i) {
                unsigned char c = static_cast<unsigned char>('a' + rng() % 26);
                w.literal(c);
                want += static_cast<char>(c);
            }
        };
        literals(300);
        // First each match after a pattern of new bytes, then each after one new byte only.
        for (unsigned fresh : {distance, 1u})
            for (unsigned len : lengths) {
                literals(fresh);
                fixedLength(w, len);
                fixedDistance(w, distance);
                for (unsigned i = 0; i < len; ++i)
                    want += want[want.size() - distance];
            }
        w.code(0, 7);
        Inflater inf;
        EXPECT_TRUE(inf.Inflate(w.bytes()) == want) << "distance " << distance;
    }
}

// The checksum over sizes around its blocks of 16 bytes and its chunks of 5552, in bytes of 255
// (the largest sums), and a checksum one off is refused.
TEST(Inflate, ChecksumAtEveryBlockAndChunkEdge) {
    for (size_t n : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{31}, size_t{5551},
                     size_t{5552}, size_t{5553}, size_t{5552 * 3 + 16}, size_t{5552 * 40 + 9}}) {
        for (char fill : {'\xFF', 'k'}) {
            std::string data(n, fill);
            std::string z = compress(data, 6, Z_DEFAULT_STRATEGY);
            EXPECT_TRUE(inflate(z) == data) << n;
            z.back() = static_cast<char>(z.back() ^ 1);
            EXPECT_THROW(inflate(z), PdfError) << n;
        }
    }
}

// zlib's output for short data uses a dynamic block whose distance code is one code of one bit;
// and a stream may hold several blocks of each kind.
TEST(Inflate, ShortDataAndManyBlocks) {
    std::string shortText = "abcabcabcabcabcabcabc hello hello hello";
    EXPECT_EQ(inflate(compress(shortText, 9, Z_DEFAULT_STRATEGY)), shortText);
    std::string mixed;
    std::mt19937 rng(5);
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 6), Z_OK);
    std::string out(1 << 20, '\0');
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    for (int part = 0; part < 30; ++part) {
        std::string piece = part % 3 == 0 ? std::string(5000, static_cast<char>(part))
                                          : pageContent(3000 + part * 100);
        if (part % 5 == 4)
            for (char& c : piece)
                c = static_cast<char>(rng());
        mixed += piece;
        deflateParams(&z, part % 10, part % 4 == 3 ? Z_FIXED : Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(piece.data());
        z.avail_in = static_cast<uInt>(piece.size());
        ASSERT_EQ(deflate(&z, part % 2 ? Z_FULL_FLUSH : Z_NO_FLUSH), Z_OK);
    }
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    EXPECT_TRUE(inflate(out) == mixed);
}

} // namespace
} // namespace vantrel::test
