/*
 * Finds the header item of a numbered field in a template file and reads or rewrites its
 * attributes. Every call loads the file anew, so nothing is kept between calls and a reader sees
 * what was last saved. The readers fall back to defaults when the file or item is missing, while
 * the writer needs both and changes the loaded tree before saving it whole.
 */
#include "core/TemplateHeaders.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/WriteRefusal.h"
#include "core/general.h"
#include "core/modXML.h"

#include <stdexcept>

namespace vantrel::general {

namespace {

// The document belongs to the caller, because changeHeader saves the same tree that the returned
// item is part of.
xml::Element loadHeaderItem(xml::Document& doc, int index, const std::filesystem::path& path) {
    if (!doc.load(path))
        return {};
    return findHeaderItem(doc.root(), index);
}

} // namespace

xml::Element findHeaderItem(const xml::Element& root, int index) {
    // Field 4 is looked up under "top" and field 5 under "headers"; an index in the wrong group is
    // not found.
    const xml::Element group =
        root.findDescendant("sectiondefaults").findDescendant(index > 4 ? "headers" : "top");
    const int n = group.childCount("header");
    for (int i = 0; i < n; ++i) {
        xml::Element item = group.child("header", i);
        const std::string key = Strings::trim(item.attribute("ScreenCaptionIndex"));
        // The number is caught inside the loop, so one unreadable index does not hide the items
        // after it. The first item that matches wins.
        try {
            if (!key.empty() && vb::val(key) == index)
                return item;
        } catch (const vb::Error&) {
            // a number too large for one is no field's index
        }
    }
    return {};
}

bool changeHeader(int index, std::string_view screenText, std::string_view englishText,
                  std::string_view metricText, const std::filesystem::path& templatePath,
                  const HeaderFont& font, std::string_view x, std::string_view y,
                  std::string_view width, std::string_view justification) {
    ErrorSteps steps("Vantrel.general.changeHeader");
    xml::Document doc;
    xml::Element item;
    steps(10, [&] { item = loadHeaderItem(doc, index, templatePath); });
    // A template the user protected stays as it is, and the user hears why.
    if (!item || templateRefused(templatePath))
        return false;
    // These changes are in memory only until the save below. The width is read as a number and
    // written back in general format, while the coordinates are stored as given.
    steps(20, [&] {
        item.setAttribute("englishlabel", englishText);
        item.setAttribute("metriclabel", metricText);
        item.setAttribute("screenlabel", screenText);
        item.setAttribute("XCoord", x);
        item.setAttribute("YCoord", y);
        item.setAttribute("width", vb::formatGeneral(vb::val(width)));
        item.setAttribute("FontName", font.name);
        item.setAttribute("FontSize", vb::formatGeneral(font.size));
        item.setAttribute("FontBold", vb::formatBool(font.bold));
        item.setAttribute("centered", justification);
    });
    bool saved = false;
    steps(30, [&] {
        std::string why;
        // A failed save throws before the flag is set, so the result cannot become true without a
        // written file.
        if (!doc.save(templatePath, &why))
            throw std::runtime_error("The template could not be saved: " + why);
        saved = true;
    });
    return saved;
}

std::array<std::string, 2> getPrintedHeader(int index, const std::filesystem::path& templatePath) {
    xml::Document doc;
    const xml::Element item = loadHeaderItem(doc, index, templatePath);
    return {item.attribute("englishlabel"), item.attribute("metriclabel")};
}

std::array<Variant, 4> getHeaderCoords(int index, const std::filesystem::path& templatePath) {
    xml::Document doc;
    const xml::Element item = loadHeaderItem(doc, index, templatePath);
    // Values that are present are handed on as found; only the justification is changed, to lower
    // case, so that "Left" and "left" compare equal.
    return {modXML::searchForAttribute(item, "XCoord", Variant("0")),
            modXML::searchForAttribute(item, "YCoord", Variant("0")),
            modXML::searchForAttribute(item, "width", Variant("0")),
            Variant(Strings::lower(
                modXML::searchForAttribute(item, "centered", Variant("left")).toString()))};
}

std::array<Variant, 3> getHeaderFont(int index, const std::filesystem::path& templatePath) {
    xml::Document doc;
    const xml::Element item = loadHeaderItem(doc, index, templatePath);
    // These fallbacks match the defaults of HeaderFont and have to be kept in step with them.
    return {modXML::searchForAttribute(item, "FontName", Variant("Arial")),
            modXML::searchForAttribute(item, "FontSize", Variant(8.0)),
            modXML::searchForAttribute(item, "FontBold", Variant(false))};
}

} // namespace vantrel::general
