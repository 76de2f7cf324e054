// The Flate encoder of the stream writer on 8 MB of page content (the content streams of log
// sheets as the writer draws them: rules, boxes, curves and text), at each of its levels, and
// zlib at levels 1, 6 and 9 on the same bytes for comparison. Reported: MB/s of input and the
// ratio of input to output size. zlib is linked into this benchmark only.
#include "pdf/DeflateEncoder.h"
#include "pdf/PdfWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kInputSize = 8u << 20;

// Draws one sheet whose content depends on the page number alone, so the input of the encoders is
// the same on each run, yet differs from page to page as real logs do. Coordinates are in the
// inches that pageContent sets as the scale.
void drawSheet(vantrel::PdfWriter& w, int page) {
    static const char* soils[] = {"Silty SAND, brown, moist, fine to medium grained, trace gravel",
                                  "Lean CLAY, stiff, grey, moist, trace fine sand",
                                  "Poorly graded GRAVEL with sand, dense, wet",
                                  "SILT, soft, dark brown, wet, organic odour",
                                  "Clayey SAND, medium dense, orange brown, moist"};
    // A small generator seeded from the page: page 0 starts at 13, page 1 at 990. Unsigned
    // arithmetic wraps by definition, which the step below relies on.
    unsigned state = 977u * static_cast<unsigned>(page) + 13u;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because in a generator that wraps at a power of two the
        // lowest bits repeat after very few steps. The result lies between 0 and range - 1; range
        // must be above 0.
        return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
    };
    w.SetLineWidth(0.01f);
    w.DrawRect(0, 0, 7.5f, 10, 0);
    for (int c = 1; c < 8; ++c)
        w.DrawLine(static_cast<float>(c) * 0.9f, 1.5f, static_cast<float>(c) * 0.9f, 10);
    w.SetFont("Helvetica", 7);
    for (int row = 0; row < 56; ++row) {
        // Rows are 0.15 apart from 1.6 on, so the last one, row 55, starts at 9.85 and ends at 10,
        // the bottom of the frame. Depths run on across pages: page 2 begins at 112 * 0.5 = 56.
        float y = 1.6f + static_cast<float>(row) * 0.15f;
        float depth = static_cast<float>(page * 56 + row) * 0.5f;
        w.SetColorLine(row % 5 == 0 ? "#806040" : "#000000");
        w.DrawLine(0, y, 7.5f, y, 0);
        w.DrawText(0.05f, y + 0.1f,
                   std::to_string(static_cast<int>(depth)) + "." + std::to_string(next(10)) + " ft",
                   1);
        w.DrawText(1.0f, y + 0.1f, soils[next(5)], 1);
        w.DrawText(5.5f, y + 0.1f,
                   std::to_string(next(20)) + "-" + std::to_string(next(30)) + "-" +
                       std::to_string(next(40)),
                   1);
        // About one row in three gets a filled box, which breaks up the otherwise regular sequence
        // of drawing commands.
        if (next(3) == 0) {
            w.SetColorFill(next(2) ? "#C0A080" : "#A0A0A0");
            w.DrawRect(6.4f, y, 0.4f, 0.13f, 4);
        }
        w.MoveTo(4.6f, y);
        w.DrawCurve(1, 4.7f, y + 0.05f, 4.8f, y + 0.02f, 4.9f, y + 0.15f, 0);
    }
    w.SetFont("Helvetica-Bold", 14);
    w.DrawText(3.75f, 0.8f, "BORING LOG B-" + std::to_string(100 + page), 4);
}

// The content streams of pages drawn by the writer, read back from its file, up to 8 MB.
const std::string& pageContent() {
    // Computed once, on the first call. The benchmarks call this before their loops, so drawing
    // and reading back are not timed.
    static const std::string content = [] {
        // The process number in the name keeps runs at the same time from writing to one file.
        std::string path = (std::filesystem::temp_directory_path() /
                            ("vantrel-deflate-bench-" + std::to_string(getpid()) + ".pdf"))
                               .string();
        vantrel::PdfWriter w;
        w.SetScale(vantrel::ScaleInch);
        w.SetPaperSize(8);
        w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
        w.BeginDoc(path);
        // About 20 KB a page.
        for (int p = 0; p < 480; ++p) {
            w.BeginPage();
            drawSheet(w, p);
        }
        // The document must be ended before it is read, so that the file is complete.
        w.EndDoc();
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string file = ss.str();
        std::filesystem::remove(path);
        std::string out;
        // Walks from one stream length to the next and stops once enough is gathered. "/Length "
        // has 8 characters, so the number starts at at + 8, and stoul stops at the first character
        // that is not a digit. The data starts 7 characters after the beginning of "stream\n".
        for (size_t at = file.find("/Length "); at != std::string::npos && out.size() < kInputSize;
             at = file.find("/Length ", at + 1)) {
            size_t length = std::stoul(file.substr(at + 8));
            size_t data = file.find("stream\n", at) + 7;
            if (file.compare(data, 1, "1") == 0) // page contents begin with their transform
                out.append(file, data, length);
        }
        // Whole page contents are appended, so the last one usually runs past the limit and is
        // cut. Should the pages yield less than 8 MB, the text stays shorter, which is why the
        // benchmarks report input.size() and not the constant.
        if (out.size() > kInputSize)
            out.resize(kInputSize);
        return out;
    }();
    return content;
}

// The ratio is input over output, so higher is better: 8 MB packed into 2 MB gives 4. The byte
// count covers all passes, the ratio a single one.
void report(benchmark::State& state, size_t in, size_t out) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in));
    state.counters["ratio"] = static_cast<double>(in) / static_cast<double>(out);
    state.counters["MB"] = static_cast<double>(in) / 1048576.0;
}

void BM_Deflate(benchmark::State& state) {
    const std::string& input = pageContent();
    size_t out = 0;
    for (auto _ : state) {
        // Each pass gets a new result string, so its allocation is part of the time; BM_Zlib below
        // reuses one buffer.
        std::string z = vantrel::DeflateEncoder::encode(input, static_cast<int>(state.range(0)));
        out = z.size();
        benchmark::DoNotOptimize(z.data());
    }
    report(state, input.size(), out);
}
// Runs levels 0 to 5, one benchmark each. Rates are taken from elapsed time, not processor time,
// here and for zlib alike.
BENCHMARK(BM_Deflate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Zlib(benchmark::State& state) {
    const std::string& input = pageContent();
    // compressBound gives the largest size the output can reach, so the buffer suffices at each
    // level, even for data that does not shrink.
    std::string z(compressBound(static_cast<uLong>(input.size())), '\0');
    uLongf out = 0;
    for (auto _ : state) {
        // compress2 reads the buffer's capacity from out and overwrites it with the compressed
        // size. Without this reset the second pass would be offered only as much room as the first
        // result took.
        out = static_cast<uLongf>(z.size());
        compress2(reinterpret_cast<Bytef*>(z.data()), &out,
                  reinterpret_cast<const Bytef*>(input.data()), static_cast<uLong>(input.size()),
                  static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(z.data());
    }
    report(state, input.size(), out);
}
BENCHMARK(BM_Zlib)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
