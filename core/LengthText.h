#pragma once
// Lengths written as texts, as page templates and pattern files hold them: a number and an
// optional unit word ("0.15 in", "7pt", "0.2 mm"). The screen drawing of symbols and the printed
// page read them here, so that both see the same length.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::LengthText {

// The length in inches. Unit words, letter case ignored, the blank before them optional: "in",
// "inch", "inches", "\"", "cm", "centimeters", "mm", "millimeters", "twip", "twips", "pixel",
// "pixels" (1/600 in), "pt", "point", "points"; a bare number is inches and "" is 0. Nothing for
// a unit word that is none of these.
std::optional<double> inches(std::string_view text);

// A length in inches as a text that inches() reads back: single precision, 7 significant digits,
// always written out in plain decimals ("-19999990 in", "0.000000015 in"), never in exponent
// form, which the reader does not take.
std::string text(float inches);

} // namespace vantrel::LengthText
