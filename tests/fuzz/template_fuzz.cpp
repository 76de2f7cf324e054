// The page template reader on arbitrary bytes: every key of every kind is read from every
// element, with the value forms (lengths, font sizes, fonts) and the repair. The only error
// allowed is the documented vb::Error of a value that cannot be read.
#include "FuzzCheck.h"
#include "core/Vb.h"
#include "printing/TemplateFile.h"

#include <string>
#include <vector>

using namespace vantrel;

namespace {

// Parsed on the first call and kept, so that the file is not read from disk again for each input
// that reaches the repair.
const xml::Document& reference() {
    static xml::Document doc = [] {
        xml::Document d;
        d.load(std::string(VANTREL_SOURCE_DIR) + "/templates/Boring Log.tpl");
        return d;
    }();
    return doc;
}

// Swallows vb::Error and nothing else, so another exception type still ends the run as a finding.
// Calls made outside this wrapper may not throw even vb::Error.
template <class F> void tolerant(F&& f) {
    try {
        f();
    } catch (const vb::Error&) {
    }
}

void readAll(const xml::Element& e) {
    // The count rests on FenceArea having the highest value of the enumeration. A kind added after
    // it would go unread here until this line names the new last one.
    constexpr int kinds = static_cast<int>(TemplateElement::FenceArea) + 1;
    for (int k = 0; k < kinds; ++k) {
        const auto kind = static_cast<TemplateElement>(k);
        // Each key has its own guarded call, so one unreadable value does not keep the keys after
        // it from being read.
        for (const TemplateKey& key : TemplateFile::keys(kind))
            tolerant([&] { (void)TemplateFile::read(kind, e, key.key).toString(); });
    }
    tolerant([&] { (void)TemplateFile::lengthInches(e.content()); });
    tolerant([&] { (void)TemplateFile::fontSizePoints(e.content()); });
    (void)TemplateFile::font(e.content());
    (void)TemplateFile::paperName(e.content());
    (void)TemplateFile::columnType(e);
    (void)TemplateFile::headerIndex(e);
    (void)TemplateFile::headerAlignment(e);
    (void)TemplateFile::placedSectionEnabled(e);
    (void)TemplateFile::pageDefaultEnabled(e);
    (void)TemplateFile::centerColumns(e);
    for (int a = 0; a < e.attributeCount(); ++a) {
        tolerant([&] { (void)TemplateFile::lengthInches(e.attributeValue(a)); });
        (void)TemplateFile::font(e.attributeValue(a));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TemplateFile f;
    if (!f.loadString(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const xml::Element root = f.root();
    (void)TemplateFile::version(root);
    (void)TemplateFile::isBuiltIn(root);
    (void)f.keyTitle();
    (void)f.displayedColumns();
    for (const xml::Element& c : f.printedColumns())
        readAll(c);
    // Sheets 0, 1 and 2 are asked for whatever the template holds, so a page or a sections element
    // that is absent has to give an empty handle that ends the inner loop.
    for (int sheet = 0; sheet < 3; ++sheet)
        for (xml::Element s = f.page(sheet).firstChild("sections").child(0); s; s = s.nextSibling())
            for (const char* key : {"x1", "y1", "x2", "y2", "width", "fontsize"})
                tolerant([&] {
                    (void)TemplateFile::placedValue(s, f.sectionDefault(s.tag()), key).toString();
                });
    // Every element of the tree.
    int budget = 3000;
    // A stack of its own in place of recursion, so deeply nested input cannot use up the call
    // stack. The budget ends the walk after 3000 elements, which bounds the time one input takes.
    std::vector<xml::Element> stack{root};
    while (!stack.empty() && budget-- > 0) {
        xml::Element e = stack.back();
        stack.pop_back();
        readAll(e);
        for (const xml::Element& h : TemplateFile::headers(e))
            readAll(h);
        for (xml::Element c = e.child(0); c; c = c.nextSibling())
            stack.push_back(c);
    }
    // The repair works on a second document parsed from the saved text, which also sends that text
    // through the loader once more.
    xml::Document copy;
    if (copy.loadString(f.document().toString()))
        (void)TemplateFile::repair(copy, reference());
    return 0;
}
