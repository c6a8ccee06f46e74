// LevelEditorPane: the level editor pane, the object palette at the left and
// the scrollable placement canvas at the right, with the context menus of
// placed objects and their behaviour dialogs.
#pragma once

#include "levels/level_canvas.h"
#include "levels/level_undo.h"
#include "levels/ui/level_canvas_keys.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/object_import.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QMenu;
class QAction;
class QLabel;
class QScrollArea;
class QUndoStack;

namespace karvento {

class ObjectPaletteView;
class PlacementCanvasView;

class LevelEditorPane : public QWidget {
    Q_OBJECT
public:
    LevelEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent = nullptr);

    // At start-up: disarms, resets the selection pulse, rebuilds the palette, redraws.
    void start();
    // After another project came in: forgets the palette and the canvas's
    // editing state of every level (the tables are the session's).
    void clear();
    // The level shown and edited, chosen in the script editor.
    void setLevel(int level);
    int level() const { return canvas_.level(); }
    // The phone screen framed over the level.
    void setScreenSize(const ScreenSize& screen) { canvas_.setScreenSize(screen); }
    // Rebuilds the palette from the current level's types.
    void reload();
    // Redraws the canvas. Pictures that could not be read are shown once here
    // (the shell calls this when it shows the editor), never on a pointer move.
    void redraw();
    // The canvas picture, also the level thumbnail of the script editor.
    QImage canvasImage() const;
    // "Объекты" > "Загрузить" after the dialog: imports fileName (a bare name
    // of the library) into the current level through the project's own copy,
    // then reload and redraw. Errors propagate as KarventoError.
    void importObjectFile(const QString& fileName, ProjectCopy copy = ProjectCopy::Keep);

    // The project's undo stack: placing, moving, deleting and the properties
    // dialogs become its steps. Without one, changes are not undoable.
    void setUndoStack(QUndoStack* stack) { undo_ = stack; }

    // Shows error boxes for unreadable pictures (off in tests).
    void setProblemBoxesShown(bool shown) { problemBoxesShown_ = shown; }
    LevelCanvas& canvasModel() { return canvas_; }
    // The canvas view, for a drop target of the project objects panel.
    PlacementCanvasView* canvasView() const { return canvasView_; }
    // The selection's keys and the grid («Правка», «Вид»).
    LevelCanvasKeys* canvasKeys() const { return keys_; }
    // One undoable step of the current level's placements, shown at once
    // (the selection's keys and the inspector change through this). A
    // KarventoError of change goes on to the caller.
    void changePlacements(const QString& text, const std::function<void()>& change);

    // The canvas zoom, 25 % to 400 %: "Увеличить" (Ctrl++), "Уменьшить"
    // (Ctrl+-), "Масштаб 100 %" (Ctrl+0) and "По размеру окна" (the whole
    // level in view) for the shell's "Вид" menu; Ctrl + wheel over the canvas
    // or the grey round it steps too.
    QList<QAction*> zoomActions() const { return {zoomIn_, zoomOut_, zoomReset_, zoomFit_}; }
    QAction* fitAction() const { return zoomFit_; }
    int zoomPercent() const;
    // Keeps the level point under viewPos (a canvas view pixel) in place, or
    // the middle of what shows when viewPos is null.
    void setZoomPercent(int percent, QPoint viewPos = QPoint());
    // The largest zoom at which the whole level fits the visible area.
    int fittingZoomPercent() const;

    // Context menu items, public for the shell's tests.
    QMenu* backgroundMenu = nullptr; // on a background placement: "свойства", "удалить"
    QMenu* activeMenu = nullptr;     // on an active placement: "свойства", "удалить"
    QAction* backgroundPropertiesAction = nullptr;
    QAction* deleteBackgroundAction = nullptr;
    QAction* activePropertiesAction = nullptr;
    QAction* deleteActiveAction = nullptr;

signals:
    // The last redraw could not read these pictures (Russian messages).
    void picturesMissing(const QStringList& problems);
    // An undo or redo changed level: the shell shows it, so that the user
    // sees what was undone even from another level or editor.
    void undoShowsLevel(int level);
    // The canvas zoom changed (the shell shows it in the status bar).
    void zoomChanged(int percent);
    // The selected placements or their values may have changed (a gesture,
    // a key, an undo, another level).
    void selectionChanged();
    // The pointer is over level point levelPos.
    void pointerMoved(const QPoint& levelPos);

public slots:
    void showBackgroundProperties();
    void deleteBackground();
    void showActiveProperties();
    void deleteActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshPalette();
    void showContextMenu(const QPoint& levelPos, const QPoint& viewPos);
    void showError(const QString& message);
    // The current level's placements, shown again after an undo or redo.
    SnapshotAccess<PlacementTables> placements();
    template <typename Change> void record(const QString& text, Change&& change);

    Project& project_;
    const ProgramFolder& folder_;
    LevelCanvas canvas_;
    ObjectPaletteView* paletteView_ = nullptr;
    PlacementCanvasView* canvasView_ = nullptr;
    QScrollArea* paletteScroll_ = nullptr;
    QScrollArea* canvasScroll_ = nullptr;
    QWidget* canvasHolder_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomReset_ = nullptr;
    QAction* zoomFit_ = nullptr;
    bool problemBoxesShown_ = true;
    QUndoStack* undo_ = nullptr;
    PendingChange<PlacementTables> gesture_;
    LevelCanvasKeys* keys_ = nullptr;
};

} // namespace karvento
