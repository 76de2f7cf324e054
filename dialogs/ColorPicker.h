#pragma once
// A colour button that holds a colour number as the document file keeps it: a 32-bit number
// with red in the lowest byte (blue, green, red). A click opens the colour dialog through a
// replaceable step, so that tests answer it.
#include <QColor>
#include <QPushButton>

#include <cstdint>
#include <functional>

namespace vantrel::dialogs {

class ColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    std::int32_t value() const { return value_; }
    void setValue(std::int32_t value);

    static QColor toColor(std::int32_t value);
    static std::int32_t fromColor(const QColor& color);

    // The colour dialog by default (cancelled where no one can answer it); an invalid colour
    // means the choice was cancelled.
    std::function<QColor(const QColor& start)> chooseColor;

signals:
    void valueChanged(std::int32_t value);

private:
    void choose();
    void paintSwatch();

    std::int32_t value_ = 16777215; // white
};

} // namespace vantrel::dialogs
