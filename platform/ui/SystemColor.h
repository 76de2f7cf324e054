#pragma once
// Colours as the system stores them: a 32-bit number 0x00BBGGRR (red in the low byte), as in
// document and symbol files ("16777215" is white).
#include <QColor>

#include <cstdint>

namespace vantrel::ui {

inline QColor fromSystemColor(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline std::uint32_t toSystemColor(const QColor& color) {
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

} // namespace vantrel::ui
