// Form fields of the PDF writer: text fields, buttons, choice fields and signature fields, each
// one widget annotation of its page, and the scripts of their events.
#include "pdf/PdfWriter.h"

#include "pdf/PdfNumber.h"
#include "pdf/SplitReplace.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace vantrel {
namespace {

std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

// The on state of check boxes and radio buttons, the name the PDF reference recommends.
constexpr const char* kOnState = "/Yes";

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A field value where a whole number is expected: blanks around it, an optional sign and
// decimals (rounded); an empty value is 0. Anything else is the conversion error a caller
// passing the wrong value gets.
int wholeValue(std::string_view text, const char* member) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return 0;
    std::string_view t = text.substr(b, text.find_last_not_of(' ') - b + 1);
    size_t digits = 0, points = 0;
    bool number = true;
    for (size_t k = 0; k < t.size(); ++k) {
        char c = t[k];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else if (!((c == '+' || c == '-') && k == 0))
            number = false;
    }
    if (!number || digits == 0)
        throw PdfError(std::string("Type mismatch: ") + member + " wants a number, not \"" +
                           std::string(t) + "\"",
                       13);
    double v = std::round(PdfNumber::leadingValue(t));
    if (v > INT_MAX || v < INT_MIN)
        throw PdfError(std::string("Overflow: ") + member + " value " + std::string(t), 6);
    return static_cast<int>(v);
}

// The font size of a default appearance: as the number is, not rounded to three decimals.
std::string sizeText(float size) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// The start of a widget's dictionary: its box, from the page's top-left corner in user units
// (s points each, on a page H points high), and its annotation flags: hidden, and printed
// unless told otherwise.
std::string widgetHead(float s, float H, float x, float y, float w, float h, int flags) {
    const float x1 = x * s, y1 = H - y * s;
    std::string head = "<< /Type /Annot /Subtype /Widget \r /Rect [ " + PdfNumber::format(x1) +
                       " " + PdfNumber::format(y1) + " " + PdfNumber::format(x1 + w * s) + " " +
                       PdfNumber::format(y1 - h * s) + "]";
    int a = ((flags & FieldHidden) ? 2 : 0) + ((flags & FieldNoPrint) ? 0 : 4);
    if (a != 0)
        head += " /F " + std::to_string(a) + " ";
    return head;
}

std::string alignmentText(int flags) {
    if (flags & FieldAlignRight)
        return "\r/Q 2 ";
    if (flags & FieldAlignCenter)
        return "\r/Q 1 ";
    return {};
}

std::string borderWidthText(int flags) {
    if (flags & FieldBorderWidth2)
        return "2 ";
    if (flags & FieldBorderWidth3)
        return "3 ";
    return "1 ";
}

std::string borderStyleText(int flags) {
    if (flags & FieldBorderDashed)
        return "/S /D /D [ 1 1 ]";
    if (flags & FieldBorderInset)
        return "/S /I";
    if (flags & FieldBorderBeveled)
        return "/S /B";
    if (flags & FieldBorderUnderline)
        return "/S /U";
    return "/S /S";
}

std::string checkMark(int flags) {
    static const std::pair<int, const char*> kMarks[] = {
        {FieldMarkCross, "5"}, {FieldMarkSparkle, "F"}, {FieldMarkCircle, "l"},
        {FieldMarkStar, "H"},  {FieldMarkSquare, "n"},
    };
    for (const auto& [bit, mark] : kMarks)
        if (flags & bit)
            return mark;
    return "4";
}

std::string rotationText(int flags) {
    if (flags & FieldRotate90)
        return "/R 90 ";
    if (flags & FieldRotate180)
        return "/R 180 ";
    if (flags & FieldRotate270)
        return "/R 270 ";
    return {};
}

bool colorApplies(const std::string& color, bool none) {
    return !none && !color.empty() && color[0] == '#';
}

// The entries of a check box or radio button and its caption: its mark, and its state named
// when it is on.
std::string buttonEntries(int kind, int f, int flags, const std::string& value,
                          std::string& caption) {
    if (kind == FieldRadioButton) {
        caption = "l";
        f += 49152; // a radio button, which cannot be clicked off again
    } else {
        caption = checkMark(flags);
    }
    // Without an appearance of its own the widget names its state, so that viewers that build
    // the look show the mark.
    bool on = lower(value) == "true";
    return " /FT /Btn /Ff " + std::to_string(f) +
           (on ? std::string(" /V ") + kOnState + " /DV " + kOnState + " /AS " + kOnState + " "
               : std::string(" /AS /Off "));
}

} // namespace

void PdfWriter::AddField(const std::string& name, int kind, float x, float y, float w, float h,
                         const std::string& text, const std::string& value,
                         const std::string& tooltip, int flags) {
    FieldRecord field;
    const int f = fieldFlags(flags);
    std::string dict = widgetHead(scaleFactor, pageHeight, x, y, w, h, flags);
    std::string mk = fieldCharacteristics(flags, dict);
    dict += fieldKindEntries(kind, f, flags, text, value, field);
    field.appearance = fieldAppearance(flags);
    field.name = ToWinAnsi(name);
    field.dictionary = dict;
    field.characteristics = mk;
    field.tooltip = ToWinAnsi(tooltip);
    field.kind = kind;
    fields.push_back(std::move(field));
}

int PdfWriter::fieldFlags(int flags) {
    int f = 0;
    if (flags & FieldReadOnly)
        f += 1;
    if (flags & FieldMultiLine)
        f += 4096;
    if (flags & FieldPassword)
        f += 8192;
    if (flags & FieldMultiSelect)
        f += 2097152;
    if (flags & FieldNoSpellCheck) {
        f += 4194304;
        RaiseFeatureLevel(1);
    }
    if (flags & FieldNoScroll) {
        f += 8388608;
        RaiseFeatureLevel(1);
    }
    if (flags & FieldComb) {
        f += 16777216;
        RaiseFeatureLevel(2);
    }
    return f;
}

std::string PdfWriter::fieldCharacteristics(int flags, std::string& dict) const {
    std::string mk;
    if (!(flags & FieldNoBackground) && colorApplies(fillColor, fillNone))
        mk = " /BG [ " + PdfColor::hexToRgb(fillColor) + " ] ";
    if (!(flags & FieldNoBorder) && colorApplies(lineColor, lineNone)) {
        dict +=
            "\r/BS << /Type /Border /W " + borderWidthText(flags) + borderStyleText(flags) + ">>";
        mk = " /BC [ " + PdfColor::hexToRgb(lineColor) + " ] " + mk;
    }
    return mk + rotationText(flags);
}

// The field type and the entries that go with it, and what the record keeps of the text and
// value for the kind.
std::string PdfWriter::fieldKindEntries(int kind, int f, int flags, const std::string& text,
                                        const std::string& value, FieldRecord& field) {
    std::string dict;
    switch (kind) {
    case FieldText:
    case FieldSignature: {
        int maxLength = wholeValue(value, "AddField");
        dict += std::string(kind == FieldText ? " /FT /Tx" : " /FT /Sig") + " /Ff " +
                std::to_string(f) + " " + alignmentText(flags);
        if (maxLength > 0)
            dict += " /MaxLen " + std::to_string(maxLength) + " ";
        field.value = ToWinAnsi(text);
        break;
    }
    case FieldCheckBox:
    case FieldRadioButton:
        dict += buttonEntries(kind, f, flags, value, field.caption);
        break;
    case FieldListBox:
    case FieldComboBox:
        if (kind == FieldComboBox)
            f += 131072;
        dict += " /FT /Ch /Ff " + std::to_string(f) + " ";
        field.value = ToWinAnsi(text);
        field.selected = std::max(wholeValue(value, "AddField"), 0);
        break;
    case FieldPushButton:
        f += 65536;
        dict += " /FT /Btn /Ff " + std::to_string(f);
        field.caption = ToWinAnsi(text);
        if (!value.empty())
            field.activation = " /A << /S /JavaScript /JS " + ref(WriteJavaScript(value)) + " >> ";
        break;
    default:
        break; // a widget without a field type
    }
    return dict;
}

// The appearance names a font the file has, the one in force or the default one.
std::string PdfWriter::fieldAppearance(int flags) {
    ensureFont();
    std::string appearance = "/" + fontResourceName + " " +
                             (flags & FieldAutoFontSize ? std::string("0") : sizeText(fontSize)) +
                             " Tf ";
    if (colorApplies(textColor, textNone))
        appearance += PdfColor::hexToRgb(textColor) + " rg ";
    return appearance;
}

void PdfWriter::AddDigitalKey(const std::string& name, float x, float y, float w, float h,
                              const std::string& text, const std::string& /*value*/,
                              const std::string& tooltip, int flags) {
    FieldRecord field;
    int f = 0;
    if (flags & FieldNoSpellCheck) {
        f = 4194304;
        RaiseFeatureLevel(1);
    }
    std::string dict = widgetHead(scaleFactor, pageHeight, x, y, w, h, flags);
    dict += " /FT /Sig /Ff " + std::to_string(f) + " " + alignmentText(flags);

    ensureFont();
    field.appearance = "/" + fontResourceName + " 0 Tf " +
                       PdfColor::hexToRgb(colorApplies(textColor, false) ? textColor : "#000000") +
                       " rg ";
    field.name = ToWinAnsi(name);
    field.dictionary = dict;
    field.tooltip = ToWinAnsi(tooltip);
    field.value = ToWinAnsi(text);
    field.kind = FieldSignature;
    fields.push_back(std::move(field));
}

void PdfWriter::OnFieldEvent(int event, const std::string& fieldName, const std::string& script) {
    static const char* const kKeys[] = {" /A ",  " /D ", " /E ", " /X ", " /Fo ",
                                        " /Bl ", " /K ", " /V ", " /C ", " /F "};
    if (event < FieldActivate || event > FieldFormat || script.empty() || fields.empty())
        return;
    const std::string name = ToWinAnsi(fieldName);
    auto belongs = [&](const FieldRecord& f) {
        return f.name == name ||
               (f.name.size() > name.size() && f.name.compare(0, name.size(), name) == 0 &&
                f.name[name.size()] == '.');
    };
    // The script is written once, and only when some field runs it.
    if (std::none_of(fields.begin(), fields.end(), belongs))
        return;
    const std::string action = "<< /S /JavaScript /JS " + ref(WriteJavaScript(script)) + " >> ";
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (!belongs(*it))
            continue;
        if (event == FieldActivate) {
            it->activation = " /A " + action;
        } else {
            it->additionalActions += kKeys[event] + action;
            if (event == FieldCalculate)
                it->calculated = true;
        }
    }
}

void PdfWriter::writeFields() {
    // The page object comes right after the widgets, which refer to it.
    const int page = xref.lastObject() + static_cast<int>(fields.size()) + 1;
    for (const FieldRecord& field : fields) {
        const int n = StartObj(0);
        // Encoded once the object is begun: with protection on, its strings take its key.
        std::string w =
            " /DA " + EncodeTextString(field.appearance) + " /T " + EncodeTextString(field.name);
        if (!field.tooltip.empty())
            w += " /TU " + EncodeTextString(field.tooltip);
        switch (field.kind) {
        case FieldText:
            w += " /MK <<" + field.characteristics + ">> \r /V " + EncodeTextString(field.value) +
                 " /DV " + EncodeTextString(field.value) + " ";
            break;
        case FieldCheckBox:
        case FieldRadioButton:
            markedButtons = true;
            [[fallthrough]];
        case FieldPushButton:
            w += " /MK << /CA " + EncodeTextString(field.caption) + " " + field.characteristics +
                 ">> ";
            break;
        case FieldListBox:
        case FieldComboBox: {
            std::vector<std::string> options =
                field.value.empty() ? std::vector<std::string>{} : SplitText(field.value, "|");
            w += " /MK <<" + field.characteristics + ">> /Opt [ ";
            for (const std::string& option : options)
                w += EncodeTextString(option) + " ";
            w += "] ";
            // A selection past the options selects none.
            if (field.selected > 0 && field.selected <= static_cast<int>(options.size())) {
                std::string chosen =
                    EncodeTextString(options[static_cast<size_t>(field.selected - 1)]);
                w += " /DV " + chosen + " /V " + chosen;
            }
            break;
        }
        default:
            break;
        }
        if (!field.additionalActions.empty()) {
            w += " /AA << " + field.additionalActions + " >> ";
            if (field.calculated)
                calculationOrderRefs += ref(n) + " ";
        }
        w += field.activation;
        WriteLine(field.dictionary + w + " /P " + ref(page) + " >>");
        formFieldRefs += ref(n) + " ";
        EndObj();
        // On this page even while an object is being recorded: a widget stands on one page.
        pageAnnotRefs += ref(n) + " ";
    }
    fields.clear();
}

std::string PdfWriter::writeForm() {
    std::string fonts = fontResources;
    // Viewers that build a check box's or radio button's look draw its mark from the form's
    // dingbats font, which the pages themselves need not have.
    if (markedButtons) {
        int n = StartObj(0);
        WriteLine("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>");
        EndObj();
        fonts += "/ZaDb " + ref(n) + " ";
    }
    return "/AcroForm <</NeedAppearances true /Fields [" + formFieldRefs + "] /CO [" +
           calculationOrderRefs + "] /DR << /Font <<\r" + fonts + ">> >> >>";
}

} // namespace vantrel
