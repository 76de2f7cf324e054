#pragma once
// Windows-1252, the single-byte code page of the system's files and of the PDF writer's
// WinAnsi text. Every conversion between it and UTF-8 goes through here.
#include <string>
#include <string_view>

namespace vantrel::text {

// The Unicode code point of a Windows-1252 byte. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
char32_t cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int unicodeToCp1252(char32_t codePoint);

std::string cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 lacks become `replacement` (for the PDF writer "?").
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// True when the text is well-formed UTF-8 whose every character Windows-1252 holds, so that
// utf8ToCp1252 replaces none of them.
bool fitsCp1252(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Where the run of ASCII bytes that starts at `from` ends: the first byte of 0x80 or above, or
// the size. Many bytes are looked at in one step, as long texts are mostly ASCII.
size_t asciiEnd(std::string_view bytes, size_t from = 0);

// Decodes UTF-8 one code point at a time; a malformed sequence yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view utf8, size_t& pos);
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace vantrel::text
