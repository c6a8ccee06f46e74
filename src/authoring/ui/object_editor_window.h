// What the three object editor windows share: they know whether they hold
// unsaved changes and show it in the title beside the object's file name
// («my-meadow.obf* — Редактор карт»), closing them asks «Сохранить изменения
// в объекте …?», and each has its own undo stack with "Отменить" and
// "Повторить" in "Правка".
#pragma once

#include "model/ui/questions.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUndoStack>

class QMenu;

namespace karvento {

class ObjectEditorWindow : public QDialog {
    Q_OBJECT

public:
    explicit ObjectEditorWindow(QWidget* parent = nullptr);
    ~ObjectEditorWindow() override;

    void setYesNoCancelQuestion(YesNoCancelQuestion question) { ask_ = std::move(question); }
    bool hasUnsavedChanges() const;
    // The object's file name, or «новый объект» before the first save or open.
    QString objectFileName() const;

    // The window's own steps: its editor is not the project's.
    QUndoStack* undoStack() const { return undo_; }

    // Closing with the window's close button or Escape asks first; "Отмена"
    // (or a save that did not happen) keeps the window open. QDialog turns its
    // close button into reject(), so this is the one place that asks.
    void reject() override;

protected:
    // The editor's name in the title, after the object's file name.
    void setEditorName(const QString& name);
    // The title again: the file name, a «*» while unsaved, the editor's name.
    void updateTitle();
    // What saving would write now (editorContent of the window's editor).
    virtual QByteArray currentContent() const = 0;
    // "Сохранить" with its dialog; true when the object was saved.
    virtual bool saveWithDialog() = 0;
    // After a save or an open of path: what the editor holds counts as saved.
    void markSaved(const QString& path);
    // "Отменить" and "Повторить" at the top of the window's "Правка" menu.
    void addUndoActionsTo(QMenu* edit);
    // Asks the window's question (a test answers it instead of a message box).
    Answer ask(const QString& question) { return ask_(this, question); }
    // After "Открыть": the steps of the object before have nothing to undo,
    // and what was read counts as saved.
    void markOpened(const QString& path);

    // Before the object is closed or replaced: «Сохранить изменения …?»;
    // false when the user cancelled (or the save did not happen).
    bool settleUnsavedChanges();

private:

    YesNoCancelQuestion ask_ = askYesNoCancelWithMessageBox;
    QByteArray saved_;
    QString fileName_;
    QString editorName_;
    QUndoStack* undo_ = new QUndoStack(this);
};

} // namespace karvento
