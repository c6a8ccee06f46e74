// Knowing whether a project holds unsaved changes: it does when saving now
// would write something other than what was last opened or saved.
#pragma once

#include "model/project.h"
#include "formats/project_settings.h"

#include <QByteArray>

namespace karvento {

class SavedProjectState {
public:
    // After "Открыть", "Новый" and every save.
    void remember(const Project& project, const ProjectSettings& settings);
    // No project open: nothing can be unsaved.
    void forget();
    // A restored recovery file differs from project.prg until it is saved.
    void rememberAsUnsaved() { known_ = true; unsaved_ = true; }

    bool hasUnsavedChanges(const Project& project, const ProjectSettings& settings) const;

private:
    bool known_ = false;
    bool unsaved_ = false;
    QByteArray bytes_;
    ProjectSettings settings_;
};

} // namespace karvento
