// A JAR (a ZIP archive) written and read in memory: the phone build packs the
// game's classes, pictures and manifest with it, and the copy for a computer
// reads our MIDP layer and the phone's JAR, so no JDK tool is needed at the user's.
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

// The entries of a JAR (files only, in the order of its central directory),
// stored or deflated. Raises KarventoError naming what is wrong with an
// archive it cannot read, and for one that would inflate past maxBytes.
std::vector<JarEntry> jarEntries(const QByteArray& archive, const QString& fileName,
                                 qint64 maxBytes = 64 * 1024 * 1024);

// CRC-32 as ZIP uses it.
quint32 zipCrc32(const QByteArray& data);

} // namespace karvento
