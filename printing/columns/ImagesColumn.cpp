// The pictures of a log printed beside its data: each one that begins on the sheet, in its
// column, scaled to the depth it spans and never wider than the column.
#include "core/Strings.h"
#include "core/Vb.h"
#include "printing/LogRows.h"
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

// The last of the columns of that kind, or none.
const clsColumn* columnOfKind(const std::vector<clsColumn>& columns, int kind) {
    const clsColumn* column = nullptr;
    for (const clsColumn& c : columns)
        if (c.columnType == kind)
            column = &c;
    return column;
}

// The left edge of a picture `width` wide in the room after the margin from x0, as justified;
// a justification of no known kind keeps it at x0.
float justifiedX(const std::string& justify, float x0, float margin, float room, float width) {
    if (justify == "left")
        return x0 + margin;
    if (justify == "center")
        return x0 + margin + room / 2 - width / 2;
    if (justify == "right")
        return x0 + margin + room - width;
    return x0;
}

// The picture of one Data element, when it begins on the sheet and its column is printed: as
// high as the depth it spans, made smaller to fit the column's width.
void printPicture(clsPrinterObject& printer, PrintJob& job, const PictureRow& image,
                  const std::vector<clsColumn>& columns, int sheet) {
    if (image.depthFailure)
        std::rethrow_exception(image.depthFailure);
    const float top = job.sheetTopDepth(sheet), bottom = job.sheetBottomDepth(sheet);
    const double depth = image.depth;
    const double height = image.height;
    if (!(height > 0 && top <= depth && depth < bottom))
        return;
    if (image.failure)
        std::rethrow_exception(image.failure);
    const float y1 = job.depthToY(static_cast<float>(depth), sheet);
    float h = std::fabs(job.depthToY(static_cast<float>(depth + height), sheet) - y1);
    // A picture for a column this sheet does not show is left out, not put elsewhere.
    const auto target = targetOf(image.column);
    if (!target)
        return;
    const clsColumn* column = columnOfKind(columns, target->kind);
    if (!column)
        return;
    const std::string& name = image.filename;
    if (Strings::trim(name).empty())
        return;
    // A picture that cannot be found or read is named at the end of the job.
    const std::optional<PrintContext::Picture> picture = job.placeablePicture("picture", name);
    if (!picture)
        return;
    const std::string file = picture->file.string();
    const float r = static_cast<float>(picture->height / picture->width);
    const float a = column->Width() - 2 * target->margin;
    float p = h / r;
    if (p > a) {
        p = a;
        h = p * r;
    }
    const std::string justify = Strings::lower(image.justify);
    const float x = justifiedX(justify, column->left, target->margin, a, p);
    printer.pdf().DrawImage(file, x, y1, 0, h, 1, {});
    job.pictures.push_back({column->columnType, y1, y1 + h});
}

} // namespace

void printusingtemplate_images(clsPrinterObject& printer, PrintJob& job,
                               const xml::Element& dataset, std::vector<clsColumn>& columns,
                               int sheet) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printusingtemplate_images", job.errors);
    job.pictures.clear();
    // The pictures of the job's log are read once in the job; a sheet draws those that begin
    // on it.
    std::optional<PictureRows> local;
    const PictureRows& pictures = logrows::pictures(job, dataset, local);
    for (const size_t i : pictures.onSheet(job.sheetTopDepth(sheet), job.sheetBottomDepth(sheet)))
        steps(2, [&] { printPicture(printer, job, pictures.rows[i], columns, sheet); });
}

} // namespace vantrel::modPrintLogs
