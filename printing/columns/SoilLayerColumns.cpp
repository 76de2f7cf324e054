// The soil layers of one log sheet: boundaries in every column that asks for them, consistency
// and material type texts, descriptions with the marks of thin layers and minor changes, and the
// graphic log with each layer's symbol between its boundaries.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/SheetRanges.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printDescriptions";
constexpr float kDrawnWhite = 16777215;
// Inches between a boundary and the texts of the layer below it.
constexpr float kTextClear = 0.02f;

// One layer's attributes, read once per sheet.
struct Layer {
    float top = 0;
    std::string type;
    float bracketBottom = 0;
    std::string soilType, consistency, description;
    Variant fontSize;
    Variant color;
};

bool has(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view p) { return Strings::contains(text, p); });
}

// The layers of the log in output depth units. A layer whose Top, Bottom or ColorOverride is no
// number is left out, and the job lists it with the value, so that one mistyped row costs that
// row only.
std::vector<Layer> readLayers(PrintJob& job, const xml::Element& soil, double depthFactor) {
    std::vector<Layer> layers;
    if (!soil)
        return layers;
    size_t row = 0;
    for (xml::Element d = soil.firstChild("Data"); d; d = d.nextSibling()) {
        if (d.tag() != "Data")
            continue;
        ++row;
        std::string bad;
        const auto depth = [&](const char* name) {
            const Variant v = modXML::searchForAttribute(d, name, "0");
            const std::optional<double> n = printedNumber(v);
            if (!n && bad.empty())
                bad = std::string("its ") + name + " \"" + v.toString() + "\" is not a number";
            return static_cast<float>(n.value_or(0) * depthFactor);
        };
        Layer l;
        l.top = depth("Top");
        l.type = modXML::searchForAttribute(d, "Type", "None").toString();
        l.bracketBottom = depth("Bottom");
        l.soilType = modXML::searchForAttribute(d, "Soil_Type", "").toString();
        l.consistency = modXML::searchForAttribute(d, "Consistency", "").toString();
        l.description = modXML::searchForAttribute(d, "Description", "").toString();
        l.fontSize = modXML::searchForAttribute(d, "FontSize", "Default");
        l.color = modXML::searchForAttribute(d, "ColorOverride", kDrawnWhite);
        if (!printedNumber(l.color) && bad.empty())
            bad = "its colour \"" + l.color.toString() + "\" is not a colour number";
        if (!bad.empty()) {
            job.leaveOut("layer " + std::to_string(row) + " is left out: " + bad);
            continue;
        }
        layers.push_back(std::move(l));
    }
    return layers;
}

float textSize(const Variant& fontSize, const clsColumn& column) {
    if (fontSize.isNumber())
        return static_cast<float>(fontSize.number());
    return column.defaultFontSize;
}

// The symbol of a material in the graphic log: the mark of a visual classification ("SM*")
// names no symbol of its own.
std::string symbolId(const std::string& material) {
    if (!material.empty() && material.back() == '*')
        return material.substr(0, material.size() - 1);
    return material;
}

long colorNumber(const Variant& color) {
    return static_cast<long>(color.isNumber() ? color.number() : vb::cdbl(color.toString()));
}

} // namespace

SheetSpan sheetSpan(const PrintJob& job, int sheet) {
    return {job.sheetTopDepth(sheet), job.sheetBottomDepth(sheet)};
}

std::string bottomOfBoringText(const std::string& text, const PrintUnits& units) {
    std::vector<std::string> words;
    for (const std::string& w : Strings::SplitTbl(text, " "))
        if (!w.empty())
            words.push_back(w == units.unitLength ? units.outUnitLength : w);
    for (size_t k = 1; k < words.size(); ++k)
        if (words[k] == units.outUnitLength && vb::isNumeric(words[k - 1]))
            words[k - 1] =
                vb::formatGeneral(vb::roundHalfEven(vb::cdbl(words[k - 1]) * units.depthFactor, 2));
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return Strings::trim(out);
}

bool isPatternDefined(clsPrinterObject& printer, const std::string& id, bool sampler) {
    return printer.isSymbolDefined(id, sampler);
}

void printDescriptions(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                       std::vector<clsColumn>& columns, int sheet,
                       float /*logOffset: in the job's sheet span*/) {
    general::ErrorSteps steps(kSource, job.errors);
    PdfWriter& pdf = printer.pdf();
    const float logFont = job.logFontSize;
    steps(1, [&] { pdf.SetFont("arial", logFont, 0, 0); });

    const SheetSpan span = sheetSpan(job, sheet);
    const float sheetTop = span.top, sheetBottom = span.bottom;
    job.columnBottomY = job.columnTopY + job.columnLength;
    const float topY = job.columnTopY, bottomY = job.columnBottomY;
    if (sheetBottom == sheetTop)
        return; // no depth range: nothing of the layers has a place on the sheet
    const auto y = [&](float d) {
        return (d - sheetTop) / (sheetBottom - sheetTop) * (bottomY - topY) + topY;
    };
    const auto mapped = [&](float d) { return mapRange(d, sheetTop, sheetBottom, topY, bottomY); };

    std::vector<Layer> layers;
    steps(7, [&] {
        layers =
            readLayers(job, modXML::returnChild(dataset, "Soil_Layers"), job.units.depthFactor);
    });
    const size_t n = layers.size();
    const auto layerAt = [&](size_t i) -> const Layer* { return i < n ? &layers[i] : nullptr; };

    // The layer that continues from the sheet before: the last one above the sheet whose top is
    // a drawn boundary, unless a layer begins exactly at the sheet's top.
    size_t continued = n;
    bool topMatch = false;
    for (size_t i = 0; i < n; ++i) {
        const Layer& l = layers[i];
        if (l.top == sheetTop)
            topMatch = true;
        std::string type = l.type.empty() ? std::string("None") : l.type;
        if (i == 0)
            type = "Known";
        if (!has(type, {"Bracket", "Minor", "None"}) && l.top < sheetTop)
            continued = i;
    }

    std::string carried, carriedColor;
    float blockTopY = y(0);
    float previousTextBottom = 0;
    std::string material;
    Variant color;

    for (size_t i = 0; i < n; ++i) {
        const Layer& layer = layers[i];
        float top = layer.top;
        std::string type = layer.type;
        color = layer.color;
        const Layer* next = layerAt(i + 1);
        float nextTop = std::min(next ? next->top : 0.0f, sheetBottom);
        if (nextTop == 0)
            nextTop = sheetBottom;
        const bool isContinued = i == continued && !topMatch;
        const bool drawn = (Strings::contains(type, "Bottom") && top == sheetBottom) ||
                           (sheetTop <= top && top < sheetBottom) || isContinued;
        if (!drawn) {
            steps(39, [&] { pdf.SetFont("arial", logFont, 0, 0); });
            continue;
        }
        if (Strings::contains(type, "Bottom") || i == 0)
            type = "Known";
        float bracketBottom = layer.bracketBottom;
        // A thin layer without a bracket bottom below its top keeps its drawing at its top.
        if (Strings::contains(type, "Bracket") && !(bracketBottom > top))
            bracketBottom = top;
        if (isContinued) {
            top = sheetTop;
            if (has(type, {"ueried", "nferred"}))
                type = "Known";
        }
        const float yTop = y(top);
        float textY = yTop;
        steps(37, [&] {
            if (yTop <= previousTextBottom)
                textY = previousTextBottom + pdf.TextHeight() / 4;
            textY = std::min(textY, bottomY);
        });

        // The room of the layer's short texts (consistency, material type): from just below its
        // boundary, clear of that rule, to the next layer's top. A next layer at the same depth
        // (or above it) leaves none; a box of no height would let the text run on down the page
        // over the texts below, so such a text is named instead of drawn.
        // The fitting lets a line's spacing reach a little past its box, and the next boundary
        // lies at the box's foot: the box stops that much above it. A room lower than one line at
        // the smallest size cannot hold the text clear of the rules either.
        const float roomTop = yTop + kTextClear;
        const float roomBottom = mapped(nextTop) - kTextClear;
        const bool noRoom = next && next->top <= layer.top;
        const auto fitShort = [&](const clsColumn& c, const std::string& text, float size) {
            if (Strings::trim(text).empty())
                return;
            pdf.SetFontSize(std::min(size, clsPrinterObject::smallestFontSize));
            const float smallestLine = pdf.TextHeight();
            pdf.SetFontSize(size);
            if (noRoom || roomBottom - roomTop < smallestLine) {
                job.textCut(c, layer.top, text);
                return;
            }
            job.textCut(c, layer.top,
                        printer.fitText(c.left + 0.02f, roomTop, c.right - 0.02f, roomBottom, text,
                                        "Arial", size, 0, AlignCenter, 0));
        };

        // Consistency.
        for (const clsColumn& c : columns) {
            if (c.columnType != 5)
                continue;
            const float size = textSize(layer.fontSize, c);
            steps(40, [&] {
                pdf.SetFontSize(size);
                fitShort(c, layer.consistency, size);
                pdf.SetFontSize(logFont);
            });
        }

        // Material and material type.
        const bool recognised = has(type, {"Tick", "None", "Known", "Inferred", "Queried", "Minor",
                                           "Arrow", "Thin", "Bracket"});
        std::string printed;
        if (recognised) {
            material = layer.soilType;
            printed = material;
            if (!printed.empty() && printed.back() == '*')
                printed.pop_back();
        }
        for (const clsColumn& c : columns) {
            if (c.columnType != 6)
                continue;
            const float size = textSize(layer.fontSize, c);
            steps(50, [&] {
                pdf.SetFontSize(size);
                if (recognised && printed != "None" && general::printMaterialType(printed))
                    fitShort(c, printed, size);
                pdf.SetFontSize(logFont);
            });
        }
        std::string layerColor;
        steps(52, [&] { layerColor = color.toString(); });
        if (recognised && has(type, {"Minor", "None", "Tick"}) && material.empty()) {
            if (!carried.empty()) {
                material = carried;
                layerColor = carriedColor;
            } else {
                // The nearest layer above with a drawn boundary gives the material.
                for (size_t k = i; k-- > 0;) {
                    const std::string t = Strings::lower(
                        layers[k].type.empty() ? std::string("None") : layers[k].type.substr(0, 4));
                    if (t == "know" || t == "quer" || t == "infe" || t == "mino") {
                        material = layers[k].soilType;
                        carried = material;
                        carriedColor = layerColor;
                        break;
                    }
                }
            }
        }

        // Boundaries. A description under a drawn one starts a little below it, so that the
        // line never runs through the tops of its first line's letters; the question marks of
        // a queried boundary reach half their height below it, and the text starts that much
        // lower.
        const bool boundaryDrawn = !has(type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"}) &&
                                   has(type, {"Known", "Bottom", "Inferred", "Queried"});
        float belowMarks = boundaryDrawn ? kTextClear : 0;
        if (boundaryDrawn && Strings::contains(type, "Queried") &&
            !Strings::contains(type, "Inferred"))
            steps(59,
                  [&] { belowMarks = clsPrinterObject::queriedMarkScale * pdf.TextHeight() / 2; });
        if (boundaryDrawn)
            for (const clsColumn& c : columns) {
                if (!c.printBoundary)
                    continue;
                const float L = c.left, R = c.right;
                const float bend = c.columnType == 8 ? textY : yTop;
                steps(60, [&] {
                    if (Strings::contains(type, "Inferred")) {
                        pdf.SetDash("Dash", 0);
                        const double pts[] = {L, yTop, L + 0.1, bend, R - 0.1, bend, R, yTop};
                        pdf.DrawPolyline(pts, 0);
                    } else if (Strings::contains(type, "Queried")) {
                        pdf.SetDash("Dash", 0);
                        pdf.DrawLine(L, yTop, L + 0.1f, bend, 0);
                        pdf.DrawLine(R - 0.1f, bend, R, yTop, 0);
                        pdf.SetDash("", 0);
                        printer.drawQueriedLine(L + 0.1f, bend, R - 0.1f, bend);
                    } else {
                        pdf.DrawLine(L, yTop, L + 0.1f, bend, 0);
                        pdf.DrawLine(L + 0.1f, bend, R - 0.1f, bend, 0);
                        pdf.DrawLine(R - 0.1f, bend, R, yTop, 0);
                    }
                });
                steps(61, [&] { pdf.SetDash("", 0); });
            }

        // Descriptions.
        const bool marked = has(type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"});
        for (const clsColumn& c : columns) {
            if (c.columnType != 8)
                continue;
            const float size = textSize(layer.fontSize, c);
            const float L = c.left;
            steps(70, [&] {
                pdf.SetFontSize(size);
                if (marked) {
                    const float markY = mapped(top);
                    const float bracketY = mapped(bracketBottom);
                    float textTop = markY;
                    if (has(type, {"Thin", "Bracket"}) && !Strings::contains(type, "Tick"))
                        textTop = (markY + bracketY) / 2 - pdf.TextHeight() / 2;
                    // Beside its mark the text would print over a long description above that
                    // runs on past this depth: it starts under that one instead, and, off its
                    // layer's extent, has the rest of the depth area as the layers' texts do.
                    float textBottom = mapped(nextTop);
                    if (textTop <= previousTextBottom) {
                        textTop = previousTextBottom + pdf.TextHeight() / 4;
                        textBottom = bottomY;
                    }
                    std::string rest = layer.description;
                    if (textTop < textBottom) {
                        rest = pdf.DrawTextBox(L + 0.1f, textTop, c.Width() - 0.2f,
                                               textBottom - textTop, layer.description,
                                               AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
                        // The texts below start under this one.
                        if (!Strings::trim(layer.description).empty())
                            previousTextBottom = std::max(previousTextBottom, pdf.GetY());
                    }
                    job.textCut(c, layer.top, rest);
                    if (has(type, {"Minor", "Arrow"}))
                        printer.drawarrow(L, markY, true);
                    else if (Strings::contains(type, "Tick"))
                        printer.drawarrow(L, markY, false);
                    else if (bracketY < markY) {
                        const float a = std::max(markY, topY);
                        printer.drawbracket(L, a, a);
                    } else
                        printer.drawbracket(L, std::max(markY, topY), std::min(bracketY, bottomY));
                } else {
                    std::string text = layer.description;
                    if (isContinued)
                        text = Strings::trim(text).empty() || !c.autoContinue
                                   ? std::string()
                                   : Strings::trim(text) + " (cont.)";
                    float textTop = std::max(y(top), textY) + (c.printBoundary ? belowMarks : 0);
                    const bool bottomOfBoring = text.rfind("Bottom of Boring", 0) == 0;
                    if (bottomOfBoring) {
                        text = bottomOfBoringText(text, job.units);
                        if (top == sheetBottom)
                            textTop = bottomY - pdf.TextHeight();
                    }
                    std::string rest;
                    if (textTop < bottomY)
                        rest =
                            pdf.DrawTextBox(L + 0.1f, textTop, c.Width() - 0.2f, bottomY - textTop,
                                            text, AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
                    else if (bottomOfBoring) {
                        const float h = 1.5f * pdf.TextHeight();
                        rest = pdf.DrawTextBox(L + 0.1f, bottomY - h, c.Width() - 0.2f, h, text,
                                               AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
                    } else
                        rest = text; // pushed below the sheet's depth area by the texts above
                    job.textCut(c, top, rest);
                    previousTextBottom = pdf.GetY();
                }
            });
            steps(79, [&] { pdf.SetFontSize(logFont); });
        }

        // Graphic log.
        float lastBlockY = yTop;
        for (const clsColumn& c : columns) {
            if (c.columnType != 7)
                continue;
            const float L = c.left, R = c.right;
            steps(80, [&] {
                const float y1 = std::max(blockTopY, job.columnTop);
                if (!carried.empty() && yTop != y1)
                    printer.hatchLayer(L, y1, R, yTop, symbolId(carried), 0, 0, false,
                                       colorNumber(Variant(carriedColor)));
                if (has(type, {"Known", "Inferred"}) && c.printBoundary) {
                    pdf.DrawLine(L, y1, R, y1, 0);
                    pdf.DrawLine(L, yTop, R, yTop, 0);
                }
            });
            steps(81, [&] {
                const bool last = i + 1 >= n;
                const float below =
                    !Strings::contains(type, "Bracket") && !last ? next->top : layer.bracketBottom;
                if (below != 0 && below >= sheetBottom) {
                    printer.hatchLayer(L, yTop, R, bottomY, symbolId(material), 0, 0, false,
                                       colorNumber(Variant(layerColor)));
                    if (has(type, {"Known", "Inferred"}))
                        printer.DrawLine(L, bottomY, R, bottomY);
                }
            });
            if (Strings::contains(type, "Bracket"))
                steps(82, [&] {
                    const float y2 = mapped(std::min(bracketBottom, sheetBottom));
                    printer.hatchLayer(L, yTop, R, y2, symbolId(material), 0, 0, false,
                                       colorNumber(Variant(layerColor)));
                    lastBlockY = y2;
                    if (next && next->top != 0 && next->top > sheetTop) {
                        const float y3 = y(std::min(next->top, sheetBottom));
                        // The material around the thin layer resumes below it: that of the
                        // layer before, or, where that layer only carried the one above it on
                        // (a minor change without a material of its own), the carried one.
                        const Layer* before = i > 0 ? layerAt(i - 1) : nullptr;
                        if (!before) {
                            carried.clear();
                            carriedColor = vb::formatGeneral(kDrawnWhite);
                        } else if (!before->soilType.empty()) {
                            carried = before->soilType;
                            carriedColor = before->color.toString();
                        }
                        printer.hatchLayer(L, std::max(y2, topY), R, y3, symbolId(carried), 0, 0,
                                           false, colorNumber(Variant(carriedColor)));
                        lastBlockY = y3;
                    }
                });
        }

        // End of the layer.
        if (!Strings::contains(type, "Bracket")) {
            carried = material;
            carriedColor = layerColor;
            blockTopY = yTop;
        } else {
            blockTopY = lastBlockY;
        }
        steps(90, [&] { pdf.SetFont("arial", logFont, 0, 0); });
    }
}

} // namespace vantrel::modPrintLogs
