#pragma once
// A grid layout file: the rows, columns, captions, widths, cell kinds and pick-list items that a
// grid starts with. Layout files are small XML files named *.grid.xml:
//
//   <grid rows="13" cols="4" editable="1">
//     <column index="1" caption="Top" width="60" kind="text" align="right" locked="0"/>
//     <column index="3" caption="Backfill" kind="list" editable="0">
//       <item>Sand</item><item>Bentonite</item>
//     </column>
//     <column index="2" caption="On Plan" kind="check"/>
//     <column index="4" kind="picture" align="center"/>
//     <row index="1" height="0" caption="Defaults"/>
//     <cell row="4" col="1">letter</cell>
//   </grid>
//
// rows and cols count the caption row and the row-number column. kind is one of text, check,
// list, picture; align one of left, center, right. Widths and heights are pixels; a height or
// width of 0 hides the row or column. Reading needs no window, so it is tested on its own.
#include "platform/ui/GridTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::ui {

struct GridLayout {
    struct Column {
        int index = 0;
        std::optional<std::string> caption;
        std::optional<int> width;
        std::optional<CellKind> kind;
        std::optional<CellAlign> align;
        std::optional<bool> locked;
        std::optional<bool> listEditable; // pick lists: may the user type a value of his own
        std::vector<std::string> items;   // pick-list items, in order
    };
    struct Row {
        int index = 0;
        std::optional<std::string> caption;
        std::optional<int> height;
    };
    struct Cell {
        int row = 0;
        int col = 0;
        std::string text;
    };

    int rows = 1;
    int cols = 1;
    bool editable = true;
    std::vector<Column> columns;
    std::vector<Row> rowSettings;
    std::vector<Cell> cells;

    // Reads a layout; on failure returns nothing and puts the reason (with the file's name) in
    // `error`. A layout whose indexes fall outside its rows and columns is refused whole.
    static std::optional<GridLayout> load(const std::filesystem::path& path,
                                          std::string* error = nullptr);
    static std::optional<GridLayout> parse(std::string_view xmlText, std::string* error = nullptr);
};

} // namespace vantrel::ui
