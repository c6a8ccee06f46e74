// ScriptEditorPane: the pane that lists the project's levels with a thumbnail
// and a comment each, adds levels and picks the current one.
#pragma once

#include "levels/script_editor.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QImage>
#include <QMap>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QUndoStack;

namespace karvento {
class ScriptEditorSurface;

class ScriptEditorPane : public QWidget {
    Q_OBJECT
public:
    ScriptEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent = nullptr);

    // Start-up: one level listed, row 1 selected.
    void start();
    // Before a project is created or opened: back to one level, row 1 selected.
    void clear();
    // Redraws the list; a selection that changed is announced (levelSelected).
    void redraw();
    // Saves the level canvas, reduced to the list's size
    // (LevelList::thumbnailOf), as etap<N>.bmp in the project's folder for the
    // current level and shows that file in the level's row. Thumbnails belong
    // to their project: another project's never shows. A file that cannot be
    // written or read raises KarventoError; the old thumbnail stays. Without a
    // project nothing is saved.
    void refreshThumbnail(const QImage& canvas);
    // After "Открыть": the thumbnails the project's folder holds.
    void loadThumbnails();
    int selectedLevel() const { return list_.selectedLevel(); }

    // The project's undo stack: "новый уровень" becomes one of its steps.
    void setUndoStack(QUndoStack* stack) { undo_ = stack; }

    // Row handlers: a number button pressed, "новый уровень" chosen.
    void selectLevelRow(int row);
    void addLevel();

signals:
    // The selected row changed: the editors follow it.
    void levelSelected(int level);

private:
    friend class ScriptEditorSurface;
    void updateSurfaceSize();
    QString thumbnailPath(int level) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Project& project_;
    ProgramFolder folder_;
    LevelList list_;
    QMap<int, QImage> thumbnails_;

    QScrollArea* scroll_ = nullptr;
    ScriptEditorSurface* surface_ = nullptr;
    QMenu* newLevelMenu_ = nullptr;
    std::vector<QPushButton*> rowButtons_; // [0] is row 1
    std::vector<QLabel*> rowLabels_;
    QUndoStack* undo_ = nullptr;
    int announcedLevel_ = 0;
};

} // namespace karvento
