#pragma once
// The growing text of one content stream (a page, a recorded object or a pattern). Every
// operator line is introduced by CR; appends are amortised constant time.
#include "pdf/PdfNumber.h"

#include <string>
#include <string_view>

namespace vantrel {

class ContentBuilder {
public:
    void reset() {
        text_.clear();
        saveDepth_ = 0;
    }
    void append(std::string_view s) { text_.append(s); }
    void appendChar(char c) { text_.push_back(c); }
    // Starts a new operator line.
    void line() { text_.push_back('\r'); }
    void line(std::string_view s) {
        text_.push_back('\r');
        text_.append(s);
    }
    void number(float value) { PdfNumber::append(text_, value); }
    // A number and a blank after it.
    void operand(float value) {
        PdfNumber::append(text_, value);
        text_.push_back(' ');
    }
    std::string_view text() const { return text_; }
    size_t size() const { return text_.size(); }
    void reserve(size_t n) { text_.reserve(n); }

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
    std::string text_;
    int saveDepth_ = 0;
};

} // namespace vantrel
