#pragma once
// The size a raster picture file declares, read from its header alone: the printing engine
// measures a picture's proportions before it places it, and a file named by a document or a
// template may be of any size, so nothing but the header is read (for JPEG the segment headers
// up to the frame header, each passed over with a seek).
#include <optional>
#include <string>
#include <utility>

namespace vantrel {

// Width and height in pixels of a JPEG, BMP, GIF or TGA file as its raster reader would take
// them (chosen by the extension, as the writer chooses its reader); nothing when the file is no
// plain file, its extension names no raster reader, or its header is not one of that kind.
std::optional<std::pair<int, int>> pictureSize(const std::string& path);

} // namespace vantrel
