// Form fields and signature fields in the files the writer produces, read back by outside tools:
// qpdf's form listing, pdfinfo's scripts and pdftoppm's rendering of the widgets.
#include "PdfRaster.h"
#include "PdfTestWriter.h"

#include <sstream>

namespace vantrel::test {
namespace {

// One field as qpdf reads the form: the columns are JSON texts, as qpdf --json gives them
// (strings "u:..." for texts, "/Name" for names).
struct FormField {
    // Being JSON texts, these keep their quotes: a field named depth compares as "depth" with the
    // quotes included, and an absent value is the text null. The page is one-based.
    std::string name, type, flags, value, choices, page;
    // Sorted keys give the dictionary one fixed spelling, so tests can search it for fragments
    // such as "/W": 1.
    std::string widget;     // the widget's dictionary without /P and /Rect, keys sorted
    bool onItsPage = false; // in its page's /Annots, and /P names that page
};

// Lists the form of a file through qpdf --json, in the order of the form's /Fields.
std::vector<FormField> formFields(const std::string& path, const std::string& password = {}) {
    // Page numbers are one-based, hence the minus one, and a field on no page gets no page object
    // and False in the last column. /P is compared before it is dropped. Tabs can separate the
    // columns because JSON escapes a tab inside a string, and ensure_ascii=False leaves UTF-8 as
    // it is. Output that is no JSON makes json.loads raise, which ends python with a non-zero exit
    // code.
    static const char* const kScript = R"(
import json, subprocess, sys
args = ['qpdf', '--json']
if len(sys.argv) > 2:
    args.append('--password=' + sys.argv[2])
d = json.loads(subprocess.run(args + [sys.argv[1]], capture_output=True, text=True).stdout)
objects = d['qpdf'][1]
def get(ref):
    return objects['obj:' + ref]['value']
q = lambda v: json.dumps(v, ensure_ascii=False, sort_keys=True)
for f in d['acroform']['fields']:
    widget = dict(get(f['object']))
    page = d['pages'][f['pageposfrom1'] - 1]['object'] if f['pageposfrom1'] > 0 else None
    annots = get(get(page)['/Annots']) if page and '/Annots' in get(page) else []
    on = f['object'] in annots and widget.get('/P') == page
    for k in ('/P', '/Rect'):
        widget.pop(k, None)
    print('\t'.join([q(f['fullname']), q(f['fieldtype']), q(f['fieldflags']), q(f['value']),
                     q(f['choices']), q(f['pageposfrom1']), q(widget), str(on)]))
)";
    std::vector<std::string> argv = {"python3", "-c", kScript, path};
    // With -c the script sees the path as sys.argv[1] and the password as sys.argv[2], so the
    // password is passed only when there is one.
    if (!password.empty())
        argv.push_back(password);
    ToolResult r = runTool(argv);
    // An ASSERT cannot be used in a function that returns a value, so a failed run is reported
    // here and the caller's check of the field count stops the test.
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::vector<FormField> fields;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> c;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            c.push_back(cell);
        // A line with other than eight cells is reported and skipped, so the indexes up to c[7]
        // below stay in range.
        if (c.size() != 8) {
            ADD_FAILURE() << line;
            continue;
        }
        // Python prints a bool as True or False, with a capital letter.
        fields.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7] == "True"});
    }
    return fields;
}

// The listing script runs in python3 and starts qpdf itself, so both must be there. Tests call
// this after their checks on the raw bytes, which therefore run without the tools too.
bool needOracles() {
    return needTool("qpdf") && needTool("python3");
}

// A document of one or more pages with a font and colours chosen, as a form would be drawn.
class FormDoc : public ::testing::Test {
protected:
    // Leaves a page open, so a test can add fields at once. The three colours differ so that a
    // mix-up shows: fill yellow, line blue, text red.
    void SetUp() override {
        path = (dir / "form.pdf").string();
        w.BeginDoc(path);
        w.BeginPage();
        w.SetFont("Helvetica", 10);
        w.SetColorFill("#FFFF80");
        w.SetColorLine("#0000FF");
        w.SetColorText("#FF0000");
    }
    // Call it once, after the last field and event: the file is complete only after EndDoc, and
    // formFields reads it from the path.
    std::string finish() {
        w.EndDoc();
        expectCleanPdf(path);
        return readFile(path);
    }
    // Members are destroyed in reverse order, so the writer goes before the directory that holds
    // its file.
    ScratchDir dir;
    std::string path;
    PdfWriter w;
};

// Adds one field for each row on a single page, then compares what qpdf lists with the row at the
// same index. This works because the form keeps the order of the AddField calls.
TEST_F(FormDoc, EveryKindWithItsTypeFlagsValueAndOptions) {
    struct Case {
        const char* name;
        int kind;
        // What the text means depends on the kind: the contents of a text field, the options of a
        // combo or list box separated by bars, or the caption of a push button.
        const char* text;
        // This too depends on the kind: the greatest length of a text field, true in any case for
        // a check box or radio button, the one-based number of the chosen option, or the script of
        // a push button.
        const char* value;
        int flags;
        const char* type;
        const char* ff;
        const char* v;
        const char* choices;
    };
    // The expected flags are sums of bits: read-only, multi-line and password give 1 + 4096 + 8192
    // = 12289. Option 2 of Red|Green|Blue is Green, while 0, or 3 in a list of two, chooses
    // nothing and leaves the value null.
    const Case cases[] = {
        {"depth", FieldText, "12.5 ft", "8", 0, "\"/Tx\"", "0", "\"u:12.5 ft\"", "[]"},
        {"remarks", FieldText, "", "", FieldReadOnly | FieldMultiLine | FieldPassword, "\"/Tx\"",
         "12289", "\"u:\"", "[]"},
        {"plain", FieldText, "x", "", FieldNoSpellCheck | FieldNoScroll, "\"/Tx\"", "12582912",
         "\"u:x\"", "[]"},
        {"logged", FieldCheckBox, "", "TRUE", 0, "\"/Btn\"", "0", "\"/Yes\"", "[]"},
        {"cased", FieldCheckBox, "", "yes", 0, "\"/Btn\"", "0", "null", "[]"},
        {"wet", FieldRadioButton, "", "true", 0, "\"/Btn\"", "49152", "\"/Yes\"", "[]"},
        {"colour", FieldComboBox, "Red|Green|Blue", "2", 0, "\"/Ch\"", "131072", "\"u:Green\"",
         "[\"Red\", \"Green\", \"Blue\"]"},
        {"none", FieldComboBox, "Red|Green|Blue", "0", 0, "\"/Ch\"", "131072", "null",
         "[\"Red\", \"Green\", \"Blue\"]"},
        {"past", FieldListBox, "Sand|Clay", "3", 0, "\"/Ch\"", "0", "null", "[\"Sand\", \"Clay\"]"},
        {"soils", FieldListBox, "Sand|Clay|Silt", "1", FieldMultiSelect, "\"/Ch\"", "2097152",
         "\"u:Sand\"", "[\"Sand\", \"Clay\", \"Silt\"]"},
        {"print", FieldPushButton, "Print", "print();", 0, "\"/Btn\"", "65536", "null", "[]"},
        {"signed", FieldSignature, "kept", "", 0, "\"/Sig\"", "0", "null", "[]"},
    };
    // Steps of 20 with fields 16 high keep the widgets from overlapping.
    float y = 20;
    for (const Case& c : cases) {
        w.AddField(c.name, c.kind, 20, y, 120, 16, c.text, c.value, {}, c.flags);
        y += 20;
    }
    // Added last, so it is fields.back() below and accounts for the extra one in the expected
    // count.
    w.AddDigitalKey("approved", 20, y, 150, 40, "not written", "no effect", {}, FieldNoSpellCheck);
    std::string file = finish();
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.4"); // no spell check and no scrolling
    EXPECT_EQ(file.find("not written"), std::string::npos);
    // The parentheses make this a search for a PDF string, here the text given to the signature
    // field, which must not be written.
    EXPECT_EQ(file.find("(kept)"), std::string::npos);
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(path);
    // A wrong count has to stop the test here, since the loop and the checks after it index fields
    // directly.
    ASSERT_EQ(fields.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const FormField& f = fields[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.name, "\"" + std::string(c.name) + "\"");
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(f.flags, c.ff);
        EXPECT_EQ(f.value, c.v);
        EXPECT_EQ(f.choices, c.choices);
        EXPECT_EQ(f.page, "1");
        EXPECT_TRUE(f.onItsPage);
    }
    // The value 8 became the length limit. The second field has an empty value, so it must have no
    // limit at all rather than one of zero.
    EXPECT_NE(fields[0].widget.find("\"/MaxLen\": 8"), std::string::npos) << fields[0].widget;
    EXPECT_EQ(fields[1].widget.find("/MaxLen"), std::string::npos) << fields[1].widget;
    // A check box is drawn in the state of its value.
    EXPECT_NE(fields[3].widget.find("\"/AS\": \"/Yes\""), std::string::npos);
    // The word yes does not count as true, so this box is off.
    EXPECT_NE(fields[4].widget.find("\"/AS\": \"/Off\""), std::string::npos);
    // Keys are sorted, so /JS comes first in the action dictionary and the fragment can rely on
    // it.
    EXPECT_NE(fields[10].widget.find("\"/A\": {\"/JS\""), std::string::npos) << fields[10].widget;
    EXPECT_EQ(fields.back().type, "\"/Sig\"");
    EXPECT_EQ(fields.back().flags, "4194304");
    EXPECT_EQ(fields.back().widget.find("/MK"), std::string::npos) << fields.back().widget;
    // The signature field has font size 0 although SetUp chose 10, but it does take the red text
    // colour.
    EXPECT_NE(fields.back().widget.find("\"/DA\": \"u:/Arial 0 Tf 1 0 0 rg \""), std::string::npos)
        << fields.back().widget;
}

// The header names the version that the flags need: read-only and centring stay at 1.3, no
// scrolling raises it to 1.4 and comb to 1.5. Each case has its own writer, so one field's flags
// cannot affect the next header.
TEST(PdfFields, HeaderFollowsTheFlagsUsed) {
    const std::pair<int, const char*> cases[] = {
        {0, "%PDF-1.3"},
        {FieldReadOnly | FieldAlignCenter, "%PDF-1.3"},
        {FieldNoScroll, "%PDF-1.4"},
        {FieldComb, "%PDF-1.5"},
    };
    for (const auto& [flags, header] : cases) {
        PageWriter page;
        page.writer.AddField("f", FieldText, 10, 10, 100, 20, "v", "", {}, flags);
        EXPECT_EQ(page.finish().substr(0, 8), header) << flags;
        expectCleanPdf(page.path());
    }
}

// Several rows set flags that exclude each other, to pin down which one wins: right over centre,
// width 2 over width 3, dashed over underlined, inset over beveled, and a turn of 180 over 270.
TEST_F(FormDoc, LookFromFlagsAndColours) {
    struct Case {
        int kind;
        int flags;
        // Fragments of the widget's JSON text. Those that span several keys must list them in
        // sorted order, as in /S, /Type, /W.
        std::vector<const char*> has, hasNot;
    };
    // The fill colour #FFFF80 appears as 1, 1, 0.502 because 0x80 is 128 and 128 / 255 is 0.50196.
    // A field that is not printed has no /F at all unless another bit, such as hidden, is set.
    const Case cases[] = {
        // Flags 0: printed, a solid border of width 1 in the line colour, the fill colour
        // behind, the text colour and size in force.
        {FieldText,
         0,
         {"\"/F\": 4", "\"/BS\": {\"/S\": \"/S\", \"/Type\": \"/Border\", \"/W\": 1}",
          "\"/MK\": {\"/BC\": [0, 0, 1], \"/BG\": [1, 1, 0.502]}",
          "\"/DA\": \"u:/Arial 10.5 Tf 1 0 0 rg \""},
         {"/Q"}},
        {FieldText, FieldHidden | FieldNoPrint, {"\"/F\": 2"}, {}},
        {FieldText, FieldNoPrint, {}, {"\"/F\""}},
        {FieldText,
         FieldNoBorder | FieldNoBackground | FieldAutoFontSize | FieldAlignRight | FieldAlignCenter,
         {"\"/MK\": {}", "\"/Q\": 2", "\"/DA\": \"u:/Arial 0 Tf 1 0 0 rg \""},
         {"/BS", "/BC", "/BG"}},
        {FieldText, FieldAlignCenter | FieldBorderWidth3, {"\"/Q\": 1", "\"/W\": 3"}, {}},
        {FieldText,
         FieldBorderWidth2 | FieldBorderWidth3 | FieldBorderDashed | FieldBorderUnderline,
         {"\"/BS\": {\"/D\": [1, 1], \"/S\": \"/D\", \"/Type\": \"/Border\", \"/W\": 2}"},
         {}},
        {FieldText, FieldBorderInset | FieldBorderBeveled, {"\"/S\": \"/I\""}, {}},
        {FieldText,
         FieldBorderBeveled | FieldRotate180 | FieldRotate270,
         {"\"/S\": \"/B\"", "\"/R\": 180"},
         {}},
        {FieldCheckBox, 0, {"\"/CA\": \"u:4\""}, {}},
        {FieldCheckBox,
         FieldMarkSparkle | FieldMarkStar | FieldRotate90,
         {"\"/CA\": \"u:F\"", "\"/R\": 90"},
         {}},
        {FieldCheckBox, FieldMarkSquare, {"\"/CA\": \"u:n\""}, {}},
        {FieldRadioButton, FieldMarkCross, {"\"/CA\": \"u:l\""}, {}},
        {FieldPushButton, 0, {"\"/CA\": \"u:Go\""}, {}},
    };
    // Replaces the size 10 from SetUp with one that has a decimal, which must reach /DA intact.
    // The row with automatic size expects 0 instead.
    w.SetFontSize(10.5f);
    float y = 20;
    for (const Case& c : cases) {
        // All fields share the name f, so the results are matched by index. The text Go matters to
        // the push button row, which expects it as the caption.
        w.AddField("f", c.kind, 20, y, 120, 16, "Go", "", {}, c.flags);
        y += 20;
    }
    finish();
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(path);
    ASSERT_EQ(fields.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        for (const char* s : cases[i].has)
            EXPECT_NE(fields[i].widget.find(s), std::string::npos) << s << "\n" << fields[i].widget;
        for (const char* s : cases[i].hasNot)
            EXPECT_EQ(fields[i].widget.find(s), std::string::npos) << s << "\n" << fields[i].widget;
    }
}

TEST(PdfFields, FieldsWithoutColoursOrFont) {
    ScratchDir dir;
    PdfWriter bare; // no font chosen, no border or background colour
    std::string barePath = (dir / "bare.pdf").string();
    bare.BeginDoc(barePath);
    bare.BeginPage();
    // An empty colour means none: /MK must then be empty and /DA must have no colour operator.
    bare.SetColorFill("");
    bare.SetColorLine("");
    bare.SetColorText("");
    bare.AddField("f", FieldText, 10, 10, 100, 20, "v");
    bare.EndDoc();
    expectCleanPdf(barePath);
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(barePath);
    ASSERT_EQ(fields.size(), 1u);
    // The appearance names a font the form's resources hold.
    EXPECT_NE(fields[0].widget.find("\"/DA\": \"u:/Arial 10 Tf \""), std::string::npos)
        << fields[0].widget;
    EXPECT_NE(fields[0].widget.find("\"/MK\": {}"), std::string::npos) << fields[0].widget;
    std::string file = readFile(barePath);
    // Searches the raw bytes, including the carriage return the writer puts after the opening of
    // the font dictionary, so a change of its line layout breaks this check.
    EXPECT_NE(file.find("/DR << /Font <<\r/Arial "), std::string::npos);
}

// The texts hold what could end a PDF string or dictionary early: parentheses, backslashes and >>,
// along with characters outside ASCII. One backslash in a text is two in qpdf's JSON and so four
// in the C++ literals below.
TEST_F(FormDoc, HostileTextsArriveUnchanged) {
    const std::string name = "bore)(1\\ >> /V (x) \xC3\xBC\xE2\x82\xAC";
    const std::string contents = "x) /V (y >> \\) \xC3\xA9";
    const std::string tip = "tip )\\( <</A>> \xC2\xB0";
    w.AddField(name, FieldText, 20, 20, 200, 20, contents, "", tip);
    w.AddField("choice", FieldComboBox, 20, 50, 200, 20, "a)|<<b>>|/c\\|(d", "3");
    w.AddField("button", FieldPushButton, 20, 80, 200, 20, "go) >>", "app.alert(')');");
    std::string file = finish();
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(path);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, "\"bore)(1\\\\ >> /V (x) \xC3\xBC\xE2\x82\xAC\"");
    EXPECT_EQ(fields[0].value, "\"u:x) /V (y >> \\\\) \xC3\xA9\"");
    EXPECT_NE(fields[0].widget.find("\"/TU\": \"u:tip )\\\\( <</A>> \xC2\xB0\""), std::string::npos)
        << fields[0].widget;
    EXPECT_EQ(fields[1].choices, "[\"a)\", \"<<b>>\", \"/c\\\\\", \"(d\"]");
    // The prefix u: shows that the value was written as a string, although it starts with a slash
    // like a name.
    EXPECT_EQ(fields[1].value, "\"u:/c\\\\\"");
    EXPECT_NE(fields[2].widget.find("\"/CA\": \"u:go) >>\""), std::string::npos)
        << fields[2].widget;
    for (const FormField& f : fields)
        EXPECT_TRUE(f.onItsPage) << f.name;
}

// A script set for a field also goes to the fields below it, whose names continue with a dot: addr
// reaches addr.street and addr.city but not address. The indexes used below follow the order of
// names in this loop.
TEST_F(FormDoc, ScriptsReachTheFieldAndItsFamily) {
    for (const char* name : {"addr", "addr.street", "address", "addr.city", "total", "sum"})
        w.AddField(name, FieldText, 20, 20, 100, 20);
    w.OnFieldEvent(FieldKeystroke, "addr", "AFSpecial_Keystroke(0);");
    w.OnFieldEvent(FieldFormat, "addr.city", "event.value = event.value.toUpperCase();");
    // Set before the script of total on purpose: the calculation order must follow the fields, not
    // the order of these calls.
    w.OnFieldEvent(FieldCalculate, "sum", "event.value = 2;");
    w.OnFieldEvent(FieldCalculate, "total", "event.value = '</script>\\')';");
    w.OnFieldEvent(FieldActivate, "address", "app.alert('first');");
    w.OnFieldEvent(FieldActivate, "address", "app.alert('second');"); // replaces the first
    // No field has this name, so the script is dropped. The same goes for the empty script and the
    // unknown event number that follow.
    w.OnFieldEvent(FieldValidate, "nobody", "never();");
    w.OnFieldEvent(FieldBlur, "addr", "");
    w.OnFieldEvent(42, "addr", "unknown();");
    std::string file = finish();
    EXPECT_EQ(file.find("never();"), std::string::npos);
    EXPECT_EQ(file.find("unknown();"), std::string::npos);
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(path);
    ASSERT_EQ(fields.size(), 6u);
    // The keys are searched with their quotes, so that "/K" does not match a longer key.
    auto has = [&](size_t i, const char* key) {
        return fields[i].widget.find(key) != std::string::npos;
    };
    EXPECT_TRUE(has(0, "\"/K\""));
    EXPECT_TRUE(has(1, "\"/K\""));
    EXPECT_FALSE(has(2, "\"/K\""));
    // addr.city keeps its own format script beside the keystroke script it got from addr. The
    // brace tells the script's /F from the widget's /F, which is a number.
    EXPECT_TRUE(has(3, "\"/K\"") && has(3, "\"/F\": {"));
    EXPECT_FALSE(has(0, "/Bl"));
    // The activation script stands in the widget's own /A entry.
    EXPECT_TRUE(has(2, "\"/A\": {"));
    // The calculation order is the order the fields are written: total before sum.
    size_t co = file.find("/CO [");
    // Without this stop, substr would throw on a position that was not found.
    ASSERT_NE(co, std::string::npos);
    std::string order = file.substr(co, file.find(']', co) - co);
    // Skips the five characters of "/CO [" and reads two references, each an object number, a
    // generation and an R. The field written first has the lower object number, so the numbers
    // must rise.
    std::istringstream in(order.substr(5));
    int first = 0, second = 0;
    std::string g, r;
    in >> first >> g >> r >> second;
    EXPECT_LT(first, second) << order;
    EXPECT_EQ(count(order, " 0 R"), 2u) << order;
    if (needTool("pdfinfo")) {
        std::string out = runTool({"pdfinfo", "-js", path}).out;
        for (const char* s : {"AFSpecial_Keystroke(0);", "event.value.toUpperCase();",
                              "event.value = '</script>\\')';", "app.alert('second');"})
            EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
        EXPECT_EQ(out.find("app.alert('first');"), std::string::npos);
        // Once each for addr, addr.street and addr.city.
        EXPECT_EQ(count(out, "AFSpecial_Keystroke(0);"), 3u) << out;
    }
}

// Page one gets one field, page two gets two and page three none, while the field added between
// EndPage and BeginPage belongs nowhere.
TEST_F(FormDoc, FieldsStayOnTheirOwnPages) {
    w.AddField("one", FieldText, 20, 20, 100, 20, "first page");
    w.EndPage();
    w.AddField("lost", FieldText, 20, 20, 100, 20, "no page is open"); // dropped
    w.BeginPage();
    w.OnDocEvent(0, "console.println('page two');"); // written just before the widgets
    w.AddField("two", FieldCheckBox, 20, 20, 12, 12, {}, "true");
    w.AddField("three", FieldText, 20, 50, 100, 20, "second page");
    w.LinkTo("http://example.com/log");
    w.BeginPage(); // a page without fields
    std::string file = finish();
    EXPECT_EQ(file.find("no page is open"), std::string::npos);
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(path);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].page, "1");
    EXPECT_EQ(fields[1].page, "2");
    EXPECT_EQ(fields[2].page, "2");
    for (const FormField& f : fields)
        EXPECT_TRUE(f.onItsPage) << f.name;
}

TEST(PdfFields, FieldAddedWhileAnObjectIsRecordedStaysOnItsPage) {
    // A widget stands on one page, the one its /P names, even when the page ends while an
    // object drawn on every page is being recorded.
    PageWriter page;
    PdfWriter& w = page.writer;
    // PageWriter has already opened page one, so the field is added there although recording is
    // under way. The pages begun after it must not get a copy, hence the single field expected
    // below.
    w.BeginObject("stamp", 7);
    w.AddField("f", FieldText, 10, 10, 100, 20, "in object");
    w.BeginPage();
    w.EndObject();
    w.BeginPage();
    page.finish();
    expectCleanPdf(page.path());
    if (!needOracles())
        return;
    std::vector<FormField> fields = formFields(page.path());
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].page, "1");
    EXPECT_TRUE(fields[0].onItsPage);
}

TEST(PdfFields, NoFieldsNoForm) {
    PageWriter page;
    // A second document of the same writer does not inherit the first one's fields.
    page.writer.AddField("f", FieldText, 10, 10, 100, 20);
    page.finish();
    // Starts again at the same path, so the file read below is the second document alone.
    page.writer.BeginDoc(page.path());
    page.writer.BeginPage();
    // The name f was known only in the first document, so this script finds no field and must not
    // be written.
    page.writer.OnFieldEvent(FieldCalculate, "f", "x();");
    std::string file = page.finish();
    expectCleanPdf(page.path());
    EXPECT_EQ(file.find("/AcroForm"), std::string::npos);
    EXPECT_EQ(file.find("x();"), std::string::npos);
}

TEST(PdfFields, ValueThatIsNoNumberFails) {
    PageWriter page;
    PdfWriter& w = page.writer;
    // The values fail in different ways: no digits, a letter after the number, a second decimal
    // point and a sign alone.
    for (auto [kind, value] : {std::pair{FieldText, "ten"},
                               {FieldComboBox, "2x"},
                               {FieldSignature, "1.2.3"},
                               {FieldListBox, "+"}}) {
        // The failure is recorded only if AddField returns. An exception of another type is not
        // caught here and fails the test as well.
        try {
            w.AddField("f", kind, 10, 10, 100, 20, "a|b", value);
            ADD_FAILURE() << value;
        } catch (const PdfError& e) {
            EXPECT_EQ(e.number(), 13) << value;
        }
    }
    // Blanks, a sign and decimals are read as a number; a whole number is written.
    w.AddField("g", FieldText, 10, 10, 100, 20, "v", " 7.6 ");
    w.AddField("h", FieldListBox, 10, 40, 100, 20, "a|b", "-1");
    std::string file = page.finish();
    expectCleanPdf(page.path());
    // The blank after the 8 keeps a longer number such as 80 from matching.
    EXPECT_NE(file.find("/MaxLen 8 "), std::string::npos);
    // Only g and h are counted, so the four calls that threw left no widget behind.
    EXPECT_EQ(count(file, "/Subtype /Widget"), 2u);
}

TEST(PdfFields, EncryptedFormReadsBack) {
    ScratchDir dir;
    std::string path = (dir / "locked.pdf").string();
    PdfWriter w;
    // Protection is set before BeginDoc, and the file is opened with the second password below.
    w.SetProtection(0, "owner", "user");
    w.BeginDoc(path);
    w.BeginPage();
    w.AddField("depth (ft)", FieldText, 20, 20, 100, 20, "12.5");
    w.AddField("soil", FieldComboBox, 20, 50, 100, 20, "Sand|Clay", "2");
    w.EndDoc();
    if (!needOracles())
        return;
    // The file needs a password, so this check passes one instead of going through expectCleanPdf.
    EXPECT_EQ(pdfComplaints(path, "user"), "");
    std::vector<FormField> fields = formFields(path, "user");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, "\"depth (ft)\"");
    EXPECT_EQ(fields[0].value, "\"u:12.5\"");
    EXPECT_EQ(fields[1].value, "\"u:Clay\"");
    EXPECT_EQ(fields[1].choices, "[\"Sand\", \"Clay\"]");
}

// Viewers build the widgets' look from the form; pdftoppm shows the background, the border
// and a check box's mark only in the state its value gives.
TEST_F(FormDoc, ViewerDrawsTheWidgets) {
    w.AddField("text", FieldText, 20, 20, 200, 30, "");
    w.AddField("on", FieldCheckBox, 20, 80, 30, 30, {}, "true");
    w.AddField("off", FieldCheckBox, 80, 80, 30, 30, {}, "false");
    w.AddField("dot", FieldRadioButton, 140, 80, 30, 30, {}, "true");
    finish();
    if (!needTool("pdftoppm"))
        return;
    ScratchDir out;
    Raster r = Raster::render(path, 1, out);
    // The text field runs from 20 to 220 across and from 20 to 50 down, so 120, 35 is its centre
    // and shows the fill colour. The next point lies on its left edge and shows the border.
    EXPECT_TRUE(near(r.at(120, 35), {255, 255, 128}));
    EXPECT_TRUE(near(r.at(20, 35), {0, 0, 255}));
    // Counts pixels in the text colour in a square of 22 by 22 inside a widget of 30 by 30. The
    // margin of 4 keeps the border out of the count.
    auto marked = [&](int x0) {
        int dark = 0;
        for (int y = 84; y < 106; ++y)
            for (int x = x0 + 4; x < x0 + 26; ++x)
                dark += near(r.at(x, y), {255, 0, 0}) ? 1 : 0; // the text colour
        return dark;
    };
    // The exact shape of a mark is up to the viewer, so more than 10 pixels is enough for a mark,
    // while the box that is off must have none.
    EXPECT_GT(marked(20), 10);
    EXPECT_EQ(marked(80), 0);
    EXPECT_GT(marked(140), 10);
}

} // namespace
} // namespace vantrel::test
