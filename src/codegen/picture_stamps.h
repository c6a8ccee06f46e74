// What each game picture in res was made from, so that a conversion encodes
// again only the pictures whose source in objects changed, or whose copy in
// res someone touched. Kept in a hidden file of res, which the phone's JAR
// leaves out.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace karvento {

// A file as the file system describes it: equal stamps mean the same file,
// not rewritten since. The change time is part of it because no program can
// set it back, as a copy that keeps times sets the modification time.
struct FileStamp {
    qint64 size = -1; // -1: no regular file there
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;

    bool exists() const { return size >= 0; }
    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs
            && inode == other.inode;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// A symbolic link or anything but a regular file gives a stamp that does not exist.
FileStamp fileStamp(const QString& path);

// One line of a stamp file: "size modified changed inode".
QString fileStampText(const FileStamp& stamp);
bool parseFileStamp(const QString& text, FileStamp* stamp);

class PictureStamps {
public:
    // The hidden file of the res folder that holds the stamps.
    static QString fileIn(const QString& resDir);

    // Reads the stamps; a missing or damaged file gives none (every picture
    // is then encoded again, which is always safe).
    static PictureStamps load(const QString& file);
    // The same for the file's bytes (name stands for it in messages).
    static PictureStamps fromBytes(const QByteArray& bytes, const QString& name);

    // true when target is still the picture made from source as it is now.
    bool upToDate(const QString& name, const FileStamp& source, const FileStamp& target) const;
    void record(const QString& name, const FileStamp& source, const FileStamp& target);
    // Forgets the pictures the game no longer has.
    void keepOnly(const QStringList& names);

    // Writes the stamps when they differ from what was loaded. A failure is
    // raised; the caller may ignore it, since stale stamps never match.
    void saveIfChanged(const QString& file) const;

private:
    struct Entry {
        FileStamp source;
        FileStamp target;
        bool operator==(const Entry& other) const { return source == other.source && target == other.target; }
    };
    QHash<QString, Entry> loaded_;
    QHash<QString, Entry> entries_;
};

} // namespace karvento
