/*
 * Puts a message or a choice of buttons before the user. Both calls go through the same three
 * stages: an active script records the text and no box appears, an unattended run or one without
 * an application object returns at once, and otherwise a modal box holds the caller until it is
 * closed. The script comes first, so texts are recorded even where no box could be shown.
 */
#include "core/Messages.h"

#include "core/modVantrel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel::messages {

Script& script() {
    static Script s;
    return s;
}

void show(Icon icon, const std::string& title, const std::string& text, QWidget* parent) {
    if (script().active) {
        script().shown.push_back(text);
        return;
    }
    if (modVantrel::unattended || !qApp)
        return;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon == Information ? QMessageBox::Information
                                                   : icon == Warning   ? QMessageBox::Warning
                                                   : icon == Question  ? QMessageBox::Question
                                                                       : QMessageBox::Critical),
                    QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    box.exec();
}

int custom(const std::string& title, const std::string& text,
           const std::vector<std::string>& captions, QWidget* parent) {
    const int count = captions.empty() ? 1 : static_cast<int>(captions.size());
    if (script().active) {
        script().shown.push_back(text);
        // Without a user the last button counts as pressed, so with three captions the result is
        // 2.
        if (script().answers.empty())
            return count - 1;
        // The queued number is returned as it stands and has to be an index into the captions.
        int answer = script().answers.front();
        script().answers.pop_front();
        return answer;
    }
    if (modVantrel::unattended || !qApp)
        return count - 1;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i < count; ++i) {
        QString caption = captions.empty() ? QString("OK") : QString::fromStdString(captions[i]);
        buttons.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.exec();
    // All buttons have the same role, so only the clicked button itself tells them apart.
    for (int i = 0; i < count; ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    return count - 1;
}

} // namespace vantrel::messages
