#include "authoring/ui/object_editor_window.h"

#include "model/errors.h"
#include "model/ui/undo_actions.h"

#include <QFileInfo>

namespace karvento {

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
