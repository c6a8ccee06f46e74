// A JAR (a ZIP archive) written in memory: the phone build packs the game's
// classes, pictures and manifest with it, so no JDK tool is needed at the user's.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

struct JarEntry {
    QString name; // path inside the archive with '/' separators, e.g. "META-INF/MANIFEST.MF"
    QByteArray data;
};

// The archive with the entries in the given order (a JAR's manifest comes
// first, where phones look for it). An entry is deflated when that makes it
// smaller and stored otherwise. Entry times are a fixed date, so the same
// game always gives the same bytes.
QByteArray jarArchive(const std::vector<JarEntry>& entries);

// CRC-32 as ZIP uses it.
quint32 zipCrc32(const QByteArray& data);

} // namespace karvento
