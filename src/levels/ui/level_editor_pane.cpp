/*
 * Joins the object palette, the zoomable level canvas, its context menus and its keys into one
 * editor for the levels of a project. Changes to placements from menus and keys go through
 * changePlacements, which records them for undo and then brings canvas, selection and actions up
 * to date. Mouse gestures are recorded differently: a snapshot is taken when one starts and
 * compared when it ends. Zoom requests from wheel, actions and code meet in setZoomPercent, which
 * also lays out the canvas.
 */
#include "levels/ui/level_editor_pane.h"

#include "levels/ui/behaviour_dialogs.h"
#include "levels/ui/level_views.h"
#include "model/errors.h"
#include "persistence/object_import.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace karvento {

LevelEditorPane::LevelEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , folder_(folder)
    , canvas_(project, folder)
{
    paletteView_ = new ObjectPaletteView(canvas_);
    paletteScroll_ = new QScrollArea(this);
    paletteScroll_->setWidget(paletteView_);
    paletteScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paletteScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paletteScroll_->setFrameShape(QFrame::NoFrame);
    // Every slot can be reached: the column scrolls instead of cutting slots off.
    paletteScroll_->setFixedWidth(ObjectPalette::panelWidth + paletteScroll_->verticalScrollBar()->sizeHint().width());

    canvasView_ = new PlacementCanvasView(canvas_);
    canvasHolder_ = new QWidget;
    // The holder has no layout: setZoomPercent gives it its size and puts the view inside the grey
    // margin.
    canvasView_->setParent(canvasHolder_);
    canvasScroll_ = new QScrollArea(this);
    canvasScroll_->setWidget(canvasHolder_);
    canvasScroll_->setAlignment(Qt::AlignCenter);
    // Grey round the level's white 1000 × 1000, so its edge shows at any zoom.
    QPalette back = canvasScroll_->palette();
    back.setColor(QPalette::Window, QColor(128, 128, 128));
    canvasScroll_->setPalette(back);
    canvasScroll_->viewport()->setAutoFillBackground(true);
    canvasScroll_->viewport()->setPalette(back);
    canvasHolder_->setAutoFillBackground(true);
    canvasHolder_->setPalette(back);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(paletteScroll_);
    layout->addWidget(canvasScroll_, 1);

    backgroundMenu = new QMenu(this);
    backgroundPropertiesAction = backgroundMenu->addAction(QStringLiteral("свойства"));
    backgroundMenu->addSeparator();
    deleteBackgroundAction = backgroundMenu->addAction(QStringLiteral("удалить"));
    activeMenu = new QMenu(this);
    activePropertiesAction = activeMenu->addAction(QStringLiteral("свойства"));
    activeMenu->addSeparator();
    deleteActiveAction = activeMenu->addAction(QStringLiteral("удалить"));
    connect(backgroundPropertiesAction, &QAction::triggered, this, &LevelEditorPane::showBackgroundProperties);
    connect(deleteBackgroundAction, &QAction::triggered, this, &LevelEditorPane::deleteBackground);
    connect(activePropertiesAction, &QAction::triggered, this, &LevelEditorPane::showActiveProperties);
    connect(deleteActiveAction, &QAction::triggered, this, &LevelEditorPane::deleteActive);

    connect(canvasView_, &PlacementCanvasView::placementRefused, this, &LevelEditorPane::showError);
    connect(canvasView_, &PlacementCanvasView::contextMenuRequested, this, &LevelEditorPane::showContextMenu);
    connect(canvasView_, &PlacementCanvasView::zoomStepped, this, [this](int step, const QPoint& viewPos) {
        const CanvasZoom& zoom = canvasView_->zoom();
        setZoomPercent(step > 0 ? zoom.stepUp() : zoom.stepDown(), viewPos);
    });

    // Ctrl + wheel over the grey round the level zooms as over the level
    // itself; left to the scroll area it would turn pages.
    canvasScroll_->viewport()->installEventFilter(this);
    canvasHolder_->installEventFilter(this);

    zoomIn_ = new QAction(QStringLiteral("Увеличить"), this);
    // On many keyboards plus is Shift and the = key, so Ctrl+= lets the user zoom in without
    // Shift.
    zoomIn_->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    zoomIn_->setToolTip(QStringLiteral("Увеличить уровень (Ctrl++ или Ctrl + колесо мыши)"));
    zoomOut_ = new QAction(QStringLiteral("Уменьшить"), this);
    zoomOut_->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    zoomOut_->setToolTip(QStringLiteral("Уменьшить уровень (Ctrl+- или Ctrl + колесо мыши)"));
    zoomReset_ = new QAction(QStringLiteral("Масштаб 100 %"), this);
    zoomReset_->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    zoomReset_->setToolTip(QStringLiteral("Показать уровень в натуральную величину"));
    zoomFit_ = new QAction(QStringLiteral("По размеру окна"), this);
    zoomFit_->setToolTip(QStringLiteral("Показать уровень целиком"));
    connect(zoomFit_, &QAction::triggered, this, [this] { setZoomPercent(fittingZoomPercent()); });
    connect(zoomIn_, &QAction::triggered, this, [this] { setZoomPercent(canvasView_->zoom().stepUp()); });
    connect(zoomOut_, &QAction::triggered, this, [this] { setZoomPercent(canvasView_->zoom().stepDown()); });
    connect(zoomReset_, &QAction::triggered, this, [this] { setZoomPercent(100); });
    // Has to come after zoomIn_ and zoomOut_ are created, because setZoomPercent enables or
    // disables them. It also gives the holder its first size.
    setZoomPercent(100);
    // The state before a drag is captured here, as the mouse changes the placements without going
    // through changePlacements. On a level outside the tables nothing begins, which is why the
    // finishing handler asks started() first.
    connect(canvasView_, &PlacementCanvasView::gestureStarted, this, [this] {
        if (canvas_.level() >= 1 && canvas_.level() <= capacity::backgroundTableLevels)
            gesture_.begin(placements());
    });
    connect(canvasView_, &PlacementCanvasView::gestureFinished, this, [this] {
        if (!gesture_.started())
            return;
        const SnapshotAccess<PlacementTables> access = placements();
        // The undo text is derived by comparing the tables before the gesture with those of now.
        gesture_.finish(undo_, describePlacementChange(gesture_.before(), access.capture()), access);
        keys_->updateActions();
        emit selectionChanged();
    });
    connect(canvasView_, &PlacementCanvasView::pointerMoved, this, &LevelEditorPane::pointerMoved);
    keys_ = new LevelCanvasKeys(canvas_, project_, this, [this](const QString& text, const std::function<void()>& change) {
        changePlacements(text, change);
    });
    connect(keys_, &LevelCanvasKeys::refused, this, &LevelEditorPane::showError);
    connect(keys_, &LevelCanvasKeys::gridChanged, canvasView_, qOverload<>(&QWidget::update));
    refreshPalette();
}

// Takes only Ctrl + wheel over the grey parts; other events keep their normal course, so the plain
// wheel still scrolls. The position is mapped into the view's coordinates and may lie outside the
// view, even below zero, which the arithmetic of setZoomPercent allows. Returning true keeps the
// scroll area from scrolling as well.
bool LevelEditorPane::eventFilter(QObject* watched, QEvent* event)
{
    auto* grey = qobject_cast<QWidget*>(watched);
    if ((grey == canvasScroll_->viewport() || grey == canvasHolder_) && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if ((wheel->modifiers() & Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
            const QPoint at = canvasView_->mapFrom(grey, wheel->position().toPoint());
            const CanvasZoom& zoom = canvasView_->zoom();
            setZoomPercent(wheel->angleDelta().y() > 0 ? zoom.stepUp() : zoom.stepDown(), at);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LevelEditorPane::showError(const QString& message)
{
    QMessageBox::critical(this, QStringLiteral("Karvento"), message);
}

SnapshotAccess<PlacementTables> LevelEditorPane::placements()
{
    const int level = canvas_.level();
    // The level is captured by value, so the callback names the level the snapshot belongs to even
    // if another is shown when it runs. undoShowsLevel goes first because the lines after it work
    // on the level the canvas then shows.
    return placementsAccess(project_, level, [this, level] {
        emit undoShowsLevel(level);
        canvas_.selected().prune(project_, canvas_.level());
        canvas_.redraw();
        canvasView_->update();
        keys_->updateActions();
        emit selectionChanged();
    });
}

// Runs the change as one undo step and tidies up whether it succeeds or throws. When it throws,
// record() does not reach its own redraw, so that is made up for here before the exception goes on
// to the caller; LevelCanvasKeys::pasteFrom relies on receiving it. The selection is pruned in
// both cases, as the change may have removed selected placements.
void LevelEditorPane::changePlacements(const QString& text, const std::function<void()>& change)
{
    const auto shown = [this] {
        canvas_.selected().prune(project_, canvas_.level());
        keys_->updateActions();
        emit selectionChanged();
    };
    try {
        record(text, change);
    } catch (...) {
        canvas_.redraw();
        canvasView_->update();
        shown();
        throw;
    }
    shown();
}

// On a level outside 1..backgroundTableLevels it returns without running the change at all, and
// without an error.
template <typename Change> void LevelEditorPane::record(const QString& text, Change&& change)
{
    if (canvas_.level() < 1 || canvas_.level() > capacity::backgroundTableLevels)
        return;
    recordChange(undo_, text, placements(), std::forward<Change>(change));
    canvas_.redraw();
    canvasView_->update();
}

void LevelEditorPane::refreshPalette()
{
    paletteView_->setPicture(canvas_.paletteImage());
}

void LevelEditorPane::start()
{
    canvas_.start();
    refreshPalette();
    canvasView_->update();
}

// Empties the canvas and the selection before starting anew, then tells the listeners, so that
// neither actions nor docks keep referring to placements that are gone.
void LevelEditorPane::clear()
{
    canvas_.clear();
    canvas_.selected().clear();
    canvas_.start();
    refreshPalette();
    canvasView_->update();
    keys_->updateActions();
    emit selectionChanged();
}

// Does not ask the view to repaint; redraw() does that and also reports pictures that could not be
// read.
void LevelEditorPane::setLevel(int level)
{
    canvas_.setLevel(level);
    keys_->updateActions();
    emit selectionChanged();
}

void LevelEditorPane::reload()
{
    canvas_.reload();
    refreshPalette();
}

// Repaints first and reports afterwards, so the level already shows what could be read when a
// message box blocks. picturesMissing goes out in any case, the box only while problemBoxesShown_
// is set. Edits redraw the canvas directly instead, so the same problems are not reported again
// after each one.
void LevelEditorPane::redraw()
{
    canvas_.redraw();
    canvasView_->update();
    const QStringList problems = canvas_.problems();
    if (problems.isEmpty())
        return;
    emit picturesMissing(problems);
    if (problemBoxesShown_)
        showError(QStringLiteral("Не все рисунки уровня удалось прочитать:\n%1").arg(problems.join(QLatin1Char('\n'))));
}

QImage LevelEditorPane::canvasImage() const
{
    return canvas_.image();
}

// Works on the project directly and not through changePlacements, so no undo step is recorded
// here. If the import throws, palette and canvas are left as they were and the caller gets the
// exception.
void LevelEditorPane::importObjectFile(const QString& fileName, ProjectCopy copy)
{
    importObject(project_, canvas_.level(), folder_, fileName, copy);
    reload();
    redraw();
}

// The canvas decides by the level point which menu fits, or that none does. popup() returns at
// once, so the handlers of the menu ask the canvas for its popupTarget() later.
void LevelEditorPane::showContextMenu(const QPoint& levelPos, const QPoint& viewPos)
{
    const LevelCanvas::Popup popup = canvas_.contextPopup(levelPos.x(), levelPos.y());
    QMenu* menu = popup == LevelCanvas::Popup::Background ? backgroundMenu
        : popup == LevelCanvas::Popup::Active             ? activeMenu
                                                          : nullptr;
    if (menu)
        menu->popup(canvasView_->mapToGlobal(viewPos));
}

int LevelEditorPane::zoomPercent() const
{
    return canvasView_->zoom().percent();
}

// Changes the zoom while keeping the level point under viewPos, given in view coordinates, at the
// same spot on the screen. A null viewPos stands for the middle of the visible part.
void LevelEditorPane::setZoomPercent(int percent, QPoint viewPos)
{
    QScrollBar* across = canvasScroll_->horizontalScrollBar();
    QScrollBar* down = canvasScroll_->verticalScrollBar();
    const QSize visible = canvasScroll_->viewport()->size();
    if (viewPos.isNull()) {
        viewPos = canvasView_->mapFrom(canvasScroll_->viewport(), QPoint(visible.width() / 2, visible.height() / 2));
    }
    // Where the level point under viewPos lies in the viewport now.
    const QPoint inViewport = canvasView_->mapTo(canvasScroll_->viewport(), viewPos);
    // Must be worked out before the view takes the new zoom, as it needs the old percent.
    const QPointF level = QPointF(viewPos) * 100.0 / canvasView_->zoom().percent();

    canvasView_->setZoomPercent(percent);
    const int side = canvasView_->width();
    // A frame of grey round the level, one pixel as before plus room to see its edge.
    constexpr int margin = 8;
    // The view changes its size with the zoom, so the holder has to follow it before the scroll
    // bars are set below.
    canvasHolder_->setFixedSize(side + 2 * margin, side + 2 * margin);
    canvasView_->move(margin, margin);
    // Read back from the view, so that the actions and zoomChanged follow the zoom it really has.
    const int current = canvasView_->zoom().percent();
    zoomIn_->setEnabled(current < CanvasZoom::maxPercent);
    zoomOut_->setEnabled(current > CanvasZoom::minPercent);
    emit zoomChanged(current);

    // For example, view position 300 at 100 percent is level point 300; if it stood at 108 in the
    // viewport, then at 200 percent it lies at 600 + 8 = 608 in the holder, and scrolling to 608 -
    // 108 = 500 puts it back at 108. Scroll bars clamp to their range, so near the edges the point
    // may shift.
    const QPointF after = level * current / 100.0 + QPointF(margin, margin);
    across->setValue(static_cast<int>(after.x()) - inViewport.x());
    down->setValue(static_cast<int>(after.y()) - inViewport.y());
}

int LevelEditorPane::fittingZoomPercent() const
{
    // The grey frame round the level stays in view too.
    const QSize room = canvasScroll_->viewport()->size() - QSize(2 * 8, 2 * 8);
    // The shorter side decides. A viewport of 816 × 616 leaves 800 × 600, and 600 * 100 / 1000
    // gives 60 percent; the division rounds down, so the level does not outgrow the room. In a
    // very small window minPercent wins and the level may stick out. The 8 has to match the margin
    // in setZoomPercent.
    const int side = qMin(room.width(), room.height());
    return qBound(CanvasZoom::minPercent, side * 100 / LevelRenderer::canvasSize, CanvasZoom::maxPercent);
}

// «свойства» acts on the topmost placement under the pointer, the one the
// dock shows and «удалить» deletes: one dialog, named after its type.
void LevelEditorPane::showBackgroundProperties()
{
    const PlacementRef target = canvas_.popupTarget();
    // Index 0 means that there is no placement; real ones count from 1.
    if (target.kind == PlacementKind::Background && target.index > 0) {
        // The dialog runs inside the change, because its "Да" writes the obstacle flag straight
        // into the project. That way the flag and the platform mark end up in one undo step.
        changePlacements(QStringLiteral("свойства фона"), [this, target] {
            const int l = canvas_.level();
            const PlacedBackground& placed = project_.backgroundPlaced[l][target.index];
            const BackgroundType* type = backgroundTypeOf(project_, l, placed);
            if (!type)
                return;
            BackgroundPropertiesDialog dialog(project_.backgroundTypes[l][placed.typeIndex], this,
                                              typeCaption(type->fileName, placed.typeIndex),
                                              isPlatform(project_, l, placed.typeIndex));
            if (dialog.exec() == QDialog::Accepted)
                applyPlatformMark(project_, l, placed.typeIndex, dialog.platform());
        });
    }
    // Runs even when no dialog was opened.
    canvas_.backgroundPropertiesDone();
}

void LevelEditorPane::deleteBackground()
{
    changePlacements(QStringLiteral("удаление фона"), [this] { canvas_.deleteBackground(); });
}

// Asks for the movement kind and, for a platformer, for its rules right after, all within one
// change. Without a background of type data the first dialog still opens, with no kind pressed and
// no name in its title.
void LevelEditorPane::showActiveProperties()
{
    const PlacementRef target = canvas_.popupTarget();
    if (target.kind != PlacementKind::Active || target.index == 0)
        return;
    changePlacements(QStringLiteral("свойства объекта"), [this, target] {
        const int l = canvas_.level();
        const PlacedActive& placed = project_.activePlaced[l][target.index];
        const ActiveType* type = activeTypeOf(project_, l, placed);
        MovementTypeDialog dialog(type ? project_.activeState[l].typeMoveKind[placed.typeIndex] : movement::none, this,
                                  type ? typeCaption(type->fileName, placed.typeIndex) : QString());
        // The result of exec() is not needed: a cancelled dialog reports movement::none, and the
        // canvas is told that as well.
        dialog.exec();
        canvas_.movementDialogClosed(target.index, dialog.chosenKind());
        if (type && dialog.chosenKind() == movement::platformer) {
            // The rules come with the choice, in the same step of the undo.
            PlatformerRulesDialog rules(platformerRulesOf(project_, l, placed.typeIndex), this,
                                        typeCaption(type->fileName, placed.typeIndex));
            // Cancelling the rules keeps the platformer kind just chosen and leaves the type's
            // rules as they were.
            if (rules.exec() == QDialog::Accepted)
                applyPlatformerRules(project_, l, placed.typeIndex, rules.rules());
        }
    });
}

void LevelEditorPane::deleteActive()
{
    changePlacements(QStringLiteral("удаление объекта"), [this] { canvas_.deleteActive(); });
}

} // namespace karvento
