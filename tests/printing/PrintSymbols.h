#pragma once
// Symbol and pattern files for the print engine's tests: small fixtures written into a scratch
// folder, or the shipped files combined as the program combines them.
#include "core/modVantrel.h"
#include "support/TestSupport.h"
#include "symbols/CombinedFiles.h"
#include "symbols/FileCache.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace vantrel::test {

// The program's material, sampler and pattern files pointed at a folder of the test's own for
// as long as the object lives.
class PrintSymbolFiles {
public:
    PrintSymbolFiles() {
        saved_[0] = modVantrel::materialsFile;
        saved_[1] = modVantrel::samplersFile;
        saved_[2] = modVantrel::hatchFile;
        modVantrel::materialsFile = (dir_.path() / "materials.xml").string();
        modVantrel::samplersFile = (dir_.path() / "samplers.xml").string();
        modVantrel::hatchFile = (dir_.path() / "hatch.xml").string();
        symbols::SymbolCache::clear();
    }
    ~PrintSymbolFiles() {
        modVantrel::materialsFile = saved_[0];
        modVantrel::samplersFile = saved_[1];
        modVantrel::hatchFile = saved_[2];
        symbols::SymbolCache::clear();
    }
    void write(const std::string& materials, const std::string& samplers,
               const std::string& patterns) const {
        writeFile(modVantrel::materialsFile, materials);
        writeFile(modVantrel::samplersFile, samplers);
        writeFile(modVantrel::hatchFile, patterns);
    }
    // The shipped standard files, combined into the three files the printing reads.
    void useShipped() const {
        const std::filesystem::path res = sourceRoot() / "resources";
        const auto& d = dir_.path();
        for (const char* name : {"materials_std.xml", "samplers_std.xml", "hatch_pl.xml"})
            std::filesystem::copy_file(res / name, d / name,
                                       std::filesystem::copy_options::overwrite_existing);
        symbols::combineSymbolFiles(d / "materials_std.xml", d / "materials_user.xml",
                                    modVantrel::materialsFile, false);
        symbols::combineSymbolFiles(d / "samplers_std.xml", d / "samplers_user.xml",
                                    modVantrel::samplersFile, true);
        symbols::combinePatternFiles(d / "hatch_pl.xml", d / "hatch_user.xml",
                                     modVantrel::hatchFile);
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    ScratchDir dir_;
    std::string saved_[3];
};

// One page of a PDF rendered by poppler (gray or colour) at `dpi`.
inline QImage renderPage(const std::filesystem::path& pdf, int page, int dpi, bool gray,
                         const std::filesystem::path& outPrefix) {
    std::vector<std::string> argv = {
        "pdftoppm",           "-r", std::to_string(dpi),  "-f",
        std::to_string(page), "-l", std::to_string(page), "-singlefile"};
    argv.push_back(gray ? "-gray" : "-png");
    argv.push_back(pdf.string());
    argv.push_back(outPrefix.string());
    runTool(argv);
    QImage image(QString::fromStdString(outPrefix.string() + (gray ? ".pgm" : ".png")));
    return image;
}

} // namespace vantrel::test
