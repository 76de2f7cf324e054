/*
 * Turns grid layout XML into a GridLayout, or into nothing and a reason. load() and parse() differ
 * in their source and in the name their errors begin with; both then go through read(), which
 * takes the size from the root element first and the children after it, since their indexes are
 * checked against that size. One Reader goes along through the helpers: they return false on a bad
 * value, and it holds the message. The first failure ends the reading, and the partly filled
 * layout is dropped.
 */
#include "platform/ui/GridLayout.h"

#include "platform/xml/XmlDocument.h"

#include <charconv>

namespace vantrel::ui {

namespace {

// Limits far above any layout of the system; they keep a broken file from asking for millions
// of cells.
constexpr int maxRows = 100000;
constexpr int maxCols = 1000;
constexpr int maxExtent = 10000; // pixels of a width or height

struct Reader {
    std::string where; // the file's name, or "layout"
    std::string error;

    // Keeps the first message only, and returns false so that a check can report and give up in
    // one return statement.
    bool fail(const std::string& what) {
        if (error.empty())
            error = where + ": " + what;
        return false;
    }

    // A whole number in [low, high]; a missing attribute leaves `out` alone.
    bool number(const xml::Element& e, const char* name, int low, int high,
                std::optional<int>& out) {
        if (!e.hasAttribute(name))
            return true;
        const std::string text = e.attribute(name);
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text: "12px" stops at the p, while an empty text, a
        // leading blank, a plus sign or a value too big for int sets ec. A minus sign parses, and
        // the range then decides.
        if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
            return fail("<" + e.tag() + "> " + name + "=\"" + text + "\" is not a number from " +
                        std::to_string(low) + " to " + std::to_string(high));
        out = value;
        return true;
    }

    // Leaves `out` alone when the attribute is missing, as number() does. Only the four spellings
    // below pass, so "TRUE" is refused.
    bool flag(const xml::Element& e, const char* name, std::optional<bool>& out) {
        if (!e.hasAttribute(name))
            return true;
        const std::string text = e.attribute(name);
        if (text == "1" || text == "true")
            out = true;
        else if (text == "0" || text == "false")
            out = false;
        else
            return fail("<" + e.tag() + "> " + name + "=\"" + text + "\" is not 0 or 1");
        return true;
    }

    // Here a missing attribute is an error. With a count of 13 the values 0 to 12 pass.
    bool index(const xml::Element& e, const char* name, int count, int& out) {
        std::optional<int> value;
        if (!e.hasAttribute(name))
            return fail("<" + e.tag() + "> has no " + name);
        if (!number(e, name, 0, count - 1, value))
            return false;
        // There is a value to read here: the attribute is present, so number() has either set it
        // or failed.
        out = *value;
        return true;
    }
};

// Sets the bounds that index() checks the children against. Missing attributes give one row, one
// column and an editable grid.
bool readGridSize(const xml::Element& root, Reader& reader, GridLayout& layout) {
    std::optional<int> rows, cols;
    std::optional<bool> editable;
    if (!reader.number(root, "rows", 1, maxRows, rows) ||
        !reader.number(root, "cols", 1, maxCols, cols) || !reader.flag(root, "editable", editable))
        return false;
    layout.rows = rows.value_or(1);
    layout.cols = cols.value_or(1);
    layout.editable = editable.value_or(true);
    return true;
}

// A missing attribute leaves its optional empty, so that an unset width can be told from a width
// of 0, which hides the column.
bool readColumn(const xml::Element& e, Reader& reader, GridLayout& layout) {
    GridLayout::Column c;
    if (!reader.index(e, "index", layout.cols, c.index) ||
        !reader.number(e, "width", 0, maxExtent, c.width) || !reader.flag(e, "locked", c.locked) ||
        !reader.flag(e, "editable", c.listEditable))
        return false;
    // Asking hasAttribute() first keeps an empty caption, which counts as set, apart from a
    // missing one.
    if (e.hasAttribute("caption"))
        c.caption = e.attribute("caption");
    if (e.hasAttribute("kind")) {
        c.kind = cellKindFromName(e.attribute("kind"));
        // An empty optional here means an unknown word, not a missing attribute, so it fails the
        // layout.
        if (!c.kind)
            return reader.fail("<column> kind=\"" + e.attribute("kind") +
                               "\" is not text, check, list or picture");
    }
    if (e.hasAttribute("align")) {
        c.align = cellAlignFromName(e.attribute("align"));
        if (!c.align)
            return reader.fail("<column> align=\"" + e.attribute("align") +
                               "\" is not left, center or right");
    }
    for (int k = 0; k < e.childCount("item"); ++k)
        c.items.push_back(e.child("item", k).content());
    // Repeats are not merged: two elements with the same index both stay, in file order.
    layout.columns.push_back(std::move(c));
    return true;
}

bool readRow(const xml::Element& e, Reader& reader, GridLayout& layout) {
    GridLayout::Row r;
    if (!reader.index(e, "index", layout.rows, r.index) ||
        !reader.number(e, "height", 0, maxExtent, r.height))
        return false;
    if (e.hasAttribute("caption"))
        r.caption = e.attribute("caption");
    layout.rowSettings.push_back(std::move(r));
    return true;
}

bool readCell(const xml::Element& e, Reader& reader, GridLayout& layout) {
    GridLayout::Cell c;
    if (!reader.index(e, "row", layout.rows, c.row) || !reader.index(e, "col", layout.cols, c.col))
        return false;
    c.text = e.content();
    layout.cells.push_back(std::move(c));
    return true;
}

bool readSetting(const xml::Element& e, Reader& reader, GridLayout& layout) {
    const std::string tag = e.tag();
    if (tag == "column")
        return readColumn(e, reader, layout);
    if (tag == "row")
        return readRow(e, reader, layout);
    if (tag == "cell")
        return readCell(e, reader, layout);
    // A misspelt element fails the whole layout instead of being passed over.
    return reader.fail("unknown element <" + tag + ">");
}

std::optional<GridLayout> read(const xml::Document& doc, Reader& reader, std::string* error) {
    // Passes the reader's message on only when the caller gave a place for it.
    auto failed = [&]() -> std::optional<GridLayout> {
        if (error)
            *error = reader.error;
        return std::nullopt;
    };
    const xml::Element root = doc.root();
    if (!root || root.tag() != "grid") {
        reader.fail("the root element is not <grid>");
        return failed();
    }
    GridLayout layout;
    if (!readGridSize(root, reader, layout))
        return failed();
    for (int i = 0; i < root.childCount(); ++i)
        if (!readSetting(root.child(i), reader, layout))
            return failed();
    return layout;
}

} // namespace

std::optional<GridLayout> GridLayout::load(const std::filesystem::path& path, std::string* error) {
    xml::Document doc;
    const xml::LoadResult result = doc.load(path);
    Reader reader{path.filename().string(), {}};
    // When the XML itself does not load, read() is not reached, so the message is put together
    // here, with a stock text if the loader gave none.
    if (!result) {
        if (error)
            *error = path.filename().string() + ": " +
                     (result.message.empty() ? std::string("cannot be read") : result.message);
        return std::nullopt;
    }
    return read(doc, reader, error);
}

std::optional<GridLayout> GridLayout::parse(std::string_view xmlText, std::string* error) {
    xml::Document doc;
    const xml::LoadResult result = doc.loadString(xmlText);
    Reader reader{"layout", {}};
    if (!result) {
        if (error)
            *error = "layout: " + result.message;
        return std::nullopt;
    }
    return read(doc, reader, error);
}

} // namespace vantrel::ui
