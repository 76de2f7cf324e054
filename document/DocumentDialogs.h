#pragma once
// The dialogs the document window opens: the record editors of layers, samples and images, the
// value dialogs of four header fields, the choice-list editor and the header text dialog. They
// live in higher libraries, which install their entries here at start-up; until an entry is
// installed, a stand-in (DocumentDialogStandIns.cpp) keeps every value as it was.
//
// A record editor the factory makes is owned by the window while it is loaded; it may use the
// window it was made for (its grids, layeredit, putlayer, ...) throughout.
#include <QFont>
#include <QString>

class QComboBox;

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class frmDocument;

// A record editor (frmLayers, frmSamples, frmImages): loaded by a grid click, filled through
// frmDocument::layeredit/sampleedit/imageEdit, shown modally, then dropped. While shown, its
// buttons write records back through frmDocument::putlayer/putsample/putImage.
class RecordEditor {
public:
    virtual ~RecordEditor();
    int currentRow = 0;
    virtual void setproperties(const std::vector<QString>& values) = 0;
    virtual std::vector<QString> getproperties() const = 0;
    virtual void showModal() = 0;
};

// The spell checker (frmSpellCheck), loaded for one walk over the log's texts.
class SpellChecker {
public:
    virtual ~SpellChecker();
    // Checks the box's text, which the user may correct in place; false ends the walk.
    virtual bool SpellCheck(QComboBox* box, const QString& context) = 0;
};

// The fields of the header text dialog "Modify Header Text".
struct HeaderTextForm {
    QString txtScreenDefault, txtScreen;
    QString txtPrintedDefaultE, txtPrintedE;
    QString txtPrintedDefaultM, txtPrintedM;
    QString txtX, txtY, txtWidth;
    int optJustify = 1; // 0 Left, 1 Center, 2 Right
    QFont lblFont;      // its family is also the label's caption
};

struct DocumentDialogs {
    // Empty until the dialogs' library installs them: a grid click then opens nothing, and the
    // window's operations on an editor change nothing.
    using EditorFactory = std::function<std::unique_ptr<RecordEditor>(frmDocument&)>;
    EditorFactory frmLayers, frmSamples, frmImages;

    // Each shows its dialog on the field's text and returns the new text (the given one when
    // cancelled).
    using ValueDialog = std::function<QString(const QString&)>;
    ValueDialog returnWaterString, returnDrillBitString, returnElevationString, returnHammerString;

    // frmEditList.returnitems: the edited items in their order, then the chosen position.
    std::function<std::vector<QString>(const std::vector<QString>&)> returnitems;

    // frmCustomHeader: shows the filled form modally; true when closed with OK. Only then is the
    // template written.
    std::function<bool(HeaderTextForm&)> frmCustomHeader;

    // The spell checker, installed by the dialogs' library (none until then: nothing is
    // checked). It may give none while a check is already running.
    std::function<std::unique_ptr<SpellChecker>()> frmSpellCheck;
};

// The entries in use. Each starts as its stand-in; the dialogs' libraries replace them.
DocumentDialogs& documentDialogs();

} // namespace vantrel
