// "Переменные игры…": the list of the game's variables, one undoable step
// with the rows a rename or a new order rewrote and the display's layout.
#include "shell/main_window.h"

#include "events/game_variable_words.h"
#include "events/ui/events_editor_pane.h"
#include "events/ui/variable_dialogs.h"
#include "model/snapshot_command.h"

#include <QUndoStack>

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

void MainWindow::gameVariables()
{
    GameVariablesDialog dialog(session_.settings().variables, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SnapshotAccess<VariablesAndRows> access;
    access.capture = [this] { return VariablesAndRows{session_.settings(), session_.project().events}; };
    access.apply = [this](const VariablesAndRows& state) {
        session_.project().events = state.events;
        applySettings(state.settings);
        eventsEditor_->reload();
    };
    recordChange(undo_, QStringLiteral("переменные игры"), access, [&] {
        ProjectSettings next = session_.settings();
        const QHash<QString, QString> names = newVariableNames(next.variables, dialog.edited());
        changeGameVariables(session_.project(), next.variables, dialog.edited());
        // A variable on the screen follows its rename and goes with its removal.
        renameShownVariables(next.layout, names);
        applySettings(next);
        eventsEditor_->reload();
    });
    updateTitle();
}

} // namespace karvento
