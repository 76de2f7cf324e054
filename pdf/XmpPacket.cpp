/*
 * Builds an XMP packet as one string, putting the same few document texts into three RDF
 * descriptions under the pdf, xap and dc prefixes. build first passes its input through escape,
 * which converts WinAnsi bytes to UTF-8 and replaces the characters XML reserves. It then
 * assembles the body and last puts the opening xpacket line in front, because that line states a
 * size derived from the finished body. Nothing is kept between calls.
 */
#include "pdf/XmpPacket.h"

#include "platform/text/Cp1252.h"

namespace vantrel {
namespace {

constexpr std::string_view kPacketId = "W5M0MpCehiHzreSzNTczkc9d";
constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kIx = "http://ns.adobe.com/iX/1.0/";
constexpr std::string_view kPdf = "http://ns.adobe.com/pdf/1.3/";
constexpr std::string_view kXap = "http://ns.adobe.com/xap/1.0/";
constexpr std::string_view kDc = "http://purl.org/dc/elements/1.1/";

// Returns only the opening tag, so the caller has to write the closing one after the properties.
// The namespace is bound twice, as the default and to the prefix, and both strings go in
// unescaped, so neither may hold an apostrophe, an ampersand or a less-than sign.
std::string description(std::string_view prefix, std::string_view ns) {
    std::string s = " <rdf:Description about='' xmlns='";
    s += ns;
    s += "' xmlns:";
    s += prefix;
    s += "='";
    s += ns;
    s += "'>";
    return s;
}

} // namespace

std::string XmpPacket::escape(std::string_view winAnsi) {
    std::string out;
    out.reserve(winAnsi.size());
    // The bytes are read as unsigned, because a signed char would make those from 0x80 up negative
    // and the test against 0x20 would turn accented letters into blanks.
    for (unsigned char c : winAnsi) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
        case '\r':
            text::appendUtf8(out, c);
            break;
        default:
            // Control characters are not allowed in XML 1.0 at all; they become blanks.
            if (c < 0x20 || c == 0x7F)
                out += ' ';
            else
                text::appendUtf8(out, text::cp1252ToUnicode(c));
        }
    }
    return out;
}

std::string XmpPacket::build(const XmpInfo& info) {
    // Each text is escaped once here and the result reused below; escaping a result again would
    // also escape the ampersands that begin its entities.
    const std::string title = escape(info.title), subject = escape(info.subject),
                      keywords = escape(info.keywords), author = escape(info.author),
                      creator = escape(info.creator), producer = escape(info.producer),
                      date = escape(info.date);
    std::string body;
    // The CR goes in front of a line, not after it, so the body ends without one, and its first
    // line, added directly, begins without one.
    auto line = [&body](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        body += '\r';
        body += a;
        body += b;
        body += c;
    };
    body += "<rdf:RDF xmlns:rdf='";
    body += kRdf;
    body += "' xmlns:iX='";
    body += kIx;
    body += "'>";
    line(description("pdf", kPdf));
    line("  <pdf:Producer>", producer, "</pdf:Producer>");
    line("  <pdf:Author>", author, "</pdf:Author>");
    line("  <pdf:Creator>", creator, "</pdf:Creator>");
    line("  <pdf:ModDate>", date, "</pdf:ModDate>");
    line("  <pdf:Title>", title, "</pdf:Title>");
    line("  <pdf:CreationDate>", date, "</pdf:CreationDate>");
    line("  <pdf:Subject>", subject, "</pdf:Subject>");
    line("  <pdf:Keywords>", keywords, "</pdf:Keywords>");
    line(" </rdf:Description>");
    line(description("xap", kXap));
    line("  <xap:Author>", author, "</xap:Author>");
    line("  <xap:ModifyDate>", date, "</xap:ModifyDate>");
    line("  <xap:Title>");
    line("   <rdf:Alt>");
    line("  <rdf:li xml:lang='x-default'>", title, "</rdf:li>");
    line("   </rdf:Alt>");
    line("  </xap:Title>");
    line("  <xap:CreateDate>", date, "</xap:CreateDate>");
    line("  <xap:Description>");
    line("   <rdf:Alt>");
    line("  <rdf:li xml:lang='x-default'>", subject, "</rdf:li>");
    line("   </rdf:Alt>");
    line("  </xap:Description>");
    line("  <xap:MetadataDate>", date, "</xap:MetadataDate>");
    line(" </rdf:Description>");
    line(description("dc", kDc));
    line("  <dc:creator>", creator, "</dc:creator>");
    line("  <dc:title>", title, "</dc:title>");
    line("  <dc:description>", subject, "</dc:description>");
    line(" </rdf:Description>");
    line("</rdf:RDF>");
    line("<?xpacket end='r'?>");

    // The bytes attribute counts the body after the first line (in bytes of UTF-8) plus 64.
    std::string packet = "<?xpacket begin='' id='";
    packet += kPacketId;
    packet += "' bytes='";
    packet += std::to_string(body.size() + 64);
    packet += "'?>\r";
    packet += body;
    return packet;
}

} // namespace vantrel
