// The symbol lookup and the screen drawing against a symbol file of 500 entries: the lookup
// read from the cache and read afresh, an id drawn word by word, and one picture of a grid cell.
#include "core/modVantrel.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"
#include "symbols/SymbolPlan.h"
#include "symbols/modHatch.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace vantrel;
namespace fs = std::filesystem;

// Fills a temporary folder with generated symbols and a copy of the shipped patterns, and points
// the program's globals at both, so that code taking no path reads the same data as the lookups
// given one.
struct Library {
    fs::path dir = fs::temp_directory_path() / "vantrel-bench-symbols";
    Library() {
        fs::create_directories(dir);
        std::ofstream m(dir / "materials.xml");
        m << "<materials>";
        // Ids run from M0 to M499, odd ones sand and even ones solid. The colour stays below the
        // modulus for all of them: M499 gets 499 * 997 = 497503.
        for (int i = 0; i < 500; ++i)
            m << "<material><id>M" << i << "</id><description>Material " << i
              << "</description><onkey>1</onkey><hatch><type>" << (i % 2 ? "sand" : "solid")
              << "</type><location>whole</location><color>" << i * 997 % 16777215
              << "</color></hatch></material>";
        m << "</materials>";
        // The stream buffers, so it is closed here to have the whole file on disk before anything
        // reads it.
        m.close();
        fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "resources" / "hatch_pl.xml",
                      dir / "hatch.xml", fs::copy_options::overwrite_existing);
        modVantrel::materialsFile = (dir / "materials.xml").string();
        modVantrel::hatchFile = (dir / "hatch.xml").string();
    }
    ~Library() { fs::remove_all(dir); }
};

const Library& library() {
    // Built on the first call and shared by the benchmarks of this process; the folder goes when
    // the process ends. Each benchmark calls it ahead of its loop, which keeps the set-up out of
    // the time.
    static Library lib;
    return lib;
}

void BM_LookupCached(benchmark::State& state) {
    const auto& lib = library();
    for (auto _ : state) {
        auto entries =
            symbols::SymbolCache::entries(lib.dir / "materials.xml", symbols::SymbolKind::Material);
        benchmark::DoNotOptimize(
            symbols::planSymbol(*entries, "M499", 0, 0, 1, 1, 16777215, false));
    }
}
BENCHMARK(BM_LookupCached);

void BM_LookupFreshRead(benchmark::State& state) {
    const auto& lib = library();
    for (auto _ : state) {
        auto entries =
            symbols::SymbolFile::read(lib.dir / "materials.xml", symbols::SymbolKind::Material);
        // Same id and plan as in BM_LookupCached, so the difference between the two is the parse
        // of the file against the cache.
        benchmark::DoNotOptimize(symbols::planSymbol(entries, "M499", 0, 0, 1, 1, 16777215, false));
    }
}
BENCHMARK(BM_LookupFreshRead);

void BM_LookupSplitAndRetried(benchmark::State& state) {
    const auto& lib = library();
    for (auto _ : state) {
        auto entries =
            symbols::SymbolCache::entries(lib.dir / "materials.xml", symbols::SymbolKind::Material);
        benchmark::DoNotOptimize(
            symbols::planSymbol(*entries, "M1y-M2ey/M3", 0, 0, 1, 1, 16777215, false));
    }
}
BENCHMARK(BM_LookupSplitAndRetried);

void BM_GridCellPicture(benchmark::State& state) {
    // Called for its effect on the globals alone, since symbolPicture is given no file.
    library();
    for (auto _ : state)
        benchmark::DoNotOptimize(modHatch::symbolPicture("M1", false, 60, 30));
}
BENCHMARK(BM_GridCellPicture);

} // namespace
