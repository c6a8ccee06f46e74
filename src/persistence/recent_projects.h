// The last projects opened or saved, newest first, for the "Файл" menu. Kept
// with QSettings in the user's settings, so every project folder shares them.
#pragma once

#include <QStringList>

class QSettings;

namespace karvento {

inline constexpr int recentProjectsKept = 5;
// A user's settings file past this size is no settings file of ours: it is
// not read (a recent list is a few hundred bytes).
inline constexpr qint64 maxRecentSettingsBytes = 1024 * 1024;

// file moved to the front (once, compared as absolute paths), at most
// recentProjectsKept entries.
QStringList withRecentProject(const QStringList& recent, const QString& file);

QStringList readRecentProjects(const QSettings& settings);
void writeRecentProjects(QSettings& settings, const QStringList& recent);

} // namespace karvento
