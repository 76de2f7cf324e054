#pragma once
// The one number format of everything the PDF writer puts into a file: rounded to three
// decimals, at most seven significant digits, fixed notation, "." as decimal point whatever the
// locale, no trailing zeros, no exponent.
#include <string>
#include <string_view>

namespace vantrel {

class PdfNumber {
public:
    // Rounded to three decimals, halves away from zero, in single precision.
    static float round3(float value);
    // The longest number text there is ("-1000000000000000000").
    static constexpr size_t kMaxLength = 24;
    // Writes the number text of value at out, which has room for kMaxLength characters, and
    // returns the end of it.
    static char* write(char* out, float value);
    // Appends the number text of value.
    static void append(std::string& out, float value);
    static std::string format(float value);
    // The number at the start of a text ("." as decimal point, an optional sign), 0 when there
    // is none. Read by hand, so that no locale can change the value.
    static double leadingValue(std::string_view text);
};

} // namespace vantrel
