// "Настройки игры" and "Интерфейс игры...": the dialogs of the project's
// settings, each change one undoable step.
#include "shell/main_window.h"

#include "events/game_variable_words.h"
#include "game_build/phone_build.h"
#include "levels/ui/level_editor_pane.h"
#include "model/snapshot_command.h"
#include "shell/game_properties_dialog.h"
#include "shell/interface_layout_dialog.h"

#include <QUndoStack>

namespace karvento {

// The one place that spreads settings to the session, the known variables and the level editor.
// Undo steps come through here as well, so whatever else depends on the settings must be refreshed
// here or it goes stale after an undo.
void MainWindow::applySettings(const ProjectSettings& settings)
{
    session_.setSettings(settings);
    setKnownVariables(settings.variables);
    levelEditor_->setScreenSize(settings.screen);
    levelEditor_->redraw();
}

// The two stored lambdas capture only this and work on whole ProjectSettings values. The last one
// holds next by reference, so it is good only until this method returns.
void MainWindow::changeSettings(const QString& stepName, const ProjectSettings& next)
{
    SnapshotAccess<ProjectSettings> settings;
    settings.capture = [this] { return session_.settings(); };
    settings.apply = [this](const ProjectSettings& chosen) { applySettings(chosen); };
    recordChange(undo_, stepName, settings, [&] { applySettings(next); });
    updateTitle();
}

// Applies the size directly, without recordChange, so it puts no step of its own on the undo
// stack.
void MainWindow::setScreenSize(const ScreenSize& size)
{
    ProjectSettings next = session_.settings();
    next.screen = size;
    applySettings(next);
    updateTitle();
}

void MainWindow::gameProperties()
{
    GamePropertiesDialog dialog(this);
    dialog.setGameProperties(session_.settings());
    dialog.setIconChooser([this](QWidget* parent) {
        return chooseFile_(parent, {FileRequest::Open, QStringLiteral("Значок игры"), session_.projectDir(),
                                    QStringLiteral("Рисунки PNG (*.png)"), QString()});
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts from the current settings, so whatever the dialog does not write stays as it was.
    ProjectSettings chosen = session_.settings();
    dialog.applyGameProperties(chosen);
    // A PNG chosen just now joins the project's res folder, the JAR's root.
    if (!chosen.icon.isEmpty() && chosen.icon != session_.settings().icon)
        chosen.icon = importGameIcon(session_.projectDir(), chosen.icon);
    // Nothing chosen keeps the size the project has.
    if (dialog.chosenWidth() > 0 && dialog.chosenHeight() > 0)
        chosen.screen = {dialog.chosenWidth(), dialog.chosenHeight()};
    // One step to undo, the screen size included.
    changeSettings(QStringLiteral("настройки игры"), chosen);
}

void MainWindow::interfaceLayout()
{
    InterfaceLayoutDialog dialog(session_.settings().screen, session_.settings().layout, session_.settings().variables,
                                 this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the layout is replaced; the other settings are taken as the session has them after the
    // dialog closed.
    ProjectSettings next = session_.settings();
    next.layout = dialog.layout();
    changeSettings(QStringLiteral("интерфейс игры"), next);
}

} // namespace karvento
