// The object palette of the level editor: one cell per imported type of the
// level, in palette slot order (the types' objectId), and the arming rule that
// picks the types a release arms for placement (the canvas keeps what is armed).
#pragma once

#include "levels/object_pictures.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

namespace karvento {

// What a palette cell shows: a background type (a tile map), an active type
// (a sprite) or nothing.
enum class ObjectKind { None, Background, Active };

// One picture cell: the kind and the type number (its index in the level's
// table of that kind), None and 0 for an empty cell.
struct PaletteCell {
    ObjectKind kind = ObjectKind::None;
    int typeNumber = 0;
};

// The types a release over the palette arms, by kind: the type number (its
// index in the level's table of that kind), 0 for none.
struct PaletteRelease {
    int backgroundType = 0;
    int activeType = 0;
};

class ObjectPalette {
public:
    static constexpr int emptySlots = 40;
    static constexpr int cellLeft = 5;
    static constexpr int cellPitch = 50;
    static constexpr int cellWidth = 38;
    static constexpr int cellHeight = 40;
    static constexpr int armMargin = 5;
    static constexpr int panelWidth = 65;
    static constexpr int maxSlots = capacity::backgroundTypes + capacity::activeTypes;

    // reload: the cells of the level's types, at least 40 (empty ones included);
    // render then draws that level's pictures.
    void reload(const Project& project, int level);

    int slotCount() const { return cells_.size(); }
    PaletteCell cell(int slot) const; // 1-based; empty beyond the cells
    static QRect cellRect(int slot);  // palette coordinates
    int panelHeight() const { return slotCount() * cellPitch; }

    // A move over the palette: remembers the position and returns the step
    // from the last one (a drag in progress on the canvas follows it).
    QPoint mouseMove(int x, int y);
    // A release over the palette: for each kind, the type whose cell, widened by 5
    // pixels on every side, strictly holds the last position. A kind with no
    // such cell arms nothing, so an armed entry of it stays armed.
    PaletteRelease mouseUp(const Project& project, int level) const;
    int lastX() const { return lastX_; }
    int lastY() const { return lastY_; }

    // The palette panel as it is shown: button-face cells with a black line on
    // their left and top edges and each type's picture scaled to fit the cell.
    // Pictures that cannot be read leave their cell empty and are listed in problems.
    QImage render(const Project& project, const ProgramFolder& folder, PictureStore& pictures,
                  QStringList* problems = nullptr) const;

private:
    bool matches(int slot) const;

    QVector<PaletteCell> cells_ = QVector<PaletteCell>(emptySlots);
    int level_ = 1;
    int lastX_ = -1000;
    int lastY_ = -1000;
};

} // namespace karvento
