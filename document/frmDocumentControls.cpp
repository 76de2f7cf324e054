#include "document/frmDocumentControls.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace vantrel::documentWindow {

void place(QWidget* w, double left, double top, double width, double height) {
    if (w)
        w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)),
                       std::max(0, toPixels(height)));
}
double leftOf(const QWidget* w) {
    return twips::fromPixels(w->x());
}
double topOf(const QWidget* w) {
    return twips::fromPixels(w->y());
}
double widthOf(const QWidget* w) {
    return twips::fromPixels(w->width());
}
double heightOf(const QWidget* w) {
    return twips::fromPixels(w->height());
}
// A width or height below zero is refused: the control keeps its size.
void setLeft(QWidget* w, double left) {
    w->move(toPixels(left), w->y());
}
void setTop(QWidget* w, double top) {
    w->move(w->x(), toPixels(top));
}
void setWidth(QWidget* w, double width) {
    if (width >= 0)
        w->resize(toPixels(width), w->height());
}
void setHeight(QWidget* w, double height) {
    if (height >= 0)
        w->resize(w->width(), toPixels(height));
}

// The width (twips) the window's rows of controls take: the window less its margins.
double rowWidth(const QWidget* window) {
    return std::round(widthOf(window) - 2 * 10) - 10 * 10;
}

std::string text(const QLineEdit* e) {
    return s(e->text());
}
std::string text(const QComboBox* c) {
    return s(c->currentText());
}

} // namespace vantrel::documentWindow
