#pragma once
// What a drawing step put on the page, read back from the open page's content: each operator
// with its numbers, in inches from the top left corner of the page (the page content is drawn
// in points, y downward). Geometry is checked here, not in rendered pixels.
#include "pdf/PdfWriter.h"
#include "pdf/PdfWriterTestView.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::test {

struct PageOp {
    std::string op;
    std::vector<double> args; // numbers, in inches
    std::vector<std::string> names;
};

class PageRecording {
public:
    explicit PageRecording(PdfWriter& w) : writer_(w) { mark(); }
    // Forgets what stands on the page so far.
    void mark() { from_ = documentOf(writer_).pageContent.size(); }
    // The operators written since the mark.
    std::vector<PageOp> ops() const {
        std::vector<PageOp> out;
        std::istringstream in(std::string(documentOf(writer_).pageContent.text().substr(from_)));
        std::string token;
        PageOp current;
        while (in >> token) {
            char* end = nullptr;
            const double v = std::strtod(token.c_str(), &end);
            if (end && *end == 0 && !token.empty()) {
                current.args.push_back(v / 72.0);
            } else if (token[0] == '/') {
                current.names.push_back(token.substr(1));
            } else {
                current.op = token;
                out.push_back(current);
                current = {};
            }
        }
        return out;
    }
    // The operators of one kind ("l", "c", "m", "re", ...), in order.
    std::vector<PageOp> ops(const std::string& op) const {
        std::vector<PageOp> out;
        for (const PageOp& o : ops())
            if (o.op == op)
                out.push_back(o);
        return out;
    }
    // The paths as point lists: each "m" starts one, "l" and "c" (its end point) add points.
    std::vector<std::vector<std::pair<double, double>>> paths() const {
        std::vector<std::vector<std::pair<double, double>>> out;
        for (const PageOp& o : ops()) {
            if (o.op == "m" && o.args.size() == 2)
                out.push_back({{o.args[0], o.args[1]}});
            else if ((o.op == "l" || o.op == "c") && o.args.size() >= 2 && !out.empty())
                out.back().push_back({o.args[o.args.size() - 2], o.args.back()});
        }
        return out;
    }
    std::string text() const {
        return std::string(documentOf(writer_).pageContent.text().substr(from_));
    }

private:
    PdfWriter& writer_;
    size_t from_ = 0;
};

inline bool near(double a, double b, double tolerance = 1e-3) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace vantrel::test
