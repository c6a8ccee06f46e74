#include "persistence/unsaved_changes.h"

#include "model/errors.h"
#include "formats/project_format.h"

namespace karvento {

namespace {
// The header word is the same for every save, so it does not count as a change.
QByteArray bytesOf(const Project& project)
{
    return projectFileBytes(project, savedProjectHeader);
}
} // namespace

void SavedProjectState::remember(const Project& project, const ProjectSettings& settings)
{
    known_ = true;
    unsaved_ = false;
    settings_ = settings;
    try {
        bytes_ = bytesOf(project);
    } catch (const KarventoError&) {
        // A project that cannot be written cannot have been saved either.
        bytes_.clear();
        unsaved_ = true;
    }
}

void SavedProjectState::forget()
{
    known_ = false;
    unsaved_ = false;
    bytes_.clear();
    settings_ = ProjectSettings();
}

bool SavedProjectState::hasUnsavedChanges(const Project& project, const ProjectSettings& settings) const
{
    if (!known_)
        return false;
    if (unsaved_ || settings != settings_)
        return true;
    try {
        return bytesOf(project) != bytes_;
    } catch (const KarventoError&) {
        return true;
    }
}

} // namespace karvento
