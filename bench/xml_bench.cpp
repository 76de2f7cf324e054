// Load and save of a large document file through the XML layer, against pugixml's own load and
// save of the same file. The layer adds encoding checks and an atomic, synced save; the goal is
// to stay within 1.5 times pugixml.
#include "platform/xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// About 5 MB: 300 logs of 60 layers and 40 samples each.
const std::filesystem::path& bigDocument() {
    // The lambda runs on the first call only, so the file is written once per process and later
    // calls just hand back its path. The stream closes as the lambda returns, before a caller can
    // open the file.
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "vantrel-bench-big.vtl";
        std::ofstream out(p, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document Title=\"Bench\">\n";
        for (int log = 0; log < 300; ++log) {
            out << " <Dataset Label=\"B-" << log << "\">\n  <Soil_Layers>\n";
            // Layers are one unit thick and follow without a gap: 0 to 1, 1 to 2, up to 59 to 60.
            for (int l = 0; l < 60; ++l)
                out << "   <Layer Top=\"" << l << "\" Bottom=\"" << l + 1
                    << "\" Type=\"solid\" Bracket=\" \" Material=\"CL\" Consistency=\"stiff\" "
                       "Description=\"Lean CLAY, brown, moist, with some fine sand and trace "
                       "gravel\" Font=\"Default\" Color=\"16777215\"/>\n";
            out << "  </Soil_Layers>\n  <Samples>\n";
            // Samples stand 2.5 apart, from 0 to 97.5, so they run on below the last layer.
            for (int s = 0; s < 40; ++s)
                out << "   <Sample Depth=\"" << s * 2.5 << "\" Type=\"SPT\" Number=\"" << s
                    << "\" Length=\"1.5\" Blows=\"5 7 9\" Lab1=\"22\" Lab2=\"101\" "
                       "Remarks=\"\"/>\n";
            out << "  </Samples>\n </Dataset>\n";
        }
        out << "</Document>\n";
        return p;
    }();
    return path;
}

void LayerLoadAndSave(benchmark::State& state) {
    // Fetched ahead of the loop, so that writing the file on the first call is not timed.
    auto in = bigDocument();
    auto out = std::filesystem::temp_directory_path() / "vantrel-bench-layer.vtl";
    for (auto _ : state) {
        // A new document each round: building and freeing the tree are part of the time.
        vantrel::xml::Document d;
        d.load(in);
        benchmark::DoNotOptimize(d.root());
        d.save(out);
    }
    // The size of the input counts once per round, though a round both reads and writes it: 5 MB
    // in 50 ms shows as 100 MB/s.
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(in));
}
BENCHMARK(LayerLoadAndSave)->Unit(benchmark::kMillisecond);

void PugixmlLoadAndSave(benchmark::State& state) {
    auto in = bigDocument();
    auto out = std::filesystem::temp_directory_path() / "vantrel-bench-pugi.vtl";
    for (auto _ : state) {
        pugi::xml_document d;
        // parse_default drops the XML declaration; with parse_declaration it stays in the tree and
        // is saved from there.
        d.load_file(in.c_str(), pugi::parse_default | pugi::parse_declaration);
        benchmark::DoNotOptimize(d.first_child());
        d.save_file(out.c_str(), "  ");
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(in));
}
BENCHMARK(PugixmlLoadAndSave)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Load alone, with the document freed inside the round; PugixmlLoad does the same, so the two
// compare directly.
void LayerLoad(benchmark::State& state) {
    for (auto _ : state) {
        vantrel::xml::Document d;
        d.load(bigDocument());
        benchmark::DoNotOptimize(d.root());
    }
}
BENCHMARK(LayerLoad)->Unit(benchmark::kMillisecond);

void PugixmlLoad(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document d;
        d.load_file(bigDocument().c_str(), pugi::parse_default | pugi::parse_declaration);
        benchmark::DoNotOptimize(d.first_child());
    }
}
BENCHMARK(PugixmlLoad)->Unit(benchmark::kMillisecond);

// The document is loaded once outside the loop, and each round saves the unchanged tree over the
// same file.
void LayerSave(benchmark::State& state) {
    vantrel::xml::Document d;
    d.load(bigDocument());
    auto out = std::filesystem::temp_directory_path() / "vantrel-bench-layer.vtl";
    for (auto _ : state)
        d.save(out);
}
BENCHMARK(LayerSave)->Unit(benchmark::kMillisecond);

void PugixmlSave(benchmark::State& state) {
    pugi::xml_document d;
    d.load_file(bigDocument().c_str(), pugi::parse_default | pugi::parse_declaration);
    auto out = std::filesystem::temp_directory_path() / "vantrel-bench-pugi.vtl";
    // pugixml writes straight into the target without syncing it, so the gap to LayerSave includes
    // the price of the atomic, synced save.
    for (auto _ : state)
        d.save_file(out.c_str(), "  ");
}
BENCHMARK(PugixmlSave)->Unit(benchmark::kMillisecond);

} // namespace
