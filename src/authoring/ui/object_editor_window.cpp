#include "authoring/ui/object_editor_window.h"

#include "model/errors.h"
#include "model/ui/undo_actions.h"

#include <QFileInfo>

namespace karvento {

ObjectEditorWindow::ObjectEditorWindow(QWidget* parent)
    : QDialog(parent)
{
    // Every change of an editor is a step of its stack, so a step done,
    // undone or redone is when the «*» may come or go.
    connect(undo_, &QUndoStack::indexChanged, this, &ObjectEditorWindow::updateTitle);
}

// The stack, a child, is cleared after the window's editor is gone: the
// title must no longer follow it.
ObjectEditorWindow::~ObjectEditorWindow()
{
    disconnect(undo_, nullptr, this, nullptr);
}

void ObjectEditorWindow::setEditorName(const QString& name)
{
    editorName_ = name;
    updateTitle();
}

void ObjectEditorWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(objectFileName(), editorName_));
    setWindowModified(hasUnsavedChanges());
}

bool ObjectEditorWindow::hasUnsavedChanges() const
{
    try {
        return currentContent() != saved_;
    } catch (const KarventoError&) {
        // What cannot be written has not been saved.
        return true;
    }
}

QString ObjectEditorWindow::objectFileName() const
{
    return fileName_.isEmpty() ? QStringLiteral("новый объект") : fileName_;
}

void ObjectEditorWindow::addUndoActionsTo(QMenu* edit)
{
    addUndoActions(edit, undo_);
}

void ObjectEditorWindow::markSaved(const QString& path)
{
    undo_->setClean();
    fileName_ = QFileInfo(path).fileName();
    try {
        saved_ = currentContent();
    } catch (const KarventoError&) {
        saved_.clear();
    }
    updateTitle();
}

bool ObjectEditorWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (ask_(this, QStringLiteral("Сохранить изменения в объекте «%1»?").arg(objectFileName()))) {
    case Answer::Yes:
        return saveWithDialog();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void ObjectEditorWindow::reject()
{
    if (settleUnsavedChanges())
        QDialog::reject();
}

void ObjectEditorWindow::markOpened(const QString& path)
{
    undo_->clear();
    markSaved(path);
}

} // namespace karvento
