#pragma once
// Small PDF files made by hand for the reader's tests: objects given as text, the
// cross-reference table and trailer worked out, and ways to spoil each of them.
#include "support/TestSupport.h"

#include <map>
#include <string>
#include <zlib.h>

namespace vantrel::test {

class PdfFixture {
public:
    // Object n's text between "n 0 obj" and "endobj".
    PdfFixture& object(int n, const std::string& body) {
        objects_[n] = body;
        return *this;
    }
    // A stream object: the dictionary's entries (without /Length) and its data.
    PdfFixture& stream(int n, const std::string& entries, const std::string& data) {
        return object(n, "<< " + entries + " /Length " + std::to_string(data.size()) +
                             " >>\nstream\n" + data + "\nendstream");
    }
    std::string header = "%PDF-1.4\n";
    std::string eol = "\n";   // line end of the file's own lines
    std::string trailerExtra; // more trailer entries, " /Info 3 0 R" for instance
    std::string root = "1 0 R";
    long startxrefShift = 0;  // the "startxref" number moved by this many bytes
    bool startxrefCr = false; // a CR before the startxref number

    // The file with one cross-reference section for all objects.
    std::string build() const {
        std::string out = header;
        std::map<int, size_t> offsets;
        for (const auto& [n, body] : objects_) {
            offsets[n] = out.size();
            out += std::to_string(n) + " 0 obj" + eol + body + eol + "endobj" + eol;
        }
        return out + section(out.size(), offsets, "");
    }
    // An update of `base`: these objects appended with a section whose /Prev is the base's.
    std::string update(const std::string& base) const {
        std::string out = base;
        std::map<int, size_t> offsets;
        for (const auto& [n, body] : objects_) {
            offsets[n] = out.size();
            out += std::to_string(n) + " 0 obj" + eol + body + eol + "endobj" + eol;
        }
        return out + section(out.size(), offsets, " /Prev " + std::to_string(lastXref(base)));
    }
    static size_t lastXref(const std::string& pdf) {
        size_t p = pdf.rfind("startxref");
        return std::stoul(pdf.substr(p + 10));
    }
    // The section of `pdf` at `at` given another /Prev.
    static std::string withPrev(std::string pdf, size_t prev) {
        size_t t = pdf.rfind("trailer");
        pdf.insert(pdf.find("<<", t) + 2, " /Prev " + std::to_string(prev));
        return pdf;
    }

private:
    std::string section(size_t at, const std::map<int, size_t>& offsets,
                        const std::string& prev) const {
        std::string out = "xref" + eol;
        int size = 0;
        for (const auto& [n, off] : offsets) {
            char line[32];
            std::snprintf(line, sizeof line, "%d 1%s%010zu 00000 n\r\n", n, eol.c_str(), off);
            out += line;
            size = std::max(size, n + 1);
        }
        out += "trailer" + eol + "<< /Size " + std::to_string(size) + " /Root " + root +
               trailerExtra + prev + " >>" + eol + "startxref" + (startxrefCr ? "\r" : eol) +
               std::to_string(static_cast<long>(at) + startxrefShift) + eol + "%%EOF" + eol;
        return out;
    }
    std::map<int, std::string> objects_;
};

// zlib's stream of the data (the oracle: the writer has its own deflate and inflate).
inline std::string zlibCompress(const std::string& data) {
    uLongf n = compressBound(data.size());
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), 6);
    out.resize(n);
    return out;
}

} // namespace vantrel::test
