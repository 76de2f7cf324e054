/*
 * Points the program's process-wide symbol and hatch paths into a scratch directory and builds the
 * XML that goes there. A test constructs SymbolFolder before it reads any symbol, writes its files
 * through it, then lets the code under test load them by those paths. The entry text made by the
 * free helper is meant for the bodies that materials and samplers wrap in a root element, and
 * whitePicture gives a blank surface to draw on.
 */
#pragma once
// A private resource folder for one test: the symbol and pattern files the test writes, and the
// program's resource paths pointed at them.
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "support/TestSupport.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace vantrel::test {

class SymbolFolder {
public:
    SymbolFolder() {
        modErrorHandler::suppressErrors = true;
        modVantrel::printBlackAndWhite = false;
        const auto in = [this](const char* name) { return (dir_.path() / name).string(); };
        modVantrel::materialsFile = in("materials.xml");
        modVantrel::materialsStdFile = in("materials_std.xml");
        modVantrel::materialsUserFile = in("materials_user.xml");
        modVantrel::samplersFile = in("samplers.xml");
        modVantrel::samplersStdFile = in("samplers_std.xml");
        modVantrel::samplersUserFile = in("samplers_user.xml");
        modVantrel::hatchFile = in("hatch.xml");
        modVantrel::hatchStdFile = in("hatch_pl.xml");
        modVantrel::hatchUserFile = in("hatch_user.xml");
        // The paths have just changed, so symbols and patterns already loaded for an earlier test
        // must not answer for this folder.
        symbols::SymbolCache::clear();
        symbols::PatternCache::clear();
    }
    ~SymbolFolder() { modVantrel::printBlackAndWhite = false; }

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text) const {
        writeFile(dir_ / name, text);
    }

    // The combined files written directly, for tests of the drawing.
    void materials(const std::string& entries) const {
        write("materials.xml", "<materials>" + entries + "</materials>");
    }
    void samplers(const std::string& entries) const {
        write("samplers.xml", "<samplers>" + entries + "</samplers>");
    }
    // The widths text lands inside the root's start tag, so it has to be complete attributes; the
    // default leaves the root without any.
    void patterns(const std::string& body, const std::string& widths = "") const {
        write("hatch.xml", "<hatchpatterns " + widths + ">" + body + "</hatchpatterns>");
    }
    // The shipped standard files copied in.
    void copyShipped() const {
        // A file of the same name that the test wrote earlier is replaced, and the combined and
        // user files are left alone.
        for (const char* name : {"materials_std.xml", "samplers_std.xml", "hatch_pl.xml"})
            std::filesystem::copy_file(
                std::filesystem::path(VANTREL_SOURCE_DIR) / "resources" / name, dir_ / name,
                std::filesystem::copy_options::overwrite_existing);
    }

private:
    ScratchDir dir_;
};

// One entry of a symbol file: id and layers given as (type, location, colour) triples.
inline std::string entry(const std::string& tag, const std::string& id,
                         std::initializer_list<std::array<const char*, 3>> layers,
                         const std::string& extra = "") {
    // Nothing is escaped here, so the caller passes text that is already valid XML; extra comes
    // after the description and before the layers.
    std::string s =
        "<" + tag + "><id>" + id + "</id><description>" + id + " symbol</description>" + extra;
    for (const auto& l : layers)
        s += std::string("<hatch><type>") + l[0] + "</type><location>" + l[1] +
             "</location><color>" + l[2] + "</color></hatch>";
    return s + "</" + tag + ">";
}

inline QImage whitePicture(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    img.fill(Qt::white);
    return img;
}

} // namespace vantrel::test
