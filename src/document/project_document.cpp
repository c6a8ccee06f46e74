/*
 * Wraps the session in signals for its observers and keeps the modified flag in step with it. Undo
 * stack changes and new settings lead to recheckModified, and setModified reports real changes.
 * Opening and creating both go through adopt, which swaps the project in first and tells the
 * observers afterwards.
 */
#include "document/project_document.h"

#include "model/errors.h"

#include <QUndoStack>

namespace karvento {

ProjectDocument::ProjectDocument(SessionPlaces places, QObject* parent)
    : QObject(parent)
    , session_(std::move(places))
    , undo_(new QUndoStack(this))
    , build_(new RunningBuild(this))
{
    connect(undo_, &QUndoStack::indexChanged, this, &ProjectDocument::recheckModified);
    connect(undo_, &QUndoStack::cleanChanged, this, &ProjectDocument::recheckModified);
}

ProjectDocument::~ProjectDocument()
{
    // The build works on copies, but writes into the project's folder: it
    // ends before the document does.
    build_->stopAndWait();
    // The stack is a child object and outlives session_, which recheckModified reads; from here on
    // its signals no longer reach this object.
    undo_->disconnect(this);
}

void ProjectDocument::setCurrentLevel(int level)
{
    if (level == session_.currentLevel())
        return;
    session_.setCurrentLevel(level);
    emit currentLevelChanged(level);
}

void ProjectDocument::setSettings(const ProjectSettings& settings)
{
    session_.setSettings(settings);
    emit settingsChanged();
    recheckModified();
}

void ProjectDocument::recheckModified()
{
    setModified(session_.isOpen() && (!undo_->isClean() || session_.hasUnsavedChanges()));
}

void ProjectDocument::setModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void ProjectDocument::adopt(ProjectSession&& next)
{
    // Checked before anything is touched, so a refusal leaves the open project as it was.
    if (build_->running())
        throw KarventoError(QStringLiteral("Идёт сборка проекта «%1»: другой проект откроется, когда она закончится.")
                                .arg(session_.name()));
    // Steps and copies of another project have nothing to do here.
    undo_->clear();
    clipboard_ = PlacementClipboard();
    // A result wrapped by forThisProject at generation 4 is dropped once this makes it 5.
    ++generation_;
    session_.takeOver(std::move(next));
    undo_->setClean();
    modified_ = false;
    recheckModified();
    emit projectReplaced();
    emit currentLevelChanged(session_.currentLevel());
    emit settingsChanged();
    // Sent even when the flag equals its old value, which setModified would pass over in silence.
    emit modifiedChanged(modified_);
}

void ProjectDocument::open(const QString& file, bool restore)
{
    adopt(ProjectSession::open(session_.places(), file, restore));
}

void ProjectDocument::create(const QString& chosenFile)
{
    adopt(ProjectSession::create(session_.places(), chosenFile));
}

void ProjectDocument::save()
{
    // Comes first: if saving throws, the clean point stays where it was.
    session_.save();
    undo_->setClean();
    recheckModified();
    emit saved();
}

} // namespace karvento
