// The placement canvas of the level editor as a model: pointer input from the
// canvas and the palette changes the project tables and the editor state, and
// every change redraws the canvas picture (redraw) that the pane shows.
#pragma once

#include "levels/hit_boxes.h"
#include "levels/level_render.h"
#include "levels/object_palette.h"
#include "model/program_folder.h"
#include "model/project.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QVector>

namespace karvento {

class LevelCanvas {
public:
    enum class Popup { None, Background, Active }; // PopupMenu2, PopupMenu3

    LevelCanvas(Project& project, const ProgramFolder& folder, bool caching = true);

    // start: disarms both kinds, resets the selection pulse, rebuilds the palette, redraws.
    void start();
    // reload: rebuilds the palette from the current level's types.
    void reload();
    // Redraws the canvas picture; pictures that cannot be read are noted, never thrown.
    void redraw();

    const QImage& image() const { return image_; }
    // The palette panel picture of the current level.
    QImage paletteImage();
    // Pictures that could not be read by the last redraw and palette picture.
    QStringList problems() const;

    // Pointer on the canvas, canvas coordinates.
    void mouseDown(int x, int y);  // ImPositionObjectsMouseDown
    void mouseMove(int x, int y);  // ImPositionObjectsMouseMove
    // ImPositionObjectsClick: places the armed entries. A level that already
    // holds 100 placements of a kind refuses with KarventoError (after
    // disarming, and after placing the other kind if that one fits).
    void click();
    void mouseUp(int x, int y);    // ImPositionObjectsMouseUp
    Popup contextPopup(int x, int y); // frPos_Obj1ImPositionObjectsContextPopup
    int popupIndex() const { return popupIndex_; }

    void deleteBackground(); // deleteBackground
    void deleteActive();     // deleteActive
    // The placements whose "свойства" dialogs showBackgroundProperties / showActiveProperties show, in order.
    QVector<int> backgroundPropertiesTargets() const;
    QVector<int> activePropertiesTargets() const;
    // After a movement dialog of active placement i closed.
    void movementDialogClosed(int placement);
    // After the background dialogs of showBackgroundProperties closed.
    void backgroundPropertiesDone() { disarmOnMove_ = true; }

    // Pointer over the palette, palette coordinates.
    void paletteMove(int x, int y); // pnObjectsListMouseMove
    void paletteRelease();          // pnObjectsListMouseUp

    // Editor state, for the pane and for tests.
    int level() const { return project_.currentLevel; }
    Box selectionRect() const { return selection_; }
    QColor pulseColour() const;
    bool disarmOnMove() const { return disarmOnMove_; }
    const ArmedEntry& armed() const { return armed_; }
    const ObjectPalette& palette() const { return palette_; }
    LevelRenderer& renderer() { return renderer_; }

private:
    bool levelValid() const;
    void stepPulse();
    void drawPlacingPreviews(int x, int y);

    Project& project_;
    const ProgramFolder& folder_;
    LevelRenderer renderer_;
    ObjectPalette palette_;
    ArmedEntry armed_;
    QImage image_;
    QStringList paletteProblems_;

    int pressX_ = 0, pressY_ = 0;
    Box selection_;
    int red_ = 0, green_ = 255, blue_ = 0;
    bool pulseRising_ = true;
    bool disarmOnMove_ = false;
    int popupIndex_ = 0;
    // Tile maps change only by import or by reading a project, and the pane
    // calls reload after either; pointer handlers never touch them.
    bool mapsMayHaveChanged_ = true;
    int drawnLevel_ = 0;
};

} // namespace karvento
