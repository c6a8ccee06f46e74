// The main window (MainWindow): menus, the three editor panes, and the menu
// commands that reach every other part of the program.
#pragma once

#include "files/program_folder.h"
#include "model/ui/questions.h"
#include "formats/project_settings.h"
#include "persistence/unsaved_changes.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QUndoStack;

namespace karvento {

class Project;
class EventsEditorPane;
class LevelEditorPane;
class ScriptEditorPane;

// How the window asks for a file; tests replace it.
struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QString caption;
    QString folder;
    QString filter;        // Qt filter string, empty for none
    QString defaultSuffix; // without the dot
};
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;
QString chooseFileWithDialog(QWidget* parent, const FileRequest& request);

// The answer to «Сохранить изменения …?»; tests replace the question.
enum class SaveAnswer { Save, Discard, Cancel };
using SaveQuestion = std::function<SaveAnswer(QWidget* parent, const QString& question)>;
Answer askYesNoCancelWithMessageBox(QWidget* parent, const QString& question);
// «Восстановить …?» after a crash; tests replace it too.
using RestoreQuestion = std::function<bool(QWidget* parent, const QString& question)>;
bool askRestoreWithMessageBox(QWidget* parent, const QString& question);

// «Проект содержит код, созданный не в редакторе … Запустить?» before the
// game of a project from elsewhere is compiled and run; tests replace it.
using ForeignCodeQuestion = std::function<bool(QWidget* parent, const QString& question)>;
bool askForeignCodeWithMessageBox(QWidget* parent, const QString& question);

// A message that needs no answer ("Собрать для телефона" tells where the
// files are); tests replace it.
using Notice = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
void showNoticeWithMessageBox(QWidget* parent, const QString& title, const QString& text);

// How often unsaved changes go to the recovery file.
inline constexpr int recoveryIntervalMs = 2 * 60 * 1000;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Project& project, const ProgramFolder& folder, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setYesNoCancelQuestion(YesNoCancelQuestion question) { askYesNoCancel_ = std::move(question); }
    void setRestoreQuestion(RestoreQuestion question) { askRestore_ = std::move(question); }
    void setNotice(Notice notice) { notice_ = std::move(notice); }
    void setForeignCodeQuestion(ForeignCodeQuestion question) { askForeignCode_ = std::move(question); }

    // Menu items, named as the user sees them ("Файл" > "Открыть" is "Открыть").
    QAction* action(const QString& text) const;
    QMenu* menu(const QString& title) const;

    ScriptEditorPane* scriptEditor() const { return FrScriptEditor1; }
    LevelEditorPane* levelEditor() const { return FrLevelEditor1; }
    EventsEditorPane* eventsEditor() const { return FrEventsEditor1; }
    // The pane in view, or nullptr right after start-up.
    QWidget* visibleEditor() const;

    // Every undoable change of the project's editors ("Правка" > "Отменить").
    QUndoStack* undoStack() const { return undo_; }

    // True while the project differs from what was last opened or saved.
    bool hasUnsavedChanges() const;
    const ProjectSettings& settings() const { return settings_; }
    // The screen size chosen in "Настройки игры" (the dialog, without asking).
    void setScreenSize(const ScreenSize& size);
    // The project's changes are saved, or dropped, as the user answers; false
    // when the user chose "Отмена" (or saving failed) and nothing may go on.
    bool settleUnsavedChanges();
    // Opens a project file (the recent list, "Открыть"); errors raise KarventoError.
    void openProjectFile(const QString& file);
    // "karvento PROJECT_FILE": the same, an error shown in the error box.
    void openProjectFromCommandLine(const QString& file);
    // The recovery file now, as the timer writes it.
    void writeRecoveryNow();
    // The list under "Последние проекты", newest first.
    QStringList recentProjects() const;

    // Menu commands.
    void openProject();
    void newProject();
    void saveProject();
    void saveProjectAs();
    void gameProperties();
    void interfaceLayout();
    void createObject();
    void loadObject();
    void showScriptEditor();
    void showLevelEditor();
    // After an undo or redo of editor's step on level: that level in that editor.
    void showUndoneLevel(int level, QWidget* editor);
    void showEventsEditor();
    void convert();
    void preview();
    void buildPhoneGame();
    void about();

    void enableProjectMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void rebuildRecentMenu();
    void rememberRecent(const QString& file);
    // After open, new and save: what is on disk now counts as unchanged.
    void projectSaved();
    void updateTitle();
    void scheduleTitleUpdate();
    void showEditorTitle(const QString& editorName);
    void clearProject();
    // True when the game may be compiled and run: the project holds no code
    // from elsewhere, or the user said yes to it once since it was opened.
    bool foreignCodeAllowed();
    // Runs a menu command; an error is shown in an error box and the program goes on.
    void guarded(const std::function<void()>& command);

    Project& project_;
    ProgramFolder folder_;
    FileChooser chooseFile_ = chooseFileWithDialog;
    YesNoCancelQuestion askYesNoCancel_ = askYesNoCancelWithMessageBox;
    RestoreQuestion askRestore_ = askRestoreWithMessageBox;
    Notice notice_ = showNoticeWithMessageBox;
    ForeignCodeQuestion askForeignCode_ = askForeignCodeWithMessageBox;
    // Said yes to the foreign code of the project open now.
    bool foreignCodeAccepted_ = false;
    ProjectSettings settings_;
    SavedProjectState saved_;
    QString editorName_ = QStringLiteral("Редактор сценария");
    bool titleUpdatePending_ = false;
    QTimer* recoveryTimer_ = nullptr;
    QStatusBar* status_ = nullptr;
    QUndoStack* undo_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    QStackedWidget* panes_ = nullptr;
    QWidget* nothingShown_ = nullptr;
    ScriptEditorPane* FrScriptEditor1 = nullptr;
    LevelEditorPane* FrLevelEditor1 = nullptr;
    EventsEditorPane* FrEventsEditor1 = nullptr;

    QList<QAction*> projectActions_;
    QList<QMenu*> projectMenus_;
};

} // namespace karvento
