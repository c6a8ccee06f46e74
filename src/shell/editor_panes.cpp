/*
 * Holds the start page and three editors in one stack and keeps them on the document's current
 * level. A level chosen anywhere goes to the document first, whose currentLevelChanged then sets
 * all three editors; the show methods only bring a pane forward and refresh it. The editors share
 * the document's single undo stack, so undoing a step may first have to bring back the editor and
 * level it belongs to. A replaced project passes through startOver, which empties and refills the
 * panes.
 */
#include "shell/editor_panes.h"

#include "document/project_document.h"
#include "events/game_variable_words.h"
#include "events/ui/events_editor_pane.h"
#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/ui/error_box.h"

#include <QUndoStack>

namespace karvento {

EditorPanes::EditorPanes(ProjectDocument& document, QWidget* startPage, QWidget* parent)
    : QStackedWidget(parent)
    , document_(document)
    , startPage_(startPage)
{
    Project& project = document.project();
    // The panes keep a reference to the folder: the document's lives as long as they do.
    scriptEditor_ = new ScriptEditorPane(project, document.folder(), this);
    levelEditor_ = new LevelEditorPane(project, document.folder(), this);
    eventsEditor_ = new EventsEditorPane(project, document.folder(), this);
    for (QWidget* pane : {startPage_, static_cast<QWidget*>(scriptEditor_), static_cast<QWidget*>(levelEditor_),
                          static_cast<QWidget*>(eventsEditor_)})
        addWidget(pane);
    // One stack for all three editors: undo follows the order of the steps, whichever editor made
    // them.
    QUndoStack* undo = document.undoStack();
    scriptEditor_->setUndoStack(undo);
    levelEditor_->setUndoStack(undo);
    eventsEditor_->setUndoStack(undo);
    levelEditor_->canvasKeys()->setClipboard(&document.clipboard());

    // A row picked in the script editor returns through currentLevelChanged below, which also
    // moves the other two editors.
    connect(scriptEditor_, &ScriptEditorPane::levelSelected, &document, &ProjectDocument::setCurrentLevel);
    connect(&document, &ProjectDocument::currentLevelChanged, this, [this](int level) {
        scriptEditor_->selectLevelRow(level);
        levelEditor_->setLevel(level);
        eventsEditor_->setLevel(level);
    });
    connect(&document, &ProjectDocument::projectReplaced, this, &EditorPanes::startOver);
    connect(&document, &ProjectDocument::settingsChanged, this, [this] {
        setKnownVariables(document_.settings().variables);
        levelEditor_->setScreenSize(document_.settings().screen);
        levelEditor_->redraw();
        // A hidden event sheet is left alone, because showEventsEditor reloads it when it next
        // comes into view.
        if (currentWidget() == eventsEditor_)
            eventsEditor_->reload();
    });
    connect(levelEditor_, &LevelEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, levelEditor_); });
    connect(eventsEditor_, &EventsEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, eventsEditor_); });
    // Every step of the level editor leaves its level's thumbnail current, so
    // that the script editor's list and the saved project show the level as it is.
    connect(undo, &QUndoStack::indexChanged, this, [this] {
        // Steps made elsewhere do not touch the thumbnail here; showScriptEditor refreshes it on
        // the way back to the list.
        if (currentWidget() != levelEditor_)
            return;
        // Exceptions must not travel through Qt's signal delivery, so the failure leaves as a
        // signal of its own.
        try {
            refreshThumbnail();
        } catch (const KarventoError& e) {
            emit failed(e.message());
        }
    });

    eventsEditor_->start();
    setCurrentWidget(startPage_);
    scriptEditor_->start();
    levelEditor_->start();
}

EditorPanes::~EditorPanes()
{
    // The stack goes after the panes; its clearing must not reach them.
    document_.undoStack()->disconnect(this);
    // The panes are deleted by the base class after this body, and a row change during that must
    // not reach the document as a choice of level.
    scriptEditor_->disconnect(&document_);
}

QWidget* EditorPanes::visibleEditor() const
{
    // A null result is how callers learn that no editor is in view.
    QWidget* current = currentWidget();
    return current == startPage_ ? nullptr : current;
}

QString EditorPanes::editorName() const
{
    return editorName_;
}

void EditorPanes::startOver()
{
    // All panes are emptied before any is filled, so none mixes the old project with the new one.
    scriptEditor_->clear();
    levelEditor_->clear();
    eventsEditor_->clear();
    // The level is set directly, without relying on currentLevelChanged: the new project may open
    // on the same number as the old one.
    const int level = document_.currentLevel();
    levelEditor_->setLevel(level);
    eventsEditor_->setLevel(level);
    levelEditor_->setScreenSize(document_.settings().screen);
    scriptEditor_->loadThumbnails();
    levelEditor_->reload();
    levelEditor_->canvasKeys()->updateActions();
    // The document also counts as replaced when nothing is open afterwards; then the start page
    // returns and editorName_ keeps its last value.
    if (document_.isOpen()) {
        showEditor(scriptEditor_, QStringLiteral("Редактор сценария"));
        scriptEditor_->redraw();
    } else {
        setCurrentWidget(startPage_);
    }
}

void EditorPanes::showEditor(QWidget* editor, const QString& name)
{
    // The name and the pane are in place before the signal, so a listener that asks editorName or
    // visibleEditor gets the new answer.
    editorName_ = name;
    setCurrentWidget(editor);
    emit editorShown(name);
}

void EditorPanes::refreshThumbnail()
{
    // Nothing is caught here: each caller decides how a failure is reported.
    scriptEditor_->refreshThumbnail(levelEditor_->canvasImage());
}

void EditorPanes::showScriptEditor()
{
    showEditor(scriptEditor_, QStringLiteral("Редактор сценария"));
    try {
        refreshThumbnail();
    } catch (...) {
        // The list is still redrawn; the error box follows.
        scriptEditor_->redraw();
        // Passed on after the redraw, so the caller learns of the failure while the list is
        // already up to date.
        throw;
    }
    scriptEditor_->redraw();
}

void EditorPanes::showLevelEditor()
{
    showEditor(levelEditor_, QStringLiteral("Редактор уровня"));
    levelEditor_->reload();
    levelEditor_->redraw();
}

void EditorPanes::showEventsEditor()
{
    showEditor(eventsEditor_, QStringLiteral("Редактор событий"));
    eventsEditor_->reload();
}

void EditorPanes::switchLevel(int level)
{
    // Read before the level changes, so that the same editor is shown again. With the script
    // editor or the start page in view, only the document's level changes.
    QWidget* editor = currentWidget();
    document_.setCurrentLevel(level);
    if (editor == levelEditor_)
        showLevelEditor();
    else if (editor == eventsEditor_)
        showEventsEditor();
}

void EditorPanes::showUndoneLevel(int level, QWidget* editor)
{
    // Already in view, the step needs no reload. If level 1 is shown and a step on level 3 is
    // undone, the code goes on to level 3 in the editor that made it.
    if (level == document_.currentLevel() && currentWidget() == editor)
        return;
    document_.setCurrentLevel(level);
    runShowingErrors(this, [&] {
        if (editor == levelEditor_)
            showLevelEditor();
        else
            showEventsEditor();
    });
}

void EditorPanes::showCompileProblem(int level, int row)
{
    // The list may be older than the project: a problem on level 5 is ignored once only 4 levels
    // remain.
    if (level > document_.project().levelCount)
        return;
    document_.setCurrentLevel(level);
    runShowingErrors(this, [&] {
        showEventsEditor();
        // Rows count from 1 up to and including rowCount: with 5 rows, row 5 is selected, while 0
        // or 6 only opens the sheet.
        if (row > 0 && row <= document_.project().rowCount[level])
            eventsEditor_->selectRow(row);
    });
}

} // namespace karvento
