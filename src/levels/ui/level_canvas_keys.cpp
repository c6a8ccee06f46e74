/*
 * Creates the editing actions of the level canvas and carries them out on its selection. Changes
 * to placements go through the change_ callback, which makes each an undo step, while copying and
 * the grid settings bypass it. Copies pass through a clipboard that is either the object's own or
 * one lent by setClipboard. Whoever changes the selection elsewhere has to call updateActions()
 * afterwards, or the actions keep their old enabled state.
 */
#include "levels/ui/level_canvas_keys.h"

#include "levels/level_canvas.h"
#include "model/errors.h"

#include <QAction>
#include <QActionGroup>
#include <QWidget>

namespace karvento {

namespace {
constexpr int bigStep = 8;
}

LevelCanvasKeys::LevelCanvasKeys(LevelCanvas& canvas, Project& project, QWidget* keysWidget, Change change)
    : QObject(keysWidget)
    , canvas_(canvas)
    , project_(project)
    , change_(std::move(change))
{
    const auto make = [keysWidget](const QString& text, const QKeySequence& keys, const QString& tip) {
        auto* a = new QAction(text, keysWidget);
        a->setShortcut(keys);
        // With the default window-wide context, Del and the arrows would also be taken from the
        // other widgets of the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(tip);
        keysWidget->addAction(a);
        return a;
    };
    copy_ = make(QStringLiteral("Копировать"), QKeySequence::Copy, QStringLiteral("Запомнить выбранные объекты уровня"));
    paste_ = make(QStringLiteral("Вставить"), QKeySequence::Paste, QStringLiteral("Поставить запомненные объекты на уровень"));
    duplicate_ = make(QStringLiteral("Дублировать"), QKeySequence(Qt::CTRL | Qt::Key_D),
                      QStringLiteral("Поставить копию выбранных объектов рядом"));
    remove_ = make(QStringLiteral("Удалить выбранное"), QKeySequence::Delete,
                   QStringLiteral("Убрать выбранные объекты с уровня"));
    connect(copy_, &QAction::triggered, this, &LevelCanvasKeys::copySelection);
    connect(paste_, &QAction::triggered, this, &LevelCanvasKeys::paste);
    connect(duplicate_, &QAction::triggered, this, &LevelCanvasKeys::duplicate);
    connect(remove_, &QAction::triggered, this, &LevelCanvasKeys::removeSelection);

    struct Arrow {
        int key;
        int dx, dy;
    };
    // The lambdas capture arrow by value, since the loop variable is gone by the time a key is
    // pressed.
    for (const Arrow& arrow : {Arrow{Qt::Key_Left, -1, 0}, Arrow{Qt::Key_Right, 1, 0}, Arrow{Qt::Key_Up, 0, -1},
                               Arrow{Qt::Key_Down, 0, 1}}) {
        QAction* one = make(QString(), QKeySequence(arrow.key), QString());
        connect(one, &QAction::triggered, this, [this, arrow] { nudge(arrow.dx, arrow.dy); });
        QAction* eight = make(QString(), QKeySequence(Qt::SHIFT | arrow.key), QString());
        connect(eight, &QAction::triggered, this, [this, arrow] { nudge(arrow.dx * bigStep, arrow.dy * bigStep); });
    }

    // Not built with make(): it is not added to keysWidget, so its shortcut works through the
    // widget that shows the action, such as a menu.
    grid_ = new QAction(QStringLiteral("Сетка"), keysWidget);
    grid_->setCheckable(true);
    grid_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    grid_->setToolTip(QStringLiteral("Показать сетку и ставить объекты по её узлам"));
    connect(grid_, &QAction::toggled, this, [this](bool on) {
        canvas_.grid().setEnabled(on);
        emit gridChanged();
    });
    auto* sizes = new QActionGroup(this);
    for (int size : CanvasGrid::sizes) {
        QAction* a = sizes->addAction(QStringLiteral("%1 точек").arg(size));
        a->setCheckable(true);
        a->setChecked(size == canvas_.grid().size());
        // triggered comes only from the size the user picks; toggled would also fire for the size
        // losing its tick.
        connect(a, &QAction::triggered, this, [this, size] {
            canvas_.grid().setSize(size);
            emit gridChanged();
        });
        gridSizes_.append(a);
    }
    updateActions();
}

void LevelCanvasKeys::updateActions()
{
    const bool selected = !canvas_.selected().isEmpty();
    copy_->setEnabled(selected);
    duplicate_->setEnabled(selected);
    remove_->setEnabled(selected);
    paste_->setEnabled(!clipboard_->isEmpty());
}

int LevelCanvasKeys::pasteStep() const
{
    return canvas_.grid().enabled() ? canvas_.grid().size() : bigStep;
}

void LevelCanvasKeys::removeSelection()
{
    if (canvas_.selected().isEmpty())
        return;
    change_(QStringLiteral("удаление объектов"),
            [this] { removePlacements(project_, canvas_.level(), canvas_.selected()); });
    canvas_.selected().prune(project_, canvas_.level());
    updateActions();
}

// Copying changes no placement, so it makes no undo step. The clipboard is replaced whole, its
// count of pastes included.
void LevelCanvasKeys::copySelection()
{
    if (canvas_.selected().isEmpty())
        return;
    *clipboard_ = copyPlacements(project_, canvas_.level(), canvas_.selected());
    updateActions();
}

// The clipboard is borrowed, not owned, and must live until another is set. Null goes back to the
// built-in one, so clipboard_ is never null.
void LevelCanvasKeys::setClipboard(PlacementClipboard* clipboard)
{
    clipboard_ = clipboard ? clipboard : &ownClipboard_;
    updateActions();
}

// Returns false when a KarventoError was thrown, after passing its message on through refused;
// other exceptions go through to the caller. The selection is replaced only once pastePlacements
// has returned, so a refusal there keeps the old one. Afterwards the copies are selected, ready to
// be nudged. The inner pasted is the list of new placements and hides the outer flag.
bool LevelCanvasKeys::pasteFrom(const PlacementClipboard& clipboard, int offset, const QString& text)
{
    bool pasted = false;
    try {
        change_(text, [&] {
            const QVector<PlacementRef> pasted = pastePlacements(project_, canvas_.level(), clipboard, offset, offset);
            canvas_.selected().clear();
            for (const PlacementRef& ref : pasted)
                canvas_.selected().add(ref);
        });
        pasted = true;
    } catch (const KarventoError& e) {
        emit refused(e.message());
    }
    updateActions();
    return pasted;
}

void LevelCanvasKeys::paste()
{
    if (clipboard_->isEmpty())
        return;
    // Each paste of the same copy lands a step further, so that none hides another.
    const int offset = pasteStep() * (clipboard_->pastes + 1);
    // With a grid step of 16 and a fresh count of 0, the offsets run 16, 32, 48. A refused paste
    // does not count, so the next try uses the same offset.
    if (pasteFrom(*clipboard_, offset, QStringLiteral("вставка объектов")))
        ++clipboard_->pastes;
}

// Works from a temporary copy, so the clipboard and its count of pastes stay as they were. One
// step is always enough: the duplicate becomes the selection, and the next duplicate starts from
// there.
void LevelCanvasKeys::duplicate()
{
    if (canvas_.selected().isEmpty())
        return;
    pasteFrom(copyPlacements(project_, canvas_.level(), canvas_.selected()), pasteStep(),
              QStringLiteral("дублирование объектов"));
}

void LevelCanvasKeys::nudge(int dx, int dy)
{
    if (canvas_.selected().isEmpty())
        return;
    // The lambda holds dx and dy by reference, so change_ must run it before returning, as
    // LevelEditorPane::changePlacements does.
    change_(QStringLiteral("сдвиг объектов"),
            [&] { nudgePlacements(project_, canvas_.level(), canvas_.selected(), dx, dy); });
}

} // namespace karvento
