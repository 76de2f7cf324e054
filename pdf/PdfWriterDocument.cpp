// Document and page output of the PDF writer: the file header, the pages, the shared objects,
// the catalog, the information dictionary, the cross-reference table and the trailer.
#include "pdf/PdfWriter.h"

#include "pdf/PdfDate.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

namespace vantrel {
namespace {

constexpr const char* kBanner = "Vantrel PDF writer";

std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

} // namespace

// Joins day, hour, minute and second, appends one random digit and prints the number in
// hexadecimal. On the 5th at 14:03:09 with random digit 7, "5140309" becomes 51403097 and the name
// "~3105959.pdf". The name has no folder, so it is relative to the current directory.
std::string PdfWriter::makeUpFileName() const {
    std::tm t = PdfDate::localTime(std::time(nullptr));
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d%02d%02d%02d", t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
    std::random_device rd;
    unsigned long long number = std::stoull(digits) * 10 + rd() % 10;
    char name[40];
    std::snprintf(name, sizeof name, "~%llX.pdf", number);
    return name;
}

// Returns the name in use, which is how a caller that passed an empty one learns the made-up name.
// An empty result means the file could not be created; the error is then recorded, and the page
// state is not reset because startDocumentOutput does not run.
std::string PdfWriter::BeginDoc(const std::string& name) {
    // A document still open is abandoned, not left half-written on disk.
    file.discard();
    finalFileSize = 0;
    std::string target = name.empty() ? makeUpFileName() : name;
    std::string error;
    if (!file.create(target, error)) {
        std::error_code ec;
        auto parent = std::filesystem::path(target).parent_path();
        // Error 76 is kept for a named folder that does not exist; a bare file name has no parent
        // and so gets 75. Passing ec keeps exists from throwing, and a folder that cannot be
        // checked counts as missing.
        bool missingFolder = !parent.empty() && !std::filesystem::exists(parent, ec);
        RecordError("BeginDoc", target, missingFolder ? 76 : 75,
                    missingFolder ? "Path not found" : "Path/File access error: " + error);
        fileName.clear();
        return {};
    }
    fileName = target;
    startDocumentOutput();
    return fileName;
}

void PdfWriter::SetFileSync(bool sync) {
    file.setSynced(sync);
}

// Takes the same start as BeginDoc, but with no file name and with output that is discarded.
void PdfWriter::BeginScratchDoc() {
    file.createDiscarding();
    finalFileSize = 0;
    fileName.clear();
    startDocumentOutput();
}

void PdfWriter::startDocumentOutput() {
    // A new file: the numbers of the previous file's pages, fonts and states do not carry over.
    pageCount = currentPage = 0;
    pageOpen = false;
    gstateCount = 0;
    gstateResources.clear();
    fontCount = 0;
    fontResources.clear();
    images.clear();
    imageResources.clear();
    patternResources.clear();
    patternNames.clear();
    patternsWanted.clear();
    // Assigns the base-class part alone, which resets the form field state and leaves the writer's
    // other members untouched.
    static_cast<PdfFieldState&>(*this) = PdfFieldState{};
    WriteLine(std::string("%PDF-1.3\n% ") + kBanner + " rel. 3.0");
    // Objects 1 to 3 are set aside for the page tree and the two resource dictionaries. Pages
    // refer to 1 and 2 by these fixed numbers long before EndDoc writes them.
    xref.reset(3, memoryStep);
}

// A number below 1 appends a page, and a larger one selects that page, raising the count if
// needed. With two pages so far, BeginPage(5) makes the count 5 and leaves 3 and 4 unwritten until
// finishPages fills them. A page still open is ended first.
int PdfWriter::BeginPage(int page) {
    if (pageOpen)
        EndPage();
    int first = pageCount == 0;
    if (page < 1) {
        ++pageCount;
        page = pageCount;
    } else if (pageCount < page) {
        pageCount = page;
    }
    currentPage = page;
    // pages is indexed by page number from 1, hence the extra element, and holds each page's
    // object number. 0 marks a page not yet written, so the first page clears what an earlier
    // document left.
    if (first)
        pages.assign(static_cast<size_t>(std::max(memoryStep * 10, pageCount)) + 1, 0);
    else if (pages.size() < static_cast<size_t>(pageCount) + 1)
        pages.resize(static_cast<size_t>(grownUpperBound(memoryStep, pageCount)) + 1, 0);

    pageAnnotRefs.clear();
    pageOpenScript.clear();
    pageCloseScript.clear();
    pageContent.reset();
    pageOpen = true;
    SetColorFill("Black");
    SetColorLine("Black");
    SetColorText("Black");
    if (!templates.empty())
        PlayAutoObjects(false);
    ResetTextPageState();
    currentX = currentY = 0;
    // Each page starts from the defaults, so a rotation, transition or duration set for one page
    // does not reach the next.
    pageRotation = defaultPageRotation;
    pageTransition = defaultTransition;
    pageDuration = defaultDuration;
    fields.clear();
    return page;
}

// Does nothing when no page is open, so a repeated call writes no second page.
void PdfWriter::EndPage() {
    if (!pageOpen)
        return;
    // A local space left open would leak its state into nothing, but its "q" must be closed.
    while (pageContent.restoreState()) {
    }
    // Played after the saved states are closed, so that a local space left open does not shift
    // these objects, and before the page is marked closed.
    if (!templates.empty())
        PlayAutoObjects(true);
    pageOpen = false;
    writePage();
}

void PdfWriter::writePage() {
    // The page's own transform ahead of its content; the two are written one after the other
    // rather than copied into one text, so that a long page is held in memory once.
    std::string head = "1 0 0 -1 " + FormatNumber(marginLeft) + " " +
                       FormatNumber(pageHeight - marginTop) + " cm \r";
    if (clipToMargins)
        head += "0 0 " + FormatNumber(pageWidth - marginRight - marginLeft) + " " +
                FormatNumber(pageHeight - marginBottom - marginTop) + " re W n\r";

    // The order fixes object numbers. writeFields works out the page's number as the one right
    // after its widgets, so the scripts must come before it and nothing may come between it and
    // the page. With 10 as the last object and three fields, the widgets are 11 to 13 and the page
    // is 14.
    int openScript = pageOpenScript.empty() ? 0 : WriteJavaScript(pageOpenScript);
    int closeScript = pageCloseScript.empty() ? 0 : WriteJavaScript(pageCloseScript);
    writeFields();

    int p = StartObj(0);
    pages[static_cast<size_t>(currentPage)] = p;
    std::string box = "[0 0 " + FormatNumber(pageWidth) + " " + FormatNumber(pageHeight) + "]\r";
    // The content is promised as p + 1 and the annotation array as p + 2, so these objects must
    // follow in exactly this order.
    std::string dict = "<< /Type /Page /Parent " + ref(1) + " /Contents " + ref(p + 1) + "\r";
    // pageRotation counts quarter turns anticlockwise while /Rotate is clockwise, so 1 becomes 270
    // and 3 becomes 90. Other values write no entry.
    if (pageRotation == 3)
        dict += "/Rotate 90\r";
    else if (pageRotation == 2)
        dict += "/Rotate 180\r";
    else if (pageRotation == 1)
        dict += "/Rotate 270\r";
    dict += "/MediaBox " + box + "/CropBox " + box + "/BleedBox " + box;
    if (!pageAnnotRefs.empty())
        dict += "/Annots " + ref(p + 2);
    dict += "/Resources " + ref(2);
    // The duration is written only along with a transition.
    if (!pageTransition.empty())
        dict += "\r/Dur " + FormatNumber(pageDuration) + " /Trans " + pageTransition;
    if (openScript || closeScript) {
        dict += "\n/AA <<";
        if (openScript)
            dict += " /O << /Type /Action /S /JavaScript /JS " + ref(openScript) + " >>\r";
        if (closeScript)
            dict += " /C << /Type /Action /S /JavaScript /JS " + ref(closeScript) + " >>\r";
        dict += ">> ";
    }
    dict += ">>";
    WriteLine(dict);
    EndObj();

    StartObj(0);
    WriteLine("<<");
    // An unfiltered stream can go out in pieces because its length is known beforehand. The length
    // covers head and content but not the line break before "endstream". Otherwise both parts have
    // to be joined for WriteStream.
    if (streamIsPlain(StreamContent, {})) {
        writeStreamEntries(head.size() + pageContent.size(), {}, 0);
        file.write(head);
        file.write(pageContent.text());
        file.write("\n");
        WriteLine("endstream");
    } else {
        WriteStream(head + std::string(pageContent.text()), 0, {}, 0, StreamContent);
    }
    EndObj();

    // The same test as for the /Annots entry above; if the two differed, p + 2 would refer to some
    // other object.
    if (!pageAnnotRefs.empty()) {
        StartObj(0);
        WriteLine("[ " + pageAnnotRefs + " ]");
        EndObj();
    }
}

// One dictionary serves all pages, so it can be written only once every page has added its fonts,
// images and states. EndDoc calls this twice: object 2, which the pages name, includes the
// patterns, and object 3 holds the same lists without them.
void PdfWriter::writeResources(int number, bool withPatterns) {
    StartObj(number);
    std::string s = "<<\r";
    if (!fontResources.empty())
        s += "/Font <<\r" + fontResources + ">>\r";
    s += "/ProcSet [/PDF /Text";
    if (!imageResources.empty())
        s += " /ImageB /ImageC /ImageI";
    s += " ]\r";
    if (!layers.empty())
        s += "/Properties <<" + layerProperties + ">>";
    s += "\r";
    if (!imageResources.empty() || !templateResources.empty()) {
        s += "/XObject <<\r";
        if (!imageResources.empty())
            s += imageResources + "\r";
        if (!templateResources.empty())
            s += templateResources + "\r";
        s += ">>\r";
    }
    // /xxCSxx is the colour space for uncoloured patterns, which take an RGB colour at the time
    // they are painted.
    if (withPatterns && !patternResources.empty())
        s += "/ColorSpace << /xxCSxx [ /Pattern /DeviceRGB ] >> \r/Pattern <<\r" +
             patternResources + ">>\r";
    if (!gstateResources.empty())
        s += "/ExtGState << " + gstateResources + " >> \r";
    s += ">>";
    WriteLine(s);
    EndObj();
}

// Returns the page references in page order, whatever order the pages were written in. A document
// without pages gets one, and each skipped number gets a page with no content of its own, though
// page templates still play on it.
std::string PdfWriter::finishPages() {
    if (pageCount < 1)
        BeginPage();
    if (pageOpen)
        EndPage();
    std::string kids;
    for (int i = 1; i <= pageCount; ++i) {
        if (pages[static_cast<size_t>(i)] == 0) {
            BeginPage(i);
            EndPage();
        }
        kids += ref(pages[static_cast<size_t>(i)]) + " ";
    }
    return kids;
}

// The strings are escaped but not passed through EncodeTextString, because the standard leaves
// this dictionary's own strings unencrypted; a reader needs them to find the key. An object key is
// the file key plus five bytes, so a length of 10 means a 40-bit file key; otherwise 128 bits are
// declared.
int PdfWriter::writeEncryptionDictionary() {
    int number = StartObj(0);
    WriteLine("<< /Filter /Standard \r/O (" + EscapeString(ownerEntry) + ")\r/U (" +
              EscapeString(userEntry) + ")\r/P " + std::to_string(permissionValue) + "\r" +
              (objectKeyLength == 10 ? "/V 1 /R 2 >>" : "/V 2 /R 3 /Length 128 >>"));
    EndObj();
    return number;
}

void PdfWriter::writeDocumentScripts(CatalogEntries& entries) {
    auto script = [this](const std::string& text) {
        return text.empty() ? 0 : WriteJavaScript(text);
    };
    entries.openAction = script(openActionScript);
    // The order must match kEvents in writeDocumentActions, since the two are linked by index
    // alone. A 0 in entries stands for an event without a script.
    const std::string* const events[] = {&willCloseScript, &willSaveScript, &didSaveScript,
                                         &willPrintScript, &didPrintScript};
    for (size_t i = 0; i < entries.events.size(); ++i)
        entries.events[i] = script(*events[i]);
    if (!documentScript.empty()) {
        int js = WriteJavaScript(documentScript);
        entries.names = StartObj(0);
        WriteLine("<< /JavaScript << /Names [ (globalscript) << /S /JavaScript /JS " + ref(js) +
                  " >> ] >> >>");
        EndObj();
    }
}

int PdfWriter::writeMetadata() {
    int number = StartObj(0);
    WriteLine("<< /Type /Metadata /Subtype /XML");
    WriteStream(BuildXmpMetadata(), 0, {}, 0, 0);
    EndObj();
    return number;
}

// The tree is flat: each page is a direct child of object 1, so /Count is simply the number of
// pages.
void PdfWriter::writePageTree(const std::string& kids) {
    StartObj(1);
    WriteLine("<<\r/Type /Pages /Count " + std::to_string(pageCount) + "\r/Kids [" + kids +
              "] \r>>");
    EndObj();
}

// Returns the dictionary still open; writeCatalog adds the remaining entries and closes it. An
// object number of 0 or an empty text leaves its entry out, while the metadata is written
// unconditionally.
std::string PdfWriter::catalogHead(const CatalogEntries& entries) const {
    std::string head = "<< /Type /Catalog\r/Pages " + ref(1);
    if (entries.outlineRoot != 0)
        head += "\r/Outlines " + ref(entries.outlineRoot);
    if (!pageLabels.empty())
        head += "\r/PageLabels << /Nums [ " + pageLabels + " ] >>";
    head += "\r/Metadata " + ref(entries.metadata);
    if (entries.dests != 0)
        head += "\r/Dests " + ref(entries.dests);
    if (!entries.form.empty())
        head += "\r" + entries.form;
    if (entries.names != 0)
        head += "\r/Names " + ref(entries.names);
    if (entries.openAction != 0)
        head += "\r/OpenAction << /S /JavaScript /JS " + ref(entries.openAction) + " >> \r";
    return head;
}

void PdfWriter::writeDocumentActions(const CatalogEntries& entries) {
    static const char* const kEvents[] = {" /WC", " /WS", " /DS", " /WP", " /DP"};
    std::string aa;
    for (size_t i = 0; i < entries.events.size(); ++i)
        if (entries.events[i] != 0)
            aa += std::string(kEvents[i]) + " << /Type /Action /S /JavaScript /JS " +
                  ref(entries.events[i]) + " >>\r";
    if (!aa.empty())
        WriteLine("\n/AA <<" + aa + ">> ");
}

void PdfWriter::writePageLayoutAndMode() {
    // The mask drops the low 12 bits, so the switches kept there do not disturb the layout. -32768
    // is the top bit of a signed 16-bit value: -32766 gives -32768 here and 2, the outline mode,
    // in the second switch.
    switch (viewerPreferences & -4096) {
    case 8192:
        WriteLine("/PageLayout /OneColumn");
        break;
    case 16384:
        WriteLine("/PageLayout /TwoColumnLeft");
        break;
    case -32768:
        WriteLine("/PageLayout /TwoColumnRight");
        break;
    default:
        break;
    }
    // The low four bits must match one mode exactly; a combination such as 3 writes none.
    switch (viewerPreferences & 15) {
    case 1:
        WriteLine("/PageMode /FullScreen");
        break;
    case 2:
        // The same test by which EndDoc decides to write outlines, so the mode is not requested
        // without them.
        if (outlines.size() > 1)
            WriteLine("/PageMode /UseOutlines");
        break;
    case 4:
        WriteLine("/PageMode /UseThumbs");
        break;
    case 8:
        WriteLine("/PageMode /UseOC");
        RaiseFeatureLevel(2);
        break;
    default:
        break;
    }
}

void PdfWriter::writeViewerPreferences() {
    std::string prefs = "/ViewerPreferences << ";
    if (viewerPreferences & 16)
        prefs += "/HideMenubar true ";
    if (viewerPreferences & 32)
        prefs += "/HideToolbar true ";
    if (viewerPreferences & 64)
        prefs += "/HideWindowUI true ";
    if (viewerPreferences & 128) {
        prefs += "/DisplayDocTitle true ";
        // Raising the level here still works, because the version in the file header is patched
        // last, in writeTrailerAndClose.
        RaiseFeatureLevel(1);
    }
    if (viewerPreferences & 256)
        prefs += "/CenterWindow true ";
    if (viewerPreferences & 512)
        prefs += "/FitWindow true ";
    WriteLine(prefs + " >>");
}

int PdfWriter::writeCatalog(const CatalogEntries& entries) {
    int number = StartObj(0);
    WriteLine(catalogHead(entries));
    writeDocumentActions(entries);
    // The layer entry is completed inside the catalog because the title must be encoded with the
    // catalog's own object key.
    if (!entries.layerLine.empty())
        WriteLine(entries.layerLine + EncodeTextString(docTitle) + " " + layerListed + "]>>  >>");
    writePageLayoutAndMode();
    writeViewerPreferences();
    WriteLine(">>");
    EndObj();
    return number;
}

int PdfWriter::writeInformation() {
    int number = StartObj(0);
    WriteLine("<<\r/Title " + EncodeTextString(docTitle) + "\r/Author " +
              EncodeTextString(docAuthor) + "\r/Creator " + EncodeTextString(docCreator) +
              "\r/Producer " + EncodeTextString(docProducer) + "\r/CreationDate " +
              EncodeTextString(docCreationDate) + "\r/Subject " + EncodeTextString(docSubject) +
              "\r/Keywords " + EncodeTextString(docKeywords) + "\r>>");
    EndObj();
    return number;
}

void PdfWriter::writeTrailerAndClose(int info, int catalog, int encryption) {
    // Taken before the table is written, because startxref must give the position where the table
    // begins.
    std::uint64_t xrefOffset = file.offset();
    file.write(xref.section());
    // /Size is one more than the highest object number, since object 0 counts too.
    WriteLine("trailer\n<< /Size " + std::to_string(xref.lastObject() + 1) + " /Info " + ref(info) +
              " /Root " + ref(catalog));
    if (encryptionOn) {
        // A copy, because EncodeAsciiHex changes its argument in place. Both halves of /ID are
        // equal, as the file is new and not an update of an earlier one.
        std::string id = fileIdentifier;
        EncodeAsciiHex(id);
        WriteLine("/Encrypt " + ref(encryption) + " /ID [<" + id + "><" + id + ">]");
    }
    WriteLine(">>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF");
    // The header was written as 1.3 and is now replaced by the version needed: level 2 gives 1.5.
    // Capping the level at 6 keeps the last part to one digit, so the text keeps its length and
    // the offsets in the table stay right.
    if (featureLevel > 0)
        file.overwriteStart("%PDF-1." + std::to_string(3 + std::min(featureLevel, 6)));
    finalFileSize = static_cast<long long>(file.finish());
}

// Completes the document in order of dependency: objects the catalog refers to are written before
// it, so their numbers are known, and the trailer comes last. Throws error 52 when no file is
// open.
void PdfWriter::EndDoc() {
    if (!file.isOpen())
        throw PdfError("Bad file name or number", 52);
    // Must come first, since closing the pages still adds fields, annotations and resources that
    // the later steps list.
    const std::string kids = finishPages();
    CatalogEntries entries;
    entries.outlineRoot = outlines.size() > 1 ? WriteOutlines() : 0;
    const int encryption = encryptionOn ? writeEncryptionDictionary() : 0;
    writeDocumentScripts(entries);
    entries.layerLine = layers.empty() ? std::string() : writeLayers();
    entries.metadata = writeMetadata();
    entries.dests = namedDests.empty() ? 0 : writeNamedDests();

    writeWantedPatterns();
    writeResources(3, false);
    writeResources(2, true);
    writePageTree(kids);

    // The field references were gathered as each page was written. This has to precede
    // writeCatalog, because writeForm may begin a font object of its own, which cannot happen
    // inside the catalog object.
    entries.form = formFieldRefs.empty() ? std::string() : writeForm();
    const int catalog = writeCatalog(entries);
    const int info = writeInformation();
    writeTrailerAndClose(info, catalog, encryption);
}

} // namespace vantrel
