// The document reader on arbitrary bytes: every log of a file that loads is read, written and
// read again. The writer normalises once (numbers in their general form, empty rows left out,
// blanks for empty texts), so the property is taken from the first written form: what is read
// from it, written and read again, is the same log.
#include "FuzzCheck.h"
#include "document/DocumentFile.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <string>

using namespace vantrel;

namespace {

std::string written(LogData log) { // the writer applies its blank rule to what it is given
    xml::Document out;
    xml::Element ds = out.setRoot("Document").appendChild("Dataset");
    DocumentFile::buildDataset(log, ds);
    return out.toString();
}

LogData readBack(const std::string& text) {
    xml::Document doc;
    const xml::LoadResult r = doc.loadString(text);
    fuzz::check(r.ok(), "a written log does not load: " + r.message);
    LogData log;
    const DocumentFile::ReadProblems problems =
        DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    fuzz::check(problems.empty(), "a written log reads with a problem: " +
                                      (problems.empty() ? std::string() : problems.messages[0]));
    (void)DocumentFile::logBottomDepth(DocumentFile::datasetAt(doc.root(), 0), 16);
    return log;
}

void sameGrid(const GridData& a, const GridData& b, const std::string& name) {
    const int rows = std::max(a.rows(), b.rows()), cols = std::max(a.cols(), b.cols());
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c)
            fuzz::check(a.cell(r, c) == b.cell(r, c),
                        name + " differs at row " + std::to_string(r) + " column " +
                            std::to_string(c) + ": \"" + a.cell(r, c) + "\" / \"" + b.cell(r, c) +
                            "\"");
}

void sameLog(const LogData& a, const LogData& b) {
    for (int i = 1; i <= headerFieldCount; ++i)
        fuzz::check(a.header[i] == b.header[i], "header " + std::to_string(i) + " differs");
    fuzz::check(a.fontSizeOverride == b.fontSizeOverride, "font size differs");
    fuzz::check(a.templateName == b.templateName, "template differs");
    fuzz::check(a.unitsInput == b.unitsInput && a.unitsOutput == b.unitsOutput, "units differ");
    fuzz::check(a.figureNumber == b.figureNumber && a.figureDate == b.figureDate, "figure differs");
    fuzz::check(a.coordX == b.coordX && a.coordY == b.coordY, "coordinates differ");
    fuzz::check(a.checkSampling == b.checkSampling && a.checkDepth == b.checkDepth,
                "header checks differ");
    sameGrid(a.layers, b.layers, "layers");
    sameGrid(a.samples, b.samples, "samples");
    sameGrid(a.images, b.images, "images");
    for (int i = 0; i < pipeCount; ++i) {
        const std::string pipe = "pipe " + std::to_string(i + 1);
        fuzz::check(a.txtCasing[i] == b.txtCasing[i],
                    pipe + " casing \"" + a.txtCasing[i] + "\" / \"" + b.txtCasing[i] + "\"");
        fuzz::check(a.txtStickup[i] == b.txtStickup[i],
                    pipe + " stick-up \"" + a.txtStickup[i] + "\" / \"" + b.txtStickup[i] + "\"");
        fuzz::check(a.txtDepth[i] == b.txtDepth[i],
                    pipe + " depth \"" + a.txtDepth[i] + "\" / \"" + b.txtDepth[i] + "\"");
        fuzz::check(a.checkPipe[i] == b.checkPipe[i] && a.checkEndCap[i] == b.checkEndCap[i],
                    "pipe " + std::to_string(i + 1) + " checks differ");
        sameGrid(a.gridPipe[i], b.gridPipe[i], "slotted sections " + std::to_string(i + 1));
    }
    fuzz::check(a.checkWellBox == b.checkWellBox && a.chkDoubleCasing == b.chkDoubleCasing,
                "well checks differ");
    fuzz::check(a.txtStickupProtector == b.txtStickupProtector &&
                    a.txtOffsetDepth == b.txtOffsetDepth,
                "well texts differ");
    sameGrid(a.wellBackfill, b.wellBackfill, "backfill");
    sameGrid(a.wellLabels, b.wellLabels, "labels");
}

// Built again with the stored log as the one it replaces, lists it holds as they would be
// written are moved over: the log must come out as when it is built anew.
void sameWhenReplacing(const LogData& log, const xml::Element& stored, const std::string& name) {
    xml::Document doc = stored.document();
    LogData fresh = log, replacing = log;
    xml::Element built = doc.createElement("Dataset");
    DocumentFile::buildDataset(fresh, built);
    xml::Element reused = doc.createElement("Dataset");
    DocumentFile::buildDataset(replacing, reused, stored);
    fuzz::check(reused.toString() == built.toString(),
                name + ": built in place of the stored log, it differs from the log built anew");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xml::Document doc;
    if (!doc.loadString(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const int logs = std::min(DocumentFile::datasetCount(doc.root()), 3);
    for (int i = 0; i < logs; ++i) {
        const xml::Element ds = DocumentFile::datasetAt(doc.root(), i);
        (void)DocumentFile::logBottomDepth(ds, 16);
        LogData first;
        DocumentFile::readDataset(ds, first);
        LogData second = readBack(written(first));
        const std::string text = written(second);
        LogData third = readBack(text);
        sameLog(second, third);
        fuzz::check(written(third) == text, "a log writes differently the second time");
        // Over the log as it stood in the file, and over the log as the writer stored it.
        sameWhenReplacing(first, ds, "the file's log");
        xml::Document stored;
        stored.loadString(text);
        sameWhenReplacing(third, DocumentFile::datasetAt(stored.root(), 0), "the written log");
    }
    return 0;
}
