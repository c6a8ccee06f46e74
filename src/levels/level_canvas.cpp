#include "levels/level_canvas.h"

#include "levels/behaviour_settings.h"
#include "model/errors.h"

#include <QPainter>

namespace karvento {

LevelCanvas::LevelCanvas(Project& project, const ProgramFolder& folder, bool caching)
    : project_(project)
    , folder_(folder)
    , renderer_(folder, caching)
    , image_(LevelRenderer::canvasSize, LevelRenderer::canvasSize, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

bool LevelCanvas::levelValid() const
{
    return project_.currentLevel >= 1 && project_.currentLevel <= capacity::backgroundLevels;
}

void LevelCanvas::start()
{
    if (levelValid()) {
        project_.backgroundState[level()].placing = false;
        project_.activeState[level()].placing = false;
    }
    selection_ = Box();
    disarmOnMove_ = false;
    red_ = 0;
    green_ = 255;
    blue_ = 0;
    pulseRising_ = true;
    reload();
    redraw();
}

void LevelCanvas::reload()
{
    mapsMayHaveChanged_ = true;
    if (levelValid())
        palette_.reload(project_, level());
}

QImage LevelCanvas::paletteImage()
{
    paletteProblems_.clear();
    return palette_.render(project_, folder_, renderer_.pictures(), &paletteProblems_);
}

QStringList LevelCanvas::problems() const
{
    QStringList all = renderer_.problems();
    for (const QString& p : paletteProblems_)
        if (!all.contains(p))
            all.append(p);
    return all;
}

QColor LevelCanvas::pulseColour() const
{
    return QColor(qBound(0, red_, 255), qBound(0, green_, 255), qBound(0, blue_, 255));
}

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

void LevelCanvas::redraw()
{
    stepPulse();
    const SelectionFrame frame{selection_.left, selection_.top, selection_.right, selection_.bottom, pulseColour()};
    const int live = levelValid() ? project_.backgroundState[level()].dragIndex : 0;
    if (!mapsMayHaveChanged_ && drawnLevel_ == project_.currentLevel)
        renderer_.assumeMapsUnchanged();
    renderer_.draw(image_, project_, project_.currentLevel, frame, live);
    mapsMayHaveChanged_ = false;
    drawnLevel_ = project_.currentLevel;
}

void LevelCanvas::mouseDown(int x, int y)
{
    selection_ = Box();
    pressX_ = x;
    pressY_ = y;
    if (!levelValid())
        return;
    const int l = level();
    for (int i : backgroundHits(project_, l, x, y, BackgroundBox::Full))
        project_.backgroundState[l].dragIndex = i;
    for (int i : activeHits(project_, l, x, y)) {
        project_.activeState[l].dragIndex = i;
        project_.backgroundState[l].dragIndex = 0;
    }
    IndicatorStrip& lives = project_.indicators[l];
    if (indicatorBox(lives).contains(x, y)) {
        project_.backgroundState[l].dragIndex = 0;
        project_.activeState[l].dragIndex = 0;
        lives.following = true;
    }
}

void LevelCanvas::mouseMove(int x, int y)
{
    if (!levelValid())
        return;
    const int l = level();
    BackgroundLevelState& fon = project_.backgroundState[l];
    ActiveLevelState& active = project_.activeState[l];
    if (disarmOnMove_) {
        active.dragIndex = 0;
        active.placing = false;
        fon.dragIndex = 0;
        fon.placing = false;
        disarmOnMove_ = false;
    }
    if (fon.dragIndex > 0 && fon.dragIndex <= capacity::backgroundPlaced) {
        project_.backgroundPlaced[l][fon.dragIndex].x += x - fon.lastX;
        project_.backgroundPlaced[l][fon.dragIndex].y += y - fon.lastY;
    }
    fon.lastX = x;
    fon.lastY = y;
    if (active.dragIndex > 0 && active.dragIndex <= capacity::activePlaced) {
        project_.activePlaced[l][active.dragIndex].x += x - active.lastX;
        project_.activePlaced[l][active.dragIndex].y += y - active.lastY;
    }
    active.lastX = x;
    active.lastY = y;
    redraw();
    drawPlacingPreviews(x, y);
    IndicatorStrip& lives = project_.indicators[l];
    if (lives.following) {
        lives.x = x;
        lives.y = y;
    }
}

// The armed types' previews follow the pointer; a preview that cannot be read
// is left out (this runs on every pointer move).
void LevelCanvas::drawPlacingPreviews(int x, int y)
{
    const int l = level();
    QStringList names;
    if (project_.backgroundState[l].placing)
        names << project_.backgroundState[l].placingBitmap;
    if (project_.activeState[l].placing)
        names << project_.activeState[l].placingBitmap;
    if (names.isEmpty())
        return;
    for (const QString& name : names)
        renderer_.overlay(image_, renderer_.pictures().object(folder_, project_, name, PictureHome::Project), x, y);
}

void LevelCanvas::click()
{
    if (!levelValid())
        return;
    const int l = level();
    QStringList refused;
    BackgroundLevelState& fon = project_.backgroundState[l];
    if (fon.placing) {
        // The table refuses a 101st placement; the other kind may still fit.
        try {
            PlacedBackground& placed = project_.addBackgroundPlacement(l);
            placed = PlacedBackground();
            placed.x = fon.lastX;
            placed.y = fon.lastY;
            placed.typeText = armed_.backgroundTypeText;
            placed.objectId = armed_.backgroundObjectId;
            placed.typeIndex = armed_.armedTypeIndex;
            placed.bitmapName = fon.placingBitmap;
            placed.present = true;
            redraw();
        } catch (const KarventoError& error) {
            refused << error.message();
        }
        fon.placing = false;
    }
    ActiveLevelState& active = project_.activeState[l];
    if (active.placing) {
        try {
            PlacedActive& placed = project_.addActivePlacement(l);
            placed = PlacedActive();
            placed.x = active.lastX;
            placed.y = active.lastY;
            placed.typeText = armed_.activeTypeText;
            placed.objectId = armed_.activeObjectId;
            placed.typeIndex = active.placingType;
            placed.bitmapName = active.placingBitmap;
            placed.present = true;
            redraw();
        } catch (const KarventoError& error) {
            refused << error.message();
        }
        active.placing = false;
    }
    project_.indicators[l].following = false;
    if (!refused.isEmpty())
        throw KarventoError(refused.join(QLatin1Char('\n')));
}

void LevelCanvas::mouseUp(int, int)
{
    if (!levelValid())
        return;
    const int l = level();
    project_.backgroundState[l].dragIndex = 0;
    project_.activeState[l].dragIndex = 0;
    // Selection is decided at the press position: a drag does not move it.
    for (int i : backgroundHits(project_, l, pressX_, pressY_, BackgroundBox::Narrowed)) {
        const PlacedBackground& placed = project_.backgroundPlaced[l][i];
        selection_ = backgroundFullBox(placed, *backgroundTypeOf(project_, l, placed));
    }
    for (int i : activeHits(project_, l, pressX_, pressY_)) {
        const PlacedActive& placed = project_.activePlaced[l][i];
        applyMoveKind(project_, l, placed.typeIndex);
        selection_ = activeBox(placed);
    }
    disarmOnMove_ = true;
    project_.indicators[l].following = false;
    redraw();
}

LevelCanvas::Popup LevelCanvas::contextPopup(int x, int y)
{
    Popup popup = Popup::None;
    if (!levelValid())
        return popup;
    const int l = level();
    const QVector<int> backgroundHit = backgroundHits(project_, l, x, y, BackgroundBox::Full);
    if (!backgroundHit.isEmpty()) {
        popup = Popup::Background;
        popupIndex_ = backgroundHit.last();
    }
    const QVector<int> activeHit = activeHits(project_, l, x, y);
    if (!activeHit.isEmpty()) {
        popup = Popup::Active;
        popupIndex_ = activeHit.last();
    }
    return popup;
}

void LevelCanvas::deleteBackground()
{
    if (levelValid() && popupIndex_ >= 1 && popupIndex_ <= project_.backgroundState[level()].placedCount)
        project_.backgroundPlaced[level()][popupIndex_].present = false;
}

void LevelCanvas::deleteActive()
{
    if (levelValid() && popupIndex_ >= 1 && popupIndex_ <= project_.activeState[level()].placedCount)
        project_.activePlaced[level()][popupIndex_].present = false;
}

QVector<int> LevelCanvas::backgroundPropertiesTargets() const
{
    return levelValid() ? backgroundHits(project_, level(), pressX_, pressY_, BackgroundBox::Narrowed) : QVector<int>();
}

QVector<int> LevelCanvas::activePropertiesTargets() const
{
    return levelValid() ? activeHits(project_, level(), pressX_, pressY_) : QVector<int>();
}

void LevelCanvas::movementDialogClosed(int placement)
{
    if (!levelValid() || placement < 1 || placement > capacity::activePlaced)
        return;
    applyMoveKind(project_, level(), project_.activePlaced[level()][placement].typeIndex);
}

void LevelCanvas::paletteMove(int x, int y)
{
    if (levelValid())
        palette_.mouseMove(project_, level(), x, y);
}

void LevelCanvas::paletteRelease()
{
    if (levelValid())
        palette_.mouseUp(project_, level(), armed_);
}

} // namespace karvento
