// What the sprite editor shows of its frames: the strip with each frame's
// number, and the current direction and kind playing as the game plays it.
#pragma once

#include <QTimer>
#include <QWidget>

#include <vector>

namespace karvento {

class ActiveEditor;

// The picture strip shrunk to fit, a line between frames and each frame's
// number under it, so slot values are no guesses.
class FrameStripView : public QWidget {
    Q_OBJECT

public:
    FrameStripView(const ActiveEditor& editor, QSize size, QWidget* parent = nullptr);
    // Where frame v (from 1) is drawn; empty without a picture.
    QRect frameRect(int v) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The strip's scale and place in the box.
    QRect stripRect() const;
    const ActiveEditor& editor_;
};

// The frames of the current direction and kind one after another at the
// game's pace (ActiveEditor::animationStepMs), enlarged to the box.
class AnimationView : public QWidget {
    Q_OBJECT

public:
    AnimationView(const ActiveEditor& editor, QSize size, QWidget* parent = nullptr);
    // Starts again from the first frame: the slots, direction or kind changed.
    void restart();
    // The frame shown now, 0 for none.
    int shownFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    const ActiveEditor& editor_;
    QTimer timer_;
    std::vector<int> frames_;
    size_t position_ = 0;
};

} // namespace karvento
