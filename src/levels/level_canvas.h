// The placement canvas of the level editor as a model: pointer input from the
// canvas and the palette changes the project tables and the canvas's own
// editing state (what is armed, what is dragged, where the pointer was), and
// every change redraws the canvas picture (redraw) that the pane shows.
#pragma once

#include "levels/behaviour_settings.h"
#include "levels/canvas_grid.h"
#include "levels/hit_boxes.h"
#include "levels/level_render.h"
#include "levels/object_palette.h"
#include "levels/placement_selection.h"
#include "model/one_based.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QStringList>
#include <QVector>

namespace karvento {

// What the palette armed last, whatever the level. armedTypeText and
// armedObjectId are shared by both kinds (those of the entry armed last);
// each kind also keeps its own, so that a click placing both armed kinds
// gives each placement its own type.
struct ArmedEntry {
    QString armedTypeText;
    int armedObjectId = 0;
    int armedTypeIndex = 0;
    QString backgroundTypeText;
    int backgroundObjectId = 0;
    QString activeTypeText;
    int activeObjectId = 0;
};

// The canvas's editing state of one kind of object (backgrounds or actives)
// on one level.
struct KindEditing {
    bool placing = false;  // armed on the palette: the next click places one
    QString placingBitmap; // the armed type's picture, shown under the pointer
    int placingType = 0;   // actives: the typeIndex of the armed type
    int dragIndex = 0;     // the placement the pointer drags, 0 for none
};

// The canvas's editing state of one level. Each level keeps its own while the
// user switches levels; a new or opened project starts them afresh (clear).
struct LevelEditing {
    KindEditing background;
    KindEditing active;
    int lastX = 0; // the pointer's last position on the canvas
    int lastY = 0;
    // The movement kind last chosen on this level. It went to the type it was
    // chosen for and to no other: a click only selects.
    int moveKind = movement::none;
};

// Keeps the sizes a draw of level showed as the placements' size copies
// (PlacedBackground::tileWidth/tileHeight, PlacedActive::width/height): a
// shown background takes its type's tile size, a shown active the size of its
// picture; placements the draw did not show keep theirs. The canvas does this
// after every redraw, so the copies that the hit boxes and the project file
// use follow the types and the picture files.
void keepSizeCopies(Project& project, int level, const ShownSizes& shown);

class LevelCanvas {
public:
    enum class Popup { None, Background, Active }; // which context menu a right release opens
    // How strongly the armed object shows under the pointer before the click.
    static constexpr qreal placingOpacity = 0.45;

    LevelCanvas(Project& project, const ProgramFolder& folder, bool caching = true);

    // start: disarms both kinds, resets the selection pulse, rebuilds the palette, redraws.
    void start();
    // Forgets the editing state of every level and what was armed (before a
    // project is created or opened).
    void clear();
    // reload: rebuilds the palette from the current level's types.
    void reload();
    // Redraws the canvas picture and keeps the sizes it showed (keepSizeCopies);
    // pictures that cannot be read are noted, never thrown.
    void redraw();

    const QImage& image() const { return image_; }
    // The part of image() that the last change redrew (canvas coordinates):
    // a pointer move changes only the old and new places of what moves, and
    // a view needs to repaint only that.
    const QRegion& changedArea() const { return renderer_.changedArea(); }
    // The palette panel picture of the current level.
    QImage paletteImage();
    // Pictures that could not be read by the last redraw and palette picture.
    QStringList problems() const;

    // Pointer on the canvas, canvas coordinates. A press on a placement
    // selects it (a selected one keeps the selection, so that the drag moves
    // all of it); a press on nothing starts a rubber band. With extend (Shift)
    // the press adds the placement to the selection or takes it out, and
    // drags nothing.
    void mouseDown(int x, int y, bool extend = false);
    void mouseMove(int x, int y);
    // A left release is first a click: it places the armed entries. A level that already
    // holds 100 placements of a kind refuses with KarventoError (after
    // disarming, and after placing the other kind if that one fits).
    void click();
    // A release selects and ends a drag or a band; it changes no type. The
    // band takes the maps it encloses, or with maps Touched (Alt) every map it meets.
    void mouseUp(int x, int y, BandMaps maps = BandMaps::Enclosed);
    // A right release: which context menu opens, for the topmost placement
    // under (x, y), the one "свойства" and "удалить" of that menu act on.
    Popup contextPopup(int x, int y);
    int popupIndex() const { return popupIndex_; }
    // The placement of the last context popup, index 0 when it found none.
    PlacementRef popupTarget() const;

    // deleteBackground, deleteActive: the placement of the last context popup
    // goes, with the selection frame round it (the next redraw shows it).
    void deleteBackground();
    void deleteActive();
    // After the movement dialog of active placement i closed with chosenKind
    // (movement::none for "Отмена", which changes nothing): the kind goes to
    // the placement's type alone.
    void movementDialogClosed(int placement, int chosenKind);
    // After the background dialogs of showBackgroundProperties closed.
    void backgroundPropertiesDone() { disarmOnMove_ = true; }

    // Pointer over the palette, palette coordinates.
    void paletteMove(int x, int y);
    void paletteRelease();

    // The level shown and edited: the session's choice, passed on by the pane.
    void setLevel(int level)
    {
        if (level != level_)
            selected_.clear();
        level_ = level;
    }
    // The phone screen framed over the level.
    void setScreenSize(const ScreenSize& screen) { renderer_.setScreenSize(screen); }

    // Editor state, for the pane and for tests.
    int level() const { return level_; }
    // The editing state of the current level (which must be 1..20).
    const LevelEditing& editing() const { return editing_[level()]; }
    Box selectionRect() const { return selection_; }
    QColor pulseColour() const;
    bool disarmOnMove() const { return disarmOnMove_; }
    const ArmedEntry& armed() const { return armed_; }
    const ObjectPalette& palette() const { return palette_; }
    LevelRenderer& renderer() { return renderer_; }
    // The selected placements of the current level.
    const PlacementSelection& selected() const { return selected_; }
    PlacementSelection& selected() { return selected_; }
    // The rubber band being dragged out, in level coordinates.
    bool banding() const { return banding_; }
    Box band() const { return band_; }
    CanvasGrid& grid() { return grid_; }
    const Project& project() const { return project_; }
    const CanvasGrid& grid() const { return grid_; }

private:
    bool levelValid() const;
    void stepPulse();
    SelectionFrame selectionFrame() const;
    // Draws the whole canvas picture with the present pulse colour.
    void drawWhole();
    void drawPlacingPreviews(int x, int y);
    // Whether the pointer's drag moves a background (itself, or in the dragged selection).
    bool backgroundMoves() const;
    // Moves the placements being dragged on the current level by (dx, dy).
    void moveDragged(int dx, int dy);
    // What a press at (x, y) does to the selection, after the drag was chosen.
    void pressSelects(int x, int y, bool extend);

    Project& project_;
    const ProgramFolder& folder_;
    int level_ = 1;
    LevelRenderer renderer_;
    ObjectPalette palette_;
    ArmedEntry armed_;
    // The canvas works on levels 1..20, those with background tables.
    OneBased<LevelEditing, capacity::backgroundTableLevels> editing_;
    QImage image_;
    QStringList paletteProblems_;

    int pressX_ = 0, pressY_ = 0;
    Box selection_;
    int red_ = 0, green_ = 255, blue_ = 0;
    bool pulseRising_ = true;
    bool disarmOnMove_ = false;
    Popup popup_ = Popup::None;
    int popupIndex_ = 0;
    // Tile maps change only by import or by reading a project, and the pane
    // calls reload after either; pointer handlers never touch them.
    bool mapsMayHaveChanged_ = true;
    int drawnLevel_ = 0;

    PlacementSelection selected_;
    bool banding_ = false;
    Box band_;
    CanvasGrid grid_;
    // Where the dragged placement stood at the press and how far the pointer
    // has gone since: with the grid on, its corner snaps from there.
    int dragStartX_ = 0, dragStartY_ = 0;
    int dragOffsetX_ = 0, dragOffsetY_ = 0;
};

} // namespace karvento
