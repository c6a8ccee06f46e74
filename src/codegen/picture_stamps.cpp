/*
 * Remembers, for each picture name, the stamps its source and target had when last recorded, so
 * that a later run can tell whether either file changed. Loading fills loaded_ and copies it to
 * entries_; upToDate asks entries_, while record and keepOnly change it. saveIfChanged then
 * compares the two maps, so it belongs after the changes of a run.
 */
#include "codegen/picture_stamps.h"

#include "model/errors.h"
#include "files/line_file.h"
#include "files/program_folder.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

namespace karvento {

namespace {

const QString stampsName = QStringLiteral(".karvento-pictures");
const QString stampsHeader = QStringLiteral("karvento picture stamps 1");

} // namespace

QString fileStampText(const FileStamp& s)
{
    return QStringLiteral("%1 %2 %3 %4").arg(s.size).arg(s.modifiedNs).arg(s.changedNs).arg(s.inode);
}

bool parseFileStamp(const QString& text, FileStamp* stamp)
{
    // Splitting keeps empty parts, so a doubled space makes five parts and the line is refused.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4)
        return false;
    bool ok[4] = {};
    // The fields are written even when one of them fails to parse, so after false the caller must
    // drop the stamp.
    stamp->size = parts[0].toLongLong(&ok[0]);
    stamp->modifiedNs = parts[1].toLongLong(&ok[1]);
    stamp->changedNs = parts[2].toLongLong(&ok[2]);
    stamp->inode = parts[3].toULongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
}

FileStamp fileStamp(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    // lstat looks at a link itself instead of its target, so a symbolic link fails the regular
    // file test and keeps size -1.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.size = st.st_size;
    // Widened to 64 bits before multiplying: 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = st.st_ino;
    return stamp;
}

QString PictureStamps::fileIn(const QString& resDir)
{
    return joinPath(resDir, stampsName);
}

PictureStamps PictureStamps::load(const QString& file)
{
    if (!fileStamp(file).exists())
        return PictureStamps();
    try {
        return fromBytes(readCheckedFile(file, maxLineFileBytes, QStringLiteral("файл")), file);
    } catch (const KarventoError&) {
        return PictureStamps();
    }
}

PictureStamps PictureStamps::fromBytes(const QByteArray& bytes, const QString& name)
{
    PictureStamps stamps;
    try {
        LineReader reader(bytes, name);
        if (reader.atEnd() || reader.readLine() != stampsHeader)
            return stamps;
        while (!reader.atEnd()) {
            const QString name = reader.readLine();
            Entry entry;
            // A picture takes three lines: name, source stamp, target stamp. A file cut off within
            // a group gives up the groups already read too.
            if (reader.atEnd() || !parseFileStamp(reader.readLine(), &entry.source) || reader.atEnd()
                || !parseFileStamp(reader.readLine(), &entry.target))
                return PictureStamps();
            stamps.loaded_.insert(name, entry);
        }
    } catch (const KarventoError&) {
        return PictureStamps();
    }
    stamps.entries_ = stamps.loaded_;
    return stamps;
}

bool PictureStamps::upToDate(const QString& name, const FileStamp& source, const FileStamp& target) const
{
    const auto it = entries_.constFind(name);
    // Two stamps of missing files compare equal, so existence is asked separately.
    return it != entries_.constEnd() && source.exists() && target.exists() && it->source == source
        && it->target == target;
}

void PictureStamps::record(const QString& name, const FileStamp& source, const FileStamp& target)
{
    // A missing side also drops the older entry, which would otherwise describe files that are
    // gone.
    if (source.exists() && target.exists())
        entries_.insert(name, {source, target});
    else
        entries_.remove(name);
}

void PictureStamps::keepOnly(const QStringList& names)
{
    QHash<QString, Entry> kept;
    for (const QString& name : names)
        if (const auto it = entries_.constFind(name); it != entries_.constEnd())
            kept.insert(name, *it);
    entries_ = kept;
}

void PictureStamps::saveIfChanged(const QString& file) const
{
    // A missing stamp file is written even for unchanged entries, with the header alone when there
    // are none.
    if (entries_ == loaded_ && fileStamp(file).exists())
        return;
    // QHash has no fixed order; sorting gives equal entries equal bytes.
    QStringList names = entries_.keys();
    std::sort(names.begin(), names.end());
    LineWriter writer;
    writer.writeLine(stampsHeader);
    for (const QString& name : names) {
        const Entry& entry = entries_.value(name);
        writer.writeLine(name);
        writer.writeLine(fileStampText(entry.source));
        writer.writeLine(fileStampText(entry.target));
    }
    writer.saveCache(file);
}

} // namespace karvento
