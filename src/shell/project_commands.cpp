/*
 * Carries out the commands that open, create, save and leave a project, and those that bring
 * objects into it. Commands that replace the open project first pass mayLeaveProject(), then ask
 * for a file or an example, and change the document last, so that a refusal on the way leaves it
 * in place. Questions go through the shared WindowSeams, and the work itself is done by
 * ProjectDocument and the level editor pane. Errors mostly travel up to the caller as exceptions;
 * the signals are emitted after the work, so a command that failed with one announces nothing.
 */
#include "shell/project_commands.h"

#include "authoring/ui/new_object_dialog.h"
#include "document/project_document.h"
#include "files/project_folder.h"
#include "formats/object_format.h"
#include "formats/project_format.h"
#include "game_pipeline/game_pipeline.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/project_object_use.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "shell/editor_panes.h"
#include "shell/new_from_example_dialog.h"
#include "shell/window_seams.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace karvento {

ProjectCommands::ProjectCommands(ProjectDocument& document, const WindowSeams& seams, EditorPanes& panes,
                                 QStatusBar& status, QWidget* window)
    : QObject(window)
    , document_(document)
    , seams_(seams)
    , panes_(panes)
    , status_(status)
    , window_(window)
{
}

bool ProjectCommands::buildMayStop()
{
    RunningBuild& build = document_.build();
    if (!build.running())
        return true;
    if (!seams_.askStopBuild(window_, QStringLiteral("Идёт сборка. Остановить её?")))
        return false;
    // The wait is short (the compiler is stopped at once), but it is said.
    status_.showMessage(QStringLiteral("Сборка останавливается…"));
    // showMessage() only schedules painting, and the wait below keeps this thread from returning
    // to the event loop. Without the immediate repaint the message would not be seen during the
    // wait.
    status_.repaint();
    build.stopAndWait();
    status_.showMessage(QStringLiteral("Сборка остановлена: файлы игры в src и res остались прежними."), 10000);
    return true;
}

// The build comes first: if the user keeps it running, the question about unsaved changes is not
// asked. Cancelling that second question does not bring back a build already stopped.
bool ProjectCommands::mayLeaveProject()
{
    return buildMayStop() && settleUnsavedChanges();
}

bool ProjectCommands::settleUnsavedChanges()
{
    // The modified state is brought up to date before it is read, as the answer decides whether
    // the user is asked at all.
    document_.recheckModified();
    if (!document_.isModified())
        return true;
    const QString question = QStringLiteral("Сохранить изменения в проекте «%1»?").arg(document_.session().name());
    switch (seams_.askYesNoCancel(window_, question)) {
    case Answer::Yes:
        // Runs with its errors shown here, so a failed save turns into false and the caller does
        // not go on to replace a project that was not written.
        return runShowingErrors(window_, [this] { saveProject(); });
    case Answer::No:
        // The user let the changes go: nothing is offered back later. They stay
        // known, though, until another project replaces them (a cancelled
        // file dialog after "Нет" keeps the window as it was).
        runShowingErrors(window_, [this] { document_.dropRecovery(); });
        // True even if dropping the recovery file failed: the error has been shown, and the user's
        // decision to leave stands.
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

// Unsaved changes are settled before the file dialog opens, so cancelling the dialog comes after
// the user's answer has taken effect.
void ProjectCommands::openProject()
{
    if (!mayLeaveProject())
        return;
    const QString file = seams_.chooseFile(window_, {FileRequest::Open, QStringLiteral("Открыть"),
                                                     openProjectDialogFolder(document_.folder()), QString(), QString()});
    if (!file.isEmpty())
        openProjectFile(file);
}

void ProjectCommands::openChosenProject(const QString& file)
{
    // The empty name is tested first, so that no question is asked when there is nothing to open.
    if (!file.isEmpty() && mayLeaveProject())
        openProjectFile(file);
}

void ProjectCommands::openProjectFile(const QString& file)
{
    // What the bar said of the open project is not news of a failed opening.
    status_.clearMessage();
    // The question is put only when a recovery is on offer; otherwise restore is false without
    // asking. The project is named by its folder: for games/maze/project.prg the user reads
    // "maze".
    const bool restore = ProjectSession::offersRecovery(file)
        && seams_.askRestore(window_, QStringLiteral("Проект «%1» был закрыт, не сохранив последних изменений. "
                                                     "Восстановить их из файла восстановления?")
                                          .arg(QFileInfo(file).absoluteDir().dirName()));
    // Throws on failure, which skips both signals and the foreign code notice below; those are
    // meant for the project just opened.
    document_.open(file, restore);
    emit recentChanged();
    emit objectsChanged();
    // Looked for after the opening, because it examines the project now in the document. The
    // notice asks nothing and does not hold the opening back.
    const ForeignCodeFound foreign = findForeignCode(document_.project(), document_.folder());
    if (foreign.found())
        seams_.notice(window_, QStringLiteral("Открыть"),
                      foreign.list
                          + QStringLiteral("\nПроект, похоже, получен из другого места. Этот код сохранится как есть; "
                                           "перед «Просмотром» и сборкой для телефона программа спросит, запускать ли его."));
}

void ProjectCommands::newProject()
{
    if (!mayLeaveProject())
        return;
    const ProgramFolder& folder = document_.folder();
    const FileFormat format = projectFileFormat();
    const QString file = seams_.chooseFile(
        window_, {FileRequest::Save, QStringLiteral("Новый"), newProjectDialogFolder(folder), format.nameFilter, format.suffix});
    if (file.isEmpty())
        return;
    // The file is always project.prg, whatever name was typed: ask before
    // another project in that folder is overwritten.
    if (newProjectReplacesOtherFile(folder, file)
        && !seams_.askReplaceProject(window_, QStringLiteral("В папке «%1» уже есть проект. Заменить его новым, пустым?")
                                                  .arg(QFileInfo(newProjectPlace(folder, file).projectFile).absolutePath())))
        return;
    status_.clearMessage();
    // Reached after the last question, so cancelling the dialog or refusing the replacement
    // creates nothing.
    document_.create(file);
    emit recentChanged();
    emit objectsChanged();
}

void ProjectCommands::newFromExample()
{
    if (!mayLeaveProject())
        return;
    NewFromExampleDialog dialog(document_.folder(), window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The copy is complete before the opening starts. If copyExample() throws, for example because
    // the folder is not empty, the document has not been touched.
    openProjectFile(copyExample(document_.folder(), dialog.example(), dialog.target()));
}

void ProjectCommands::saveProject()
{
    // Refreshed ahead of the save, and only while the level editor is the pane in view.
    if (panes_.currentWidget() == panes_.levelEditor())
        panes_.refreshThumbnail();
    // A failure leaves here as an exception, so the message below appears only after a save that
    // went through. settleUnsavedChanges() relies on this to tell success from failure.
    document_.save();
    // What the status bar said of the recovery file is no longer so.
    status_.showMessage(QStringLiteral("Проект записан в «%1».")
                            .arg(QDir::toNativeSeparators(ProjectFolder(document_.session().projectDir()).projectFile())));
    emit recentChanged();
}

// The open project is not being left, so neither the build nor unsaved changes are asked about
// first.
void ProjectCommands::saveProjectAs()
{
    // The dialog lists every file: only the suffix comes from the format.
    const QString file = seams_.chooseFile(window_, {FileRequest::Save, QStringLiteral("Сохранить как ..."),
                                                     saveAsDialogFolder(document_.folder()), QString(),
                                                     projectFileFormat().suffix});
    if (!file.isEmpty())
        document_.saveAs(file);
}

void ProjectCommands::writeRecoveryNow()
{
    // A timer has no one to answer an error box: the status bar tells.
    try {
        const QString written = document_.writeRecoveryNow();
        // An empty name means there is nothing to report, and the bar keeps its present message.
        if (!written.isEmpty())
            status_.showMessage(QStringLiteral("Изменения записаны в файл восстановления «%1».").arg(written));
    } catch (const KarventoError& e) {
        status_.showMessage(e.message());
    }
}

void ProjectCommands::createObject()
{
    NewObjectDialog chooser(document_.folder(), window_);
    chooser.exec();
}

void ProjectCommands::loadObject()
{
    const QString file = seams_.chooseFile(window_, {FileRequest::Open, QStringLiteral("Загрузить"),
                                                     document_.folder().objects(), objectFilesNameFilter(), QString()});
    if (file.isEmpty())
        return;
    // Only the bare name counts: the object comes from the library into the
    // project's own folder, which then is what the project reads.
    const QString name = QFileInfo(file).fileName();
    // Keep holds when the project has no differing copy and also when the user answers "Нет"; only
    // "Да" lets the library's object replace the project's.
    ProjectCopy copy = ProjectCopy::Keep;
    if (projectCopyDiffers(document_.project(), document_.folder(), name)) {
        switch (seams_.askYesNoCancel(window_,
                                      QStringLiteral("В проекте «%1» уже есть другой объект «%2». Заменить его объектом из "
                                                     "библиотеки? Замена изменит только этот проект.\n\n"
                                                     "«Нет» загрузит объект проекта как есть.")
                                          .arg(document_.session().name(), name))) {
        case Answer::Yes:
            copy = ProjectCopy::ReplaceFromLibrary;
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            // Leaves before the import, so neither the project nor its copy of the object has
            // changed.
            return;
        }
    }
    panes_.levelEditor()->importObjectFile(name, copy);
    document_.recheckModified();
    emit objectsChanged();
}

void ProjectCommands::useObjectOnLevel(const QString& fileName, std::optional<QPoint> levelPos)
{
    const int level = document_.currentLevel();
    LevelEditorPane* editor = panes_.levelEditor();
    // Captures the level number by value: if it runs after the user has moved to another level, it
    // still shows the level the object was put on.
    const auto shown = [this, level, editor] {
        panes_.showUndoneLevel(level, editor);
        editor->reload();
        editor->redraw();
    };
    useProjectObject(document_.project(), level, document_.folder(), fileName, levelPos, document_.undoStack(), shown);
    // An editor already in view is reloaded in place; from another pane the window switches to the
    // level editor, so the user sees the result either way.
    if (panes_.currentWidget() == editor) {
        editor->reload();
        editor->redraw();
    } else {
        panes_.showLevelEditor();
    }
    emit objectsChanged();
}

} // namespace karvento
