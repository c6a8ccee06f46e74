// The keys of the level canvas's selection: Del removes it, the arrows nudge
// it by 1 (with Shift by 8), Ctrl+C / Ctrl+V / Ctrl+D copy, paste and
// duplicate it. Each is one step of the undo. The actions work while the
// level editor has the focus and also stand in «Правка».
#pragma once

#include "levels/placement_clipboard.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace karvento {

class LevelCanvas;

class LevelCanvasKeys : public QObject {
    Q_OBJECT
public:
    // change runs a change of the current level's placements as one undo
    // step named by its text and shows it; a refusal comes back as KarventoError.
    using Change = std::function<void(const QString& text, const std::function<void()>& change)>;

    // The actions are added to keysWidget (the level editor), active while it
    // or a child has the focus.
    LevelCanvasKeys(LevelCanvas& canvas, Project& project, QWidget* keysWidget, Change change);

    // «Удалить», «Копировать», «Вставить», «Дублировать», for the menu.
    QList<QAction*> editActions() const { return {copy_, paste_, duplicate_, remove_}; }
    // «Вид»: «Сетка» (on or off) and the sizes of «Размер сетки», one checked.
    QAction* gridAction() const { return grid_; }
    const QList<QAction*>& gridSizeActions() const { return gridSizes_; }
    const PlacementClipboard& clipboard() const { return *clipboard_; }
    // Copies belong to the open project: its document keeps them, so that
    // they go when another project comes (LevelEditorPane::setClipboard).
    void setClipboard(PlacementClipboard* clipboard);

    void removeSelection();
    void copySelection();
    void paste();
    void duplicate();
    void nudge(int dx, int dy);
    // Enables the actions that need a selection or a clipboard.
    void updateActions();

signals:
    // A paste or duplicate was refused (the level is full): the message for the user.
    void refused(const QString& message);
    // The grid was turned on or off or resized: the canvas view paints again.
    void gridChanged();

private:
    // Copies land this far right and down from their originals: a grid step
    // while the grid is on, else the Shift-arrow step.
    int pasteStep() const;
    bool pasteFrom(const PlacementClipboard& clipboard, int offset, const QString& text);

    LevelCanvas& canvas_;
    Project& project_;
    Change change_;
    PlacementClipboard ownClipboard_;
    PlacementClipboard* clipboard_ = &ownClipboard_;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* duplicate_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* grid_ = nullptr;
    QList<QAction*> gridSizes_;
};

} // namespace karvento
