#pragma once
// The symbologies of the writer's barcodes as the published standards define them: symbol
// values, check characters and the module or element strings the drawers turn into bars.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::BarCodePatterns {

// Code 128 in code sets B and C: the start value, the data values with their switches and the
// check value (the stop is not among them); none for an empty text or a character outside
// 32 to 126.
std::optional<std::vector<int>> code128Values(std::string_view bytes);
// "1" dark and "0" light modules of the values, the stop pattern with its final bar added.
std::string code128Modules(const std::vector<int>& values);

// The Code 39 characters of a text in the full ASCII table (a byte above 127 as "?").
std::string code39FullAscii(std::string_view bytes);
// The value of a Code 39 character, its position in "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.
// $/+%*"; -1 for any other.
int code39Value(char c);
char code39Character(int value);
// Nine elements of a Code 39 character, bar first: "b"/"B" narrow and wide bar, "w"/"W"
// narrow and wide space.
std::string code39Elements(char c);

// The digit a character stands for in the numeric symbologies: 0 for anything but "0" to "9",
// and for a position past the end.
int digitAt(std::string_view bytes, size_t position);

// Seven modules of an EAN digit in the L, G or R set.
std::string eanDigit(int digit, char set);
// The sets of the six left-hand digits of an EAN-13 number with this first digit ("AAAAAA" L
// only, B for G).
std::string ean13Parity(int firstDigit);

// The five elements of an Interleaved 2 of 5 digit, "n" narrow and "w" wide.
std::string interleavedDigit(int digit);

// The POSTNET bars of a text, frame bars and check digit included: "1" full, "0" half.
std::string postnetBars(std::string_view bytes);

} // namespace vantrel::BarCodePatterns
