/*
 * Paints a stored picture unscaled from the widget's top-left corner, and crops or extends that
 * picture whenever a resize event arrives.
 */
#include "platform/ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace vantrel::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the widget first, so paintEvent must cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_ = Picture(width(), height());
}

void PictureBox::setPicture(const Picture& picture) {
    picture_ = picture;
    // The picture is stored first, so the resize event finds matching sizes and leaves it
    // untouched.
    resize(picture_.width(), picture_.height());
    update();
}

void PictureBox::clear(const QColor& background) {
    picture_.clear(background);
    update();
}

QSize PictureBox::sizeHint() const {
    return picture_.isNull() ? QWidget::sizeHint() : QSize(picture_.width(), picture_.height());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), picture_.background());
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_.image());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    picture_.resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

} // namespace vantrel::ui
