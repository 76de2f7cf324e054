#pragma once
// A window part that shows a picture. Its picture always has the size of the box's inside, so
// callers draw in the box's own size; after drawing they call update() (or refresh()).
#include "platform/ui/Picture.h"

#include <QWidget>

namespace vantrel::ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Picture& picture() { return picture_; }
    const Picture& picture() const { return picture_; }
    // Shows another picture; the box takes its size.
    void setPicture(const Picture& picture);
    void clear(const QColor& background);
    void refresh() { update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Picture picture_;
};

} // namespace vantrel::ui
