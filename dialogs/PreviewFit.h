#pragma once
// Where the image editor's preview puts a picture inside its frame: the largest box that keeps
// the picture's proportions within the frame's inside (30 twips in from the sides, 180 from the
// top and bottom), centred in the frame along the side that leaves room. All values in twips.
namespace vantrel::dialogs {

struct PreviewBox {
    double left = 0, top = 0, width = 0, height = 0;
};

inline constexpr double previewInsetLeft = 30;
inline constexpr double previewInsetTop = 180;

// The frame's size and the picture's natural size (any one unit for both of its sides). A
// picture without an area gets the whole inside.
PreviewBox fitPreview(double frameWidth, double frameHeight, double pictureWidth,
                      double pictureHeight);

} // namespace vantrel::dialogs
