// Vector pictures placed by DrawImage: EPS and AI files translated, metafiles played into the
// content at every placement. They write no object and leave the current position alone.
#include "pdf/EpsReader.h"
#include "pdf/PdfWriter.h"
#include "pdf/WmfPlayer.h"

namespace vantrel {
namespace {

constexpr int kBadFile = 321;

} // namespace

void PdfWriter::placeVectorPicture(const std::string& fileName, float x, float y, float width,
                                   float height, bool metafile) {
    std::string bytes;
    if (!readOutsideFile("DrawImage", fileName, fileName, bytes))
        return;
    VectorPlacement place{x, y, width, height, scaleFactor};
    VectorDrawing drawing =
        metafile ? WmfPlayer::play(bytes, place) : EpsReader::translate(bytes, place);
    for (const std::string& line : drawing.lines)
        AppendContent(line);
    if (!drawing.error.empty())
        RecordError("DrawImage", fileName, kBadFile, drawing.error);
}

void PdfWriter::ReadEps(const std::string& fileName, float x, float y, float width, float height) {
    placeVectorPicture(fileName, x, y, width, height, false);
}

void PdfWriter::PlayWmf(const std::string& fileName, float x, float y, float width, float height) {
    placeVectorPicture(fileName, x, y, width, height, true);
}

} // namespace vantrel
