#pragma once
// The material and sampler symbol files.
//
//   <materials>                      (root "samplers" in a sampler file; its tag is not read)
//     <material>                     ("sampler"; entries may stand at any depth below the root)
//       <id>SM</id>                  the id layers and samples name; compared in lower case
//       <description>Silty sand</description>
//       <onkey>1</onkey>             "1": listed on the key page
//       <inuscs>1</inuscs>           "1": a group of the unified soil classification
//       <from>std</from>             "std" in the shipped file, "user" in the user's own
//       <hatch>                      one layer; the layers are drawn over one another in order
//         <type>sand_wg</type>       a layer type or the name of a pattern of the pattern file
//         <location>whole</location> "left", "right", anything else the whole width
//         <color>0</color>           a colour number (blue, green, red bytes) or a colour text
//         <thickness>1</thickness>   line width of the grid and line layers on screen, pixels
//         <spacing>8</spacing>       distance of the grid lines on screen, pixels
//       </hatch>
//     </material>
//   </materials>
//
// A missing, empty or broken file has no entries. An entry without an id is skipped; the others
// still count.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::xml {
class Element;
}

namespace vantrel::symbols {

struct HatchLayer {
    std::string type;     // as written
    std::string location; // as written
    std::string color = "0";
    std::string thickness;
    std::string spacing;
};

struct SymbolEntry {
    std::string id;
    std::string description;
    bool onKey = false;
    bool inUscs = false;
    std::string from;
    std::vector<HatchLayer> layers;
};

enum class SymbolKind { Material, Sampler };

const char* entryTag(SymbolKind kind); // "material" / "sampler"
const char* rootTag(SymbolKind kind);  // "materials" / "samplers"

class SymbolFile {
public:
    // Reads every entry of the file, in document order.
    static std::vector<SymbolEntry> read(const std::filesystem::path& path, SymbolKind kind);
    static std::vector<SymbolEntry> readString(std::string_view xml, SymbolKind kind);

    // One entry element; false (and the entry untouched) when it has no id.
    static bool readEntry(const xml::Element& element, SymbolEntry& entry);
    // Writes the entry below `parent` as a new last child. Every layer gets its type, location
    // and colour, so that a reader never meets a layer without them.
    static void writeEntry(xml::Element parent, const SymbolEntry& entry, SymbolKind kind);

    // The user's own file: adds the entry, or replaces the entries whose id equals `replacing`
    // or the entry's own id (letter case ignored; `replacing` empty to add). The new entry takes
    // the place of the first one replaced. The file is created when missing. False with the
    // reason in `error` when the file cannot be read (it is then left as it is) or written.
    static bool saveUserEntry(const std::filesystem::path& userFile, SymbolKind kind,
                              const SymbolEntry& entry, std::string_view replacing,
                              std::string* error = nullptr);
    // Removes every entry of that id from the user's file; false when the file cannot be read
    // or written, or holds no such entry.
    static bool removeUserEntry(const std::filesystem::path& userFile, SymbolKind kind,
                                std::string_view id, std::string* error = nullptr);
};

// The entries of a file, read once and reread whenever the file changes on disk, so that every
// lookup sees what a fresh read would give.
class SymbolCache {
public:
    static std::shared_ptr<const std::vector<SymbolEntry>>
    entries(const std::filesystem::path& path, SymbolKind kind);
    static void clear();
};

// Without blanks, tabs and line ends at both ends.
std::string trimSpace(std::string_view text);
std::string_view trimSpaceView(std::string_view text);

} // namespace vantrel::symbols
