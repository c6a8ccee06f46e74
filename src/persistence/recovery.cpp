/*
 * Writes, compares and removes a pair of recovery files, tables and settings, beside the project's
 * own. The tables file decides whether there is a recovery at all; the settings file only adds to
 * it.
 */
#include "persistence/recovery.h"

#include "model/errors.h"
#include "files/program_folder.h"
#include "files/line_file.h"
#include "files/safe_save.h"
#include "formats/project_format.h"
#include "files/project_folder.h"

#include <QFile>
#include <QFileInfo>

namespace karvento {

namespace {
// A file that cannot be read counts as empty, so a recovery copy with content differs from a
// missing project.prg.
QByteArray contents(const QString& path)
{
    try {
        return readCheckedFile(path, maxLineFileBytes, QStringLiteral("файл"));
    } catch (const KarventoError&) {
        return QByteArray();
    }
}
} // namespace

QString recoveryFilePath(const QString& projectDir)
{
    return joinPath(projectDir, QStringLiteral("project.prg.recovery"));
}

QString recoverySettingsPath(const QString& projectDir)
{
    return joinPath(projectDir, QStringLiteral("project.ini.recovery"));
}

void writeRecovery(const Project& project, const ProjectSettings& settings)
{
    if (project.projectDir.isEmpty())
        return;
    writeProjectSettingsFile(recoverySettingsPath(project.projectDir), settings);
    // Uses the header that saveProject writes, so the header word alone does not make the copy
    // differ from a saved project.
    writeFileAtomically(recoveryFilePath(project.projectDir),
                        projectFileBytes(project, savedProjectHeader));
}

bool hasRecovery(const QString& projectDir)
{
    const QString recovery = recoveryFilePath(projectDir);
    if (projectDir.isEmpty() || !QFileInfo(recovery).isFile())
        return false;
    return contents(recovery) != contents(ProjectFolder(projectDir).projectFile())
        || readRecoverySettings(projectDir) != readProjectSettings(projectDir);
}

ProjectSettings readRecoverySettings(const QString& projectDir)
{
    return readProjectSettingsFile(recoverySettingsPath(projectDir), readProjectSettings(projectDir));
}

void removeRecovery(const QString& projectDir)
{
    for (const QString& path : {recoveryFilePath(projectDir), recoverySettingsPath(projectDir)}) {
        // An absent file is no error, so callers need not check first. The tables file goes first,
        // as settings left alone are not offered.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw KarventoError(QStringLiteral("Файл восстановления «%1» не удалён.").arg(path));
    }
}

} // namespace karvento
