/*
 * Runs the settings dialogs and carries an accepted result into the document. A command fills its
 * dialog from the document's current settings, returns without a change unless the dialog is
 * accepted, and passes the outcome to changeSettings or, for the variables, to changeVariables.
 * setScreenSize is the exception: it calls setSettings directly, with no dialog.
 */
#include "game_settings/ui/game_settings_commands.h"

#include "document/project_document.h"
#include "events/ui/variable_dialogs.h"
#include "game_build/phone_build.h"
#include "game_settings/settings_undo.h"
#include "game_settings/ui/game_properties_dialog.h"
#include "game_settings/ui/interface_layout_dialog.h"

namespace karvento {

GameSettingsCommands::GameSettingsCommands(ProjectDocument& document, QWidget* window, IconChooser chooseIcon)
    : QObject(window)
    , document_(document)
    , window_(window)
    , chooseIcon_(std::move(chooseIcon))
{
}

void GameSettingsCommands::gameProperties()
{
    GamePropertiesDialog dialog(window_);
    dialog.setGameProperties(document_.settings());
    // The dialog's chooser knows only its parent widget; this lambda adds the project's folder,
    // looked up at the moment of the click.
    dialog.setIconChooser([this](QWidget* parent) { return chooseIcon_(parent, document_.session().projectDir()); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts from the document's settings because applyGameProperties fills only some fields; with
    // an empty ProjectSettings the variables would be lost.
    ProjectSettings chosen = document_.settings();
    dialog.applyGameProperties(chosen);
    // A PNG chosen just now joins the project's res folder, the JAR's root.
    if (!chosen.icon.isEmpty() && chosen.icon != document_.settings().icon)
        chosen.icon = importGameIcon(document_.session().projectDir(), chosen.icon);
    // Nothing chosen keeps the size the project has.
    if (dialog.chosenWidth() > 0 && dialog.chosenHeight() > 0)
        chosen.screen = {dialog.chosenWidth(), dialog.chosenHeight()};
    // One step to undo, the screen size included.
    changeSettings(document_, QStringLiteral("настройки игры"), chosen);
}

void GameSettingsCommands::interfaceLayout()
{
    const ProjectSettings& settings = document_.settings();
    InterfaceLayoutDialog dialog(settings.screen, settings.layout, settings.variables, window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Works on a copy, so the document keeps its old settings until changeSettings makes the
    // change.
    ProjectSettings next = document_.settings();
    next.layout = dialog.layout();
    changeSettings(document_, QStringLiteral("интерфейс игры"), next);
}

void GameSettingsCommands::gameVariables()
{
    GameVariablesDialog dialog(document_.settings().variables, window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    changeVariables(document_, dialog.edited());
}

void GameSettingsCommands::setScreenSize(const ScreenSize& size)
{
    ProjectSettings next = document_.settings();
    next.screen = size;
    document_.setSettings(next);
}

} // namespace karvento
