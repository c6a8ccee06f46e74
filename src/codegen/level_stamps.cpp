/*
 * Remembers, between conversions, the fingerprint of each level and the stamps of the files it
 * wrote, so that an unchanged level can be left alone. The record is loaded into two copies:
 * loaded_ stays as read, while entries_ is queried by unchangedFiles and altered by record and
 * keepOnly. saveIfChanged compares the two and writes the file when they differ or it is absent. A
 * record that cannot be read or parsed gives empty stamps instead of an error.
 */
#include "codegen/level_stamps.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "files/program_folder.h"
#include "files/project_folder.h"

#include <QDir>

#include <algorithm>

namespace karvento {

namespace {

const QString stampsName = QStringLiteral(".karvento-levels");
// Compared as a whole line on loading, so a record with another header is ignored and its levels
// count as not yet recorded.
const QString stampsHeader = QStringLiteral("karvento level stamps 1");

// Only plain names inside src or res come back from the file: a damaged or
// planted record cannot make the converter report a file elsewhere.
bool isOutputPath(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Exactly two parts are accepted: "src/A.java" passes, while "src/../A.java" has three and
    // "src/.." ends in a refused name.
    return parts.size() == 2 && (parts[0] == QLatin1String("src") || parts[0] == QLatin1String("res"))
        && !parts[1].isEmpty() && parts[1] != QLatin1String(".") && parts[1] != QLatin1String("..");
}

} // namespace

QString LevelStamps::fileIn(const QString& projectRoot)
{
    return joinPath(ProjectFolder(projectRoot).src(), stampsName);
}

LevelStamps LevelStamps::load(const QString& projectRoot)
{
    const QString file = fileIn(projectRoot);
    QByteArray bytes;
    if (fileStamp(file).exists()) {
        try {
            bytes = readCheckedFile(file, maxLineFileBytes, QStringLiteral("файл"));
        } catch (const KarventoError&) {
            // None, as a damaged file.
        }
    }
    return fromBytes(bytes, projectRoot);
}

LevelStamps LevelStamps::fromBytes(const QByteArray& bytes, const QString& projectRoot)
{
    LevelStamps stamps;
    stamps.root_ = projectRoot;
    // A damaged file counts as none: what was read of it is dropped.
    const auto none = [&stamps] {
        stamps.loaded_.clear();
        return stamps;
    };
    if (bytes.isEmpty())
        return stamps;
    try {
        LineReader reader(bytes, fileIn(projectRoot));
        if (reader.atEnd() || reader.readLine() != stampsHeader)
            return stamps;
        while (!reader.atEnd()) {
            const int level = reader.readInt(1, capacity::levels, QStringLiteral("номер уровня"));
            Entry entry;
            bool ok = false;
            // The fingerprint is written in base 16. If it does not parse, ok stays false, the
            // file loop is skipped and the whole record is dropped below.
            entry.fingerprint = reader.readLine().toULongLong(&ok, 16);
            const int count = reader.readInt(0, 3, QStringLiteral("число файлов уровня"));
            for (int i = 0; ok && i < count; ++i) {
                File f;
                f.relativePath = reader.readLine();
                ok = isOutputPath(f.relativePath) && parseFileStamp(reader.readLine(), &f.stamp);
                entry.files.push_back(f);
            }
            if (!ok)
                return none();
            stamps.loaded_.insert(level, entry);
        }
    } catch (const KarventoError&) {
        return none();
    }
    // Filled after the last entry has been read, so damage found on the way leaves entries_ empty
    // too.
    stamps.entries_ = stamps.loaded_;
    return stamps;
}

// Returns the level's files as native paths if its fingerprint matches and each file still has its
// recorded stamp. No value means the level has to be made again; a single missing or altered file
// is enough for that, as is an entry without files.
std::optional<QStringList> LevelStamps::unchangedFiles(int level, quint64 fingerprint) const
{
    const auto it = entries_.constFind(level);
    if (it == entries_.constEnd() || it->fingerprint != fingerprint || it->files.empty())
        return std::nullopt;
    QStringList paths;
    for (const File& f : it->files) {
        const QString path = QDir::toNativeSeparators(joinPath(root_, f.relativePath));
        const FileStamp now = fileStamp(path);
        if (!now.exists() || now != f.stamp)
            return std::nullopt;
        paths.append(path);
    }
    return paths;
}

// Call it after the files are written, since their stamps are taken here and later compared with
// the disk.
void LevelStamps::record(int level, quint64 fingerprint, const QStringList& files)
{
    Entry entry;
    entry.fingerprint = fingerprint;
    const QDir root(root_);
    for (const QString& path : files) {
        // Paths are kept relative to the project and with forward slashes, the form isOutputPath
        // splits and unchangedFiles joins to the root again.
        File f{QDir::fromNativeSeparators(root.relativeFilePath(path)), fileStamp(path)};
        if (!f.stamp.exists() || !isOutputPath(f.relativePath)) {
            // The old entry goes as well, so a level whose output cannot be recorded in full is
            // made again next time.
            entries_.remove(level);
            return;
        }
        entry.files.push_back(f);
    }
    entries_.insert(level, entry);
}

void LevelStamps::keepOnly(int levelCount)
{
    // erase returns the iterator after the removed entry, so the loop steps forward itself only
    // past entries it keeps. With levelCount 3, levels 4 and up are dropped.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it.key() > levelCount ? entries_.erase(it) : std::next(it);
}

void LevelStamps::saveIfChanged() const
{
    const QString file = fileIn(root_);
    // An absent file is written even when nothing changed, so empty stamps still leave a file with
    // just the header.
    if (entries_ == loaded_ && fileStamp(file).exists())
        return;
    // Sorted so that equal entries give equal bytes, whatever order the container keeps its keys
    // in.
    QList<int> levels = entries_.keys();
    std::sort(levels.begin(), levels.end());
    LineWriter writer;
    writer.writeLine(stampsHeader);
    for (int level : levels) {
        // The order of lines here is the one fromBytes reads: level, fingerprint, file count, then
        // a path and a stamp for each file.
        const Entry& entry = entries_.value(level);
        writer.writeInt(level);
        writer.writeLine(QString::number(entry.fingerprint, 16));
        writer.writeInt(static_cast<long long>(entry.files.size()));
        for (const File& f : entry.files) {
            writer.writeLine(f.relativePath);
            writer.writeLine(fileStampText(f.stamp));
        }
    }
    writer.saveCache(file);
}

} // namespace karvento
