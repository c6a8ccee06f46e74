/*
 * Carries out the project commands by handing files to the project format, the behaviours file and
 * the object importer. Reading and writing go in the same pair, tables first and then behaviours,
 * both given the same project file path. Where a new project lands is worked out apart from
 * creating it, so the overwrite question can be answered before anything is written.
 */
#include "persistence/project_open_save.h"

#include "formats/behaviours_file.h"
#include "formats/project_format.h"
#include "model/errors.h"
#include "files/project_folder.h"
#include "persistence/object_import.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

void readProject(Project& project, const ProgramFolder& folder, const QString& path)
{
    readProjectFile(project, path,
                    [&folder](Project& target, int level, const QString& fileName) { importObject(target, level, folder, fileName); });
    readBehaviours(project, path);
}

void createNewProject(Project& project, const QString& chosenFile)
{
    const ProjectFolder dir = ProjectFolder::containing(chosenFile);
    for (const QString& path : {dir.objects(), dir.res(), dir.src()}) {
        // mkpath also succeeds for a folder that is already there, so a project can be created
        // over an existing one.
        if (!QDir().mkpath(path))
            throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(path));
    }
    writeProjectFile(project, dir.projectFile(), newProjectHeader);
    writeBehaviours(project, dir.projectFile());
    // Set only after both files are written: a throw above leaves the old projectDir.
    project.projectDir = dir.root();
}

namespace {
// A folder the user made for this project: it holds nothing yet, and it is
// a folder of its own in проект or named as the game.
bool madeForProject(const ProgramFolder& folder, const QString& dir, const QString& typed)
{
    // A folder that does not exist yet passes as empty, while a single hidden file is enough to
    // refuse one.
    const QDir picked(dir);
    if (picked.exists() && !picked.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return false;
    // cleanPath drops a trailing slash, with which fileName() would be empty and match no typed
    // name.
    const QFileInfo info(QDir::cleanPath(dir));
    return info.fileName().compare(typed, Qt::CaseInsensitive) == 0
        || QDir(info.absolutePath()) == QDir(folder.projects());
}
} // namespace

NewProjectPlace newProjectPlace(const ProgramFolder& folder, const QString& chosenFile)
{
    const QFileInfo chosen(chosenFile);
    // Only a .prg suffix is cut: "my.game.prg" gives "my.game", and "my.game" stays whole.
    const QString typed = chosen.suffix().compare(QLatin1String("prg"), Qt::CaseInsensitive) == 0
        ? chosen.completeBaseName()
        : chosen.fileName();
    const ProjectFolder picked = ProjectFolder::containing(chosenFile);
    if (typed.isEmpty() || typed.compare(QLatin1String("project"), Qt::CaseInsensitive) == 0)
        return {picked.projectFile(), QDir(QDir::cleanPath(picked.root())).dirName()};
    // Anywhere else the name gets a folder of its own, so that a project never
    // spreads its files among others' or lands on another project.
    if (QDir(picked.root()) != QDir(folder.projects()) && madeForProject(folder, picked.root(), typed))
        return {picked.projectFile(), typed};
    // "meadow" typed in проект itself gives проект/meadow/project.prg, even while проект is empty.
    return {ProjectFolder::containing(QDir(picked.root()).filePath(typed + QStringLiteral("/project.prg"))).projectFile(),
            typed};
}

bool newProjectReplacesOtherFile(const ProgramFolder& folder, const QString& chosenFile)
{
    // Typing "meadow" where meadow/project.prg already exists gives true; picking that project.prg
    // itself gives the same path on both sides, so false.
    const QFileInfo target(newProjectPlace(folder, chosenFile).projectFile);
    return target.exists() && target.absoluteFilePath() != QFileInfo(chosenFile).absoluteFilePath();
}

void saveProject(const Project& project)
{
    if (project.projectDir.isEmpty())
        throw KarventoError(QStringLiteral("Проект ещё не создан и не открыт: сохранять некуда."));
    const QString file = ProjectFolder(project.projectDir).projectFile();
    writeProjectFile(project, file, savedProjectHeader);
    writeBehaviours(project, file);
}

void saveProjectAs(const Project& project, const QString& file)
{
    writeProjectFile(project, file, savedProjectHeader);
    writeBehaviours(project, file);
}

QString newProjectDialogFolder(const ProgramFolder& folder) { return folder.projects(); }
QString openProjectDialogFolder(const ProgramFolder& folder) { return folder.projects(); }
QString saveAsDialogFolder(const ProgramFolder& folder) { return folder.src(); }

} // namespace karvento
