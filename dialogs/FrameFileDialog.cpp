/*
 * Keeps one dialog function for the whole program, handed out by reference for replacement; an
 * empty one yields an empty path.
 */
#include "dialogs/FrameFileDialog.h"

namespace vantrel::dialogs {

OpenFileDialog& frameOpenDialog() {
    static OpenFileDialog dialog;
    return dialog;
}

QString showFrameOpenDialog(const OpenFileRequest& request, QWidget* parent) {
    const OpenFileDialog& dialog = frameOpenDialog();
    return dialog ? dialog(request, parent) : QString();
}

} // namespace vantrel::dialogs
