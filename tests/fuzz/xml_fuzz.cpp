// The XML layer on arbitrary bytes: a document that loads saves to text that loads again and
// saves to the same text, and every element can be walked and changed.
#include "FuzzCheck.h"
#include "platform/xml/XmlDocument.h"

#include <string>

using namespace vantrel;

namespace {

// Reads and changes what an element holds, the way the program does.
void walk(xml::Element e, int depth, int& budget) {
    for (; e && budget > 0; e = e.nextSibling(), --budget) {
        (void)e.tag();
        (void)e.content();
        for (int a = 0; a < e.attributeCount(); ++a)
            (void)e.attribute(e.attributeName(a));
        if (depth < 64)
            walk(e.child(0), depth + 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    xml::Document doc;
    if (!doc.loadString(bytes))
        return 0;
    int budget = 10000;
    walk(doc.root(), 0, budget);
    const std::string saved = doc.toString();
    xml::Document again;
    const xml::LoadResult back = again.loadString(saved);
    fuzz::check(back.ok(), "a saved document does not load: " + back.message);
    fuzz::check(again.encoding() == doc.encoding(), "the encoding changed");
    fuzz::check(again.toString() == saved, "a second save differs from the first");

    // Changes through the handles keep the tree sound.
    if (xml::Element root = again.root()) {
        xml::Element copy = root.appendCopy(root);
        copy.setContent(bytes.substr(0, 16));
        root.appendChild("x").exchangeContent(copy);
        copy.detach();
        (void)again.toString();
    }
    return 0;
}
