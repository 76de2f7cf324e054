#pragma once
// The XMP metadata packet of a document: well-formed XML in UTF-8, its values escaped.
#include <string>
#include <string_view>

namespace vantrel {

struct XmpInfo {
    // Texts in the writer's WinAnsi bytes; the packet carries them as UTF-8.
    std::string title, subject, keywords, author, creator, producer;
    std::string date; // ISO 8601 with offset
};

class XmpPacket {
public:
    // Lines separated by CR, none after the last.
    static std::string build(const XmpInfo& info);
    // WinAnsi bytes as escaped UTF-8 character data or attribute text.
    static std::string escape(std::string_view winAnsi);
};

} // namespace vantrel
