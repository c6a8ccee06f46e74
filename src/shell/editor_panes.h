// The three editors of the open project in one place, one in view at a time:
// «Редактор сценария» (the list of levels), «Редактор уровня» and «Редактор
// событий», and before any project the start page. They follow the document:
// its level, its settings, another project.
#pragma once

#include <QStackedWidget>

namespace karvento {

class EventsEditorPane;
class LevelEditorPane;
class ProjectDocument;
class ScriptEditorPane;

class EditorPanes : public QStackedWidget {
    Q_OBJECT
public:
    EditorPanes(ProjectDocument& document, QWidget* startPage, QWidget* parent = nullptr);
    ~EditorPanes() override;

    ScriptEditorPane* scriptEditor() const { return scriptEditor_; }
    LevelEditorPane* levelEditor() const { return levelEditor_; }
    EventsEditorPane* eventsEditor() const { return eventsEditor_; }
    // The editor in view, or nullptr while the start page shows.
    QWidget* visibleEditor() const;
    // «Редактор сценария» and the others, as the title shows them.
    QString editorName() const;

    void showScriptEditor();
    void showLevelEditor();
    void showEventsEditor();
    // The level chosen in the level bar, in the editor in view.
    void switchLevel(int level);
    // After an undo or redo of an editor's step on level: that level in that editor.
    void showUndoneLevel(int level, QWidget* editor);
    // The error list's double click: that level in the event editor, that row selected.
    void showCompileProblem(int level, int row);
    // The level editor's canvas, saved into the script editor's thumbnail.
    void refreshThumbnail();

signals:
    void editorShown(const QString& name);
    // A view could not show what it should; the window tells the user.
    void failed(const QString& message);

private:
    void startOver();
    void showEditor(QWidget* editor, const QString& name);

    ProjectDocument& document_;
    QWidget* startPage_;
    ScriptEditorPane* scriptEditor_ = nullptr;
    LevelEditorPane* levelEditor_ = nullptr;
    EventsEditorPane* eventsEditor_ = nullptr;
    QString editorName_ = QStringLiteral("Редактор сценария");
};

} // namespace karvento
