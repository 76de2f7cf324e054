// Writing speed of the PDF writer: 100 pages of 10,000 drawing operations each (lines,
// rectangles, filled rectangles, polylines, runs of the same few colours, dash changes and 200
// strings a page), reported in MB/s of file written and with the peak
// memory of a process that writes one such document. Where libharu is installed (Debian's
// libhpdf-dev), the same drawing is also written through it and the ratios are reported.
#include "pdf/PdfWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The benchmark names below spell out 100 pages, so a change here has to be carried into them by
// hand.
constexpr int kPages = 100;
constexpr int kOperations = 10000;

// The process id keeps two benchmark runs at the same time from writing to one file. For process
// 4321, "ours.pdf" becomes vantrel-bench-4321-ours.pdf in the temporary folder.
std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("vantrel-bench-") + std::to_string(getpid()) + "-" + name))
        .string();
}

// A fixed pseudo-random drawing, the same for both writers: coordinates in points on a Letter
// page, y downwards. Colours come from a small palette in runs, as a log sheet sets the same few
// colours again and again; the text is black, as most of a sheet's text is.
struct Rgb {
    float r, g, b;
    // Holds the same colour as r, g and b, since one writer takes text and the other takes floats.
    // 0x80 is 128 / 255 = 0.502 and 0x7F is 127 / 255 = 0.498; an entry whose two forms differ
    // would make the two drawings differ.
    const char* hex;
};
// Entry 0 has to stay black: page() takes it for the long black runs of fills, and HaruSink starts
// from it and compares with it to decide whether text needs a colour change.
constexpr Rgb kPalette[] = {
    {0, 0, 0, "#000000"},      {1, 0, 0, "#FF0000"},
    {0, 0, 1, "#0000FF"},      {0.502f, 0.502f, 0.502f, "#808080"},
    {0, 0.502f, 0, "#008000"}, {1, 0.498f, 0, "#FF7F00"},
};
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// Dash patterns in points: our writer's text and the same lengths as integers.
struct Dash {
    const char* text;
    unsigned short lengths[4];
    // The number of lengths in use, at most four; 0 means a solid line.
    unsigned count;
};
constexpr Dash kDashes[] = {
    {"3;2", {3, 2}, 2}, {"Solid", {}, 0}, {"6;2;1;2", {6, 2, 1, 2}, 4}, {"1;1", {1, 1}, 2}};
constexpr int kDashCount = sizeof kDashes / sizeof kDashes[0];

struct Drawing {
    // Sends one page's operations to the sink, which has to offer lineColor, fillColor, dash,
    // rect, filledRect, line, polyline and text. In 100 steps there are 2 texts, 4 dash changes,
    // 10 line colours, 10 rectangles, 8 filled rectangles, 10 polylines and 56 lines. As a
    // template it reaches either writer without a virtual call.
    template <class Sink> static void page(Sink& sink, int pageNumber) {
        // The seed depends on the page number alone, so a page's number sequence is repeatable
        // while different pages get different sequences.
        unsigned state = 12345u + static_cast<unsigned>(pageNumber);
        // Gives a value from 0 up to but not including range, in steps of range / 100000. The
        // shift drops the lowest bits, which repeat after short periods in a generator of this
        // kind.
        auto next = [&state](float range) {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>((state >> 8) % 100000u) / 100000.0f * range;
        };
        char text[32];
        for (int i = 0; i < kOperations; ++i) {
            // This test and the dash test come before the switch and take steps away from it: 49
            // and 99 would have been lines, 12 and 62 filled rectangles, 37 and 87 lines. The two
            // tests cannot meet, because 49 % 25 is 24, not 12.
            if (i % 50 == 49) {
                // The number runs from 1 at step 49 to 200 at step 9999; the longest text, "Sample
                // 200, silty clay", has 22 characters and fits the buffer.
                std::snprintf(text, sizeof text, "Sample %d, silty clay", i / 50 + 1);
                sink.text(next(480), next(720), text);
                continue;
            }
            if (i % 25 == 12) {
                // Steps 12, 37, 62 and 87 take patterns 0, 1, 2 and 3, and step 112 starts again
                // at 0.
                sink.dash(kDashes[(i / 25) % kDashCount]);
                continue;
            }
            switch (i % 10) {
            case 0:
                // The same colour ten times over before the next one.
                sink.lineColor(kPalette[(i / 100 + pageNumber) % kPaletteSize]);
                break;
            case 1:
                sink.rect(next(540), next(720), next(60), next(40));
                break;
            case 2:
                // Steps 0 to 199 fill in black, steps 200 to 399 change colour from one fill to
                // the next, and so on in turn. Step 202 takes entry 20 % 6 = 2, blue; step 222
                // takes 22 % 6 = 4, green.
                sink.fillColor(kPalette[(i / 200) % 2 == 0 ? 0 : (i / 10) % kPaletteSize]);
                sink.filledRect(next(540), next(720), next(60), next(40));
                break;
            case 3:
                sink.polyline(next(540), next(720), next(540), next(720), next(540), next(720),
                              next(540), next(720));
                break;
            default:
                sink.line(next(540), next(720), next(540), next(720));
            }
        }
    }
};

// Passes the drawing's operations straight to the writer. Coordinates go in unchanged, as the
// writer has its own margins of 36 points; HaruSink has to add them itself.
struct OurSink {
    vantrel::PdfWriter& w;
    void lineColor(const Rgb& c) { w.SetColorLine(c.hex); }
    void fillColor(const Rgb& c) { w.SetColorFill(c.hex); }
    void dash(const Dash& d) { w.SetDash(d.text); }
    void rect(float x, float y, float wd, float ht) { w.DrawRect(x, y, wd, ht, 0); }
    void filledRect(float x, float y, float wd, float ht) {
        // Fill without outline, to match HaruSink, which fills the path and does not stroke it.
        w.DrawRect(x, y, wd, ht, vantrel::PathFill | vantrel::PathNoStroke);
    }
    void line(float x1, float y1, float x2, float y2) { w.DrawLine(x1, y1, x2, y2, 0); }
    void polyline(float a, float b, float c, float d, float e, float f, float g, float h) {
        const double pts[] = {a, b, c, d, e, f, g, h};
        w.DrawPolyline(pts, 0);
    }
    void text(float x, float y, const char* s) { w.DrawText(x, y, s); }
};

// Writes the whole document and returns its size in bytes, or 0 if BeginDoc returns an empty
// string. Line width, font and size match those in writeHaru, and have to be changed in both
// places together.
long long writeOurs(const std::string& path) {
    vantrel::PdfWriter w;
    w.SetPaperSize(8);
    w.SetMargins(36, 36, 36, 36, false);
    if (w.BeginDoc(path).empty())
        return 0;
    for (int p = 0; p < kPages; ++p) {
        w.BeginPage();
        w.SetLineWidth(0.5f);
        w.SetFont("Helvetica", 8);
        OurSink sink{w};
        Drawing::page(sink, p);
    }
    w.EndDoc();
    return w.FileSize();
}

// libharu, loaded at run time so that the benchmark builds without it.
struct Haru {
    using Doc = void*;
    using Page = void*;
    using Status = unsigned long;
    // dlsym returns untyped addresses, so nothing checks these signatures against the library:
    // they have to match its C declarations, float for its reals and unsigned long for its status.
    Doc (*New)(void*, void*) = nullptr;
    void (*Free)(Doc) = nullptr;
    Page (*AddPage)(Doc) = nullptr;
    Status (*SetWidth)(Page, float) = nullptr;
    Status (*SetHeight)(Page, float) = nullptr;
    Status (*MoveTo)(Page, float, float) = nullptr;
    Status (*LineTo)(Page, float, float) = nullptr;
    Status (*Rectangle)(Page, float, float, float, float) = nullptr;
    Status (*Stroke)(Page) = nullptr;
    Status (*SetRGBStroke)(Page, float, float, float) = nullptr;
    Status (*SetRGBFill)(Page, float, float, float) = nullptr;
    Status (*SetDash)(Page, const unsigned short*, unsigned, unsigned) = nullptr;
    Status (*Fill)(Page) = nullptr;
    void* (*GetFont)(Doc, const char*, const char*) = nullptr;
    Status (*SetFontAndSize)(Page, void*, float) = nullptr;
    Status (*BeginText)(Page) = nullptr;
    Status (*TextOut)(Page, float, float, const char*) = nullptr;
    Status (*EndText)(Page) = nullptr;
    Status (*SetLineWidth)(Page, float) = nullptr;
    Status (*SaveToFile)(Doc, const char*) = nullptr;

    // Loads the library on the first call and keeps the outcome. After a failed load, later calls
    // return null without trying again.
    static const Haru* get() {
        static Haru haru;
        static bool loaded = haru.load();
        return loaded ? &haru : nullptr;
    }

private:
    bool load() {
        // The handle is never closed, because the function pointers are used until the process
        // ends.
        void* lib = dlopen("libhpdf.so", RTLD_NOW);
        if (!lib)
            lib = dlopen("libhpdf-2.3.0.so", RTLD_NOW);
        if (!lib)
            return false;
        // Casts the symbol to the pointer type of the member it is given, so the member's
        // declaration decides the signature.
        auto bind = [lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        // The chain stops at the first symbol not found and leaves the later members null. The
        // result is then false and get() hands out no partly filled table.
        return bind(New, "HPDF_New") && bind(Free, "HPDF_Free") && bind(AddPage, "HPDF_AddPage") &&
               bind(SetWidth, "HPDF_Page_SetWidth") && bind(SetHeight, "HPDF_Page_SetHeight") &&
               bind(MoveTo, "HPDF_Page_MoveTo") && bind(LineTo, "HPDF_Page_LineTo") &&
               bind(Rectangle, "HPDF_Page_Rectangle") && bind(Stroke, "HPDF_Page_Stroke") &&
               bind(SetRGBStroke, "HPDF_Page_SetRGBStroke") &&
               bind(SetLineWidth, "HPDF_Page_SetLineWidth") &&
               bind(SaveToFile, "HPDF_SaveToFile") && bind(SetRGBFill, "HPDF_Page_SetRGBFill") &&
               bind(SetDash, "HPDF_Page_SetDash") && bind(Fill, "HPDF_Page_Fill") &&
               bind(GetFont, "HPDF_GetFont") && bind(SetFontAndSize, "HPDF_Page_SetFontAndSize") &&
               bind(BeginText, "HPDF_Page_BeginText") && bind(TextOut, "HPDF_Page_TextOut") &&
               bind(EndText, "HPDF_Page_EndText");
    }
};

struct HaruSink {
    const Haru& h;
    Haru::Page page;
    // The same picture: y downwards from the top margin.
    float X(float x) const { return 36 + x; }
    // PDF's y axis points up from the bottom of the page, so y is turned over on a 792-point page:
    // 0 becomes 756, and 720 becomes 36, the bottom margin.
    float Y(float y) const { return 792 - 36 - y; }
    // The fill as the caller set it; text is drawn black and the fill set back after it, as
    // our writer does.
    const Rgb* fill = &kPalette[0];
    void lineColor(const Rgb& c) { h.SetRGBStroke(page, c.r, c.g, c.b); }
    void fillColor(const Rgb& c) {
        // Keeps a pointer, not a copy, so the colour has to outlive the sink; the palette entries
        // do.
        fill = &c;
        h.SetRGBFill(page, c.r, c.g, c.b);
    }
    // A null pattern with count 0 sets a solid line again.
    void dash(const Dash& d) { h.SetDash(page, d.count ? d.lengths : nullptr, d.count, 0); }
    void rect(float x, float y, float wd, float ht) {
        // The library wants the lower left corner, which is the bottom edge y + ht here. For y =
        // 100 and ht = 40 it gets 616, and the top edge comes out at 656 = Y(100).
        h.Rectangle(page, X(x), Y(y + ht), wd, ht);
        h.Stroke(page);
    }
    void filledRect(float x, float y, float wd, float ht) {
        h.Rectangle(page, X(x), Y(y + ht), wd, ht);
        h.Fill(page);
    }
    void text(float x, float y, const char* s) {
        // Compares the string pointers, not the characters. That is enough because fill points
        // into the palette, whose entries have different strings. With a black fill, both extra
        // colour changes are left out.
        const bool black = fill->hex == kPalette[0].hex;
        if (!black)
            h.SetRGBFill(page, 0, 0, 0);
        h.BeginText(page);
        h.TextOut(page, X(x), Y(y), s);
        h.EndText(page);
        if (!black)
            h.SetRGBFill(page, fill->r, fill->g, fill->b);
    }
    void line(float x1, float y1, float x2, float y2) {
        h.MoveTo(page, X(x1), Y(y1));
        h.LineTo(page, X(x2), Y(y2));
        h.Stroke(page);
    }
    void polyline(float a, float b, float c, float d, float e, float f, float g, float hh) {
        h.MoveTo(page, X(a), Y(b));
        h.LineTo(page, X(c), Y(d));
        h.LineTo(page, X(e), Y(f));
        h.LineTo(page, X(g), Y(hh));
        // One stroke for all three segments, so that they are joined as one path.
        h.Stroke(page);
    }
};

// Counterpart of writeOurs: the same drawing on pages of 612 x 792 points, with a new sink for
// each page so that the remembered fill starts at black, as a new PDF page does.
long long writeHaru(const Haru& h, const std::string& path) {
    Haru::Doc doc = h.New(nullptr, nullptr);
    if (!doc)
        return 0;
    for (int p = 0; p < kPages; ++p) {
        Haru::Page page = h.AddPage(doc);
        h.SetWidth(page, 612);
        h.SetHeight(page, 792);
        h.SetLineWidth(page, 0.5f);
        h.SetFontAndSize(page, h.GetFont(doc, "Helvetica", nullptr), 8);
        HaruSink sink{h, page};
        Drawing::page(sink, p);
    }
    h.SaveToFile(doc, path.c_str());
    h.Free(doc);
    std::error_code ec;
    // The file is measured after saving. This form of file_size does not throw; if it fails, the
    // result becomes -1.
    return static_cast<long long>(std::filesystem::file_size(path, ec));
}

// The peak resident memory of a child process that writes one document, in MB.
double peakMegabytes(const std::function<void()>& write) {
    // A process's peak never falls again, so measuring in this process would also count whatever
    // ran before. The child's peak belongs to this one document.
    pid_t pid = fork();
    if (pid == 0) {
        write();
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // which could otherwise print the benchmark's output twice.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes: 51200 becomes 50. The file_MB counters divide
    // by 1e6 instead.
    return usage.ru_maxrss / 1024.0;
}

// Uses the steady clock, so a change of the system time cannot distort a measurement.
double seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Vantrel100Pages(benchmark::State& state) {
    std::string path = scratchFile("ours.pdf");
    long long bytes = 0;
    for (auto _ : state)
        bytes = writeOurs(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["file_MB"] = bytes / 1e6;
    // Runs after the timed loop, so the extra document does not count in the time. The path was
    // built in the parent, so the child writes to the same file and the removal below covers it.
    state.counters["peak_MB"] = peakMegabytes([&] { writeOurs(path); });
    std::filesystem::remove(path);
}
// A fixed count of three documents, in place of a number chosen by the benchmark library.
BENCHMARK(BM_Vantrel100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Libharu100Pages(benchmark::State& state) {
    const Haru* h = Haru::get();
    if (!h) {
        state.SkipWithError("libharu (libhpdf-dev) is not installed");
        // After SkipWithError the loop ends without running its body; it is here so that the state
        // still goes through its loop.
        for (auto _ : state) {
        }
        return;
    }
    std::string path = scratchFile("haru.pdf");
    long long bytes = 0;
    for (auto _ : state)
        bytes = writeHaru(*h, path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["peak_MB"] = peakMegabytes([&] { writeHaru(*h, path); });
    std::filesystem::remove(path);
}
BENCHMARK(BM_Libharu100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both writers on the same drawing in one run: throughput ratio (above 1: ours is faster) and
// byte ratio (below 1: ours writes fewer bytes).
void BM_RatioToLibharu(benchmark::State& state) {
    const Haru* h = Haru::get();
    if (!h) {
        state.SkipWithError("libharu (libhpdf-dev) is not installed");
        for (auto _ : state) {
        }
        return;
    }
    std::string ours = scratchFile("ratio-ours.pdf"), theirs = scratchFile("ratio-haru.pdf");
    double tOurs = 0, tHaru = 0;
    long long bOurs = 0, bHaru = 0;
    // The writers take turns within an iteration, so a slow spell of the machine tends to affect
    // both and not just one side of the ratio.
    for (auto _ : state) {
        tOurs += seconds([&] { bOurs = writeOurs(ours); });
        tHaru += seconds([&] { bHaru = writeHaru(*h, theirs); });
    }
    double n = static_cast<double>(state.iterations());
    // The times are sums over all iterations but the size is that of one file, hence the division
    // by n: 30 MB and 1.5 s over 3 iterations give 60 MB/s.
    state.counters["ours_MBps"] = bOurs / 1e6 / (tOurs / n);
    state.counters["libharu_MBps"] = bHaru / 1e6 / (tHaru / n);
    // Here n cancels out. Throughput favours the writer with the larger file, so time_ratio
    // compares the bare times: 30 MB in 1 s against 40 MB in 2 s gives a speed_ratio of 1.5, a
    // time_ratio of 2 and a bytes_ratio of 0.75.
    state.counters["speed_ratio"] = (bOurs / tOurs) / (bHaru / tHaru);
    state.counters["time_ratio"] = tHaru / tOurs;
    state.counters["bytes_ratio"] = static_cast<double>(bOurs) / static_cast<double>(bHaru);
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
}
BENCHMARK(BM_RatioToLibharu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
