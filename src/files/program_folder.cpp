#include "files/program_folder.h"

#include "files/safe_save.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace karvento {

ProgramFolder::ProgramFolder(const QString& root)
    : root_(QDir::cleanPath(root))
{
}

namespace {
// Copies every folder and file of source that target lacks; the user's files
// stay. Empty folders count: a shipped project needs its empty src and res,
// and hidden files such as .keep are what ships in them.
void fillMissing(const QString& source, const QString& target)
{
    QDir().mkpath(target);
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString copy = QDir(target).filePath(from.relativeFilePath(entry));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(copy);
            continue;
        }
        if (QFileInfo::exists(copy))
            continue;
        QDir().mkpath(QFileInfo(copy).path());
        // The copy is the user's own, so it is made writable by them whatever
        // the shipped file's mode; a failed copy stops the start with a reason.
        copyFileAtomically(entry, copy);
    }
}

// The same folder for the window and the command line, whatever the
// application's name: the generic data location, not the per-application one.
QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("karvento"));
}
}

ProgramFolder ProgramFolder::locate(const QString& executableDir)
{
    const QString home = qEnvironmentVariable("KARVENTO_HOME");
    if (!home.isEmpty())
        return ProgramFolder(home);
    const QString shipped = QDir(executableDir).filePath(QStringLiteral("../share/karvento"));
    const bool installed = !QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("draft")))
        && QFileInfo::exists(QDir(shipped).filePath(QStringLiteral("draft")));
    if (!installed)
        return ProgramFolder(executableDir);
    ProgramFolder user(userDataFolder());
    fillMissing(QDir::cleanPath(shipped), user.root());
    user.ensureFolders();
    return user;
}

void ProgramFolder::ensureFolders() const
{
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
    while (!info.isDir() && !info.isRoot())
        info.setFile(info.path());
    return QDir::toNativeSeparators(info.filePath());
}

QString ProgramFolder::sub(const QString& name) const { return joinPath(root_, name); }
QString ProgramFolder::objectFile(const QString& name) const { return joinPath(objects(), name); }
QString ProgramFolder::imageFile(const QString& name) const { return joinPath(images(), name); }
QString ProgramFolder::draftFile(const QString& name) const { return joinPath(draft(), name); }

} // namespace karvento
