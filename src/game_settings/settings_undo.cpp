/*
 * Wraps edits of the document's settings in recordChange, which is given the state an edit
 * touches, as a pair of capture and apply functions, and the edit itself as a lambda. A change of
 * settings needs ProjectSettings alone as that state. A change of the variables carries the events
 * as well, because it rewrites both.
 */
#include "game_settings/settings_undo.h"

#include "document/project_document.h"
#include "events/game_variable_words.h"
#include "model/snapshot_command.h"

namespace karvento {

namespace {
// What a change of the variables may touch: the list and every level's rows.
struct VariablesAndRows {
    ProjectSettings settings;
    decltype(Project::events) events;
    bool operator==(const VariablesAndRows& other) const
    {
        return settings == other.settings && events == other.events;
    }
};
} // namespace

void changeSettings(ProjectDocument& document, const QString& stepName, const ProjectSettings& next)
{
    SnapshotAccess<ProjectSettings> settings;
    settings.capture = [&document] { return document.settings(); };
    settings.apply = [&document](const ProjectSettings& chosen) { document.setSettings(chosen); };
    recordChange(document.undoStack(), stepName, settings, [&] { document.setSettings(next); });
}

void changeVariables(ProjectDocument& document, const std::vector<EditedVariable>& edited)
{
    SnapshotAccess<VariablesAndRows> access;
    access.capture = [&document] { return VariablesAndRows{document.settings(), document.project().events}; };
    access.apply = [&document](const VariablesAndRows& state) {
        // The events go in first, so setSettings runs with the rows already matching the settings
        // it stores.
        document.project().events = state.events;
        document.setSettings(state.settings);
    };
    recordChange(document.undoStack(), QStringLiteral("переменные игры"), access, [&] {
        ProjectSettings next = document.settings();
        // The renames are worked out while next.variables still holds the old list; after
        // changeGameVariables the old names are no longer there to compare with.
        const QHash<QString, QString> names = newVariableNames(next.variables, edited);
        changeGameVariables(document.project(), next.variables, edited);
        renameShownVariables(next.layout, names);
        document.setSettings(next);
    });
}

} // namespace karvento
