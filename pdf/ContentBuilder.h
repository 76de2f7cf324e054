#pragma once
// The growing text of one content stream (a page, a recorded object or a pattern). Every
// operator line is introduced by CR; appends are amortised constant time, and numbers are
// written straight into the buffer.
#include "pdf/PdfNumber.h"

#include <cstring>
#include <string>
#include <string_view>

namespace vantrel {

class ContentBuilder {
public:
    void reset() {
        used_ = 0;
        saveDepth_ = 0;
    }
    void append(std::string_view s) {
        if (s.empty())
            return;
        std::memcpy(room(s.size()), s.data(), s.size());
        used_ += s.size();
    }
    void appendChar(char c) {
        *room(1) = c;
        ++used_;
    }
    // Starts a new operator line.
    void line() { appendChar('\r'); }
    void line(std::string_view s) {
        char* p = room(s.size() + 1);
        *p = '\r';
        if (!s.empty())
            std::memcpy(p + 1, s.data(), s.size());
        used_ += s.size() + 1;
    }
    // Written straight into the text, with no text of its own on the way.
    void number(float value) {
        used_ = static_cast<size_t>(PdfNumber::write(room(PdfNumber::kMaxLength), value) -
                                    text_.data());
    }
    // A number and a blank after it.
    void operand(float value) {
        char* end = PdfNumber::write(room(PdfNumber::kMaxLength + 1), value);
        *end = ' ';
        used_ = static_cast<size_t>(end + 1 - text_.data());
    }
    std::string_view text() const { return {text_.data(), used_}; }
    size_t size() const { return used_; }
    void reserve(size_t n) {
        if (n > text_.size())
            text_.resize(n);
    }

    // Balance of "q" and "Q" written through saveState/restoreState.
    void saveState() {
        line("q");
        ++saveDepth_;
    }
    // Writes "Q" only when a "q" is open: a "Q" without its "q" is an error in the content.
    bool restoreState() {
        if (saveDepth_ <= 0)
            return false;
        line("Q");
        --saveDepth_;
        return true;
    }
    int saveDepth() const { return saveDepth_; }

private:
    // Room for n more characters after the text, the buffer doubling as it fills.
    char* room(size_t n) {
        if (text_.size() - used_ < n)
            grow(n);
        return text_.data() + used_;
    }
    void grow(size_t n);

    // The buffer: the text is its first used_ characters.
    std::string text_;
    size_t used_ = 0;
    int saveDepth_ = 0;
};

} // namespace vantrel
