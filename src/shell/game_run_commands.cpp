// The "Запуск" menu: «Конвертировать», «Просмотр» and «Собрать для телефона».
// Builds run beside the editor (BackgroundBuild) over copies of the project;
// code from elsewhere runs only after the user's yes.
#include "shell/main_window.h"

#include "codegen/converter.h"
#include "codegen/ui/compile_error_list.h"
#include "codegen/foreign_templates.h"
#include "codegen/ui/convert_dialog.h"
#include "events/code_recognition.h"
#include "files/project_folder.h"
#include "game_build/build_control.h"
#include "game_build/phone_build.h"
#include "game_build/preview_host.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "shell/background_build.h"
#include "shell/game_preview_command.h"

#include <QStatusBar>

namespace karvento {

// Gathers foreign code of three kinds: event code, template copies and source files. With all
// three lists empty, or a yes already recorded in the session, it returns true without a question.
// A no records nothing, so the next preview or phone build asks again.
bool MainWindow::foreignCodeAllowed()
{
    // Asked afresh each time: rows deleted in the sheet since opening no longer count.
    const std::vector<ForeignCode> foreign = foreignEventCode(session_.project());
    const QStringList foreignFiles = foreignTemplateCopies(session_.projectDir(), session_.folder());
    const QStringList foreignSources = foreignSourceFiles(session_.projectDir());
    if ((foreign.empty() && foreignFiles.isEmpty() && foreignSources.isEmpty()) || session_.foreignCodeAccepted())
        return true;
    if (!askForeignCode_(this, foreignCodeList(foreign, foreignFiles, foreignSources)
                                   + QStringLiteral("\nИгра выполнит этот код на вашем компьютере. "
                                                    "Запускайте, только если доверяете автору проекта.\n\n"
                                                    "Запустить?")))
        return false;
    session_.acceptForeignCode();
    return true;
}

// True means the caller must give up; the user has then already been told why. The commands call
// it first, so nobody is asked about foreign code for a build that could not start.
bool MainWindow::refusedWhileBuilding()
{
    if (!build_->running())
        return false;
    notice_(this, QStringLiteral("Сборка"),
            QStringLiteral("Сборка уже идёт. Дождитесь её конца или нажмите «Отмена» в строке состояния."));
    return true;
}

// A cancel arrives here as a failure like any other and is told apart by its exact text. It gets
// ten seconds in the status bar instead of an error box.
void MainWindow::buildFailed(const QString& message)
{
    if (message == BuildControl::cancelledMessage())
        status_->showMessage(message, 10000);
    else
        showError(this, KarventoError(message));
}

// Unlike preview and buildPhoneGame, this does not ask about foreign code: it converts and then
// reports, without compiling or playing the game.
void MainWindow::convert()
{
    if (refusedWhileBuilding())
        return;
    // The build works on copies: the user may go on editing meanwhile.
    auto project = std::make_shared<const Project>(session_.project());
    const ProgramFolder folder = session_.folder();
    const InterfaceLayout layout = session_.settings().layout;
    const GameVariables variables = session_.settings().variables;
    const bool gameShell = session_.settings().gameShell;
    const QString gameName = session_.settings().gameName;
    // Shared between the two lambdas: the work fills it, the closing step reads it. Both hold the
    // pointer because this method returns while the build is still going.
    auto result = std::make_shared<ConversionResult>();
    build_->start(
        QStringLiteral("Конвертирование"),
        [project, folder, layout, variables, gameShell, gameName, result](const BuildControl&) {
            *result = convertGame(*project, folder, layout, DataClassLimits(), variables, gameShell, gameName);
        },
        [this, result, project] {
            // Taken from the copy that was converted, so the dialog names that project's folders
            // whatever the session holds by now.
            const ProjectFolder folder(project->projectDir);
            ConvertDialog dialog(this, result->notices, {folder.src(), folder.res(), int(result->written.size())});
            dialog.exec();
        },
        [this](const QString& message) { buildFailed(message); });
}

// Converts, compiles and plays in one background run. The stage begins as the conversion;
// startGamePreview moves it on to the compilation.
void MainWindow::preview()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    // Everything the work needs is copied here, on the window's side; its lambda does not capture
    // this and so cannot reach the session.
    auto project = std::make_shared<const Project>(session_.project());
    const ProgramFolder folder = session_.folder();
    const ProjectSettings settings = session_.settings();
    // Past the question: any source of src the converter does not write was consented to.
    const QStringList consented = foreignSourceFiles(session_.projectDir());
    build_->start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, consented](const BuildControl& control) {
            // The kept window takes the new game in place of the one it shows.
            startGamePreview(*project, folder, settings, consented, &control, PreviewHost::forThisProgram());
        },
        [this] { errorList_->clear(); },
        [this, project](const QString& message) { compileFailed(*project, message); });
}

// Follows the same path as preview, but ends in files: the result is filled by the work and read
// once it has succeeded, to write the report.
void MainWindow::buildPhoneGame()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    auto project = std::make_shared<const Project>(session_.project());
    const ProgramFolder folder = session_.folder();
    const ProjectSettings settings = session_.settings();
    auto result = std::make_shared<PhoneBuild>();
    // Listed after foreignCodeAllowed has returned true; taken earlier, the list would hold
    // sources not yet agreed to.
    const QStringList consented = foreignSourceFiles(session_.projectDir());
    build_->start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, result, consented](const BuildControl& control) {
            *result = buildForPhone(*project, folder, settings, consented, &control);
        },
        [this, result] {
            errorList_->clear();
            notice_(this, QStringLiteral("Собрать для телефона"), phoneBuildReport(*result));
        },
        [this, project](const QString& message) { compileFailed(*project, message); });
}

bool MainWindow::buildRunning() const
{
    return build_->running();
}

} // namespace karvento
