/*
 * Checks the XML layer through its own handles: documents are parsed from strings or files,
 * changed through elements, and then compared as values, as serialised text or as saved bytes.
 * Elements are light handles that keep their document alive, and a null handle answers empty, so
 * long call chains can be written without checks in between. Most round trips go from one document
 * through toString or save into a second, fresh document, so that state left in memory cannot hide
 * a loss. The file tests work in a scratch folder of their own and go through load and save, which
 * also remember whether a load failed.
 */
#include "platform/text/Cp1252.h"
#include "platform/xml/XmlDocument.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string_view>
#include <vector>

using vantrel::xml::Document;
using vantrel::xml::Element;
using vantrel::xml::LoadResult;
namespace t = vantrel::test;

namespace {

// A failed load is reported with the text but does not end the test: the caller still gets the
// document, and its null root makes later checks fail instead of crash. Callers may use
// parse(...).root() in one expression because the element holds on to the document.
Document parse(const std::string& xml) {
    Document d;
    EXPECT_TRUE(d.loadString(xml)) << xml;
    return d;
}

// Four child elements, with Fence between the second and third Dataset, so that an index among all
// children and an index among Datasets differ: Dataset 2 stands at position 3. Many tests below
// rely on these counts, labels and positions, so a change here means changing their numbers too.
const char* kLogs = R"(<Document Title="t">
  <Dataset Label="B-1"><Header><Data Index="1" Value="a"/></Header></Dataset>
  <Dataset Label="B-2"/>
  <Fence Angle="30"/>
  <Dataset Label="B-3"><Samples><Sample Depth="5"/></Samples></Dataset>
</Document>)";

} // namespace

TEST(XmlElement, ChildrenByPositionAndByTag) {
    Document d = parse(kLogs);
    Element root = d.root();
    EXPECT_EQ(root.tag(), "Document");
    EXPECT_EQ(root.childCount(), 4);
    // A plain index counts elements of every tag, from 0; the white space between them in the
    // source does not count. Both ends are tried: 4 is one past the last child and -1 is before
    // the first.
    EXPECT_EQ(root.child(2).tag(), "Fence");
    EXPECT_TRUE(root.child(4).isNull());
    EXPECT_TRUE(root.child(-1).isNull());

    EXPECT_EQ(root.childCount("Dataset"), 3);
    EXPECT_EQ(root.child("Dataset", 2).attribute("Label"), "B-3");
    EXPECT_TRUE(root.child("Dataset", 3).isNull());
    EXPECT_TRUE(root.child("Dataset", -1).isNull());
    EXPECT_EQ(root.firstChild("Fence").attribute("Angle"), "30");
    EXPECT_TRUE(root.firstChild("Nothing").isNull());
    // The position is the one among all siblings, so it can be passed back to child(int), but not
    // to child(tag, int).
    EXPECT_EQ(root.child("Dataset", 2).position(), 3);
    EXPECT_EQ(root.child(0).parent(), root);

    // Sibling by sibling, elements only; the root has none, even beside the holding area.
    Document withComment = parse("<r><a/><!-- x --><b/>text<c/></r>");
    std::vector<std::string> tags;
    // The loop ends because the null handle after the last sibling converts to false.
    for (Element c = withComment.root().child(0); c; c = c.nextSibling())
        tags.push_back(c.tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "b", "c"}));
    // All at once: the same elements in the same order.
    tags.clear();
    for (const Element& c : withComment.root().children())
        tags.push_back(c.tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Element().children().empty());
    // Loose belongs to the document but hangs under no element, and must not turn up as a sibling
    // of the root.
    d.createElement("Loose");
    EXPECT_TRUE(root.nextSibling().isNull());
    EXPECT_TRUE(Element().nextSibling().isNull());
}

TEST(XmlElement, NullElementsAnswerEmpty) {
    Element none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.tag(), "");
    EXPECT_EQ(none.attribute("x"), "");
    EXPECT_EQ(none.childCount(), 0);
    EXPECT_TRUE(none.child(0).isNull());
    EXPECT_TRUE(none.findDescendant("x").isNull());
    EXPECT_TRUE(none.appendChild("x").isNull());
    // These three have no result to compare: the check is that they return at all when there is no
    // element behind the handle.
    none.setAttribute("a", "b");
    none.removeChildren();
    none.detach();
}

TEST(XmlElement, AttributesKeepTheirOrder) {
    Document d = parse(R"(<r z="1" a="2" m="3"/>)");
    Element r = d.root();
    // Changing an attribute keeps its place, and a new one goes to the end, so z, a, m becomes z,
    // a, m, b.
    r.setAttribute("a", "changed");
    r.setAttribute("b", "new");
    ASSERT_EQ(r.attributeCount(), 4);
    const char* names[] = {"z", "a", "m", "b"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.attributeName(i), names[i]);
    EXPECT_EQ(r.attributeValue(1), "changed");
    EXPECT_EQ(r.attributeName(4), "");
    EXPECT_EQ(r.attribute("missing"), "");
    EXPECT_FALSE(r.hasAttribute("missing"));
    // The blank before the closing slash is part of the serialised form, so this check also fixes
    // the layout of an empty element.
    EXPECT_NE(d.toString().find(R"(<r z="1" a="changed" m="3" b="new" />)"), std::string::npos)
        << d.toString();
    // Walked in one pass, the same names and values in the same order.
    std::string walked;
    for (vantrel::xml::Attribute a = r.firstAttribute(); a; a = a.next())
        walked += std::string(a.name()) + "=" + std::string(a.value()) + ";";
    EXPECT_EQ(walked, "z=1;a=changed;m=3;b=new;");
    // The stale entry shows that attributes() replaces what the vector held: if it appended, the
    // listing would begin with "stale=x;". A null element must empty the vector as well.
    std::vector<vantrel::xml::AttributeText> all{{"stale", "x"}};
    r.attributes(all);
    std::string listed;
    for (const auto& a : all)
        listed += std::string(a.name) + "=" + std::string(a.value) + ";";
    EXPECT_EQ(listed, walked);
    Element().attributes(all);
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(r.hasTag("r"));
    EXPECT_FALSE(r.hasTag("R"));
    // A null element reports an empty tag, yet it does not match the empty tag: hasTag needs an
    // element.
    EXPECT_FALSE(Element().hasTag(""));
    EXPECT_FALSE(Element().firstAttribute());
    EXPECT_FALSE(parse("<r/>").root().firstAttribute());
}

// Rows appended in one call are the rows appended attribute by attribute, in the saved bytes
// too, whatever the values hold, and names that cannot stand in a model row still get a row.
TEST(XmlElement, RowsAppendedInOneCallAreSavedAsOthers) {
    const char* const names[] = {"Top", "Type", "Description", "ColorOverride"};
    const char* const odd[] = {"a b", "x"}; // no XML name
    const char* const twice[] = {"n", "n"}; // one name twice
    // Plain values, empty ones, markup characters, line ends and tabs, a lone blank, a non-ASCII
    // letter and embedded NULs. The NUL case gives its length because a view made from the pointer
    // alone would stop at the first NUL; 11 is 3 + 1 + 6 plus the literal's closing NUL.
    const std::vector<std::vector<std::string_view>> rows = {
        {"0", "Sharp", "Silty SAND, brown", "16777215"},
        {"", "", "", ""},
        {"1e999", "<&>\"'", "line\r\nnext\ttab", " "},
        {"2", "\xC3\xA9", std::string_view("nul\0inside", 11), "x"},
    };
    // The same rows go into both documents, by appendRow into one and attribute by attribute into
    // the other, which serves as the reference.
    Document fast, slow;
    Element a = fast.setRoot("Document").appendChild("Soil_Layers");
    Element b = slow.setRoot("Document").appendChild("Soil_Layers");
    // Two passes put equal rows at children 0 to 3 and 4 to 7, so rows of the same shape follow
    // earlier ones and the last checks can compare a row with its twin.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& v : rows) {
            Element row = a.appendRow("Data", names, v.data(), 4);
            EXPECT_EQ(row.tag(), "Data");
            Element other = b.appendChild("Data");
            for (int i = 0; i < 4; ++i)
                other.appendAttribute(names[i], v[i]);
        }
    // Neither shape is an ordinary set of names, so the result is held only to what
    // appendAttribute makes of the same names, not to a fixed text.
    for (const auto* shape : {odd, twice}) {
        const std::string_view v[] = {"1", "2"};
        a.appendRow("Data", shape, v, 2);
        Element other = b.appendChild("Data");
        other.appendAttribute(shape[0], v[0]);
        other.appendAttribute(shape[1], v[1]);
    }
    // Two passes of four rows and one row for each of the two odd shapes: 2 * 4 + 2 = 10.
    EXPECT_EQ(a.childCount(), 10);
    EXPECT_EQ(fast.toString(), slow.toString());
    t::ScratchDir dir;
    ASSERT_TRUE(fast.save(dir / "fast.xml"));
    ASSERT_TRUE(slow.save(dir / "slow.xml"));
    EXPECT_EQ(t::readFile(dir / "fast.xml"), t::readFile(dir / "slow.xml"));
    // A row changed later changes alone.
    a.child(0).setAttribute("Top", "changed");
    // Child 4 came from the same source row as child 0. If rows shared storage for their values,
    // the change to child 0 would show here.
    EXPECT_EQ(a.child(4).attribute("Top"), "0");
    EXPECT_EQ(Element().appendRow("Data", names, rows[0].data(), 4), Element());
}

TEST(XmlElement, SearchInDocumentOrder) {
    Document d = parse(R"(<a><b><c n="1"/></b><c n="2"><c n="3"/></c></a>)");
    EXPECT_EQ(d.root().findDescendant("c").attribute("n"), "1");
    EXPECT_TRUE(d.root().findDescendant("a").isNull()); // the element itself is excluded

    std::string order;
    // Each call goes on after the element it is given, parents before their children. That yields
    // 1 inside b, then 2, then 3 nested in 2; a search level by level would give 213.
    for (Element e = d.nextElement("c"); e; e = d.nextElement("c", e))
        order += e.attribute("n");
    EXPECT_EQ(order, "123");
    EXPECT_EQ(d.nextElement("a").tag(), "a"); // from the start, the root counts
}

TEST(XmlElement, AppendCopyFromAnotherDocumentAndMove) {
    Document source = parse(kLogs);
    Document target;
    Element root = target.setRoot("Document");
    // The copy takes the whole subtree along, which the Sample two levels down proves.
    Element copy = root.appendCopy(source.root().child("Dataset", 2));
    EXPECT_EQ(copy.findDescendant("Sample").attribute("Depth"), "5");
    EXPECT_EQ(source.root().childCount("Dataset"), 3); // the source is untouched

    // A move works between documents too, and takes the element out of its source: the three
    // Datasets there become two.
    Element moved = root.appendMove(source.root().child("Dataset", 0));
    EXPECT_EQ(moved.attribute("Label"), "B-1");
    EXPECT_EQ(source.root().childCount("Dataset"), 2);

    // An element copied into its own subtree does not loop.
    Element inner = copy.appendCopy(copy);
    EXPECT_EQ(inner.tag(), "Dataset");
    // Moving an element under itself would cut it off from its tree in a circle, so the move is
    // refused with a null handle.
    EXPECT_TRUE(copy.appendMove(copy).isNull());
}

TEST(XmlElement, RemovedElementsStayUsable) {
    Document d = parse(kLogs);
    Element second = d.root().child("Dataset", 1);
    // The index counts all children, so 1 is B-2, the element that the handle above already refers
    // to. An index past the end removes nothing and returns false.
    EXPECT_TRUE(d.root().removeChild(1));
    EXPECT_FALSE(d.root().removeChild(9));
    EXPECT_EQ(d.root().childCount("Dataset"), 2);
    EXPECT_EQ(d.root().children().size(), 3u);
    EXPECT_EQ(second.attribute("Label"), "B-2"); // the handle still reads its element
    // Removal detaches the element without ending its life: it has no parent and is absent from
    // the saved text, but stays readable through its handle.
    EXPECT_TRUE(second.parent().isNull());
    EXPECT_EQ(d.toString().find("B-2"), std::string::npos);

    Element fence = d.root().firstChild("Fence");
    d.root().removeChildren();
    EXPECT_EQ(d.root().childCount(), 0);
    // Clearing all children must treat them like a single removal, or this handle would be left
    // without its element.
    EXPECT_EQ(fence.attribute("Angle"), "30");
    d.root().appendMove(fence); // and can come back
    EXPECT_EQ(d.root().childCount(), 1);
}

TEST(XmlElement, ExchangeContentSwapsEverything) {
    Document d = parse(R"(<r><x a="1"><k/></x><y b="2" c="3">text</y></r>)");
    Element x = d.root().child(0), y = d.root().child(1);
    // Tag, attributes, text and children trade places while the two positions stay. The checks
    // therefore read the elements again from the root by position instead of relying on x and y.
    x.exchangeContent(y);
    EXPECT_EQ(d.root().child(0).tag(), "y");
    EXPECT_EQ(d.root().child(0).attribute("c"), "3");
    EXPECT_EQ(d.root().child(0).content(), "text");
    EXPECT_EQ(d.root().child(1).tag(), "x");
    EXPECT_EQ(d.root().child(1).firstChild("k").tag(), "k");

    Document other = parse(R"(<z q="9"><w/></z>)");
    Element z = other.root();
    Element first = d.root().child(0);
    // The exchange also crosses documents, and one side is a root: the other document must end up
    // with y as its root element.
    first.exchangeContent(z);
    EXPECT_EQ(d.root().child(0).tag(), "z");
    EXPECT_EQ(d.root().child(0).firstChild("w").tag(), "w");
    EXPECT_EQ(other.root().tag(), "y");
    EXPECT_EQ(other.root().content(), "text");
}

TEST(XmlElement, HandlesKeepTheirDocumentAlive) {
    Element dataset;
    {
        // The document object ends with this block, so from then on the element handle alone keeps
        // the tree.
        Document d = parse(kLogs);
        dataset = d.root().child("Dataset", 0);
    }
    EXPECT_EQ(dataset.findDescendant("Data").attribute("Value"), "a");
    EXPECT_EQ(dataset.document().root().tag(), "Document");

    // An element made without a document still has one behind it to own its storage, but that
    // document has no root.
    Element loose = Element::create("Free");
    loose.appendChild("Child", "text");
    EXPECT_EQ(loose.firstChild("Child").content(), "text");
    EXPECT_TRUE(loose.document().root().isNull()); // free-standing, outside any tree
}

TEST(XmlElement, TextAndEscaping) {
    Document d;
    Element r = d.setRoot("r");
    // These values hold characters that have to be escaped in text or in an attribute. Comparing
    // after a second parse checks escaping and unescaping together, whichever form the output
    // uses.
    r.appendChild("t", "a < b & \"c\"");
    r.setAttribute("v", "x&y<z\"");
    Document back = parse(d.toString());
    EXPECT_EQ(back.root().firstChild("t").content(), "a < b & \"c\"");
    EXPECT_EQ(back.root().attribute("v"), "x&y<z\"");
    r.firstChild("t").setContent("changed");
    EXPECT_EQ(r.firstChild("t").content(), "changed");
    r.setTag("renamed");
    EXPECT_EQ(d.root().tag(), "renamed");
}

TEST(XmlDocument, LoadFailuresLeaveAnEmptyDocument) {
    t::ScratchDir dir;
    struct Case {
        const char* name;
        const char* bytes; // nullptr: no file at all
        // An empty file counts as Malformed, not Missing: Missing is kept for a path where nothing
        // exists.
        LoadResult::Status status;
    } cases[] = {
        {"missing.xml", nullptr, LoadResult::Status::Missing},
        {"broken.xml", "<Document><Dataset></Document>", LoadResult::Status::Malformed},
        {"text.xml", "not xml at all", LoadResult::Status::Malformed},
        {"empty.xml", "", LoadResult::Status::Malformed},
    };
    for (const auto& c : cases) {
        if (c.bytes)
            t::writeFile(dir / c.name, c.bytes);
        Document d;
        LoadResult r = d.load(dir / c.name);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.message.empty()) << c.name;
        EXPECT_TRUE(d.root().isNull()) << c.name;
        EXPECT_TRUE(d.nextElement("Dataset").isNull()) << c.name;
    }
}

// A path that names a folder or a pipe is no file to read: it fails like an unreadable file
// instead of asking for the folder's "size" in memory or waiting on the pipe.
TEST(XmlDocument, APathThatIsNoPlainFileIsUnreadable) {
    t::ScratchDir dir;
    std::filesystem::create_directories(dir / "folder.xml");
    // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test here rather than fail it.
    ASSERT_EQ(mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
    for (const char* name : {"folder.xml", "pipe.xml"}) {
        Document d;
        LoadResult r = d.load(dir / name);
        EXPECT_EQ(r.status, LoadResult::Status::Unreadable) << name;
        EXPECT_FALSE(r.message.empty()) << name;
        EXPECT_TRUE(d.root().isNull()) << name;
    }
}

TEST(XmlDocument, NeverSavesOverAFileThatFailedToLoad) {
    t::ScratchDir dir;
    const std::string broken = "<Document><Dataset Label=\"keep me\"></Document>";
    t::writeFile(dir / "broken.vtl", broken);
    Document d;
    EXPECT_FALSE(d.load(dir / "broken.vtl"));
    // With a root the document has something to save, so the refusal below comes from the failed
    // load and not from an empty document.
    d.setRoot("Document");
    std::string error;
    EXPECT_FALSE(d.save(dir / "broken.vtl", &error));
    EXPECT_NE(error.find("not overwritten"), std::string::npos);
    EXPECT_EQ(t::readFile(dir / "broken.vtl"), broken);
    EXPECT_TRUE(d.save(dir / "elsewhere.vtl")); // another path is fine

    // A missing file is created, and an empty one (nothing to lose) is replaced.
    Document fresh;
    // The result is left unchecked because this load is expected to fail. A failed load bars
    // saving only where the path holds bytes that would be lost.
    fresh.load(dir / "new.vtl");
    fresh.setRoot("Document");
    EXPECT_TRUE(fresh.save(dir / "new.vtl"));
    t::writeFile(dir / "empty.vtl", "");
    Document e;
    // This load ends as Malformed, like that of the broken file, yet the save is allowed: the
    // status alone does not decide.
    e.load(dir / "empty.vtl");
    e.setRoot("Document");
    EXPECT_TRUE(e.save(dir / "empty.vtl"));
}

TEST(XmlDocument, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
    t::ScratchDir dir;
    Document d = parse(kLogs);
    ASSERT_TRUE(d.save(dir / "a.vtl"));
    d.root().child("Dataset", 1).setAttribute("Label", "changed");
    ASSERT_TRUE(d.save(dir / "a.vtl"));
    // Counts every entry in the folder after two saves to one path; a temporary file left by
    // either would make it two or more.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
    Document back;
    ASSERT_TRUE(back.load(dir / "a.vtl"));
    EXPECT_EQ(back.root().child("Dataset", 1).attribute("Label"), "changed");
    EXPECT_EQ(back.root().childCount(), 4);

    std::string error;
    // Neither parent folder exists, and save does not create them: it fails and says why.
    EXPECT_FALSE(d.save(dir / "no" / "such" / "folder.vtl", &error));
    EXPECT_FALSE(error.empty());
}

TEST(XmlDocument, Windows1252FilesRoundTrip) {
    t::ScratchDir dir;
    // "Caf\xE9" and a euro sign (0x80) in a file that declares windows-1252.
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                              "<r name=\"Caf\xE9\">\x80 5</r>";
    t::writeFile(dir / "w.xml", bytes);
    Document d;
    // Starts with old text so that both outcomes show: a successful load replaces it with the
    // file's raw bytes, and a failed one empties it.
    std::string read = "stale";
    ASSERT_TRUE(d.load(dir / "w.xml", read));
    EXPECT_EQ(read, bytes); // as they stand in the file, before decoding
    EXPECT_FALSE(Document().load(dir / "missing.xml", read));
    EXPECT_EQ(read, "");
    EXPECT_EQ(d.encoding(), "windows-1252");
    EXPECT_EQ(d.root().attribute("name"), "Caf\xC3\xA9");
    EXPECT_EQ(d.root().content(), "\xE2\x82\xAC 5");

    // The file stays in its declared encoding, so a character without a byte there must be written
    // as a reference: U+221A is 8730 in decimal. The é beside it remains the single byte E9.
    d.root().setAttribute("extra", "\xE2\x88\x9A"); // square root: not in the code page
    ASSERT_TRUE(d.save(dir / "w.xml"));
    std::string saved = t::readFile(dir / "w.xml");
    EXPECT_NE(saved.find("Caf\xE9"), std::string::npos);
    EXPECT_NE(saved.find("&#8730;"), std::string::npos);
    Document back;
    ASSERT_TRUE(back.load(dir / "w.xml"));
    EXPECT_EQ(back.root().attribute("extra"), "\xE2\x88\x9A");
    EXPECT_EQ(back.root().content(), "\xE2\x82\xAC 5");

    // Undeclared single-byte text is read as the system's code page too.
    t::writeFile(dir / "u.xml", "<r>Caf\xE9</r>");
    Document u;
    ASSERT_TRUE(u.load(dir / "u.xml"));
    EXPECT_EQ(u.root().content(), "Caf\xC3\xA9");
}

TEST(XmlDocument, NoExternalEntities) {
    t::ScratchDir dir;
    t::writeFile(dir / "secret.txt", "SECRET");
    // The entity points to a file that does exist, so its text can be absent from the document
    // only because it was not read in.
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                      (dir / "secret.txt").string() + "\">]>\n<r>&x;</r>";
    Document d;
    // Whether this load succeeds is left open: rejecting the text and loading it with the entity
    // unresolved both meet the checks.
    d.loadString(xml);
    EXPECT_EQ(d.toString().find("SECRET"), std::string::npos);
    EXPECT_EQ(d.root().content().find("SECRET"), std::string::npos);
}

TEST(XmlDocument, OutsideCanonicalFormIsUnchangedByRoundTrip) {
    if (!t::needTool("xmllint"))
        return;
    t::ScratchDir dir;
    t::writeFile(dir / "in.xml", kLogs);
    Document d;
    ASSERT_TRUE(d.load(dir / "in.xml"));
    ASSERT_TRUE(d.save(dir / "out.xml"));
    // Canonical form evens out differences in spelling, such as how an empty element is written,
    // so what remains to compare is content and layout.
    auto a = t::runTool({"xmllint", "--c14n", "--nsclean", (dir / "in.xml").string()});
    auto b = t::runTool({"xmllint", "--c14n", "--nsclean", (dir / "out.xml").string()});
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    // Drops blanks and line breaks outside tags and keeps those inside, so attributes stay
    // separated: "<a b> \n<c>" becomes "<a b><c>". Blanks within text would go as well, which does
    // not matter here because kLogs holds no text.
    auto strip = [](std::string s) {
        std::string out;
        bool inTag = false;
        for (char c : s) { // whitespace between elements is layout, not content
            if (c == '<')
                inTag = true;
            if (!inTag && (c == ' ' || c == '\n'))
                continue;
            if (c == '>')
                inTag = false;
            out += c;
        }
        return out;
    };
    EXPECT_EQ(strip(a.out), strip(b.out));
}

TEST(XmlDocument, LineEndsInTextAndAttributesSurviveASave) {
    Document d;
    Element r = d.setRoot("r");
    // An XML parser turns a literal CR LF into LF, and literal line breaks and tabs in attributes
    // into blanks. The values come back whole only if such characters are written as references.
    r.appendChild("list", "one\r\ntwo\r\nthree");
    r.setAttribute("v", "x\r\ny\tz");
    Document back = parse(d.toString());
    EXPECT_EQ(back.root().firstChild("list").content(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(back.root().attribute("v"), "x\r\ny\tz");
}

TEST(XmlDocument, ADocumentSavedAsUtf8DeclaresUtf8) {
    t::ScratchDir dir;
    // Another single-byte encoding than the system's, with a byte that is not UTF-8.
    t::writeFile(dir / "l9.xml",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<r>Caf\xE9</r>");
    Document d;
    ASSERT_TRUE(d.load(dir / "l9.xml"));
    ASSERT_TRUE(d.save(dir / "l9.xml"));
    std::string saved = t::readFile(dir / "l9.xml");
    // The declaration has to change together with the bytes: under the old one, a reader would
    // take the two bytes C3 A9 for two characters.
    EXPECT_NE(saved.find("encoding=\"UTF-8\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Caf\xC3\xA9"), std::string::npos);
    // A second parser confirms that declaration and bytes agree, where the tool is at hand.
    if (t::needTool("xmllint")) {
        auto r = t::runTool({"xmllint", "--noout", (dir / "l9.xml").string()});
        EXPECT_EQ(r.exitCode, 0) << r.out;
    }
}

// What a load reads must come back the same from its save: the encoding sniffing, character
// references and texts of white space.
TEST(XmlDocument, TextsSurviveASaveAndALoad) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string content;
    } cases[] = {
        {"UTF-8 mark before code page bytes", "\xEF\xBB\xBF<r>Caf\xE9</r>", "Caf\xC3\xA9"},
        {"UTF-8 mark before UTF-8", "\xEF\xBB\xBF<r>Caf\xC3\xA9</r>", "Caf\xC3\xA9"},
        {"a processing instruction that is no declaration",
         "<?xmlQ encoding=\"windows-1252\"?><r>Caf\xC3\xA9</r>", "Caf\xC3\xA9"},
        {"a line break by reference", "<r>&#10;</r>", "\n"},
        {"CR LF by reference", "<r>&#13;&#10;</r>", "\r\n"},
        {"blanks by reference", "<r>&#32;&#9;</r>", " \t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        ASSERT_TRUE(d.loadString(c.bytes)) << d.lastLoad().message;
        EXPECT_EQ(d.root().content(), c.content);
        Document back;
        ASSERT_TRUE(back.loadString(d.toString())) << d.toString();
        EXPECT_EQ(back.root().content(), c.content) << d.toString();
        // Saving what was loaded from a save gives the same text again, so repeated saves do not
        // drift.
        EXPECT_EQ(back.toString(), d.toString());
    }
    // Set by the program, a blank text is kept too.
    Document d = parse("<r><a/></r>");
    // Here no reference was in the source to be kept: the save itself must protect a text made of
    // white space alone from being taken for layout.
    d.root().firstChild("a").setContent("\n");
    Document back = parse(d.toString());
    EXPECT_EQ(back.root().firstChild("a").content(), "\n");
}

TEST(XmlDocument, AMarkThatIsWrongAboutTheFileIsNotTakenAgainFromTheBytesAfterIt) {
    // A second UTF-8 mark after the first, before bytes that are not UTF-8: the whole text is
    // read as the system's code page, so the saved text is UTF-8 and saves the same again.
    const std::string cases[] = {
        "\xEF\xBB\xBF\xEF\xBB\xBF<r>Caf\xE9</r>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Settings>\xFF\xFF/>\x89"
        "0#</Settings>\n",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        Document d;
        ASSERT_TRUE(d.loadString(bytes)) << d.lastLoad().message;
        const std::string saved = d.toString();
        // The bytes given are not valid UTF-8, so this shows that they were decoded and not passed
        // through. The second load then has to read the text as it stands.
        EXPECT_TRUE(vantrel::text::isValidUtf8(saved)) << saved;
        Document back;
        ASSERT_TRUE(back.loadString(saved)) << saved;
        EXPECT_EQ(back.toString(), saved);
    }
    EXPECT_EQ(parse("\xEF\xBB\xBF\xEF\xBB\xBF<r>Caf\xE9</r>").root().content(), "Caf\xC3\xA9");
}

TEST(XmlDocument, ADeclarationOfOtherThanVersionEncodingAndStandaloneIsMalformed) {
    // The first three break the declaration's grammar in turn: an unknown name, encoding ahead of
    // version, and version given twice.
    const char* malformed[] = {
        "<?xml version=\"1.0\" size=\"3\"?><r/>",
        "<?xml encoding=\"UTF-8\" version=\"1.0\"?><r/>",
        "<?xml version=\"1.0\" version=\"1.0\"?><r/>",
        // What the parser would take as one attribute holding "?>" and other declarations.
        "<?xml veaSize=\"efaul<?xml /> <?xml ?>\n<SSt\"/>\n Da encoding=\"UTF-8\"?>\n<r/>",
        "<?xml ze=\"et\"/>Da enxml encoding\"iso8859-1\"coding=\"U9\"?>\n<r/>",
    };
    for (const char* xml : malformed) {
        SCOPED_TRACE(xml);
        Document d;
        const LoadResult r = d.loadString(xml);
        EXPECT_EQ(r.status, LoadResult::Status::Malformed);
        EXPECT_FALSE(d.root());
    }
    // The accepted counterparts, so that a stricter check cannot reject ordinary files: encoding
    // and standalone may each be left out, and so may the whole declaration.
    for (const char* xml : {"<?xml version=\"1.0\"?><r/>",
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r/>",
                            "<?xml version=\"1.0\" standalone=\"no\"?><r/>", "<r/>"}) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(Document().loadString(xml));
    }
}

TEST(XmlDocument, CharacterReferencesToNoCharacterAreMalformed) {
    // Just outside the valid range: 110000 hex, or 1114112, is one past the largest character, and
    // D800 and DFFF are the first and last surrogates. They stand in attributes and in text, at
    // the root and deeper, in hex and in decimal.
    for (const char* xml : {"<r a=\"&#x110000;\">Caf\xC3\xA9</r>", "<r>&#xD800;</r>",
                            "<r><Header><Data Value=\"x&#xDFFF;\"/></Header></r>",
                            "<r>\n\n<id>&#1114112;</id></r>"}) {
        SCOPED_TRACE(xml);
        Document d;
        LoadResult r = d.loadString(xml);
        EXPECT_EQ(r.status, LoadResult::Status::Malformed);
        EXPECT_NE(r.message.find("character reference"), std::string::npos) << r.message;
        EXPECT_TRUE(d.root().isNull());
    }
    Document d;
    // Two line breaks come before the id element, so the message must name the third line, where
    // the reference stands.
    EXPECT_NE(d.loadString("<r>\n\n<id>&#1114112;</id></r>").message.find("line 3"),
              std::string::npos);
    // The largest character and the last below the surrogates are fine.
    EXPECT_TRUE(d.loadString("<r a=\"&#x10FFFF;\">&#xD7FF;&#xE000;</r>"));
}
