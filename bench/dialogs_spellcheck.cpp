// The spell checker: reading a 100,000-word list into its index, and checking a 300-word
// description whose words are all listed (the walk never waits), through the window itself.
#include "dialogs/WordList.h"
#include "dialogs/frmSpellCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

namespace {

using namespace vantrel;

// Made-up lower-case words of 3 to 10 letters, the same on every run.
std::vector<std::string> makeWords(size_t count) {
    // The fixed seed repeats the list on each run with the same standard library; the
    // distribution's algorithm is left to the library, so another one may give other words.
    // Duplicates are kept: count is the number of words, not of distinct ones.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> length(3, 10), letter('a', 'z');
    std::vector<std::string> words(count);
    for (std::string& w : words)
        for (int i = length(random); i > 0; --i)
            w += static_cast<char>(letter(random));
    return words;
}

// The order of the members matters: path is initialised from dir, so dir must be declared first.
// The temporary folder and the list in it go when this object is destroyed.
struct WordListFile {
    QTemporaryDir dir;
    std::filesystem::path path{dir.filePath("dictionary.txt").toStdString()};
    std::vector<std::string> words = makeWords(100000);
    WordListFile() {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& w : words)
            out << w << "\r\n";
    }
};

WordListFile& wordList() {
    // Built on the first call and then shared by both benchmarks, so the list is generated and
    // written once per run.
    static WordListFile file;
    return file;
}

void LoadWords100k(benchmark::State& state) {
    for (auto _ : state) {
        clsWordTree tree = wordlist::LoadWords(wordList().path);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(LoadWords100k)->Unit(benchmark::kMillisecond);

void CheckDescription300Words(benchmark::State& state) {
    QString description;
    // The step of 331 spreads the picks over the list and stays inside it: the last index is 299 *
    // 331 = 98969, below 100000. Words 0, 12, 24 and so on are followed by a comma.
    for (size_t i = 0; i < 300; ++i)
        description += QString::fromStdString(wordList().words[i * 331]) + (i % 12 ? " " : ", ");
    frmSpellCheck window(wordList().path, nullptr);
    QComboBox field;
    field.setEditable(true);
    for (auto _ : state) {
        // Text and cursor are put back before each check, so that each pass starts from the same
        // state whatever the previous one left.
        field.setEditText(description);
        field.lineEdit()->setCursorPosition(0);
        benchmark::DoNotOptimize(window.SpellCheck(&field, "Material Description"));
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(CheckDescription300Words)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
