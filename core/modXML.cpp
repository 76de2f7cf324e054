/*
 * Reads values out of log and settings XML with a default for whatever is missing, and writes
 * single settings back. Attribute and tag lookups share convert, which turns text into Booleans
 * and, for attributes, numbers; the attributeText and getHeaderValue lookups leave text as it is.
 * TagIndex answers the same question as searchForTag from one walk made in advance. The settings
 * functions load the file anew on each call, so they share no document in memory. Failed lookups
 * quietly give the default, while saveSettingXML reports or logs its failures.
 */
#include "core/modXML.h"

#include <algorithm>

#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/fs/AtomicFile.h"

namespace vantrel::modXML {

namespace {

// A whole number as the general format writes it: up to nine digits without a leading zero,
// which the number test takes and the format gives back unchanged.
bool isPlainWholeNumber(std::string_view text) {
    // "0" passes; "007" does not, because its number would be written back as "7".
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "true"/"false" become Booleans; with `numbers`, a numeric text becomes its number.
Variant convert(const Variant& value, bool numbers) {
    // A value that is not text, such as a numeric default, passes through unchanged.
    if (!value.isText())
        return value;
    const std::string& text = value.text();
    // Only the exact lower-case words count; "True" stays text.
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    if (numbers && vb::isNumeric(text)) {
        try {
            return vb::cdbl(text);
        } catch (...) {
            // A text that passes the number test but cannot be converted, one out of range for
            // instance, is kept as text.
            return value;
        }
    }
    return value;
}

// Falls back to the resources folder so that settings can also be read before setResourcePaths has
// run.
std::filesystem::path settingsPath() {
    if (!modVantrel::settingsFile.empty())
        return std::filesystem::path(modVantrel::settingsFile);
    return folders::resourcesFolder() / "settings.xml";
}

} // namespace

namespace {

// The attribute under its name (trimmed), in lower case, in upper case; empty when missing.
std::string attributeFound(const xml::Element& element, std::string_view name) {
    // The first spelling with a non-empty value wins: for "Label" the order is "Label", "label",
    // "LABEL". An empty value therefore counts as missing, and the callers then use their default.
    std::string value = Strings::trim(element.attribute(Strings::trim(name)));
    if (value.empty())
        value = element.attribute(Strings::lower(name));
    if (value.empty())
        value = element.attribute(Strings::upper(name));
    return value;
}

} // namespace

Variant searchForAttribute(const xml::Element& element, std::string_view name,
                           const Variant& defaultValue) {
    if (!element)
        return defaultValue;
    try {
        const std::string value = attributeFound(element, name);
        // The default is converted too: with the attribute missing, a text default "0" comes back
        // as the number 0. A null element or an exception hands the default back as it was given.
        return convert(value.empty() ? defaultValue : Variant(value), true);
    } catch (...) {
        return defaultValue;
    }
}

std::string normalizedText(std::string_view value) {
    // Depths and colours are mostly plain whole numbers: they skip the number's round trip.
    if (isPlainWholeNumber(value))
        return std::string(value);
    try {
        // Brings different spellings of one number to the same text, so that "007" and "7" compare
        // equal. A failure gives an empty text.
        return convert(Variant(std::string(value)), true).toString();
    } catch (...) {
        return {};
    }
}

// Uses the same lookup as searchForAttribute but without conversion, so an identifier such as
// "007" keeps its zeros.
std::string attributeText(const xml::Element& element, std::string_view name,
                          std::string_view defaultText) {
    if (!element)
        return std::string(defaultText);
    try {
        const std::string value = attributeFound(element, name);
        return value.empty() ? std::string(defaultText) : value;
    } catch (...) {
        return std::string(defaultText);
    }
}

Variant searchForTag(const xml::Element& node, std::string_view tag, const Variant& defaultValue) {
    if (!node)
        return defaultValue;
    try {
        xml::Element found = node.findDescendant(tag);
        if (!found)
            return defaultValue;
        // Numbers stay text here: "12" is returned as "12", though "true" becomes a Boolean. A tag
        // that is present but empty gives its empty content, not the default, unlike an empty
        // attribute.
        return convert(Variant(found.content()), false);
    } catch (...) {
        return defaultValue;
    }
}

TagIndex::TagIndex(const xml::Element& node) {
    // Depth first in document order, without recursion: a template nested without end must not
    // run the stack out.
    try {
        std::vector<xml::Element> pending;
        const auto push = [&](const xml::Element& parent) {
            // Children go in reversed so that the first one lies on top and is taken next. For a
            // node with children a and c, where a holds b, the order is a, b, c.
            const std::vector<xml::Element> children = parent.children();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        };
        // Starts with the children, so the node's own tag is not entered, only those of its
        // descendants.
        if (node)
            push(node);
        while (!pending.empty()) {
            // Taken as a copy, since pop_back destroys the stored element and push may move the
            // vector's storage.
            const xml::Element e = pending.back();
            pending.pop_back();
            // Does nothing when the tag is already known, so the first element in document order
            // stays, as in searchForTag.
            first_.try_emplace(e.tag(), e);
            push(e);
        }
    } catch (...) {
        first_.clear(); // a subtree that cannot be walked finds nothing, as searchForTag does
    }
}

Variant TagIndex::searchForTag(std::string_view tag, const Variant& defaultValue) const {
    const auto found = first_.find(tag);
    if (found == first_.end())
        return defaultValue;
    try {
        // The content is read at the lookup, not when the index was built. Elements added to the
        // tree after the build are not found.
        return convert(Variant(found->second.content()), false);
    } catch (...) {
        return defaultValue;
    }
}

// Searches at any depth, not only among direct children, so a tag that also occurs deeper in
// another branch can be the one found.
xml::Element returnChild(const xml::Element& element, std::string_view tag) {
    if (!element)
        return {};
    return element.findDescendant(tag);
}

// Looks only at "Data" elements directly under the log's direct "Header" child, and returns the
// value as unconverted text.
std::string getHeaderValue(const xml::Element& log, int field, std::string_view defaultText) {
    std::string result(defaultText);
    if (!log)
        return result;
    xml::Element header = log.firstChild("Header");
    if (!header)
        return result;
    const int count = header.childCount("Data");
    for (int i = 0; i < count; ++i) {
        xml::Element data = header.child("Data", i);
        double index = 0;
        try {
            index = vb::val(data.attribute("Index"));
        } catch (...) {
            // An index that cannot be read drops this entry only; the rest are still searched.
            continue;
        }
        // The loop runs on after a match, so the last entry with this index wins. A matching entry
        // with an empty value replaces the default as well.
        if (index == field)
            result = data.attribute("Value");
    }
    return result;
}

xml::Element getWellCompletionNode(const xml::Element& log) {
    return returnChild(log, "Well_Completion");
}

// All twelve parameters have the same type, so a swapped pair compiles unnoticed; note that
// boxheight comes before boxwidth. titleBold is written to the titlefont child, not to the node
// itself.
xml::Element newLegendNode(std::string_view x1, std::string_view y1, std::string_view width,
                           std::string_view numcols, std::string_view itemspercol,
                           std::string_view boxheight, std::string_view boxwidth,
                           std::string_view offsetfrombox, std::string_view title,
                           std::string_view titleBold, std::string_view itemfontsize,
                           std::string_view type) {
    xml::Element node = xml::Element::create("symbollegend");
    node.setAttribute("x1", x1);
    node.setAttribute("y1", y1);
    node.setAttribute("width", width);
    node.setAttribute("numcols", numcols);
    node.setAttribute("itemspercol", itemspercol);
    node.setAttribute("boxheight", boxheight);
    node.setAttribute("boxwidth", boxwidth);
    node.setAttribute("offsetfrombox", offsetfrombox);
    node.setAttribute("title", title);
    node.setAttribute("itemfontsize", itemfontsize);
    node.setAttribute("type", type);
    xml::Element font = node.appendChild("titlefont");
    font.setAttribute("bold", titleBold);
    font.setAttribute("underlined", "false");
    // Left empty on purpose of the lookup rule: attributeText treats an empty value as missing and
    // gives its caller's default size.
    font.setAttribute("fontsize", "");
    return node;
}

xml::Element newLegendItemNode(std::string_view symboltype, std::string_view symbol,
                               std::string_view description) {
    xml::Element node = xml::Element::create("item");
    node.setAttribute("symboltype", symboltype);
    node.setAttribute("symbol", symbol);
    node.setAttribute("description", description);
    return node;
}

// The result has at least one entry, so callers may take the first without a test. Repeated key
// elements come back in document order, and their positions are the n of saveSettingXML.
std::vector<std::string> getSettingXML(std::string_view section, std::string_view key,
                                       std::string_view defaultText) {
    std::vector<std::string> values;
    try {
        xml::Document doc;
        doc.load(settingsPath());
        // The root itself may be the section; otherwise the section is looked for at any depth
        // below it.
        xml::Element sectionNode =
            doc.root().tag() == section ? doc.root() : returnChild(doc.root(), section);
        if (sectionNode) {
            const int count = sectionNode.childCount(key);
            for (int i = 0; i < count; ++i)
                values.push_back(sectionNode.child(key, i).content());
        }
    } catch (...) {
        // Values read before a failure are dropped, so the caller gets either the full list or the
        // default alone.
        values.clear();
    }
    if (values.empty())
        values.emplace_back(defaultText);
    return values;
}

// Changes one value by loading the whole file, editing it and saving it again, which keeps the
// other settings. Returns true only once the save has succeeded.
bool saveSettingXML(std::string_view section, std::string_view key, int n, std::string_view value) {
    if (n < 0)
        return false;
    bool saved = false;
    general::ErrorSteps steps("Vantrel.modXML.saveSettingXML");
    steps(30, [&] {
        const std::filesystem::path path = settingsPath();
        // Settings made read-only (by whoever set the program up) are meant to stay: Log.txt
        // says so once a run, for the close writes several and an error report each time would
        // only annoy.
        if (const std::string refusal = files::replaceRefusal(path); !refusal.empty()) {
            static std::filesystem::path noted;
            // Holds the last path noted, so the message is logged again only when a different
            // settings path is refused.
            if (noted != path)
                general::logError(general::ErrorInfo{0, "The settings were not saved: " + refusal},
                                  steps.source(), 15);
            noted = path;
            return;
        }
        xml::Document doc;
        xml::LoadResult loaded = doc.load(path);
        // A missing file is fine and leads to a new document. Any other load failure stops here,
        // because saving would replace the user's file with one holding little more than this
        // setting.
        if (!loaded.ok() && loaded.status != xml::LoadResult::Status::Missing) {
            general::reportError(general::ErrorInfo{0, "The settings file " + path.string() +
                                                           " could not be read, so it was left "
                                                           "as it is: " +
                                                           loaded.message},
                                 steps.source(), 10);
            return;
        }
        xml::Element root = doc.root();
        if (!root)
            root = doc.setRoot("settings");
        xml::Element sectionNode = root.tag() == section ? root : returnChild(root, section);
        if (!sectionNode)
            sectionNode = root.appendChild(section);
        // Adds empty elements until position n exists: with one key present and n = 3, three are
        // added. The skipped positions then read back as empty texts, not as the default.
        while (sectionNode.childCount(key) <= n)
            sectionNode.appendChild(key);
        sectionNode.child(key, n).setContent(value);
        std::error_code ec;
        // A failure to create the folder is not tested here; it shows when the save below fails.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string why;
        if (!doc.save(path, &why)) {
            general::reportError(general::ErrorInfo{0, "The settings could not be saved: " + why},
                                 steps.source(), 20);
            return;
        }
        saved = true;
    });
    return saved;
}

} // namespace vantrel::modXML
