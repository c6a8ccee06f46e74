// The active object editor window (ActiveEditorWindow): animation kind list,
// direction picker, strip view, frame count and the six slot panels. State
// and rules live in ActiveEditor; this window shows them and forwards input.
#pragma once

#include "authoring/active_editor.h"
#include "model/snapshot_command.h"
#include "files/program_folder.h"

#include "authoring/ui/object_editor_window.h"

#include <array>
#include <functional>

class QComboBox;
class QSpinBox;

namespace karvento {

class AnimationView;
class FrameStripView;
class SlotPanel;

// The direction picker: a white box with a line from its centre towards the
// chosen direction.
class DirectionPicker : public QWidget {
    Q_OBJECT

public:
    explicit DirectionPicker(const ActiveEditor& editor, QWidget* parent = nullptr);

signals:
    void released(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ActiveEditor& editor_;
};

class ActiveEditorWindow : public ObjectEditorWindow {
    Q_OBJECT

public:
    explicit ActiveEditorWindow(const ProgramFolder& folder, QWidget* parent = nullptr);

    const ActiveEditor& editor() const { return editor_; }

    // The menu commands without their dialogs; errors raise KarventoError.
    void loadPicture(const QString& path);
    bool saveTo(const QString& path);
    // "Открыть" without its dialog: all or nothing, KarventoError on failure.
    void openFile(const QString& path);
    // Before saving: slots naming frames the strip lacks are listed in a
    // question; "Да" empties them (one undo step) so the file stays readable,
    // false when the user keeps them and nothing is to be saved.
    bool confirmSlotsPastStrip();
    // A click on slot s (1..6): asks for a frame number when a picture is loaded.
    void slotClicked(int slot);
    // Where slot clicks get their number; the frame-number dialog by default.
    void setFrameNumberSource(std::function<int()> source) { askNumber_ = std::move(source); }

    QComboBox* kindList() const { return kinds_; }
    DirectionPicker* directionPicker() const { return picker_; }
    QSpinBox* frameCountField() const { return frameCount_; }
    SlotPanel* slotPanel(int slot) const { return slots_[static_cast<size_t>(slot - 1)]; }
    FrameStripView* frameStrip() const { return strip_; }
    AnimationView* animationView() const { return animation_; }

protected:
    QByteArray currentContent() const override;
    bool saveWithDialog() override;

private:
    void chooseAndOpen();
    void chooseAndSave();
    void chooseAndLoadPicture();
    void renewal();
    // The editor copied whole for the undo; an undone step shows the direction
    // and animation kind it was made in.
    SnapshotAccess<ActiveEditor> snapshots();
    void showState();

    ProgramFolder folder_;
    ActiveEditor editor_;
    QComboBox* kinds_ = nullptr;
    DirectionPicker* picker_ = nullptr;
    FrameStripView* strip_ = nullptr;
    AnimationView* animation_ = nullptr;
    QSpinBox* frameCount_ = nullptr;
    std::array<SlotPanel*, 6> slots_{};
    std::function<int()> askNumber_;
};

// One slot panel: the desktop colour until a picture is loaded, then the
// slot's frame or the empty square, with its frame number in the corner
// (in red, with a tooltip, for a frame the strip does not have).
class SlotPanel : public QWidget {
    Q_OBJECT

public:
    SlotPanel(const ActiveEditor& editor, int slot, QWidget* parent = nullptr);
    // Brings the tooltip in line with the slot's value; repaints.
    void renew();

signals:
    void clicked(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ActiveEditor& editor_;
    int slot_;
};

} // namespace karvento
