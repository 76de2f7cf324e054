/*
 * Translates the words of layout files into cell kinds and alignments, and kinds back into words.
 * The match is exact, case included, and an unknown word gives an empty result that the caller can
 * report.
 */
#include "platform/ui/GridTypes.h"

namespace vantrel::ui {

std::optional<CellKind> cellKindFromName(std::string_view name) {
    if (name == "text")
        return CellKind::Text;
    if (name == "check")
        return CellKind::CheckBox;
    if (name == "list")
        return CellKind::PickList;
    if (name == "picture")
        return CellKind::Picture;
    return std::nullopt;
}

std::string_view cellKindName(CellKind kind) {
    switch (kind) {
    case CellKind::Text:
        return "text";
    case CellKind::CheckBox:
        return "check";
    case CellKind::PickList:
        return "list";
    case CellKind::Picture:
        return "picture";
    }
    // Reached only by a value outside the enumeration, since each listed kind returns above.
    return "text";
}

std::optional<CellAlign> cellAlignFromName(std::string_view name) {
    if (name == "left")
        return CellAlign::Left;
    if (name == "center")
        return CellAlign::Center;
    if (name == "right")
        return CellAlign::Right;
    return std::nullopt;
}

} // namespace vantrel::ui
