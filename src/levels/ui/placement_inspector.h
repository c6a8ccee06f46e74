// PlacementInspector: the «Свойства» dock of the level editor. It shows the
// selected placement's type, its position (editable) and its behaviour with
// the values set now: the movement kind and keys of a sprite, the obstacle
// flag of a map. Each change is one undo step, the same change as the
// right-click dialogs make.
#pragma once

#include "model/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;

namespace karvento {

class LevelEditorPane;
struct PlacementRef;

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
    QCheckBox* obstacleField = nullptr; // maps

private:
    // The one selected placement, index 0 when none or several are selected.
    PlacementRef single() const;
    void movePlacement(int x, int y);
    void chooseMovement(int kind);
    void chooseObstacle(bool obstacle);

    Project& project_;
    LevelEditorPane& pane_;
    QFormLayout* form_ = nullptr;
};

} // namespace karvento
