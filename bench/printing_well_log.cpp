// The 300 ft log of the long-log benchmark as a monitoring well, printed through the shipped
// "Boring Log with Well.tpl": two pipes in double casing with a slotted section, backfill, the
// well box and protector, a pump, a water mark and top-of-casing labels. Reports the whole job:
// time, sheets, bytes, text-box layouts and the fonts of the file.
#include "PrintBench.h"

using namespace vantrel;

namespace {

const char* well =
    "<Well_Completion txtCasing0=\"254.5\" txtStickup2=\"1.5\" txtStickupProtector=\"3\" "
    "OffsetDepth=\"6\" chkDoubleCasing=\"1\">"
    "<Pipe1 Enabled=\"1\" Depth=\"280\" EndCap=\"1\" WellBox=\"1\">"
    "<SlottedSections Top=\"200\" Bottom=\"275\"/></Pipe1>"
    "<Pipe2 Enabled=\"1\" Depth=\"120\" EndCap=\"1\"/>"
    "<Backfill Top=\"0\" Bottom=\"190\" Backfill=\"CL\"/>"
    "<Backfill Top=\"190\" Bottom=\"285\" Backfill=\"SP\"/>"
    "<Labels Depth=\"-4.5\" PointsTo=\"Pipe 1\" Label=\"TOC 123.456 ft\"/>"
    "<Labels Depth=\"-1.5\" PointsTo=\"Pipe 2\" Label=\"TOC 121.5 ft\"/>"
    "<Labels Depth=\"150\" PointsTo=\"Pipe 1\" Label=\"[pump0.5]Submersible pump\"/>"
    "<Labels Depth=\"60\" PointsTo=\"Center\" Label=\"[water1]Static 60 ft\"/>"
    "<Labels Depth=\"210\" PointsTo=\"Left Fill\" Label=\"Screen 0.010 in slot\"/>"
    "</Well_Completion>";

void BM_PrintWellLog300ft(benchmark::State& state) {
    bench::printLogBenchmark(state, bench::longLog(well), "Boring Log with Well.tpl");
}
BENCHMARK(BM_PrintWellLog300ft)->Unit(benchmark::kMillisecond);

} // namespace
