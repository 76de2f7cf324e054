// A 300 ft log with a body printed through the shipped "Boring Log.tpl": 150 layers of mixed
// boundaries and patterned symbols (split and retried ids among them), 150 samples of several
// sampler types, groundwater marks; the key page and nine log sheets. Reports the time per
// sheet, the text-box layouts and the bytes of the file.
#include "PrintBench.h"

#include <string>

using namespace vantrel;

namespace {

std::string longLog() {
    const char* soils[] = {"SM",   "CL",    "GW",          "ML*", "SP", "CH",
                           "(GP)", "SM-ML", "clayey sand", "PT",  "SC", "GRAVEL"};
    const char* types[] = {"Known (-----)",        "Inferred (-- --)", "Queried (--?--)",
                           "Minor Change (Arrow)", "Known (-----)",    "Thin Layer (Bracket)"};
    const char* samplers[] = {"SPT", "ST", "RING", "CORE", "BULK", "XS"};
    std::string s =
        "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\" FontSizeOverride=\"default\">"
        "<Header><Data Index=\"8\" Value=\"12 feet ATD, 8 feet after 24 hours\"/>"
        "<Data Index=\"16\" Value=\"300\"/><Data Index=\"17\" Value=\"250.5\"/>"
        "</Header><HeaderChecks><Depth Auto=\"0\"/></HeaderChecks><Soil_Layers>";
    for (int r = 0; r < 150; ++r) {
        const std::string top = std::to_string(r * 2);
        s += "<Data Top=\"" + top + "\" Type=\"" + types[r % 6] + "\" Bottom=\"" +
             std::to_string(r * 2 + 1) + "\" Soil_Type=\"" + soils[r % 12] +
             "\" Consistency=\"medium dense\" Description=\"Silty SAND, brown, moist, fine to "
             "medium grained, trace gravel, layer " +
             top + "\"/>";
    }
    s += "<Data Top=\"300\" Type=\"Bottom (-----)\" Description=\"Bottom of Boring at 300 feet "
         "bgs\"/></Soil_Layers><Samples>";
    for (int r = 0; r < 150; ++r)
        s += "<Data Top=\"" + std::to_string(r * 2) + ".5\" Type=\"" + samplers[r % 6] +
             "\" Number=\"S-" + std::to_string(r) +
             "\" Length=\"18\" Blows=\"4-6-8\" Consistency=\"stiff\" Lab1=\"12\" Lab2=\"98\""
             " Remarks=\"no recovery\" Style=\"" +
             (r % 5 == 0 ? "Left 1/2" : "Normal") + "\"/>";
    return s + "</Samples></Dataset></Document>";
}

void BM_PrintLongLog300ft(benchmark::State& state) {
    bench::printLogBenchmark(state, longLog());
}
BENCHMARK(BM_PrintLongLog300ft)->Unit(benchmark::kMillisecond);

} // namespace
