/*
 * Draws two views of the editor's frames, a numbered picture strip and a playing animation. Both
 * widgets keep a reference to the ActiveEditor they are given, so the editor has to outlive them.
 * The strip asks the editor afresh at each paint, so an update() is enough to show a change. The
 * animation copies the frame list in restart() and walks through that copy on its timer, so a
 * changed list shows after another restart().
 */
#include "authoring/ui/frame_views.h"

#include "authoring/active_editor.h"

#include <QPainter>

namespace karvento {

namespace {
constexpr int numberLine = 14; // the row of numbers under the strip
}

FrameStripView::FrameStripView(const ActiveEditor& editor, QSize size, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setFixedSize(size.width(), size.height() + numberLine);
}

QRect FrameStripView::stripRect() const
{
    if (!editor_.hasPicture())
        return QRect();
    // The constructor made the widget numberLine taller than the asked size, and that row is taken
    // off again here. For a size of 100 × 40 the widget is 100 × 54, and a 200 × 20 picture is
    // shown as 100 × 10.
    const QSize box(width(), height() - numberLine);
    const QSize shown = editor_.picture().size().scaled(box, Qt::KeepAspectRatio);
    return QRect(QPoint(0, 0), shown);
}

QRect FrameStripView::frameRect(int v) const
{
    const QRect strip = stripRect();
    if (strip.isEmpty() || editor_.frameWidth() < 1)
        return QRect();
    const double scale = static_cast<double>(strip.width()) / editor_.picture().width();
    const QRect source = editor_.frameSource(v);
    const int left = static_cast<int>(source.left() * scale);
    // QRect::right() is the last pixel inside, so the + 1 gives the frame's outer edge. Both edges
    // are rounded down the same way, so neighbours meet without a gap: at scale 0.5, sources 0–14
    // and 15–29 get the edges 0, 7 and 15.
    const int right = static_cast<int>((source.right() + 1) * scale);
    return QRect(left, strip.top(), qMax(1, right - left), strip.height());
}

void FrameStripView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect strip = stripRect();
    if (strip.isEmpty())
        return;
    p.drawImage(strip, editor_.picture());
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    const QFontMetrics metrics(small);
    int lastTextRight = -1;
    for (int v = 1; v <= editor_.frameCount(); ++v) {
        const QRect frame = frameRect(v);
        if (frame.left() >= strip.right() + 1)
            break; // frames past the picture's width: nothing to number
        if (v > 1) {
            p.setPen(QColor(255, 0, 0, 140));
            p.drawLine(frame.left(), frame.top(), frame.left(), frame.bottom());
        }
        // Numbers that would overlap are left out; the first of a run shows.
        const QString text = QString::number(v);
        const int textWidth = metrics.horizontalAdvance(text);
        const int textLeft = frame.center().x() - textWidth / 2;
        // A number ending at 20 lets the next one start at 23 or later.
        if (textLeft <= lastTextRight + 2)
            continue;
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(textLeft, strip.bottom() + 1, textWidth, numberLine), Qt::AlignCenter, text);
        lastTextRight = textLeft + textWidth;
    }
}

AnimationView::AnimationView(const ActiveEditor& editor, QSize size, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setFixedSize(size);
    setToolTip(QStringLiteral("Так анимация выглядит в игре: ячейки по порядку, пустые и несуществующие кадры пропускаются"));
    timer_.setInterval(ActiveEditor::animationStepMs);
    connect(&timer_, &QTimer::timeout, this, &AnimationView::step);
    restart();
}

void AnimationView::restart()
{
    // The position goes back to 0 together with the new list, since an old position could lie past
    // the end of a shorter one. The timer runs for two frames or more, as a single frame has
    // nothing to step to.
    frames_ = editor_.animationFrames();
    position_ = 0;
    if (frames_.size() > 1)
        timer_.start();
    else
        timer_.stop();
    update();
}

int AnimationView::shownFrame() const
{
    return frames_.empty() ? 0 : frames_[position_];
}

void AnimationView::step()
{
    if (frames_.empty())
        return;
    position_ = (position_ + 1) % frames_.size();
    update();
}

void AnimationView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    // A one-pixel outline is drawn on the right and bottom edges too, so without the -1 these two
    // sides would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QImage frame = editor_.frameImage(shownFrame());
    if (frame.isNull()) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("нет кадров"));
        return;
    }
    // Whole-number enlargement keeps pixels square, as on the phone.
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    // The division drops the remainder: inside 64 × 64 a 20 × 16 frame gets min(3, 4) = 3 and is
    // shown as 60 × 48. A 100 × 50 frame gets 0, raised to 1, and the check below then shrinks it
    // to 64 × 32.
    const int scale = qMax(1, qMin(inside.width() / frame.width(), inside.height() / frame.height()));
    QSize shown = frame.size() * scale;
    if (shown.width() > inside.width() || shown.height() > inside.height())
        shown = frame.size().scaled(inside.size(), Qt::KeepAspectRatio);
    const QRect target(inside.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
    p.drawImage(target, frame);
}

} // namespace karvento
