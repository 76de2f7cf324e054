// A page template of any bytes printed with a fixed 40 ft log: the driver either prints or says
// what is wrong, and never crashes, hangs or writes outside its folder.
#include "FuzzProgramFolder.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "printing/modPrintLogs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

// Made once and reused for each input, so the units, the program folder and the parsed log are the
// same in each run and the template is what varies.
struct Setup : fuzz::ProgramFolder {
    xml::Document log;
    Setup() {
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
        std::string x = "<Document><Dataset FontSizeOverride=\"default\"><Header>"
                        "<Data Index=\"17\" Value=\"100\"/></Header><Soil_Layers>";
        // Gives four layers without gaps: 0 to 10, 10 to 20, 20 to 30 and 30 to 40.
        for (int top = 0; top < 40; top += 10)
            x += "<Data Top=\"" + std::to_string(top) + "\" Bottom=\"" + std::to_string(top + 10) +
                 "\"/>";
        x += "</Soil_Layers><Well_Completion OffsetDepth=\"1.5\"/></Dataset></Document>";
        log.loadString(x);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const fs::path templ = setup.folder / "t.tpl";
    {
        // The inner block closes the stream before printing starts. Without it, bytes still in the
        // buffer could be missing when the driver opens the template by its path.
        std::ofstream out(templ, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PrintContext context;
    context.dataset = setup.log.root().firstChild("Dataset");
    context.splash = false;
    const int codes[] = {3, 13, 112};
    // The first byte belongs to the template and also picks the code: '<' is 60, and 60 % 3 = 0
    // gives 3. Empty input has no first byte to read, hence the size test.
    const int code = size ? codes[data[0] % 3] : 3;
    modPrintLogs::printLogs(context, templ.string(), (setup.folder / "out.pdf").string(), code);
    return 0;
}
