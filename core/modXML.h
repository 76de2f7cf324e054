#pragma once
// The XML readers every file reader uses, and the settings file.
#include "core/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::modXML {

// An attribute's value: under the name as written (value trimmed), else under the name in lower
// case, else in upper case (these two untrimmed); an empty value counts as missing and gives
// `defaultValue`. The result is then converted: exactly "true"/"false" become Booleans, a text
// that passes the number test becomes its number; any other text stays text. A null element
// gives the default unconverted. Never throws.
Variant searchForAttribute(const xml::Element& element, std::string_view name,
                           const Variant& defaultValue);
// The conversion searchForAttribute makes of a value it found, as text: "true"/"false" as the
// Booleans' texts, a number's text in the general format, anything else as it stands. For a
// reader that has found the value itself. Never throws.
std::string normalizedText(std::string_view value);

// The same lookup without the conversion, for keys that are texts whatever they hold (a title
// "2.10" stays "2.10"): the value found, or `defaultText` when it is missing or empty.
std::string attributeText(const xml::Element& element, std::string_view name,
                          std::string_view defaultText);

// The text of the first element of the tag anywhere below `node` (depth first, document order);
// exactly "true"/"false" become Booleans, numbers stay text; an element without text gives "".
// The default, unconverted, when there is no such element. Never throws.
Variant searchForTag(const xml::Element& node, std::string_view tag, const Variant& defaultValue);

// The first element of each tag anywhere below one element (depth first, document order), found
// in one walk over its subtree: for a reader that looks up many tags below the same element,
// where searchForTag would walk the subtree once for each.
class TagIndex {
public:
    explicit TagIndex(const xml::Element& node);
    // What searchForTag(node, tag, defaultValue) gives.
    Variant searchForTag(std::string_view tag, const Variant& defaultValue) const;

private:
    std::map<std::string, xml::Element, std::less<>> first_;
};

// The first element of the tag anywhere below `element`, or null.
xml::Element returnChild(const xml::Element& element, std::string_view tag);

// The Value of the last Header/Data element of a log whose Index reads as `field`; the default
// when there is none.
std::string getHeaderValue(const xml::Element& log, int field, std::string_view defaultText);

// The first descendant element named Well_Completion, or null.
xml::Element getWellCompletionNode(const xml::Element& log);

// A free-standing "symbollegend" element with the attributes given and a "titlefont" child.
xml::Element newLegendNode(std::string_view x1, std::string_view y1, std::string_view width,
                           std::string_view numcols, std::string_view itemspercol,
                           std::string_view boxheight, std::string_view boxwidth,
                           std::string_view offsetfrombox, std::string_view title,
                           std::string_view titleBold, std::string_view itemfontsize,
                           std::string_view type);
// A free-standing "item" element.
xml::Element newLegendItemNode(std::string_view symboltype, std::string_view symbol,
                               std::string_view description);

// --- the settings file (modVantrel::settingsFile) ---------------------------------------------
// Layout: <settings><SECTION><KEY>text</KEY>...</SECTION>...</settings>.
//
// The texts of all KEY elements of the section, in order; {defaultText} when there is none (or
// the file is missing or broken).
std::vector<std::string> getSettingXML(std::string_view section, std::string_view key,
                                       std::string_view defaultText);
// Sets the text of the n-th KEY element (from 0) of the section, adding elements (and the
// section, and the file) as needed; never removes keys. A settings file that exists but failed
// to load is never written over: the change is then reported and dropped. True when saved.
bool saveSettingXML(std::string_view section, std::string_view key, int n, std::string_view value);

} // namespace vantrel::modXML
