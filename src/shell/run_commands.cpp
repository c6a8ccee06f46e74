/*
 * Carries out the commands that convert the game, preview it and build it for a phone or a
 * computer, each as one background job of the document. A command first checks that no build is
 * running and, except for the plain conversion, that foreign code is allowed; then it copies the
 * project, folder and settings and hands three callbacks to the document's build. The first works
 * on those copies alone and leaves its product in a shared result; the other two, for success and
 * failure, are bound to the project that was open at the start, and only they touch the window,
 * the status bar and the error list.
 */
#include "shell/run_commands.h"

#include "codegen/converter.h"
#include "codegen/ui/convert_dialog.h"
#include "document/project_document.h"
#include "files/project_folder.h"
#include "game_build/preview_host.h"
#include "game_pipeline/game_pipeline.h"
#include "model/build_control.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "phone_install/local_address.h"
#include "phone_install/ui/install_dialog.h"
#include "shell/compile_error_dock.h"
#include "shell/window_seams.h"

#include <QStatusBar>

#include <memory>

namespace karvento {

// The window is both the parent of this object and of the dialogs shown here. The other arguments
// are kept as references, so they have to outlive it.
RunCommands::RunCommands(ProjectDocument& document, const WindowSeams& seams, CompileErrorDock& errors,
                         QStatusBar& status, QWidget* window)
    : QObject(window)
    , document_(document)
    , seams_(seams)
    , errors_(errors)
    , status_(status)
    , window_(window)
{
    connect(&document, &ProjectDocument::projectReplaced, this, &RunCommands::forgetResults);
}

void RunCommands::forgetResults()
{
    errors_.clear();
    errors_.hide();
    // The kept window would go on playing the other project's game.
    PreviewHost::forThisProgram().hide();
}

// Returns true without a question when nothing foreign is found or the session already holds a
// yes. A yes is stored in the session, so the next build there goes straight on; a no is not
// stored, so the next command asks again.
bool RunCommands::foreignCodeAllowed()
{
    // Asked afresh each time: rows deleted in the sheet since opening no longer count.
    const ForeignCodeFound foreign = findForeignCode(document_.project(), document_.folder());
    if (!foreign.found() || document_.session().foreignCodeAccepted())
        return true;
    if (!seams_.askForeignCode(window_, foreign.list
                                            + QStringLiteral("\nИгра выполнит этот код на вашем компьютере. "
                                                             "Запускайте, только если доверяете автору проекта.\n\n"
                                                             "Запустить?"))) {
        status_.showMessage(QStringLiteral("Игра не запущена: код не из редактора запускать не разрешено."), 15000);
        return false;
    }
    document_.session().acceptForeignCode();
    return true;
}

// Commands call this before foreignCodeAllowed(), so the user is not asked about code for a build
// that could not start anyway.
bool RunCommands::refusedWhileBuilding()
{
    if (!document_.build().running())
        return false;
    seams_.notice(window_, QStringLiteral("Сборка"),
                  QStringLiteral("Сборка уже идёт. Дождитесь её конца или нажмите «Отмена» в строке состояния."));
    return true;
}

void RunCommands::buildFailed(const QString& message)
{
    // The failure callback brings only a text, so a cancelled build is recognised by comparing it
    // with the one message kept for that case. Any other text becomes an error box.
    if (message == BuildControl::cancelledMessage())
        status_.showMessage(message, 10000);
    else
        showError(window_, KarventoError(message));
}

void RunCommands::compileFailed(const Project& project, const QString& message)
{
    // The cancel test comes first, so that a cancelled build never reaches the error list. When
    // showFailure returns false the list has not taken the message, and buildFailed shows it in
    // the error box instead.
    if (message == BuildControl::cancelledMessage() || !errors_.showFailure(project, document_.folder(), message)) {
        buildFailed(message);
        return;
    }
    status_.showMessage(QStringLiteral("Игра не скомпилировалась: ошибки перечислены в списке «Ошибки компиляции»."),
                        15000);
}

void RunCommands::convert()
{
    if (refusedWhileBuilding())
        return;
    // The build works on copies: the user may go on editing meanwhile.
    auto project = std::make_shared<const Project>(document_.project());
    // Copied here, before the job starts, because the work callback must not read document_ while
    // the user edits it.
    const ProgramFolder folder = document_.folder();
    const ProjectSettings settings = document_.settings();
    // Shared between the work callback, which fills it, and the success callback, which reads it.
    // Both run after this function has returned, so a local variable would be gone by then.
    auto result = std::make_shared<ConversionResult>();
    document_.build().start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, result](const BuildControl& control) {
            // The control exists only once the job runs, so the options that point to it are put
            // together inside the callback.
            ConversionOptions options;
            options.control = &control;
            *result = convertGame(*project, folder, settings, options);
        },
        document_.forThisProject(std::function<void()>([this, result, project] {
            // The folders shown come from the copy that was converted, not from the document as it
            // is now.
            const ProjectFolder folder(project->projectDir);
            ConvertDialog dialog(window_, result->notices, {folder.src(), folder.res(), int(result->written.size())});
            dialog.exec();
        })),
        document_.forThisProject(std::function<void(const QString&)>([this](const QString& message) {
            buildFailed(message);
        })));
}

void RunCommands::preview()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    auto project = std::make_shared<const Project>(document_.project());
    const ProgramFolder folder = document_.folder();
    const ProjectSettings settings = document_.settings();
    // Searched in the copy that will be built, so the list of consented sources matches that copy
    // and not later edits.
    GameBuildOptions options;
    // Past the question: any source of src the converter does not write was consented to.
    options.consentedSources = findForeignCode(*project, folder).sources;
    document_.build().start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, options](const BuildControl& control) {
            // What a lambda captures by value is const in its body, so the control is set in a
            // second copy of the options.
            GameBuildOptions withControl = options;
            withControl.control = &control;
            // The kept window takes the new game in place of the one it shows.
            startGamePreview(*project, folder, settings, PreviewHost::forThisProgram(), withControl);
        },
        document_.forThisProject(std::function<void()>([this] { errors_.clearAndHide(); })),
        document_.forThisProject(std::function<void(const QString&)>(
            [this, project](const QString& message) { compileFailed(*project, message); })));
}

void RunCommands::buildPhoneGame()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    startPhoneBuild([this](const PhoneBuild& built) {
        seams_.notice(window_, QStringLiteral("Собрать для телефона"), phoneBuildReport(built));
    });
}

void RunCommands::installOnPhone()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    // The success callback runs only after the files are written, so the jad and jar named in
    // built can be read here.
    startPhoneBuild([this](const PhoneBuild& built) {
        try {
            InstallDialog dialog(readServedGame(built.jad, built.jar), localNetworkAddresses(), window_);
            dialog.exec();
        } catch (const KarventoError& error) {
            // The build itself has succeeded by now: a failure to read its files or to set up the
            // dialog goes straight to the error box, not through compileFailed.
            showError(window_, error);
        }
    });
}

// Shared by buildPhoneGame() and installOnPhone(). It asks nothing itself and passes every foreign
// source it finds as consented, so a caller has to get through refusedWhileBuilding() and
// foreignCodeAllowed() first.
void RunCommands::startPhoneBuild(const std::function<void(const PhoneBuild&)>& done)
{
    auto project = std::make_shared<const Project>(document_.project());
    const ProgramFolder folder = document_.folder();
    const ProjectSettings settings = document_.settings();
    auto result = std::make_shared<PhoneBuild>();
    GameBuildOptions options;
    options.consentedSources = findForeignCode(*project, folder).sources;
    document_.build().start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, result, options](const BuildControl& control) {
            GameBuildOptions withControl = options;
            withControl.control = &control;
            *result = buildForPhone(*project, folder, settings, withControl);
        },
        document_.forThisProject(std::function<void()>([this, result, done] {
            // Cleared before done, which may open a modal dialog: the errors of an earlier build
            // would otherwise stay on view behind it until that dialog closed.
            errors_.clearAndHide();
            done(*result);
        })),
        document_.forThisProject(std::function<void(const QString&)>(
            [this, project](const QString& message) { compileFailed(*project, message); })));
}

// Follows the same path as startPhoneBuild(), with a PcBuild as the result and its report as the
// only thing shown at the end.
void RunCommands::buildComputerGame()
{
    if (refusedWhileBuilding() || !foreignCodeAllowed())
        return;
    auto project = std::make_shared<const Project>(document_.project());
    const ProgramFolder folder = document_.folder();
    const ProjectSettings settings = document_.settings();
    auto result = std::make_shared<PcBuild>();
    GameBuildOptions options;
    options.consentedSources = findForeignCode(*project, folder).sources;
    document_.build().start(
        QStringLiteral("Конвертирование"),
        [project, folder, settings, result, options](const BuildControl& control) {
            GameBuildOptions withControl = options;
            withControl.control = &control;
            *result = buildForPc(*project, folder, settings, withControl);
        },
        document_.forThisProject(std::function<void()>([this, result] {
            errors_.clearAndHide();
            seams_.notice(window_, QStringLiteral("Собрать для компьютера"), pcBuildReport(*result));
        })),
        document_.forThisProject(std::function<void(const QString&)>(
            [this, project](const QString& message) { compileFailed(*project, message); })));
}

} // namespace karvento
