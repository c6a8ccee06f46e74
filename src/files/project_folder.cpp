/*
 * Builds a project's paths by joining names to the stored root; containing() is where a root is
 * made absolute and given native separators.
 */
#include "files/project_folder.h"

#include "files/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

ProjectFolder::ProjectFolder(const QString& root)
    : root_(root)
{
}

ProjectFolder ProjectFolder::containing(const QString& file)
{
    return ProjectFolder(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

QString ProjectFolder::sub(const QString& name) const { return joinPath(root_, name); }
QString ProjectFolder::objectFile(const QString& name) const { return joinPath(objects(), name); }

} // namespace karvento
