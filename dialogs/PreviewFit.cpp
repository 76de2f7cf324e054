/*
 * Scales a picture to the frame's inside width first, falls back to the full height if that is too
 * tall, then centres it.
 */
#include "dialogs/PreviewFit.h"

namespace vantrel::dialogs {

PreviewBox fitPreview(double frameWidth, double frameHeight, double pictureWidth,
                      double pictureHeight) {
    PreviewBox box{previewInsetLeft, previewInsetTop, frameWidth - 2 * previewInsetLeft,
                   frameHeight - 2 * previewInsetTop};
    // The negated tests also catch NaN, and they keep zero out of the divisions below.
    if (!(pictureWidth > 0) || !(pictureHeight > 0) || !(box.width > 0) || !(box.height > 0))
        return box;
    const double ratio = pictureHeight / pictureWidth;
    const double most = box.height;
    // A square picture in a 1060 by 860 frame starts at 1000 by 1000, is cut to 500 by 500, and
    // gets left 280 and top 180.
    box.height = box.width * ratio;
    if (box.height > most) {
        box.height = most;
        box.width = box.height / ratio;
    }
    if (frameHeight - 2 * box.top > box.height)
        box.top = (frameHeight - box.height) / 2;
    if (frameWidth - 2 * box.left > box.width)
        box.left = (frameWidth - box.width) / 2;
    return box;
}

} // namespace vantrel::dialogs
