/*
 * Turns pointer input on the canvas and the palette into changes of the project's placement
 * tables, and keeps the canvas picture in step with them. A palette release arms a type, moves
 * show its faint preview and click writes the placement; a press picks what to drag, moves shift
 * it, and mouseUp ends the drag and sets the selection frame. After mouseUp the flag disarmOnMove_
 * makes the next move drop whatever is still armed or dragged. A whole draw feeds the sizes it
 * showed back into the project, where the next hit test finds them.
 */
#include "levels/level_canvas.h"

#include "model/errors.h"

#include <QPainter>

namespace karvento {

// The entries name placements by table index, so this has to get the project and level that the
// draw was given. Empty lists change nothing, which is what a draw of a level outside the tables
// leaves.
void keepSizeCopies(Project& project, int level, const ShownSizes& shown)
{
    for (const ShownSizes::Entry& e : shown.backgrounds) {
        PlacedBackground& placed = project.backgroundPlaced[level][e.placement];
        placed.tileWidth = e.width;
        placed.tileHeight = e.height;
    }
    for (const ShownSizes::Entry& e : shown.actives) {
        PlacedActive& placed = project.activePlaced[level][e.placement];
        placed.width = e.width;
        placed.height = e.height;
    }
}

// The project and the folder are held by reference and have to outlive the canvas.
LevelCanvas::LevelCanvas(Project& project, const ProgramFolder& folder, bool caching)
    : project_(project)
    , folder_(folder)
    , renderer_(folder, caching)
    , image_(LevelRenderer::canvasSize, LevelRenderer::canvasSize, QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels; white shows until the first redraw.
    image_.fill(Qt::white);
}

// The pointer handlers ask this before they index by level(), because setLevel accepts any number.
// The private helpers pressSelects, moveDragged and backgroundMoves do not ask again and rely on
// their callers.
bool LevelCanvas::levelValid() const
{
    return level_ >= 1 && level_ <= capacity::backgroundTableLevels;
}

void LevelCanvas::start()
{
    if (levelValid()) {
        editing_[level()].background.placing = false;
        editing_[level()].active.placing = false;
    }
    selection_ = Box();
    disarmOnMove_ = false;
    red_ = 0;
    green_ = 255;
    blue_ = 0;
    pulseRising_ = true;
    // Before redraw, so that the draw compares the tile maps again instead of trusting what it
    // drew last.
    reload();
    redraw();
}

void LevelCanvas::clear()
{
    editing_.fill(LevelEditing());
    armed_ = ArmedEntry();
}

void LevelCanvas::reload()
{
    // Makes the next whole draw compare the maps cell by cell. Without it, a changed map with the
    // same size and tile picture would keep showing its old tiles from the cached layer.
    mapsMayHaveChanged_ = true;
    if (levelValid())
        palette_.reload(project_, level());
}

QImage LevelCanvas::paletteImage()
{
    // Emptied first, so that a picture which can be read again is no longer reported.
    paletteProblems_.clear();
    return palette_.render(project_, folder_, renderer_.pictures(), &paletteProblems_);
}

QStringList LevelCanvas::problems() const
{
    // A picture that failed in both the level and the palette is listed once, since equal messages
    // are dropped.
    QStringList all = renderer_.problems();
    for (const QString& p : paletteProblems_)
        if (!all.contains(p))
            all.append(p);
    return all;
}

QColor LevelCanvas::pulseColour() const
{
    // stepPulse lets the channels run a little past both ends, so they are clamped here and not in
    // the counters.
    return QColor(qBound(0, red_, 255), qBound(0, green_, 255), qBound(0, blue_, 255));
}

// Red and blue climb by 10 a step while green falls by 10. From 0/255/0 the 26th step reaches
// 260/-5/260 and turns the direction; 26 steps later the counters are back at 0/255/0 and it turns
// again. Because they are stored unclamped, green stays 255 minus red.
void LevelCanvas::stepPulse()
{
    if (pulseRising_) {
        red_ += 10;
        blue_ += 10;
        green_ -= 10;
    } else {
        red_ -= 10;
        blue_ -= 10;
        green_ += 10;
    }
    if (red_ >= 255)
        pulseRising_ = false;
    if (red_ <= 0)
        pulseRising_ = true;
}

SelectionFrame LevelCanvas::selectionFrame() const
{
    return SelectionFrame{selection_.left, selection_.top, selection_.right, selection_.bottom, pulseColour()};
}

// Moves the pulse on by one step. mouseMove has already stepped it and therefore calls drawWhole,
// or the colour would advance twice.
void LevelCanvas::redraw()
{
    stepPulse();
    drawWhole();
}

void LevelCanvas::drawWhole()
{
    // A dragged background is drawn live between cached layers; 0 means there is none. A dragged
    // active needs no mention, since actives are painted over the layers anyway.
    const int live = levelValid() ? editing_[level()].background.dragIndex : 0;
    // The cell comparison may be skipped when this same level was drawn last and no reload came
    // since; another level has other maps.
    if (!mapsMayHaveChanged_ && drawnLevel_ == level_)
        renderer_.assumeMapsUnchanged();
    renderer_.draw(image_, project_, level_, selectionFrame(), live);
    // Stored right after the draw, so that the next press tests boxes of the size now on the
    // canvas.
    keepSizeCopies(project_, level_, renderer_.shownSizes());
    mapsMayHaveChanged_ = false;
    drawnLevel_ = level_;
}

void LevelCanvas::mouseDown(int x, int y, bool extend)
{
    selection_ = Box();
    pressX_ = x;
    pressY_ = y;
    banding_ = false;
    band_ = Box();
    if (!levelValid())
        return;
    const int l = level();
    LevelEditing& editing = editing_[l];
    // Hits come in index order and the last one stays: with hits 2 and 5, placement 5 is dragged.
    for (int i : backgroundHits(project_, l, x, y))
        editing.background.dragIndex = i;
    // An active under the pointer takes the drag from a background beneath it.
    for (int i : activeHits(project_, l, x, y)) {
        editing.active.dragIndex = i;
        editing.background.dragIndex = 0;
    }
    IndicatorStrip& lives = project_.indicators[l];
    // The strip is painted last, over everything else, so it also wins the press. It then follows
    // the pointer until click or mouseUp clears the flag.
    if (indicatorBox(lives).contains(x, y)) {
        editing.background.dragIndex = 0;
        editing.active.dragIndex = 0;
        lives.following = true;
    }
    // Has to come last: it reads following, and with extend it takes back the drag indices set
    // above.
    pressSelects(x, y, extend);
}

void LevelCanvas::pressSelects(int x, int y, bool extend)
{
    LevelEditing& editing = editing_[level()];
    const bool onIndicator = project_.indicators[level()].following;
    // On the strip the hit stays empty (index 0), so a plain press there clears the selection and
    // starts no band.
    const PlacementRef hit = onIndicator ? PlacementRef() : placementAt(project_, level(), x, y);
    if (extend) {
        selected_.toggle(hit);
        editing.background.dragIndex = 0;
        editing.active.dragIndex = 0;
    } else if (hit.index > 0) {
        if (!selected_.contains(hit))
            selected_.select(hit);
    } else {
        selected_.clear();
    }
    const bool armed = editing.background.placing || editing.active.placing;
    // With a type armed, the release of this press places something, so no band may start.
    banding_ = hit.index == 0 && !onIndicator && !armed;
    if (hit.index > 0) {
        // moveDragged works from this corner plus the summed pointer steps, so the corner and the
        // zeroed offsets belong together.
        const QPoint corner = placementCorner(project_, level(), hit);
        dragStartX_ = corner.x();
        dragStartY_ = corner.y();
    }
    dragOffsetX_ = 0;
    dragOffsetY_ = 0;
}

void LevelCanvas::mouseMove(int x, int y)
{
    if (!levelValid())
        return;
    const int l = level();
    LevelEditing& editing = editing_[l];
    // The flag acts once, and before the step is applied, so that a leftover drag index moves
    // nothing.
    if (disarmOnMove_) {
        editing.active.dragIndex = 0;
        editing.active.placing = false;
        editing.background.dragIndex = 0;
        editing.background.placing = false;
        disarmOnMove_ = false;
    }
    // The step is measured from the previous position, so it has to be applied before lastX and
    // lastY take the new one.
    moveDragged(x - editing.lastX, y - editing.lastY);
    editing.lastX = x;
    editing.lastY = y;
    // The press point may be any corner: pressed at (50, 40) and moved to (20, 90), the band is
    // left 20, top 40, right 50, bottom 90.
    if (banding_)
        band_ = Box{qMin(pressX_, x), qMin(pressY_, y), qMax(pressX_, x), qMax(pressY_, y)};
    // Nothing but the pointer changed the level since the last redraw (every
    // other change redraws): only what moves needs repainting. A dragged
    // background (alone or in a dragged selection) is the renderer's own fast
    // case of a whole draw.
    stepPulse();
    // redrawChanges stands last because it paints. When it returns false it has not touched the
    // canvas, and the whole draw takes over.
    const bool partial = !mapsMayHaveChanged_ && drawnLevel_ == level_ && !backgroundMoves()
        && renderer_.redrawChanges(image_, project_, level_, selectionFrame());
    if (!partial)
        drawWhole();
    // Neither kind of draw paints previews, so they are added afterwards, at the snapped point
    // where click would place.
    drawPlacingPreviews(grid_.snap(x), grid_.snap(y));
    IndicatorStrip& lives = project_.indicators[l];
    if (lives.following) {
        lives.x = x;
        lives.y = y;
    }
}

bool LevelCanvas::backgroundMoves() const
{
    const LevelEditing& editing = editing_[level()];
    if (editing.background.dragIndex > 0)
        return true;
    // An active drags backgrounds along when it belongs to a selection that holds one; the cached
    // background layer is then out of date.
    if (editing.active.dragIndex == 0 || !selected_.contains({PlacementKind::Active, editing.active.dragIndex}))
        return false;
    for (const PlacementRef& ref : selected_.items())
        if (ref.kind == PlacementKind::Background)
            return true;
    return false;
}

void LevelCanvas::moveDragged(int dx, int dy)
{
    const int l = level();
    const LevelEditing& editing = editing_[l];
    PlacementRef dragged;
    const int background = editing.background.dragIndex;
    if (background > 0 && background <= capacity::backgroundPlaced)
        dragged = {PlacementKind::Background, background};
    // Read second, so that an active wins over a background, as in mouseDown.
    const int active = editing.active.dragIndex;
    if (active > 0 && active <= capacity::activePlaced)
        dragged = {PlacementKind::Active, active};
    if (dragged.index == 0 || !placementPresent(project_, l, dragged))
        return;
    // The dragged placement follows the pointer from where it stood (its
    // corner on the grid while that is on); a selection moves with it.
    dragOffsetX_ += dx;
    dragOffsetY_ += dy;
    const QPoint now = placementCorner(project_, l, dragged);
    // The offsets sum the raw pointer steps, and each step is the wanted corner less the present
    // one. Without a grid, a start at 100 and moves of 3 and 5 want 103, then 108, so the second
    // step is 5. Snapping the sum rather than the single move lets small moves add up to the next
    // grid line.
    const int stepX = grid_.snap(dragStartX_ + dragOffsetX_) - now.x();
    const int stepY = grid_.snap(dragStartY_ + dragOffsetY_) - now.y();
    // A dragged placement outside the selection moves alone.
    PlacementSelection moving;
    if (selected_.contains(dragged))
        moving = selected_;
    else
        moving.select(dragged);
    nudgePlacements(project_, l, moving, stepX, stepY);
}

// The armed types' previews follow the pointer, faint so that they read as
// "not placed yet"; a preview that cannot be read is left out (this runs on
// every pointer move).
void LevelCanvas::drawPlacingPreviews(int x, int y)
{
    const LevelEditing& editing = editing_[level()];
    PictureStore& pictures = renderer_.pictures();
    if (editing.background.placing) {
        const QImage picture = pictures.object(folder_, project_, editing.background.placingBitmap, PictureHome::Project);
        renderer_.overlay(image_, picture, x, y, placingOpacity);
    }
    if (editing.active.placing) {
        const QImage picture = pictures.sprite(folder_, project_, editing.active.placingBitmap, PictureHome::Project);
        renderer_.overlay(image_, picture, x, y, placingOpacity);
    }
}

void LevelCanvas::click()
{
    if (!levelValid())
        return;
    const int l = level();
    // Refusals are collected and thrown at the very end, so that a full background table neither
    // stops the armed active nor leaves the strip following the pointer.
    QStringList refused;
    LevelEditing& editing = editing_[l];
    if (editing.background.placing) {
        // The table refuses a 101st placement; the other kind may still fit.
        try {
            PlacedBackground& placed = project_.addBackgroundPlacement(l);
            // Wipes whatever the slot held before. The size copies are not set here; the redraw
            // below fills them in.
            placed = PlacedBackground();
            placed.x = grid_.snap(editing.lastX);
            placed.y = grid_.snap(editing.lastY);
            placed.typeText = armed_.backgroundTypeText;
            placed.objectId = armed_.backgroundObjectId;
            placed.typeIndex = armed_.armedTypeIndex;
            placed.bitmapName = editing.background.placingBitmap;
            placed.present = true;
            // Addresses the new placement by placedCount, which relies on the table adding at its
            // end.
            selected_.select({PlacementKind::Background, project_.backgroundState[l].placedCount});
            redraw();
        } catch (const KarventoError& error) {
            refused << error.message();
        }
        // Disarmed after success and refusal alike, so one palette choice serves one click.
        editing.background.placing = false;
    }
    if (editing.active.placing) {
        try {
            PlacedActive& placed = project_.addActivePlacement(l);
            placed = PlacedActive();
            placed.x = grid_.snap(editing.lastX);
            placed.y = grid_.snap(editing.lastY);
            placed.typeText = armed_.activeTypeText;
            placed.objectId = armed_.activeObjectId;
            // Taken from the level's own state, because armedTypeIndex is set by background
            // entries alone.
            placed.typeIndex = editing.active.placingType;
            placed.bitmapName = editing.active.placingBitmap;
            placed.present = true;
            selected_.select({PlacementKind::Active, project_.activeState[l].placedCount});
            redraw();
        } catch (const KarventoError& error) {
            refused << error.message();
        }
        editing.active.placing = false;
    }
    project_.indicators[l].following = false;
    if (!refused.isEmpty())
        throw KarventoError(refused.join(QLatin1Char('\n')));
}

void LevelCanvas::mouseUp(int, int, BandMaps maps)
{
    if (!levelValid())
        return;
    const int l = level();
    editing_[l].background.dragIndex = 0;
    editing_[l].active.dragIndex = 0;
    // A press that hardly moved is a click on nothing, not a band.
    if (banding_ && (band_.right - band_.left) + (band_.bottom - band_.top) > 2) {
        for (const PlacementRef& ref : placementsInRect(project_, l, band_, maps))
            selected_.add(ref);
    }
    banding_ = false;
    band_ = Box();
    // Selection is decided at the press position: a drag does not move it.
    for (int i : backgroundHits(project_, l, pressX_, pressY_)) {
        const PlacedBackground& placed = project_.backgroundPlaced[l][i];
        selection_ = backgroundFullBox(placed, *backgroundTypeOf(project_, l, placed));
    }
    // Runs after the backgrounds, so the frame goes round an active when both kinds lie under the
    // press.
    for (int i : activeHits(project_, l, pressX_, pressY_))
        selection_ = activeBox(project_.activePlaced[l][i]);
    disarmOnMove_ = true;
    project_.indicators[l].following = false;
    redraw();
}

LevelCanvas::Popup LevelCanvas::contextPopup(int x, int y)
{
    Popup popup = Popup::None;
    // Stored as None before the level check, so that the delete methods cannot act on an older
    // popup.
    popup_ = popup;
    popupIndex_ = 0;
    if (!levelValid())
        return popup;
    const int l = level();
    const QVector<int> backgroundHit = backgroundHits(project_, l, x, y);
    if (!backgroundHit.isEmpty()) {
        popup = Popup::Background;
        popupIndex_ = backgroundHit.last();
    }
    // An active replaces a background found above, the same preference as for a press.
    const QVector<int> activeHit = activeHits(project_, l, x, y);
    if (!activeHit.isEmpty()) {
        popup = Popup::Active;
        popupIndex_ = activeHit.last();
    }
    popup_ = popup;
    return popup;
}

PlacementRef LevelCanvas::popupTarget() const
{
    if (popup_ == Popup::None)
        return {};
    return {popup_ == Popup::Background ? PlacementKind::Background : PlacementKind::Active, popupIndex_};
}

// The selection frame went round what is deleted (the right press chose it);
// left behind it would frame nothing.
void LevelCanvas::deleteBackground()
{
    // The check of popup_ matters because both kinds share popupIndex_. The entry stays in the
    // table with present cleared and placedCount unchanged, so the other placements keep their
    // indices.
    if (levelValid() && popup_ == Popup::Background && popupIndex_ >= 1
        && popupIndex_ <= project_.backgroundState[level()].placedCount) {
        project_.backgroundPlaced[level()][popupIndex_].present = false;
        selection_ = Box();
    }
}

void LevelCanvas::deleteActive()
{
    if (levelValid() && popup_ == Popup::Active && popupIndex_ >= 1
        && popupIndex_ <= project_.activeState[level()].placedCount) {
        project_.activePlaced[level()][popupIndex_].present = false;
        selection_ = Box();
    }
}

// The kind was chosen for this placement's type: given to any other type
// (a later click, a cancelled dialog) it made players of coins.
void LevelCanvas::movementDialogClosed(int placement, int chosenKind)
{
    if (!levelValid() || chosenKind == movement::none)
        return;
    // Remembered for the level even when the placement number is out of range and no type is
    // changed.
    editing_[level()].moveKind = chosenKind;
    if (placement < 1 || placement > capacity::activePlaced)
        return;
    applyMoveKind(project_, level(), project_.activePlaced[level()][placement].typeIndex, chosenKind);
}

void LevelCanvas::paletteMove(int x, int y)
{
    if (!levelValid())
        return;
    // A drag in progress on the canvas follows the pointer across the palette.
    const QPoint step = palette_.mouseMove(x, y);
    // The palette has its own coordinates, so just the step is passed on; lastX and lastY keep
    // their canvas position.
    moveDragged(step.x(), step.y());
}

void LevelCanvas::paletteRelease()
{
    if (!levelValid())
        return;
    const int l = level();
    // Arming one kind leaves the other armed, so a single click can place both.
    const PaletteRelease hit = palette_.mouseUp(project_, l);
    LevelEditing& editing = editing_[l];
    if (hit.backgroundType > 0) {
        const BackgroundType& type = project_.backgroundTypes[l][hit.backgroundType];
        editing.background.placing = true;
        editing.background.placingBitmap = type.bitmapName;
        // The type's number is kept as text: type 3 gives "3".
        armed_.armedTypeText = QString::number(hit.backgroundType);
        armed_.armedObjectId = type.objectId;
        armed_.armedTypeIndex = type.typeIndex;
        armed_.backgroundTypeText = armed_.armedTypeText;
        armed_.backgroundObjectId = type.objectId;
    }
    if (hit.activeType > 0) {
        const ActiveType& type = project_.activeTypes[l][hit.activeType];
        editing.active.placing = true;
        editing.active.placingType = type.typeIndex;
        editing.active.placingBitmap = type.bitmapName;
        armed_.armedTypeText = QString::number(hit.activeType);
        armed_.armedObjectId = type.objectId;
        armed_.activeTypeText = armed_.armedTypeText;
        armed_.activeObjectId = type.objectId;
    }
}

} // namespace karvento
