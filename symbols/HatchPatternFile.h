#pragma once
// The hatch pattern files (hatch_pl.xml, hatch_user.xml and the combined hatch.xml).
//
//   <hatchpatterns thin="0.3 pt" thick="1 pt">     named line widths: name = a length text
//     <sand_pg description="Sand" defaultsize="0.3" defaultfill="false"
//              defaultwidth="thin" pointsize="0.012" rotate="0">
//       <point>0.25,0.25</point>                     a dot
//       <line width="thick">0,0.5&#13;&#10;1,0.5</line>   a segment
//       <shape fill="true">0,0&#13;&#10;...</shape>   a closed polygon
//     </sand_pg>
//   </hatchpatterns>
//
// Each child of the root is one pattern, named by its tag. Coordinates are pairs "u,v" of the
// unit tile, one pair per line, v growing upward from the bottom of the tile. `defaultsize` is the
// tile's edge in inches, `pointsize` the radius of the dots in inches, `rotate` degrees
// counter-clockwise about the tile's lower left corner. Where two patterns share a name the first
// in the file counts.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::xml {
class Element;
}

namespace vantrel::symbols {

struct PatternElement {
    enum class Kind { Shape, Line, Point };
    Kind kind = Kind::Shape;
    std::vector<std::pair<double, double>> points; // unit tile, v upward
    std::string width;                             // line width text or named width, as written
    std::optional<bool> fill;                      // a shape's own fill attribute
};

struct HatchPattern {
    std::string name;
    std::string description;
    double size = 1;   // inches
    bool fill = false; // shapes are filled
    std::string defaultWidth;
    double pointSize = 0.01; // inches
    double rotate = 0;       // degrees
    std::vector<PatternElement> elements;
};

class HatchPatternFile {
public:
    static HatchPatternFile read(const std::filesystem::path& path);
    static HatchPatternFile readString(std::string_view xml);

    const std::vector<HatchPattern>& patterns() const { return patterns_; }
    // The first pattern of that name (letter case counts), or null.
    const HatchPattern* find(std::string_view name) const;
    // The named widths of the root, in file order.
    const std::vector<std::pair<std::string, std::string>>& widths() const { return widths_; }

    // A line's width in inches: its own width text or the pattern's default, where that names a
    // root width that width's length; nullopt when neither is given, so the width in force stays.
    // A text that is no length gives 0.
    std::optional<double> lineWidthInches(const HatchPattern& pattern,
                                          const PatternElement& line) const;

    // One pattern element of the file (a child of the root). Its children that cannot be read
    // are left out, so a pattern may come back with no elements, which draws nothing.
    static HatchPattern readPattern(const xml::Element& element);

private:
    std::vector<HatchPattern> patterns_;
    std::vector<std::pair<std::string, std::string>> widths_;
};

// A length text ("0.5 pt", "0.2 mm", "0.01 in", "1") in inches, read as the printed page reads
// it (core/LengthText.h); an unknown unit gives 0.
double lengthInches(std::string_view text);

// The number at the start of a text ("45 deg" gives 45), read as everywhere in the program; 0
// when there is none or it is beyond range, so that a broken file still reads.
double leadingNumber(std::string_view text);

// The patterns of a file, reread whenever the file changes on disk.
class PatternCache {
public:
    static std::shared_ptr<const HatchPatternFile> file(const std::filesystem::path& path);
    static void clear();
};

} // namespace vantrel::symbols
