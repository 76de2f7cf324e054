#pragma once
// The messages of the document window and of the document reader and writer, in one place; they
// go through the message service (platform/ui/Messages.h), which tests script.
#include <QString>

class QWidget;

namespace vantrel::documentMessages {

// An information box with an OK button, titled with the application's title.
void tellUser(const QString& text, QWidget* parent = nullptr);
// Yes or No, titled with the application's title: true for Yes.
bool askYesNo(const QString& text, QWidget* parent = nullptr);
// Yes, No, Cancel: 0, 1 or 2.
int askYesNoCancel(const QString& text, const QString& title, QWidget* parent = nullptr);

} // namespace vantrel::documentMessages
