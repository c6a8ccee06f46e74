// What each level's generated files were made from (its fingerprint, see
// level_fingerprint.h) and how the conversion left them, so that the next
// conversion skips a level whose inputs and files are both as recorded. Kept
// in a hidden file of src, which neither compiler nor phone package reads.
#pragma once

#include "codegen/picture_stamps.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace karvento {

class LevelStamps {
public:
    // The hidden file of the project's src folder that holds the stamps.
    static QString fileIn(const QString& projectRoot);

    // Reads the stamps of the project in projectRoot; a missing or damaged
    // file gives none (every level is then made again, which is always safe).
    static LevelStamps load(const QString& projectRoot);
    // The same for the stamp file's bytes.
    static LevelStamps fromBytes(const QByteArray& bytes, const QString& projectRoot);

    // The files level wrote when its fingerprint was fingerprint, in the
    // order written, when each of them is still there as it was left;
    // otherwise nothing, and the level must be made again.
    std::optional<QStringList> unchangedFiles(int level, quint64 fingerprint) const;
    // Whether level has a record at all.
    bool has(int level) const { return entries_.contains(level); }
    // Records the files of level (absolute paths inside the project) as they are now.
    void record(int level, quint64 fingerprint, const QStringList& files);
    // Forgets the levels past levelCount.
    void keepOnly(int levelCount);

    // Writes the stamps when they differ from what was loaded. A failure is
    // raised; the caller may ignore it, since stale stamps never match.
    void saveIfChanged() const;

private:
    struct File {
        QString relativePath;
        FileStamp stamp;
        bool operator==(const File& other) const { return relativePath == other.relativePath && stamp == other.stamp; }
    };
    struct Entry {
        quint64 fingerprint = 0;
        std::vector<File> files;
        bool operator==(const Entry& other) const { return fingerprint == other.fingerprint && files == other.files; }
    };
    QString root_;
    QHash<int, Entry> loaded_;
    QHash<int, Entry> entries_;
};

} // namespace karvento
