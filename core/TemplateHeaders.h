#pragma once
// The header captions of a page template as the document window's header editor and the
// template loader see them. A header field's item is the "header" element, under
// sectiondefaults/top for the fields 1 to 4 and under sectiondefaults/headers for 5 to 18,
// whose "ScreenCaptionIndex" is the field's number.
#include "core/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::general {

struct HeaderFont {
    std::string name = "Arial";
    double size = 8;
    bool bold = false;
};

// The header item of a field in a loaded template, or null.
xml::Element findHeaderItem(const xml::Element& root, int index);

// Writes the captions, box and font of a field's header item and saves the template; true when
// it was saved. A missing file or item changes nothing; a template the user may not write is
// told as a save tells it (templateRefused); another failure goes to the error routine.
bool changeHeader(int index, std::string_view screenText, std::string_view englishText,
                  std::string_view metricText, const std::filesystem::path& templatePath,
                  const HeaderFont& font, std::string_view x, std::string_view y,
                  std::string_view width, std::string_view justification);

// {"englishlabel", "metriclabel"}; both empty when the item or the file is missing.
std::array<std::string, 2> getPrintedHeader(int index, const std::filesystem::path& templatePath);

// {"XCoord", "YCoord", "width"} (each "0" when missing) and "centered" in lower case ("left").
std::array<Variant, 4> getHeaderCoords(int index, const std::filesystem::path& templatePath);

// {"FontName" ("Arial"), "FontSize" (8), "FontBold" (False)}.
std::array<Variant, 3> getHeaderFont(int index, const std::filesystem::path& templatePath);

} // namespace vantrel::general
