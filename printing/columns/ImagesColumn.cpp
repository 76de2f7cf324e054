// The pictures of a log printed beside its data: each one that begins on the sheet, in its
// column, scaled to the depth it spans and never wider than the column.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/clsPrinterObject.h"

#include <cmath>
#include <filesystem>

namespace vantrel::modPrintLogs {
namespace {

struct Target {
    int kind;
    float margin;
};

std::optional<Target> targetOf(const std::string& column) {
    if (column == "Material Description")
        return Target{8, 0.1f};
    if (column == "Remarks")
        return Target{10, 0.1f};
    for (int k = 1; k <= 4; ++k)
        if (column == "Laboratory " + std::to_string(k))
            return Target{10 + k, 0.025f};
    return std::nullopt;
}

double number(const xml::Element& e, const char* name, const char* defaultValue) {
    const Variant v = modXML::searchForAttribute(e, name, defaultValue);
    return v.isNumber() ? v.toDouble() : vb::val(v.toString());
}

} // namespace

void printusingtemplate_images(clsPrinterObject& printer, PrintJob& job,
                               const xml::Element& dataset, std::vector<clsColumn>& columns,
                               int sheet) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printusingtemplate_images", job.errors);
    job.pictures.clear();
    const xml::Element images = modXML::returnChild(dataset, "Images");
    if (!images)
        return;
    const float top = job.sheetTopDepth(sheet), bottom = job.sheetBottomDepth(sheet);
    // Top and Height are entered in the input depth unit, as every other depth of the log.
    const double factor = job.units.depthFactor;
    for (xml::Element image = images.firstChild("Data"); image; image = image.nextSibling()) {
        if (image.tag() != "Data")
            continue;
        steps(2, [&] {
            const double depth = number(image, "Top", "0") * factor;
            const double height = number(image, "Height", "0") * factor;
            if (!(height > 0 && top <= depth && depth < bottom))
                return;
            const float y1 = job.depthToY(static_cast<float>(depth), sheet);
            float h = std::fabs(job.depthToY(static_cast<float>(depth + height), sheet) - y1);
            // A picture for a column this sheet does not show is left out, not put elsewhere.
            const auto target = targetOf(
                modXML::searchForAttribute(image, "Column", "Material Description").toString());
            if (!target)
                return;
            const clsColumn* column = nullptr;
            for (const clsColumn& c : columns)
                if (c.columnType == target->kind)
                    column = &c;
            if (!column)
                return;
            const std::string name = modXML::searchForAttribute(image, "Filename", "").toString();
            if (Strings::trim(name).empty())
                return;
            // A picture that cannot be found or read is named at the end of the job.
            const PrintContext::Picture picture = job.context.placeablePicture("picture", name);
            const std::string file = picture.file.string();
            const float r = static_cast<float>(picture.height / picture.width);
            const float a = column->Width() - 2 * target->margin;
            float p = h / r;
            if (p > a) {
                p = a;
                h = p * r;
            }
            const std::string justify =
                Strings::lower(modXML::searchForAttribute(image, "Justify", "Center").toString());
            const float x0 = column->left;
            float x = x0;
            if (justify == "left")
                x = x0 + target->margin;
            else if (justify == "center")
                x = x0 + target->margin + a / 2 - p / 2;
            else if (justify == "right")
                x = x0 + target->margin + a - p;
            printer.pdf().DrawImage(file, x, y1, 0, h, 1, {});
            job.pictures.push_back({column->columnType, y1, y1 + h});
        });
    }
}

} // namespace vantrel::modPrintLogs
