/*
 * Paints an image into a fixed box in one of three ways and reports left clicks on it; an image
 * that is not set leaves just the background, if there is one.
 */
#include "authoring/ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace karvento {

PictureView::PictureView(QSize size, Fit fit, QWidget* parent)
    : QWidget(parent), fit_(fit)
{
    setFixedSize(size);
}

void PictureView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isValid())
        p.fillRect(rect(), background_);
    if (image_.isNull())
        return;
    switch (fit_) {
    case Fit::Cut:
        p.drawImage(QPoint(0, 0), image_);
        break;
    case Fit::Stretch:
        p.drawImage(rect(), image_);
        break;
    case Fit::Proportional: {
        QSize size = image_.size();
        // Shrinks but does not enlarge: in a 40 × 40 box an 80 × 40 image becomes 40 × 20, and a
        // 16 × 16 one keeps its size.
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint(0, 0), size), image_);
        break;
    }
    }
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace karvento
