// The last projects opened or saved, newest first, for the "Файл" menu. Kept
// with QSettings in the user's settings, so every project folder shares them.
#pragma once

#include <QStringList>

class QSettings;

namespace karvento {

inline constexpr int recentProjectsKept = 5;

// file moved to the front (once, compared as absolute paths), at most
// recentProjectsKept entries.
QStringList withRecentProject(const QStringList& recent, const QString& file);

QStringList readRecentProjects(const QSettings& settings);
void writeRecentProjects(QSettings& settings, const QStringList& recent);

} // namespace karvento
