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
    PdfWriter& pdf = printer.pdf();
    std::unique_ptr<PdfWriter> ownScratch;
    PdfWriter* scratch = job.scratch;
    if (!scratch) {
        ownScratch = clsPrinterObject::newScratchWriter("arial", job.logFontSize, 0);
        scratch = ownScratch.get();
    }
    auto inches = [&](const xml::Element& e, const char* name) {
        return printer.c_prnUnits(Variant(e.attribute(name)), UnitInches);
    };
    const bool metric = job.units.outUnitLength == "meters";
    const bool keyPage = job.sheet == 0;
    const auto headerCut = [&](const std::string& label, const std::string& rest) {
        if (!Strings::trim(rest).empty())
            job.leaveOut("the header field \"" + Strings::trim(label) + "\": \"" +
                         Strings::trim(rest) + "\" does not fit and is not printed");
    };

    for (xml::Element item = sectionDefault.firstChild("header"); item; item = item.nextSibling()) {
        if (item.tag() != "header")
            continue;
        steps(80, [&] {
            const int align = alignmentCode(
                Strings::lower(modXML::searchForAttribute(item, "centered", "left").toString()));
            const float size =
                static_cast<float>(vb::val(Strings::trim(item.attribute("FontSize"))));
            const int index = static_cast<int>(
                vb::roundHalfEven(vb::val(Strings::trim(item.attribute("ScreenCaptionIndex")))));
            std::string label =
                modXML::searchForAttribute(item, metric ? "metriclabel" : "englishlabel", "")
                    .toString();
            std::string font = item.attribute("FontName");
            if (font.empty())
                font = "arial";

            const float x = originX + inches(item, "XCoord") * scaleX;
            const float y = originY + inches(item, "YCoord") * scaleY;
            const float h = inches(item, "height") * scaleY;
            float w = inches(item, "width") * scaleX;
            if (w == 0) {
                const float rightside = inches(item, "rightside");
                const float right = rightside != 0 ? originX + rightside * scaleX : 8.0f;
                w = right - x;
            }

            std::string value = headerFieldValue(job, index);
            if (job.blankLog && containsNoCase(label, "roject") && value.empty())
                value = std::string(30, '_');
            if (keyPage) {
                if (containsNoCase(label, "og of Borin")) {
                    label = job.keyTitle.empty() ? "Key to Log of Boring" : job.keyTitle;
                    value.clear();
                } else if (index == hfLogOfBoring) {
                    label = "Key to Log";
                    value.clear();
                }
            }
            if (job.blankLog && containsNoCase(label, "og of Borin") && value.empty())
                value = std::string(6, '_');

            const int leftMiddle = AlignLeft | AlignMiddle;
            if (!value.empty() && align == AlignLeft) {
                // Label in a bold column of its own, as narrow as it can be while the label
                // still fits wrapped within the box height.
                pdf.SetFont(font, size, 1, 0);
                const float trialSize = size > 0 ? size : pdf.GetFontSize();
                float labelW = w / 2;
                const float labelLength = pdf.TextLength(label);
                if (labelLength > labelW) {
                    scratch->SetFont(font, trialSize, 1, 0);
                    std::string rest =
                        printer.drawBox(*scratch, x, y, labelW, h, label, leftMiddle);
                    if (rest.empty()) {
                        while (rest.empty() && labelW > 0) {
                            labelW -= 0.05f;
                            rest = printer.drawBox(*scratch, x, y, labelW, h, label, leftMiddle);
                        }
                        labelW += 0.05f;
                    } else {
                        // Half the box does not hold the label even wrapped (a long caption in
                        // a box one line high): its column widens until it does, rather than
                        // lose the label's last line, and the value beside it is made smaller.
                        while (!rest.empty() && labelW + 0.05f <= w - 0.1f) {
                            labelW += 0.05f;
                            rest = printer.drawBox(*scratch, x, y, labelW, h, label, leftMiddle);
                        }
                    }
                }
                labelW = std::min(labelLength, labelW) + 0.05f;
                headerCut(label, printer.drawBox(pdf, x, y, labelW, h, label, leftMiddle));

                const float valueX = x + labelW;
                const float valueW = w - labelW - 0.05f;
                pdf.SetFont(font, 0, 0, 0);
                if (pdf.TextLength(value) < valueW) {
                    printer.drawBox(pdf, valueX, y, valueW, h, value, leftMiddle);
                    return;
                }
                // Smaller in steps of 0.1 pt until the value fits beside its label, never below
                // the smallest size (a size of 0 or less would print nothing or mirrored).
                const float start = size > 0 ? size : pdf.GetFontSize();
                scratch->SetFont(font, start, 0, 0);
                int stepsDown = 0;
                auto sizeAt = [&](int k) { return start - static_cast<float>(k) * 0.1f; };
                std::string rest =
                    printer.drawBox(*scratch, valueX, y, valueW, h, value, leftMiddle);
                while (size > 0 && !rest.empty() &&
                       sizeAt(stepsDown + 1) >= clsPrinterObject::smallestFontSize - 1e-4f) {
                    ++stepsDown;
                    scratch->SetFontSize(sizeAt(stepsDown));
                    rest = printer.drawBox(*scratch, valueX, y, valueW, h, value, leftMiddle);
                }
                pdf.SetFontSize(sizeAt(stepsDown));
                headerCut(label, printer.drawBox(pdf, valueX, y, valueW, h, value, leftMiddle));
                return;
            }
            const std::string text =
                !label.empty() && !value.empty() ? label + " " + value : label + value;
            pdf.SetFont(font, size, 1, 0);
            if (pdf.TextLength(text) <= w)
                printer.drawBox(pdf, x, y, w, h, text, align | AlignMiddle);
            else
                printer.drawBox(pdf, x, y, w, h, text, AlignSqueezeLine);
        });
    }
}

} // namespace vantrel::modPrintLogs
