/*
 * Builds the recent list as plain list work and keeps it under one QSettings key. Reading and
 * writing both cut it to the limit, so a longer stored list does no harm.
 */
#include "persistence/recent_projects.h"

#include <QFileInfo>
#include <QSettings>

namespace karvento {

namespace {
const QString recentKey = QStringLiteral("recentProjects");

QString normalised(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}
} // namespace

QStringList withRecentProject(const QStringList& recent, const QString& file)
{
    const QString added = normalised(file);
    QStringList result{added};
    for (const QString& entry : recent) {
        if (result.size() >= recentProjectsKept)
            break;
        // Reopening the third entry moves it to the front, and the others keep their order.
        if (!entry.isEmpty() && normalised(entry) != added && !result.contains(normalised(entry)))
            result << normalised(entry);
    }
    return result;
}

QStringList readRecentProjects(const QSettings& settings)
{
    QStringList recent = settings.value(recentKey).toStringList();
    // Blanks go before the cut, so they take up no places.
    recent.removeAll(QString());
    return recent.mid(0, recentProjectsKept);
}

void writeRecentProjects(QSettings& settings, const QStringList& recent)
{
    settings.setValue(recentKey, recent.mid(0, recentProjectsKept));
    settings.sync();
}

} // namespace karvento
