// Speed of the writer's text side: measuring a long paragraph in each standard family, and
// laying out and drawing text boxes of 1, 10 and 100 lines.
#include "PdfWriterBenchView.h"
#include "pdf/PdfWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char* const kWords[] = {"stiff",    "brown", "silty", "clay",  "with",    "some",
                              "fine",     "sand",  "and",   "trace", "gravel,", "moist",
                              "becoming", "very",  "dense", "below", "12.5",    "ft"};

std::string paragraph(size_t characters) {
    std::string text;
    for (size_t i = 0; text.size() < characters; ++i) {
        if (!text.empty())
            text.push_back(' ');
        text += kWords[i % std::size(kWords)];
    }
    text.resize(characters);
    return text;
}

// A writer with a document and a page open in the temporary folder; the file goes with it.
class OpenWriter {
public:
    OpenWriter()
        : path_((std::filesystem::temp_directory_path() /
                 ("vantrel-text-bench-" + std::to_string(getpid()) + ".pdf"))
                    .string()) {
        writer.SetScale(vantrel::ScaleInch);
        writer.BeginDoc(path_);
        writer.BeginPage();
    }
    ~OpenWriter() {
        writer.AbortDoc();
        std::filesystem::remove(path_);
    }
    vantrel::PdfWriter writer;

private:
    std::string path_;
};

void BM_TextLength(benchmark::State& state) {
    static const char* const families[] = {"Arial", "Times New Roman", "Courier New"};
    OpenWriter open;
    open.writer.SetFont(families[state.range(0)], 8, 0, 0);
    const std::string text = paragraph(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(open.writer.TextLength(text));
    state.SetLabel(families[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextLength)->DenseRange(0, 2);

// The box is taller than any page so that a hundred lines fit.
constexpr float kBoxHeight = 200;

// The text that fills exactly `lines` lines of a 2-inch box at 8 points.
std::string textOfLines(vantrel::PdfWriter& w, int lines) {
    std::string text, candidate;
    for (size_t i = 0;; ++i) {
        candidate = text + (text.empty() ? "" : " ") + kWords[i % std::size(kWords)];
        w.DrawTextBox(0.5f, 0.5f, 2, kBoxHeight, candidate, 9, 1, 0, 255);
        int drawn = static_cast<int>(std::lround((w.GetY() - 0.5f) / w.TextHeight()));
        vantrel::bench::PdfWriterBenchView::dropContent(w);
        if (drawn > lines)
            return text;
        text = candidate;
    }
}

void BM_DrawTextBox(benchmark::State& state) {
    OpenWriter open;
    vantrel::PdfWriter& w = open.writer;
    w.SetFont("Arial", 8, 0, 0);
    const std::string text = textOfLines(w, static_cast<int>(state.range(0)));
    int64_t words = 1;
    for (char c : text)
        words += c == ' ';
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.DrawTextBox(0.5f, 0.5f, 2, kBoxHeight, text, 9, 1, 0, 255));
        vantrel::bench::PdfWriterBenchView::dropContent(w); // one box's content, not all
    }
    state.SetItemsProcessed(state.iterations() * words);
    state.SetLabel(std::to_string(state.range(0)) + " lines, words/s");
}
BENCHMARK(BM_DrawTextBox)->Arg(1)->Arg(10)->Arg(100);

} // namespace
