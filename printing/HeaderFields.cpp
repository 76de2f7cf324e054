// The header fields of a page section: the log's values with their labels, converted to the
// output units, filled in automatically where the log asks for it, and fitted into their boxes
// by trial layouts on the job's measuring writer.
#include "printing/HeaderFields.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/LogData.h"
#include "document/modVantrelDocument.h"
#include "printing/PrintJob.h"
#include "printing/surface/clsPrinterObject.h"

#include <memory>
#include <vector>

namespace vantrel::modPrintLogs {
namespace {

bool containsNoCase(std::string_view text, std::string_view part) {
    return Strings::lower(text).find(Strings::lower(part)) != std::string::npos;
}

// The alignment code of a "centered" value (1 left, 4 centre, 2 right). A value it does not
// know draws left-aligned, so that one odd item does not pass its alignment on to the next.
int alignmentCode(const std::string& centered) {
    if (centered == "center" || centered == "centered" || centered == "true" || centered == "1")
        return AlignCenter;
    if (centered == "right" || centered == "2")
        return AlignRight;
    return AlignLeft;
}

// Whether the log's HeaderChecks child `name` is automatic. The document writer always writes
// them; a log without them counts as automatic, as a new window does.
bool autoChecked(const xml::Element& dataset, const char* name) {
    const xml::Element checks = dataset ? dataset.firstChild("HeaderChecks") : xml::Element();
    const xml::Element box = checks ? checks.firstChild(name) : xml::Element();
    if (!box || !box.hasAttribute("Auto"))
        return true;
    const std::string v = Strings::trim(box.attribute("Auto"));
    return vb::isNumeric(v) && vb::cdbl(v) == 1;
}

// The sampler types of the log appended to the stored text (each once), "None" when there are
// none at all (a log without its Samples element has none).
std::string samplerList(const xml::Element& dataset, std::string value) {
    const xml::Element samples = dataset ? dataset.firstChild("Samples") : xml::Element();
    for (xml::Element s = samples ? samples.firstChild("Data") : xml::Element(); s;
         s = s.nextSibling()) {
        if (s.tag() != "Data")
            continue;
        const std::string type = s.attribute("Type");
        if (type.empty())
            continue;
        if (value.empty())
            value = type;
        else if (!Strings::contains(value, type) && Strings::lower(type) != "none")
            value += ", " + type;
    }
    return value.empty() ? "None" : value;
}

constexpr int kLeftMiddle = AlignLeft | AlignMiddle;

// One header item as the template gives it: its font, alignment, field and box on the sheet.
struct HeaderItem {
    int align = AlignLeft;
    float size = 0;
    int index = 0;
    std::string label;
    std::string font;
    float x = 0, y = 0, w = 0, h = 0;
};

// Prints the header items of one section default onto the page writer, laying the long ones
// out first on the job's measuring writer.
class HeaderFieldPrinter {
public:
    HeaderFieldPrinter(clsPrinterObject& printer, PrintJob& job, float originX, float originY,
                       float scaleX, float scaleY)
        : printer_(printer), job_(job), pdf_(printer.pdf()), originX_(originX), originY_(originY),
          scaleX_(scaleX), scaleY_(scaleY) {
        scratch_ = job.scratch;
        if (!scratch_) {
            ownScratch_ = clsPrinterObject::newScratchWriter("arial", job.logFontSize, 0);
            scratch_ = ownScratch_.get();
        }
    }

    void print(const xml::Element& element) {
        HeaderItem item = readItem(element);
        placeBox(element, item);
        std::string value = headerFieldValue(job_, item.index);
        applyPageRules(item, value);
        if (!value.empty() && item.align == AlignLeft)
            drawSplit(item, value);
        else
            drawCombined(item, value);
    }

private:
    float inches(const xml::Element& e, const char* name) const {
        return printer_.c_prnUnits(Variant(e.attribute(name)), UnitInches);
    }

    HeaderItem readItem(const xml::Element& element) const {
        HeaderItem item;
        item.align = alignmentCode(
            Strings::lower(modXML::searchForAttribute(element, "centered", "left").toString()));
        item.size = static_cast<float>(vb::val(Strings::trim(element.attribute("FontSize"))));
        item.index = static_cast<int>(
            vb::roundHalfEven(vb::val(Strings::trim(element.attribute("ScreenCaptionIndex")))));
        const bool metric = job_.units.outUnitLength == "meters";
        item.label =
            modXML::searchForAttribute(element, metric ? "metriclabel" : "englishlabel", "")
                .toString();
        item.font = element.attribute("FontName");
        if (item.font.empty())
            item.font = "arial";
        return item;
    }

    void placeBox(const xml::Element& element, HeaderItem& item) const {
        item.x = originX_ + inches(element, "XCoord") * scaleX_;
        item.y = originY_ + inches(element, "YCoord") * scaleY_;
        item.h = inches(element, "height") * scaleY_;
        item.w = inches(element, "width") * scaleX_;
        if (item.w == 0) {
            const float rightside = inches(element, "rightside");
            const float right = rightside != 0 ? originX_ + rightside * scaleX_ : 8.0f;
            item.w = right - item.x;
        }
    }

    // The blank-form underscores and the key page's titles, in the order the two interact.
    void applyPageRules(HeaderItem& item, std::string& value) const {
        if (job_.blankLog && containsNoCase(item.label, "roject") && value.empty())
            value = std::string(30, '_');
        if (job_.sheet == 0) {
            if (containsNoCase(item.label, "og of Borin")) {
                item.label = job_.keyTitle.empty() ? "Key to Log of Boring" : job_.keyTitle;
                value.clear();
            } else if (item.index == hfLogOfBoring) {
                item.label = "Key to Log";
                value.clear();
            }
        }
        if (job_.blankLog && containsNoCase(item.label, "og of Borin") && value.empty())
            value = std::string(6, '_');
    }

    void reportCut(const std::string& label, const std::string& rest) {
        job_.textCut("the header field \"" + Strings::trim(label) + "\"", rest);
    }

    // Label in a bold column of its own, the value in the rest of the box.
    void drawSplit(const HeaderItem& item, const std::string& value) {
        pdf_.SetFont(item.font, item.size, 1, 0);
        const float labelW = labelColumnWidth(item);
        reportCut(item.label,
                  printer_.drawBox(pdf_, item.x, item.y, labelW, item.h, item.label, kLeftMiddle));
        drawValue(item, value, item.x + labelW, item.w - labelW - 0.05f);
    }

    // As narrow as the column can be while the label still fits wrapped within the box height.
    float labelColumnWidth(const HeaderItem& item) {
        const float trialSize = item.size > 0 ? item.size : pdf_.GetFontSize();
        float labelW = item.w / 2;
        const float labelLength = pdf_.TextLength(item.label);
        if (labelLength > labelW) {
            scratch_->SetFont(item.font, trialSize, 1, 0);
            auto trial = [&] {
                return printer_.drawBox(*scratch_, item.x, item.y, labelW, item.h, item.label,
                                        kLeftMiddle);
            };
            std::string rest = trial();
            if (rest.empty()) {
                while (rest.empty() && labelW > 0) {
                    labelW -= 0.05f;
                    rest = trial();
                }
                labelW += 0.05f;
            } else {
                // Half the box does not hold the label even wrapped (a long caption in a box
                // one line high): its column widens until it does, rather than lose the label's
                // last line, and the value beside it is made smaller.
                while (!rest.empty() && labelW + 0.05f <= item.w - 0.1f) {
                    labelW += 0.05f;
                    rest = trial();
                }
            }
        }
        return std::min(labelLength, labelW) + 0.05f;
    }

    void drawValue(const HeaderItem& item, const std::string& value, float valueX, float valueW) {
        pdf_.SetFont(item.font, 0, 0, 0);
        if (pdf_.TextLength(value) < valueW) {
            printer_.drawBox(pdf_, valueX, item.y, valueW, item.h, value, kLeftMiddle);
            return;
        }
        pdf_.SetFontSize(fittingValueSize(item, value, valueX, valueW));
        reportCut(item.label,
                  printer_.drawBox(pdf_, valueX, item.y, valueW, item.h, value, kLeftMiddle));
    }

    // Smaller in steps of 0.1 pt until the value fits beside its label, through the surface's
    // one trial loop and so never below its floor; a value of no set size keeps the page's.
    float fittingValueSize(const HeaderItem& item, const std::string& value, float valueX,
                           float valueW) {
        const float start = item.size > 0 ? item.size : pdf_.GetFontSize();
        if (item.size <= 0)
            return start;
        scratch_->SetFont(item.font, start, 0, 0);
        return printer_
            .fitSize(*scratch_, {valueX, item.y, valueW, item.h, kLeftMiddle}, value, start)
            .size;
    }

    void drawCombined(const HeaderItem& item, const std::string& value) {
        const std::string text =
            !item.label.empty() && !value.empty() ? item.label + " " + value : item.label + value;
        pdf_.SetFont(item.font, item.size, 1, 0);
        if (pdf_.TextLength(text) <= item.w)
            printer_.drawBox(pdf_, item.x, item.y, item.w, item.h, text, item.align | AlignMiddle);
        else
            printer_.drawBox(pdf_, item.x, item.y, item.w, item.h, text, AlignSqueezeLine);
    }

    clsPrinterObject& printer_;
    PrintJob& job_;
    PdfWriter& pdf_;
    std::unique_ptr<PdfWriter> ownScratch_;
    PdfWriter* scratch_ = nullptr;
    float originX_, originY_, scaleX_, scaleY_;
};

} // namespace

std::string convertUnitWords(const std::string& value, const std::vector<UnitPair>& units) {
    std::vector<std::string> words = Strings::split(value, " ");
    for (std::string& w : words)
        for (const UnitPair& u : units) {
            if (u.in.empty())
                continue;
            if (w == u.in) {
                w = u.out;
                break;
            }
            if (w == u.in + ",") {
                w = u.out + ",";
                break;
            }
        }
    for (size_t k = 1; k < words.size(); ++k)
        for (const UnitPair& u : units) {
            if (u.out.empty() || (words[k] != u.out && words[k] != u.out + ","))
                continue;
            if (vb::isNumeric(words[k - 1]))
                words[k - 1] =
                    vb::formatGeneral(vb::roundHalfEven(vb::cdbl(words[k - 1]) * u.factor, 2));
            break;
        }
    std::string joined;
    for (const std::string& w : words) {
        if (w.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += w;
    }
    return Strings::trim(joined);
}

std::string headerFieldValue(const PrintJob& job, int index) {
    const PrintUnits& u = job.units;
    const xml::Element& dataset = job.context.dataset;
    std::string value = job.context.headerText(index);
    switch (index) {
    case hfGroundwaterLevel:
    case hfSurfaceElevation:
        return modVantrel::convertUnitText(value, u.unitLength, u.outUnitLength, u.depthFactor);
    case hfDrillBit:
        return modVantrel::convertUnitText(value, u.unitSmall, u.outUnitSmall, u.lengthFactor);
    case hfSamplingMethods:
        if (!job.blankLog && autoChecked(dataset, "Sampler"))
            value = samplerList(dataset, value);
        return value;
    case hfTotalDepth:
        if (dataset && job.context.autoDepthChecked()) {
            const double d = modVantrel::getLogBottomDepth(dataset);
            // In the input unit's own word, so that the conversion below names the output
            // unit in every combination of input and output units.
            value = d == -999 ? std::string() : vb::formatGeneral(d) + " " + u.unitLength + " bgs";
        }
        return convertUnitWords(value, {{u.unitLengthAbbrev, u.outUnitLengthAbbrev, u.depthFactor},
                                        {u.unitLength, u.outUnitLength, u.depthFactor}});
    case hfHammerData:
        if (value.empty())
            return value;
        return convertUnitWords(value,
                                {{u.unitSmallAbbrev, u.outUnitSmallAbbrev, u.lengthFactor},
                                 {u.unitWeightAbbrev, u.outUnitWeightAbbrev, u.weightFactor}});
    default:
        return value;
    }
}

void printHeaderFields(clsPrinterObject& printer, PrintJob& job, const xml::Element& sectionDefault,
                       float originX, float originY, float scaleX, float scaleY) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printLogs", job.errors);
    HeaderFieldPrinter fields(printer, job, originX, originY, scaleX, scaleY);
    for (xml::Element item = sectionDefault.firstChild("header"); item; item = item.nextSibling()) {
        if (item.tag() == "header")
            steps(80, [&] { fields.print(item); });
    }
}

} // namespace vantrel::modPrintLogs
