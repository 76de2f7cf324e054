#pragma once
// The conversions of the system's number and text rules, in one place. Every reading of a number
// out of a text, every rounding and every number written as text goes through here, so that the
// whole program agrees on them. All of them ignore the locale: the decimal point is ".".
//
//   val("12.5 ft")      12.5   the leading number of a text; 0 when there is none
//   isNumeric(" 7e2 ")  true   the number test: the whole text, blanks around it allowed
//   cdbl("3")           3.0    a whole-text number, else Error 13 "Type mismatch"
//   roundHalfEven(2.5)  2.0    banker's rounding, also to a number of decimals
//   cint(2.5)           2      16-bit whole number, banker's rounding, Error 6 "Overflow" outside
//   clng(3.5)           4      32-bit whole number, likewise
//   toSingle(0.1)       0.1f   single precision, where stored and shown values are single precision
//   intOf(-2.5)         -3     the whole part towards minus infinity; fix(-2.5) is -2
//   formatGeneral(0.5)  "0.5"  the general number format: 15 significant digits, no trailing zeros
//   formatSingle(0.1f)  "0.1"  the same for single precision (7 significant digits)
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel::vb {

// An error of the conversions (and of code that mirrors them), with its classic number.
class Error : public std::runtime_error {
public:
    Error(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

    static constexpr int InvalidCall = 5;
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int TypeMismatch = 13;
    static constexpr int FileNotFound = 53;
    static constexpr int ObjectNotSet = 91;

private:
    int number_;
};

// The value of the number a text begins with. Leading blanks, tabs and line breaks are skipped,
// blanks between digits are ignored ("1 2" is 12), "&H" and "&O" start hexadecimal and octal
// numbers; an exponent is "E" or "D". A text that does not begin with a number gives 0.
double val(std::string_view text);

// True when the whole text, blanks around it allowed, is one number: an optional sign, digits
// with an optional decimal point, an optional exponent; or "&H"/"&O" numbers. An empty text,
// a lone sign or point, and numbers beyond the double range are not numbers.
bool isNumeric(std::string_view text);

// The number of a text that passes isNumeric; Error 13 otherwise.
double cdbl(std::string_view text);

// Rounds half to even, to `digits` decimals (0 to 15).
double roundHalfEven(double value, int digits = 0);

inline double intOf(double value) {
    return std::floor(value);
}
inline double fix(double value) {
    return std::trunc(value);
}

std::int16_t cint(double value);
std::int32_t clng(double value);
float toSingle(double value); // Error 6 beyond the single range

// "0", "12", "-0.25", "1E+15", "1.5E-07": 15 significant digits, shortest form, exponent form
// for numbers of 1E+15 and above or below 0.0001.
std::string formatGeneral(double value);
std::string formatSingle(float value);
// A Boolean as the system writes it: "True" or "False".
inline std::string formatBool(bool value) {
    return value ? "True" : "False";
}

} // namespace vantrel::vb
