#pragma once
// What a drawing step put on the page, read back from the open page's content: each operator
// with its numbers, in inches from the top left corner of the page (the page content is drawn
// in points, y downward). Geometry is checked here, not in rendered pixels.
#include "pdf/PdfWriter.h"
#include "pdf/PdfWriterTestView.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::test {

struct PageOp {
    std::string op;
    std::vector<double> args; // numbers, in inches
    std::vector<double> raw;  // the numbers as written (points, colour parts)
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
                current.raw.push_back(v);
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
    // The filled areas (paths painted "f*"), with the fill colour then set ("r g b").
    struct Fill {
        std::string color;
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    };
    std::vector<Fill> fills() const {
        std::vector<Fill> out;
        std::string color;
        Fill current;
        const auto add = [&](double x, double y) {
            current.x1 = std::min(current.x1, x);
            current.x2 = std::max(current.x2, x);
            current.y1 = std::min(current.y1, y);
            current.y2 = std::max(current.y2, y);
        };
        for (const PageOp& o : ops()) {
            if (o.op == "rg" && o.raw.size() == 3) {
                std::ostringstream c;
                c << o.raw[0] << " " << o.raw[1] << " " << o.raw[2];
                color = c.str();
            } else if ((o.op == "m" || o.op == "l") && o.args.size() == 2) {
                add(o.args[0], o.args[1]);
            } else if (o.op == "re" && o.args.size() == 4) {
                add(o.args[0], o.args[1]);
                add(o.args[0] + o.args[2], o.args[1] + o.args[3]);
            } else if (o.op == "f*" || o.op == "f") {
                current.color = color;
                out.push_back(current);
                current = {};
            } else if (o.op == "S" || o.op == "s" || o.op == "B*" || o.op == "b*" || o.op == "n") {
                current = {};
            }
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
