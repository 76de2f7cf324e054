/*
 * The constructor builds the whole dialog: an icon beside three lines of text, with an OK button
 * below that closes it through accept(). The version line comes from the update code's
 * localVersion(), so the version shown here is the one that function reports.
 */
#include "mainwindow/frmAbout.h"

#include "core/modVantrel.h"
#include "mainwindow/UpdateConfigFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vantrel {

QString frmAbout::versionText() {
    return QStringLiteral("Version ") + update::localVersion();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About %1").arg(modVantrel::appTitle));
    // Naming the title bar's parts one by one leaves out the minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // window() climbs to the top-level window, so the icon is right even if the parent is a widget
    // inside it.
    if (parent)
        setWindowIcon(parent->window()->windowIcon());

    auto* icon = new QLabel(this);
    // Without a window icon, the style's information symbol fills the space.
    icon->setPixmap(windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48)
                        : windowIcon().pixmap(48, 48));
    lblTitle = new QLabel(QString::fromLatin1(modVantrel::appTitle), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    // Scales from the current font instead of using a fixed size: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    lblTitle->setFont(big);
    lblVersion = new QLabel(versionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("Boring logs for geotechnical engineers."), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it and it still fits
    // longer texts or larger fonts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vantrel
