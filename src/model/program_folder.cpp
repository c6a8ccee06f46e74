/*
 * Builds native-style paths inside the program's folder, whose root is either the KARVENTO_HOME
 * variable or the directory given to locate.
 */
#include "model/program_folder.h"

#include <QDir>

ProgramFolder::ProgramFolder(const QString& root)
    : root_(QDir::cleanPath(root))
{
}

ProgramFolder ProgramFolder::locate(const QString& executableDir)
{
    const QString home = qEnvironmentVariable("KARVENTO_HOME");
    // A variable that is set but empty counts as unset.
    return ProgramFolder(home.isEmpty() ? executableDir : home);
}

QString joinPath(const QString& folder, const QString& name)
{
    // QDir::filePath returns an absolute name as it is, so folder matters for relative names only.
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

QString ProgramFolder::sub(const QString& name) const { return joinPath(root_, name); }
QString ProgramFolder::objectFile(const QString& name) const { return joinPath(objects(), name); }
QString ProgramFolder::imageFile(const QString& name) const { return joinPath(images(), name); }
QString ProgramFolder::draftFile(const QString& name) const { return joinPath(draft(), name); }
