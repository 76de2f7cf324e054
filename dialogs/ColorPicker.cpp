/*
 * Keeps one colour number and the swatch that shows it in step. A click runs chooseColor on the
 * current value, and a valid answer goes through setValue, which stores, repaints and then emits
 * valueChanged.
 */
#include "dialogs/ColorPicker.h"

#include "core/general.h"
#include "platform/ui/Messages.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace vantrel::dialogs {

ColorPicker::ColorPicker(QWidget* parent) : QPushButton(parent) {
    chooseColor = [this](const QColor& start) {
        // Where no one can answer the dialog (tests, no display) the choice counts as cancelled.
        if (!ui::Messages::isInteractive())
            return QColor();
        return QColorDialog::getColor(start, this, QStringLiteral("Color"));
    };
    connect(this, &QPushButton::clicked, this,
            [this] { general::trap("Vantrel.ColorPicker.Click", 10, [this] { choose(); }); });
    // paintSwatch takes its pixmap size from iconSize, so the size is set first.
    setIconSize(QSize(48, 16));
    paintSwatch();
}

QColor ColorPicker::toColor(std::int32_t value) {
    // Unsigned, so no sign bits enter the shifts; the top byte is dropped. 255 gives pure red,
    // 16711680 pure blue.
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

std::int32_t ColorPicker::fromColor(const QColor& color) {
    return std::int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}

void ColorPicker::setValue(std::int32_t value) {
    // An equal value emits nothing, so a slot that sets the same value again cannot loop.
    if (value == value_)
        return;
    value_ = value;
    paintSwatch();
    emit valueChanged(value_);
}

void ColorPicker::choose() {
    const QColor chosen = chooseColor(toColor(value_));
    if (chosen.isValid())
        setValue(fromColor(chosen));
}

void ColorPicker::paintSwatch() {
    QPixmap swatch(iconSize());
    swatch.fill(toColor(value_));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
}

} // namespace vantrel::dialogs
