#pragma once
// The writer's navigation state: the outline (bookmark) tree, the named destinations that links
// jump to, and the scripts of the document and of the open page. Held by PdfWriter as a private
// base, like the structs of pdf/PdfWriterState.h.
#include <string>
#include <vector>

namespace vantrel {

// How a destination shows its page.
enum DestinationView : int {
    ViewFitPage = 0,   // /FitB
    ViewFitHeight = 1, // /FitV, left edge at x
    ViewFitWidth = 2,  // /FitH, top edge at y
    ViewFitRect = 3,   // /FitR
    ViewXyz = 4,       // position and zoom
    ViewAction = 5,    // a bookmark that runs an action instead
};

// Page label numbering styles of SetLabel.
enum LabelStyle : int {
    LabelDecimal = 1,
    LabelUpperRoman = 2,
    LabelLowerRoman = 3,
    LabelUpperLetters = 4,
    LabelLowerLetters = 5,
};

// One outline entry; entry 0 of the table is the title entry above every bookmark.
struct OutlineRecord {
    int kind = 0;      // DestinationView
    std::string title; // WinAnsi
    int level = 0;
    int page = 1;
    std::string color;       // "r g b", empty for none
    int style = 0;           // the /F value
    std::string destination; // the view after the page reference, or the action entry
    // Indices into the table (-1 for none), filled when the outline is written.
    int parent = -1, first = -1, last = -1, next = -1, prev = -1;
};

struct NamedDestRecord {
    int page = 0;
    std::string view;
    std::string name;    // with its leading slash
    std::string pageRef; // "#LAST", "+1", ... resolved at the end of the document; may be empty
};

// A layer (optional content group), in the order first begun.
struct OptionalContentRecord {
    std::string name; // WinAnsi, as first given
    bool visible = true;
    bool listed = true;
};

struct PdfNavigationState {
    std::vector<OutlineRecord> outlines; // entry 0 the title entry
    std::vector<NamedDestRecord> namedDests;
    std::vector<OptionalContentRecord> layers;
    std::string openActionScript, willCloseScript, willSaveScript, didSaveScript, willPrintScript,
        didPrintScript, documentScript;
    std::string pageOpenScript, pageCloseScript; // of the open page
    // The /Properties entries and the listed layers, once the layers are written.
    std::string layerProperties, layerListed;
};

} // namespace vantrel
