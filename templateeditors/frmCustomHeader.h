#pragma once
// The header text dialog "Modify Header Text": for one header field of the log, the caption on
// the document window, the printed texts for English and metric output, the printed box
// (X, Y, width, justification) and the printed font. The document window fills it from the
// template and writes what OK leaves back into the template; the dialog itself writes nothing.
#include "document/DocumentDialogs.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel::templateeditors {

class frmCustomHeader : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomHeader(QWidget* parent = nullptr);

    // The document window's entry: fills the dialog from the form, shows it modally and, when
    // it is left with OK, reads it back into the form. Any other way out (Esc, the close box)
    // returns false and leaves the form, and so the template, as it was.
    static bool showForm(HeaderTextForm& form);

    void fill(const HeaderTextForm& form);
    void read(HeaderTextForm& form) const;

    void cmdFont_Click();
    void cmdOK_Click();

    QLineEdit* txtScreenDefault;
    QLineEdit* txtScreen;
    QLineEdit* txtPrintedDefaultE;
    QLineEdit* txtPrintedE;
    QLineEdit* txtPrintedDefaultM;
    QLineEdit* txtPrintedM;
    QLineEdit* txtX;
    QLineEdit* txtY;
    QLineEdit* txtWidth;
    std::array<QRadioButton*, 3> optJustify{};
    QLabel* lblFont;
    QPushButton* cmdFont;
    QPushButton* cmdOK;
};

} // namespace vantrel::templateeditors
