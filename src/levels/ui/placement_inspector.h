// PlacementInspector: the «Свойства» dock of the level editor. It shows the
// selected placement's type, its position (editable) and its behaviour with
// the values set now: the movement kind and keys of a sprite, the obstacle
// flag of a map. Each change is one undo step, the same change as the
// right-click dialogs make, and goes to the placement and type shown when it
// was made. Its width is fixed, so the canvas beside it never moves.
#pragma once

#include "levels/placement_selection.h"
#include "model/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace karvento {

class LevelEditorPane;

class PlacementInspector : public QWidget {
    Q_OBJECT
public:
    PlacementInspector(Project& project, LevelEditorPane& pane, QWidget* parent = nullptr);

    // Shows the pane's selection as it is now.
    void refresh();

    QLabel* summary = nullptr;  // what is selected, or how to select
    QLabel* typeLabel = nullptr;
    QSpinBox* xField = nullptr;
    QSpinBox* yField = nullptr;
    QComboBox* movementField = nullptr; // sprites: the kind; its data is the movement number
    QLabel* keysLabel = nullptr;        // sprites: the keys that move it
    QPushButton* platformerButton = nullptr; // platformers: opens their rules
    QCheckBox* obstacleField = nullptr; // maps
    QCheckBox* platformField = nullptr; // maps: «платформа»

protected:
    // The fields' own undo would swallow Ctrl+Z: the project's undo gets it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one selected placement, index 0 when none or several are selected.
    PlacementRef single() const;
    // The placement shown, while it is still there with the type it had when
    // shown; index 0 otherwise (an edit then changes nothing).
    PlacementRef shownPlacement() const;
    void movePlacement(int x, int y);
    void chooseMovement(int kind);
    void chooseObstacle(bool obstacle);
    void choosePlatform(bool platform);
    void editPlatformerRules();

    Project& project_;
    LevelEditorPane& pane_;
    QFormLayout* form_ = nullptr;
    // What refresh showed: the placement, its level and its type's palette identity.
    PlacementRef shown_;
    int shownLevel_ = 0;
    int shownObjectId_ = 0;
};

} // namespace karvento
