// EPS and AI files (EpsReader): any bytes give balanced q/Q content or a refusal with no lines;
// nothing but numbers and operators is copied, and every number is one a PDF reader holds (an
// integer in 32 bits, a real in single precision).
#include "FuzzCheck.h"
#include "pdf/EpsReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isNumberToken(const std::string& t) {
    size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
    bool digit = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digit = true;
        else if (t[i] != '.')
            return false;
    }
    return digit;
}

void checkNumbers(const std::string& line) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '[' || line[i] == ']'))
            ++i;
        size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '[' && line[i] != ']')
            ++i;
        const std::string token = line.substr(b, i - b);
        if (token.empty() || !isNumberToken(token))
            continue;
        const double v = std::fabs(std::strtod(token.c_str(), nullptr));
        const bool real = token.find('.') != std::string::npos;
        vantrel::fuzz::check(std::isfinite(v) && v <= (real ? 3.4e38 : 2147483647.0),
                             "a number no PDF reader holds: " + line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vantrel::fuzz::check;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vantrel::VectorDrawing d = vantrel::EpsReader::translate(bytes, {1, 2, 0, 0, 72});
    check(d.error.empty() != d.lines.empty(), "lines and a refusal together, or neither");
    check(d.lines.empty() || (d.lines.front() == "q" && d.lines.back() == "Q"),
          "content not framed by q and Q");
    for (size_t i = 1; i + 1 < d.lines.size(); ++i)
        for (char c : d.lines[i])
            check(c != '(' && c != '/' && c != '{' && c != '\r' && c != '\n',
                  "a string, name or procedure copied: " + d.lines[i]);
    for (const std::string& l : d.lines)
        checkNumbers(l);
    return 0;
}
