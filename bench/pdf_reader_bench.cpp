// Reading speed of the PDF writer's reader: the writer's own inflate on 8 MB of page content and
// on 8 MB of content that repeats at short distances, each compressed by zlib at levels 1, 6 and
// 9 and by the writer's own encoder (argument 0), against zlib's uncompress on the same streams
// in the same run (zlib is linked into this benchmark only), and the import of 100 pages of a
// written log file into a new document.
#include "pdf/DeflateEncoder.h"
#include "pdf/PdfWriter.h"
#include "pdf/reader/Inflate.h"
#include "pdf/reader/SourceFileEntry.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPages = 100;

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("vantrel-bench-") + std::to_string(getpid()) + "-" + name))
        .string();
}

// A log file of 100 pages as the printing engine draws them: frames, grid lines, hatch-like
// strokes, coloured fills and text in two fonts.
// Removes the log file when the benchmark ends.
struct ScratchLog {
    std::string path = scratchFile("log.pdf");
    ~ScratchLog() { std::filesystem::remove(path); }
};

const std::string& logFile() {
    static const ScratchLog log;
    static const std::string path = [] {
        const std::string& p = log.path;
        vantrel::PdfWriter w;
        w.SetScale(vantrel::ScaleInch);
        w.SetPaperSize(8);
        w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
        w.BeginDoc(p);
        for (int page = 1; page <= kPages; ++page) {
            w.BeginPage();
            w.SetLineWidth(0.01f);
            w.DrawRect(0, 0, 7.5f, 10, 0);
            for (int row = 0; row < 60; ++row) {
                float y = 1 + row * 0.15f;
                w.DrawLine(0, y, 7.5f, y);
                for (int k = 0; k < 12; ++k)
                    w.DrawLine(1 + k * 0.1f, y, 1.1f + k * 0.1f, y + 0.15f);
                w.SetColorFill(row % 2 ? "#E0C080" : "#A0A0A0");
                w.DrawRect(2.5f, y, 0.4f, 0.15f, vantrel::PathFill);
                w.SetFont("Helvetica", 7);
                w.DrawText(3, y + 0.1f, "Silty CLAY, brown, moist, stiff " + std::to_string(row));
                w.SetFont("Times", 6, 2);
                w.DrawText(5.5f, y + 0.1f, std::to_string(page * 100 + row) + " ft");
            }
        }
        w.EndDoc();
        return p;
    }();
    return path;
}

// 8 MB of the log file's page content, its pages' streams joined (the writer compresses
// nothing, so the streams are the content itself).
const std::string& plainContent() {
    static const std::string plain = [] {
        vantrel::SourceFileEntry src;
        src.Load(logFile());
        src.open();
        std::string joined, out;
        for (int p = 1; p <= src.pageCount(); ++p) {
            std::string text = src.GetObjectText(src.pages[static_cast<size_t>(p)].objectNumber);
            size_t at = text.find("/Contents ");
            int n = std::stoi(text.substr(at + 10));
            joined += src.ReadObject(n).stream;
        }
        while (out.size() < (size_t{8} << 20))
            out += joined;
        out.resize(size_t{8} << 20);
        return out;
    }();
    return plain;
}

// 8 MB of content that repeats at short distances, as a page drawn with one hatch stroke or one
// line of text over and over: six stretches, each a pattern of 3, 6, 12, 19, 24 or 50 bytes
// repeated. zlib's levels 6 and 9 code them as long matches at the pattern's own distance (level
// 1 mostly as matches far back); copied in 8- or 16-byte pieces, each piece would read bytes
// that the one before has only just stored.
const std::string& repeatingContent() {
    static const std::string plain = [] {
        const std::string line =
            "0 0 m 0 0 l S\r1 0 0 -1 216 88.2 Tm (Silty CLAY, brown, moist) Tj ET\r";
        const size_t periods[] = {3, 6, 12, 19, 24, 50};
        const size_t stretch = (size_t{8} << 20) / std::size(periods);
        std::string out;
        for (size_t period : periods) {
            const std::string pattern = line.substr(0, period);
            const size_t end = out.size() + stretch;
            while (out.size() < end)
                out += pattern;
            out.resize(end);
        }
        out.resize(size_t{8} << 20, ' ');
        return out;
    }();
    return plain;
}

// The content's zlib stream at a zlib level (1 to 9), or at 0 the writer's own encoder's at its
// hardest level, as the writer's files hold it.
const std::string& compressedContent(const std::string& plain, int level) {
    static std::map<std::pair<const std::string*, int>, std::string> streams;
    auto [at, added] = streams.try_emplace({&plain, level});
    if (!added)
        return at->second;
    if (level == 0) {
        at->second = vantrel::DeflateEncoder::encode(plain, 5);
        return at->second;
    }
    uLongf n = compressBound(plain.size());
    at->second.resize(n);
    compress2(reinterpret_cast<Bytef*>(at->second.data()), &n,
              reinterpret_cast<const Bytef*>(plain.data()), plain.size(), level);
    at->second.resize(n);
    return at->second;
}

void inflateOurs(benchmark::State& state, const std::string& plain) {
    const std::string& compressed = compressedContent(plain, static_cast<int>(state.range(0)));
    vantrel::Inflater inflater;
    for (auto _ : state) {
        std::string out = inflater.Inflate(std::string_view(compressed).substr(2));
        if (out.size() != plain.size())
            state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(plain.size()));
    state.counters["ratio"] = static_cast<double>(plain.size()) / compressed.size();
}

void inflateZlib(benchmark::State& state, const std::string& plain) {
    const std::string& compressed = compressedContent(plain, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string out(plain.size(), '\0');
        uLongf n = out.size();
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n,
                       reinterpret_cast<const Bytef*>(compressed.data()),
                       compressed.size()) != Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(plain.size()));
}

void BM_InflateOurs(benchmark::State& state) {
    inflateOurs(state, plainContent());
}

void BM_InflateZlibUncompress(benchmark::State& state) {
    inflateZlib(state, plainContent());
}

void BM_InflateOursRepeating(benchmark::State& state) {
    inflateOurs(state, repeatingContent());
}

void BM_InflateZlibUncompressRepeating(benchmark::State& state) {
    inflateZlib(state, repeatingContent());
}

// 100 pages imported into a new document, each on its own page, by a new writer each time (so
// that every page is read and every form written).
void BM_Import100Pages(benchmark::State& state) {
    const std::string& src = logFile();
    std::string out = scratchFile("import.pdf");
    for (auto _ : state) {
        vantrel::PdfWriter w;
        w.SetPaperSize(8);
        w.BeginDoc(out);
        int pages = w.GetInfo(src);
        for (int p = 1; p <= pages; ++p) {
            w.BeginPage();
            w.ImportPage(src, p, 0, 0, w.GetPageWidth(false), w.GetPageHeight(false));
        }
        w.EndDoc();
        if (pages != kPages)
            state.SkipWithError("pages missing");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPages);
    std::filesystem::remove(out);
}

BENCHMARK(BM_InflateOurs)->Arg(0)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateZlibUncompress)->Arg(0)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateOursRepeating)->Arg(0)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateZlibUncompressRepeating)
    ->Arg(0)
    ->Arg(1)
    ->Arg(6)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import100Pages)->Unit(benchmark::kMillisecond);

} // namespace
