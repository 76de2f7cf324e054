#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// A member of the PDF writer without an error trap failed (a write with no file open, a bad
// colour, a shape that cannot be drawn). The number follows the run-time error numbers the
// writer records (52 bad file, 11 division by zero, ...).
class PdfError : public std::runtime_error {
public:
    explicit PdfError(const std::string& what, int number = 5)
        : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

} // namespace vantrel
