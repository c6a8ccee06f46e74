// A fixed-size picture box: shows an image cut at its edges, shrunk to fit
// with its proportions, or stretched over the whole box.
#pragma once

#include <QImage>
#include <QWidget>

namespace karvento {

class PictureView : public QWidget {
    Q_OBJECT

public:
    enum class Fit { Cut, Proportional, Stretch };

    PictureView(QSize size, Fit fit, QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Fill shown where the image leaves the box empty; none by default.
    void setBackground(const QColor& colour) { background_ = colour; update(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fit fit_;
    QImage image_;
    QColor background_;
};

} // namespace karvento
