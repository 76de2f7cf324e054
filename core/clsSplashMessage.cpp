/*
 * Keeps one splash frame that is built on the first show and reused afterwards, with only its
 * text, size and place renewed. After showing it, one pass of the event loop lets it paint; user
 * input stays queued in that pass, so a click cannot start another command before show returns.
 */
#include "core/clsSplashMessage.h"

#include "core/FormUtils.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vantrel {

struct clsSplashMessage::Impl {
    // Becomes null when the frame is deleted elsewhere, so that show builds a new one and the
    // destructor does not delete it a second time.
    QPointer<QFrame> window;
    QLabel* label = nullptr;
};

clsSplashMessage::clsSplashMessage() : d_(std::make_unique<Impl>()) {}

clsSplashMessage::~clsSplashMessage() {
    delete d_->window.data();
}

void clsSplashMessage::show(const std::string& message) {
    if (!d_->window) {
        d_->window = new QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                             Qt::WindowStaysOnTopHint);
        d_->window->setObjectName("frmSplash");
        d_->window->setFrameStyle(QFrame::Box | QFrame::Raised);
        auto* layout = new QVBoxLayout(d_->window);
        d_->label = new QLabel(d_->window);
        d_->label->setAlignment(Qt::AlignCenter);
        d_->label->setMinimumWidth(300);
        layout->addWidget(d_->label);
        // The animation: a bar that keeps moving while the work goes on.
        auto* busy = new QProgressBar(d_->window);
        busy->setObjectName("aniSplash");
        // An empty range puts the bar into its busy state, with no percentage to update.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        layout->addWidget(busy);
    }
    d_->label->setText(QString::fromStdString(message));
    // The frame is fitted to the new text first, so that it is centred at its final size.
    d_->window->adjustSize();
    FormUtils::CenterForm(d_->window, 1);
    d_->window->show();
    d_->window->raise();
    // Let the window paint before the long work that follows starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void clsSplashMessage::hide() {
    if (d_->window)
        d_->window->hide();
}

bool clsSplashMessage::isVisible() const {
    return d_->window && d_->window->isVisible();
}

std::string clsSplashMessage::message() const {
    return d_->label ? d_->label->text().toStdString() : std::string();
}

QWidget* clsSplashMessage::window() const {
    return d_->window;
}

} // namespace vantrel
