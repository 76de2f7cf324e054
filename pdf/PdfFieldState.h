#pragma once
// The writer's form state: the fields of the open page, collected by AddField and AddDigitalKey
// and written by EndPage, and the references the document's form dictionary lists. Held by
// PdfWriter as a private base, like the structs of pdf/PdfWriterState.h.
#include <string>
#include <vector>

namespace vantrel {

// What a form field is.
enum FieldKind : int {
    FieldText = 0,
    FieldCheckBox = 1,
    FieldListBox = 2,
    FieldComboBox = 3,
    FieldRadioButton = 4,
    FieldPushButton = 5,
    FieldSignature = 6,
};

// How a form field looks and behaves: a bit set. Where several bits of one group are set
// (border width, border style, check mark, rotation), the first in the order listed wins.
enum FieldFlags : int {
    FieldHidden = 1,
    FieldNoPrint = 2,
    FieldNoBackground = 4,
    FieldReadOnly = 8,
    FieldMultiLine = 16,
    FieldPassword = 32,
    FieldMultiSelect = 128,
    FieldNoSpellCheck = 256, // PDF 1.4
    FieldNoScroll = 512,     // PDF 1.4
    FieldComb = 1024,        // PDF 1.5
    FieldAlignRight = 2048,
    FieldAlignCenter = 4096,
    FieldAutoFontSize = 8192,
    FieldNoBorder = 16384,
    FieldBorderWidth2 = 32768,
    FieldBorderWidth3 = 65536,
    FieldBorderDashed = 131072,
    FieldBorderInset = 524288,
    FieldBorderBeveled = 262144,
    FieldBorderUnderline = 1048576,
    // The mark of a check box, a character of the dingbats font; without one, a tick.
    FieldMarkCross = 4194304,
    FieldMarkSparkle = 8388608,
    FieldMarkCircle = 2097152,
    FieldMarkStar = 16777216,
    FieldMarkSquare = 33554432,
    FieldRotate90 = 67108864,
    FieldRotate180 = 134217728,
    FieldRotate270 = 268435456,
};

// Events of OnFieldEvent.
enum FieldEventCode : int {
    FieldActivate = 0, // replaces the field's earlier activation script
    FieldMouseDown = 1,
    FieldEnter = 2,
    FieldExit = 3,
    FieldFocus = 4,
    FieldBlur = 5,
    FieldKeystroke = 6,
    FieldValidate = 7,
    FieldCalculate = 8, // also puts the field in the form's calculation order
    FieldFormat = 9,
};

// One field of the open page, in the order added. Texts are WinAnsi.
struct FieldRecord {
    std::string name;
    std::string dictionary;        // the widget's entries from "<<" on, without its closing
    std::string activation;        // " /A " and the action, or empty
    std::string additionalActions; // the entries inside /AA
    bool calculated = false;
    std::string caption;         // the /CA of buttons
    std::string appearance;      // the /DA text
    std::string characteristics; // the entries inside /MK
    std::string tooltip;
    std::string value; // a text field's contents, or a choice field's options joined by "|"
    int selected = 0;  // a choice field's selected option, from 1; 0 none
    int kind = FieldText;
};

struct PdfFieldState {
    std::vector<FieldRecord> fields; // of the open page
    // Each field written so far, and each with a calculate script, as "n 0 R " references.
    std::string formFieldRefs, calculationOrderRefs;
    bool markedButtons = false; // a check box or radio button was written
};

} // namespace vantrel
