/*
 * Builds paths under one cleaned root, joining names on request; joining does not look at the
 * disk, so a path may name nothing that exists.
 */
#include "files/program_folder.h"

#include "files/user_folder_update.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

ProgramFolder::ProgramFolder(const QString& root)
    : root_(QDir::cleanPath(root))
{
}

ProgramFolder ProgramFolder::locate(const QString& executableDir)
{
    return startProgramFolder(executableDir).folder;
}

void ProgramFolder::ensureFolders() const
{
    // mkpath also makes missing parents and accepts a folder already there, so repeated calls are
    // fine.
    for (const QString& name : {objects(), sounds(), draft(), images(), projects(), src()})
        QDir().mkpath(name);
}

QString joinPath(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

QString nearestExistingFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Climbs one parent at a time, and the root check ends the loop in any case. With only /a
    // present, /a/b/c gives /a.
    while (!info.isDir() && !info.isRoot())
        info.setFile(info.path());
    return QDir::toNativeSeparators(info.filePath());
}

QString ProgramFolder::sub(const QString& name) const { return joinPath(root_, name); }
QString ProgramFolder::objectFile(const QString& name) const { return joinPath(objects(), name); }
QString ProgramFolder::imageFile(const QString& name) const { return joinPath(images(), name); }
QString ProgramFolder::draftFile(const QString& name) const { return joinPath(draft(), name); }

} // namespace karvento
