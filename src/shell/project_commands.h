// The "Файл" and "Объекты" menus' commands on the open project: open, new,
// new from an example, a recent project, save, save as, the recovery file,
// and the objects the project takes from the library. Before another project
// replaces the open one, a running build is asked about and unsaved changes
// are saved or let go, as the user answers.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QStatusBar;
class QWidget;

namespace karvento {

class EditorPanes;
class ProjectDocument;
struct WindowSeams;

class ProjectCommands : public QObject {
    Q_OBJECT
public:
    ProjectCommands(ProjectDocument& document, const WindowSeams& seams, EditorPanes& panes, QStatusBar& status,
                    QWidget* window);

    // The open project may be left (another opened, the window closed): a
    // running build is stopped if the user says so, and unsaved changes are
    // settled. False when the user chose "Нет" or "Отмена" and nothing may go on.
    bool mayLeaveProject();
    // The project's changes are saved, or dropped, as the user answers; false
    // when the user chose "Отмена" (or saving failed).
    bool settleUnsavedChanges();

    void openProject();
    // Opens a project file (the recent list, the start page, "Открыть");
    // errors raise KarventoError and leave the open project as it was.
    void openProjectFile(const QString& file);
    // The recent list's and the start page's choice: asked about first.
    void openChosenProject(const QString& file);
    void newProject();
    // «Новый из примера…»: a copy of a shipped example, opened.
    void newFromExample();
    void saveProject();
    void saveProjectAs();
    // The recovery file now, as the timer writes it; an error goes to the status bar.
    void writeRecoveryNow();

    void createObject();
    void loadObject();
    // An object of the project's folder used on the current level (the
    // objects panel), placed at levelPos when dropped on the canvas; one undo
    // step, and the level editor shows it.
    void useObjectOnLevel(const QString& fileName, std::optional<QPoint> levelPos = std::nullopt);

signals:
    // The recent list changed (a project opened, created or saved).
    void recentChanged();
    // The project's objects or their uses changed.
    void objectsChanged();

private:
    // A running build, stopped if the user says so; false for "Нет".
    bool buildMayStop();

    ProjectDocument& document_;
    const WindowSeams& seams_;
    EditorPanes& panes_;
    QStatusBar& status_;
    QWidget* window_;
};

} // namespace karvento
