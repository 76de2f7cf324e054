#pragma once
// The messages of the document window and of the document reader and writer, in one place so
// that they all go through the same message box.
#include <QString>

class QWidget;

namespace vantrel::documentMessages {

// An information box with an OK button, titled with the application's title.
void tellUser(const QString& text, QWidget* parent = nullptr);

} // namespace vantrel::documentMessages
