// Embedding pictures: a 2000 x 1500 24-bit BMP (decoded and written as samples) and a 5 MB JPEG
// (checked and embedded unchanged), each placed into a fresh one-page document. Reported in MB/s
// of picture file read.
#include "pdf/PdfWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("vantrel-bench-") + std::to_string(getpid()) + "-" + name))
        .string();
}

void putLe(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

std::string makeBmp24(int width, int height) {
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::string s = "BM";
    putLe(s, static_cast<uint32_t>(54 + stride * static_cast<size_t>(height)), 4);
    putLe(s, 0, 4);
    putLe(s, 54, 4);
    putLe(s, 40, 4);
    putLe(s, static_cast<uint32_t>(width), 4);
    putLe(s, static_cast<uint32_t>(height), 4);
    putLe(s, 1, 2);
    putLe(s, 24, 2);
    s.append(24, '\0');
    for (int y = 0; y < height; ++y) {
        std::string row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<char>(x);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(y);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(x ^ y);
        }
        s += row;
    }
    return s;
}

// A baseline JPEG's headers around `size` bytes of scan data: what the reader looks at is the
// marker structure; the scan bytes pass through unchanged (they hold no FF).
std::string makeJpeg(size_t size) {
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    // The quantisation tables 0 and 1 the frame's components name: the reader refuses a frame
    // whose tables are not defined.
    s += std::string("\xFF\xDB\x00\x84", 4);
    for (char table : {'\x00', '\x01'}) {
        s.push_back(table);
        s.append(64, '\x01');
    }
    s += std::string("\xFF\xC0\x00\x11\x08\x05\xDC\x07\xD0\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01",
                     19);
    s += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    unsigned state = 1;
    while (s.size() < size) {
        state = state * 1664525u + 1013904223u;
        s.push_back(static_cast<char>((state >> 24) % 255));
    }
    s += "\xFF\xD9";
    return s;
}

void embed(benchmark::State& state, const char* name, const std::string& bytes) {
    const std::string picture = scratchFile(name);
    const std::string pdf = scratchFile("image.pdf");
    std::ofstream(picture, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (auto _ : state) {
        vantrel::PdfWriter w;
        w.BeginDoc(pdf);
        w.BeginPage();
        w.DrawImage(picture, 10, 10, 400, 0);
        w.EndDoc();
        if (w.ErrNumber() != 0)
            state.SkipWithError(w.ErrDescription().c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(picture);
    std::filesystem::remove(pdf);
}

void BM_EmbedBmp24(benchmark::State& state) {
    embed(state, "picture.bmp", makeBmp24(2000, 1500));
    state.SetLabel("2000 x 1500, 24-bit");
}
BENCHMARK(BM_EmbedBmp24)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmbedJpeg(benchmark::State& state) {
    embed(state, "picture.jpg", makeJpeg(5u * 1024 * 1024));
    state.SetLabel("5 MB");
}
BENCHMARK(BM_EmbedJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
