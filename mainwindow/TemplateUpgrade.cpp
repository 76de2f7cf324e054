/*
 * Conversion starts in upgrade(), which checks the stock template, backs up the old file, loads
 * the old layout from that backup and hands both documents to convert(). convert() reads only from
 * the old document and edits the stock copy in memory, and the result is then saved over the old
 * path. The two layouts meet in the column kind, a number from 0 to 17: oldKind() derives it from
 * an old column's keyword, and kindText() and kindOfText() translate it to and from the captions
 * in the printed list. Helpers report failures by throwing, and upgrade() turns these into the
 * outcome's problem text.
 */
#include "mainwindow/TemplateUpgrade.h"

#include "core/LengthText.h"
#include "core/Strings.h"
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "printing/TemplateFile.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vantrel::TemplateUpgrade {

namespace {

// Old column keywords by kind (0 to 10); "lab" with its ID gives 11 to 17.
constexpr std::array<std::string_view, 11> kOldTypes = {
    "elevation", "depth",      "sampletype",          "samplenumber", "blowcounts", "consistency",
    "uscs",      "graphiclog", "materialdescription", "well",         "remarks"};

// The position of "materialdescription" in kOldTypes. balanceWidths() compares it with kinds read
// from the current layout, so the order of that table and this number have to change together.
constexpr int descriptionKind = 8;

std::string readBytes(const fs::path& file) {
    // Binary mode keeps line ends as they are stored. With translation, two files that differ only
    // in line ends could compare as equal in makeVerifiedBackup().
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A carried value as text: numbers in their shortest form, Booleans as "True"/"False".
std::string carried(const xml::Element& element, std::string_view name, std::string_view def) {
    return modXML::searchForAttribute(element, name, Variant(def)).toString();
}

// A carried width as a length text the length reader takes back.
std::string carriedLength(const xml::Element& element, std::string_view name,
                          std::string_view def) {
    const Variant value = modXML::searchForAttribute(element, name, Variant(def));
    // Converting a double beyond the range of float is undefined, so such a number takes the text
    // path below. So does a NaN, because its comparison with FLT_MAX is false.
    if (value.isNumber() && std::fabs(value.number()) <= FLT_MAX)
        return LengthText::text(static_cast<float>(value.number()));
    return value.toString() + " in";
}

// The direct child of that tag, made when missing.
xml::Element childOf(xml::Element parent, std::string_view tag) {
    xml::Element child = parent.firstChild(tag);
    return child ? child : parent.appendChild(tag);
}

void setChildText(xml::Element parent, std::string_view tag, std::string_view text) {
    childOf(parent, tag).setContent(text);
}

// Compares exactly, without tolerance. Text that is no number, or a value whose conversion throws,
// counts as unequal, so one odd attribute does not end the whole conversion.
bool equalsNumber(const Variant& value, double number) {
    try {
        return value.isNumber() && value.number() == number;
    } catch (...) {
        return false;
    }
}

// The kind of an enabled old column, -1 when it has none.
int oldKind(const xml::Element& column) {
    const std::string type = Strings::lower(carried(column, "Type", "-1"));
    for (std::size_t k = 0; k < kOldTypes.size(); ++k)
        if (type == kOldTypes[k])
            return static_cast<int>(k);
    // "lab" alone does not settle the kind; the ID does. ID 3 gives kind 13, while an ID outside 1
    // to 7 falls through to -1 and the column is left out of the printed list.
    if (type == "lab") {
        const Variant id = modXML::searchForAttribute(column, "ID", Variant("1"));
        for (int n = 1; n <= 7; ++n)
            if (equalsNumber(id, n))
                return 10 + n;
    }
    return -1;
}

// The caption is what is written into each "displaycolumn" and what kindOfText() looks for when
// reading it back, so both directions depend on the same captions.
std::string kindText(int kind) {
    return modVantrel::columnKindCaption(kind);
}

// Tries the 18 kinds in ascending order, ignoring letter case. If two kinds had the same caption,
// the lower one would be returned.
int kindOfText(const std::string& text) {
    const std::string wanted = Strings::lower(text);
    for (int kind = 0; kind <= 17; ++kind)
        if (Strings::lower(kindText(kind)) == wanted)
            return kind;
    return -1;
}

// Walks the laboratory columns of the stock layout and fills each from the old columns with the
// same number. A column without an old counterpart keeps the stock values.
void carryLabColumns(const xml::Element& print, xml::Element columns) {
    const int count = columns.childCount("column");
    const int oldCount = print.childCount("Column");
    for (int i = 0; i < count; ++i) {
        xml::Element column = columns.child("column", i);
        const int kind = TemplateFile::columnType(column);
        if (kind < 11 || kind > 17)
            continue;
        // Kinds 11 to 17 stand for laboratory IDs 1 to 7, so kind 13 looks for an old column with
        // ID 3. The inner loop does not stop at a match: if two old columns have that ID, the
        // later one overwrites the earlier.
        const int n = kind - 10;
        for (int j = 0; j < oldCount; ++j) {
            const xml::Element old = print.child("Column", j);
            if (Strings::lower(carried(old, "Lab", "no")) != "yes" ||
                !equalsNumber(modXML::searchForAttribute(old, "ID", Variant("0")), n))
                continue;
            setChildText(column, "defaultfontsize", carried(old, "TextFontSize", "6") + " pt");
            setChildText(column, "width", carriedLength(old, "Width", "0.25"));
            // Only a rotation of exactly 90 becomes "1"; other angles become "0".
            setChildText(column, "rotatetext",
                         equalsNumber(modXML::searchForAttribute(old, "Rotation", Variant("0")), 90)
                             ? "1"
                             : "0");
            // The old column has one description and one caption, whereas the current layout has a
            // text for each unit system. Both get the same text, so switching units does not bring
            // back a stock title.
            const std::string description = carried(old, "Description", "");
            setChildText(column, "englishdescription", description);
            setChildText(column, "metricdescription", description);
            setChildText(column, "screentitle", carried(old, "ScreenLabel", ""));
            const std::string caption = carried(old, "Caption", "");
            setChildText(column, "englishtitle", caption);
            setChildText(column, "metrictitle", caption);
        }
    }
}

// The old layout places columns by coordinate, the current one by their order in a list. The
// enabled columns are therefore collected with their XCoord, sorted by it and written out in that
// order.
void rebuildPrintedList(const xml::Element& print, xml::Element columns) {
    std::vector<std::array<Variant, 2>> kept; // (XCoord, kind)
    const int oldCount = print.childCount("Column");
    for (int j = 0; j < oldCount; ++j) {
        const xml::Element old = print.child("Column", j);
        if (Strings::lower(carried(old, "Enabled", "no")) != "yes")
            continue;
        const int kind = oldKind(old);
        if (kind < 0)
            continue; // a column of no known kind is left out rather than printed as another
        // The coordinate is kept as a number, not as the attribute's text, because as text "10"
        // would come before "9".
        const float x = modXML::searchForAttribute(old, "XCoord", Variant("0")).toSingle();
        kept.push_back({Variant(static_cast<double>(x)), Variant(kind)});
    }
    Strings::sortArray2D(kept, 0);
    xml::Element displayed = childOf(columns, "displayed");
    // The stock template's own entries have to go first, or the old file's columns would be added
    // behind them. If no old column qualifies, the list stays empty.
    displayed.removeChildren();
    for (const auto& row : kept)
        displayed.appendChild("displaycolumn", kindText(static_cast<int>(row[1].number())));
}

// Gives the description column whatever width the other printed columns leave over. For example,
// with printed widths of 1, 2 and 3 inches, the last being the description, the total is 6. If the
// log section runs from 0.5 to 8, 7.5 are available, and the description becomes 3 + 7.5 - 6 =
// 4.5.
void balanceWidths(const xml::Element& root) {
    const xml::Element columns = root.firstChild("columns");
    const int count = columns.childCount("column");
    float total = 0;
    int descriptionPosition = -1;
    // Without a break, the last column of the description kind is the one that gets balanced if
    // there are several.
    for (int i = 0; i < count; ++i)
        if (TemplateFile::columnType(columns.child("column", i)) == descriptionKind)
            descriptionPosition = i;
    bool descriptionShown = false;
    const xml::Element displayed = columns.firstChild("displayed");
    const int shown = displayed.childCount("displaycolumn");
    // Only columns named in the printed list count towards the total. An entry whose caption
    // matches no kind adds nothing, and a kind listed twice is added twice.
    for (int d = 0; d < shown; ++d) {
        const int kind = kindOfText(displayed.child("displaycolumn", d).content());
        if (kind < 0)
            continue;
        descriptionShown = descriptionShown || kind == descriptionKind;
        for (int i = 0; i < count; ++i) {
            const xml::Element column = columns.child("column", i);
            if (TemplateFile::columnType(column) != kind)
                continue;
            const double width = TemplateFile::lengthInches(
                modXML::searchForTag(column, "width", Variant("0")).toString());
            // Each width is rounded to two decimals before it is added, with ties going to the
            // even digit: 0.125 counts as 0.12.
            total += static_cast<float>(vb::roundHalfEven(width, 2));
        }
    }
    // Without a printed description column there is no column meant to take up the rest.
    if (!descriptionShown || descriptionPosition < 0)
        return;
    const xml::Element log = root.firstChild("sectiondefaults").firstChild("log");
    const float available = static_cast<float>(
        TemplateFile::lengthInches(modXML::searchForAttribute(log, "x2", Variant("0")).toString()) -
        TemplateFile::lengthInches(modXML::searchForAttribute(log, "x1", Variant("0")).toString()));
    // On an exact match the width text is left as it stands instead of being rewritten in another
    // form.
    if (total == available)
        return;
    xml::Element description = columns.child("column", descriptionPosition);
    const float current = static_cast<float>(TemplateFile::lengthInches(
        modXML::searchForTag(description, "width", Variant("0")).toString()));
    const float balanced = current + available - total;
    xml::Element width = description.findDescendant("width");
    if (!width)
        width = description.appendChild("width");
    width.setContent(LengthText::text(balanced));
}

} // namespace

fs::path backupFolder(const fs::path& templatesFolder, const QDate& day) {
    return templatesFolder / ("backup" + day.toString("yyyy-MM-dd").toStdString());
}

fs::path makeVerifiedBackup(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // The error code is not consulted here. The directory check that follows covers both cases: a
    // folder that already existed is fine, and a path that is still no folder throws.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder))
        throw std::runtime_error("The backup folder " + folder.string() + " could not be made");
    // Read once, before any copying, so the search for an identical earlier backup and the final
    // check both compare with the same bytes.
    const std::string original = readBytes(file);
    // An earlier backup of the day under this name may be the only copy left of another file
    // (an old template imported and converted twice): it is kept, and this one goes beside it.
    fs::path copy = folder / file.filename();
    // Ends at the first free name or at an identical copy. If "A.tpl" and "A (2).tpl" hold other
    // bytes, the new copy becomes "A (3).tpl"; converting unchanged bytes again on the same day
    // adds no further file.
    for (int n = 2; fs::exists(copy, ec); ++n) {
        if (fs::is_regular_file(copy, ec) && readBytes(copy) == original)
            return copy;
        copy = folder /
               (file.stem().string() + " (" + std::to_string(n) + ")" + file.extension().string());
    }
    // With these options an existing target is an error, so a file that appears under this name
    // after the loop's check is not overwritten.
    fs::copy_file(file, copy, fs::copy_options::none, ec);
    if (ec)
        throw std::runtime_error("The template could not be copied to " + copy.string() + ": " +
                                 ec.message());
    if (readBytes(copy) != original)
        throw std::runtime_error("The backup copy " + copy.string() + " differs from the template");
    return copy;
}

// Changes `fresh` in place. Stock sections that are absent are skipped one by one; only a document
// without a root is refused here.
void convert(const xml::Document& old, xml::Document& fresh) {
    const xml::Element oldRoot = old.root();
    const xml::Element global = old.nextElement("Global");
    const xml::Element page = global.findDescendant("Page");
    const xml::Element logo = global.findDescendant("Logo");
    xml::Element root = fresh.root();
    if (!root)
        throw std::runtime_error("The stock template is empty");

    xml::Element log = root.findDescendant("sectiondefaults").findDescendant("log");
    if (log) {
        log.setAttribute("range1", carried(page, "Range1", "30"));
        log.setAttribute("range2", carried(page, "Range2", "35"));
    }
    xml::Element newLogo = root.findDescendant("pagedefaults").findDescendant("logo");
    if (newLogo) {
        newLogo.setAttribute("filename", carried(logo, "FileName", ""));
        newLogo.setAttribute("x1", carried(logo, "XCoord", "0"));
        newLogo.setAttribute("y1", carried(logo, "YCoord", "0"));
        newLogo.setAttribute("width", carried(logo, "Width", "1"));
    }
    const xml::Element print = oldRoot.firstChild("Print");
    xml::Element columns = root.firstChild("columns");
    if (columns) {
        // The order matters: balanceWidths() sums the widths set by the first call over the
        // printed list made by the second. Run earlier, it would balance the stock template's
        // columns instead.
        carryLabColumns(print, columns);
        rebuildPrintedList(print, columns);
        balanceWidths(root);
    }
    root.setAttribute("Template", "false");
}

// Standard exceptions do not leave this function. A failure after the backup step returns with
// `backup` set and `upgraded` false, so callers have to test `upgraded`, not the presence of a
// backup.
Outcome upgrade(const fs::path& file, const fs::path& stock, const QDate& today) {
    Outcome outcome;
    try {
        std::error_code ec;
        // Compares the files themselves, not the spelling of their paths, so a relative path or
        // link to the stock template is recognised too. The check has to precede saving, which
        // would otherwise replace the stock template.
        if (fs::equivalent(file, stock, ec))
            throw std::runtime_error("The stock template itself is outdated");
        xml::Document fresh;
        const xml::LoadResult stockLoad = fresh.load(stock);
        if (!stockLoad)
            throw std::runtime_error("The stock template " + stock.string() +
                                     " could not be read: " + stockLoad.message);
        // convert() sets no version, so the result carries the stock template's. A stock below
        // majorVersion would yield a file that still counts as outdated. Both stock checks come
        // before the backup, so a bad stock leaves no backup behind.
        if (TemplateFile::version(fresh.root()) < majorVersion)
            throw std::runtime_error("The stock template " + stock.string() + " is outdated");

        // The folder is made beside the template being converted, since its parent path is passed
        // as the templates folder.
        outcome.backup = makeVerifiedBackup(file, backupFolder(file.parent_path(), today));

        xml::Document old;
        // Loads the verified copy rather than the original, so the values converted come from the
        // very bytes that were kept.
        const xml::LoadResult oldLoad = old.load(outcome.backup);
        if (!oldLoad)
            throw std::runtime_error("The template could not be read: " + oldLoad.message);
        convert(old, fresh);

        std::string why;
        if (!fresh.save(file, &why))
            throw std::runtime_error("The converted template could not be written: " + why);
        outcome.upgraded = true;
    } catch (const std::exception& error) {
        outcome.problem = error.what();
    }
    return outcome;
}

} // namespace vantrel::TemplateUpgrade
