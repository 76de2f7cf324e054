#pragma once
// The frame's open-file dialog as the dialogs reach it. The frame lives in a higher library, so
// it installs its common dialog here at start-up; until then (and in tests that install nothing)
// every request counts as cancelled and no window is shown. Tests answer through the frame's
// CommonDialogScript, or install an answer of their own.
#include <QString>

#include <functional>

class QWidget;

namespace vantrel::dialogs {

struct OpenFileRequest {
    QString title;
    QString filter; // "Name (*.a)|*.a|Other (*.b)|*.b"
    QString initDir;
};

// The chosen file's full path; empty when the user cancelled.
using OpenFileDialog = std::function<QString(const OpenFileRequest& request, QWidget* parent)>;

// The dialog in use. Never empty: resetting it to nullptr puts the cancelling one back.
OpenFileDialog& frameOpenDialog();
QString showFrameOpenDialog(const OpenFileRequest& request, QWidget* parent);

} // namespace vantrel::dialogs
