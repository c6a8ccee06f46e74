/*
 * Brings one object file into a level of the project. importObject checks the name, has the
 * library's file and pictures copied into the project's folder where needed, and picks an importer
 * by the kind word read from the file. The importers check the level and read the file before they
 * change the project's tables. ProjectCopyBackup is filled during the copying, so that a later
 * refusal can put the touched files back. A project without a folder is read straight from the
 * library, with nothing copied.
 */
#include "persistence/object_import.h"

#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/object_format.h"
#include "formats/obl_format.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "files/project_folder.h"
#include "files/line_file.h"
#include "formats/picture_reading.h"
#include "files/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karvento {

namespace {

// Empty for a project without a folder of its own; callers test for that before they build a path
// from it.
QString projectObjectsFolder(const Project& project)
{
    const ProjectFolder own(project.projectDir);
    return own.isEmpty() ? QString() : own.objects();
}

// The object file comes first, then the two picture names, formed the same way as the names that
// background and active types store.
QStringList objectFileNames(const QString& importFile)
{
    return {importFile, withExtension(importFile, QStringLiteral(".png")), withExtension(importFile, QStringLiteral(".bmp"))};
}

QByteArray contentsOf(const QString& path)
{
    // Never a blocking open: a received project's file may be a FIFO.
    try {
        return readCheckedFile(path, maxPictureFileBytes, QStringLiteral("файл"));
    } catch (const KarventoError&) {
        return QByteArray();
    }
}

// The project's copies of an object as they were before an import touched
// them, so that a refused import leaves the folder as it was.
class ProjectCopyBackup {
public:
    // Has to be called before the file is written, or it would record the new contents instead of
    // the old.
    void keep(const QString& path)
    {
        saved_.append({path, QFileInfo::exists(path), contentsOf(path)});
    }
    void restore() const
    {
        for (const Saved& s : saved_) {
            // Caught separately for each file, so that one which cannot be put back does not stop
            // the rest.
            try {
                if (s.existed)
                    writeFileAtomically(s.path, s.bytes);
                else
                    QFile::remove(s.path);
            } catch (const KarventoError&) {
                // The import's own error is the one to show.
            }
        }
    }

private:
    struct Saved {
        QString path;
        // False for a file the import itself created: restore then removes it and does not use
        // bytes.
        bool existed;
        QByteArray bytes;
    };
    QList<Saved> saved_;
};

// Copies the library's object file and its pictures into the project: every
// one the project lacks, or all of them when replacing.
void copyFromLibrary(const Project& project, const ProgramFolder& folder, const QString& importFile, bool replace,
                     ProjectCopyBackup& backup)
{
    const QString target = projectObjectsFolder(project);
    // mkpath also succeeds when the folder is already there, so only a real failure is refused.
    if (!QDir().mkpath(target))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(target));
    for (const QString& name : objectFileNames(importFile)) {
        const QString from = folder.objectFile(name);
        const QString to = joinPath(target, name);
        // A file the library lacks is skipped without an error, since an object may come without
        // one of its pictures. One the project already has stays unless replace is set.
        if (!QFileInfo(from).isFile() || (QFileInfo::exists(to) && !replace))
            continue;
        // Kept before the copy: if the third file fails, the first two can still be put back.
        backup.keep(to);
        copyFileAtomically(from, to);
    }
}

// The project's own copy; the library only for a project that has none.
QString locateObjectFile(const Project& project, const ProgramFolder& folder, const QString& name, ProjectCopy copy,
                         ProjectCopyBackup& backup)
{
    const QString inLibrary = folder.objectFile(name);
    const QString projectObjects = projectObjectsFolder(project);
    // Without a project folder the library's file is used in place, and the backup stays empty.
    if (projectObjects.isEmpty()) {
        if (QFileInfo(inLibrary).isFile())
            return inLibrary;
        throw KarventoError(QStringLiteral("Файл объекта «%1» не найден в папке «%2».").arg(name, folder.objects()));
    }
    const QString inProject = joinPath(projectObjects, name);
    // Replacing needs an object file in the library; when there is none, the project's own copy is
    // used even if replacement was asked for.
    const bool replace = copy == ProjectCopy::ReplaceFromLibrary && QFileInfo(inLibrary).isFile();
    // Pictures the project lacks come along too, so that a copy carried
    // without them still converts; what the project has is never replaced
    // unless asked.
    if (QFileInfo(inLibrary).isFile())
        copyFromLibrary(project, folder, name, replace, backup);
    // Checked after the copying, so a file that has just arrived from the library is found as
    // well.
    if (QFileInfo(inProject).isFile())
        return inProject;
    throw KarventoError(QStringLiteral("Файл объекта «%1» не найден ни в папке «%2», ни в папке «%3».")
                            .arg(name, projectObjects, folder.objects()));
}

[[noreturn]] void refuseFile(const QString& path, const QString& reason)
{
    throw KarventoError(QStringLiteral("Объект «%1» не загружен: %2").arg(path, reason));
}

// Levels count from 1. The importers call this first, before level is used as an index into the
// project's tables.
void requireLevel(int level, int levels, const QString& path, const QString& what)
{
    if (level < 1 || level > levels)
        refuseFile(path, QStringLiteral("уровень %1 не может хранить %2 (их хранят уровни 1–%3).").arg(level).arg(what).arg(levels));
}

ImportedKind importBackground(Project& project, int level, const QString& path)
{
    requireLevel(level, capacity::backgroundTableLevels, path, QStringLiteral("фоновые объекты"));
    if (project.backgroundState[level].typeCount >= capacity::backgroundTypes)
        refuseFile(path, QStringLiteral("на уровне %1 уже %2 фоновых типов.").arg(level).arg(capacity::backgroundTypes));
    // Background and active types draw their ids from this one counter, so a level can have room
    // for another type and still be refused here.
    if (project.objectCounter[level] >= capacity::objectCounters * 2)
        refuseFile(path, QStringLiteral("на уровне %1 нет свободных мест в палитре.").arg(level));
    const ObfFile obf = readObf(path);
    // The loop below writes cells up to (rows, columns), so a larger map must be turned away
    // before it is copied.
    if (obf.rows > capacity::mapRows || obf.columns > capacity::mapColumns) {
        refuseFile(path, QStringLiteral("карта %1 × %2 клеток больше допустимой %3 × %4.")
                             .arg(obf.columns)
                             .arg(obf.rows)
                             .arg(capacity::mapColumns)
                             .arg(capacity::mapRows));
    }
    if (obf.tileWidth <= 0 || obf.tileHeight <= 0)
        refuseFile(path, QStringLiteral("размер фрагмента %1 × %2 должен быть больше нуля.").arg(obf.tileWidth).arg(obf.tileHeight));

    // Everything is read and checked: from here on nothing can fail.
    const QString name = QFileInfo(path).fileName();
    BackgroundType& type = project.addBackgroundType(level);
    const int j = project.backgroundState[level].typeCount;
    project.objectCounter[level] += 1;
    type.fileName = name;
    type.pictureName = withExtension(name, QStringLiteral(".png"));
    type.bitmapName = withExtension(name, QStringLiteral(".bmp"));
    type.tilesPicture = obf.picture;
    type.tileWidth = obf.tileWidth;
    type.tileHeight = obf.tileHeight;
    type.columns = obf.columns;
    type.rows = obf.rows;
    // Rows and columns count from 1 on both sides: a map of 2 rows and 3 columns runs from (1, 1)
    // to (2, 3).
    for (int r = 1; r <= obf.rows; ++r)
        for (int c = 1; c <= obf.columns; ++c)
            type.cells(r, c) = obf.cell(r, c);
    // The counter was raised above, so the id is the new value: a counter of 4 becomes 5 and the
    // object gets 5.
    type.objectId = project.objectCounter[level];
    type.typeIndex = j;
    type.loaded = true;
    return ImportedKind::Background;
}

ImportedKind importActive(Project& project, int level, const QString& path)
{
    requireLevel(level, capacity::activeTableLevels, path, QStringLiteral("активные объекты"));
    if (project.activeState[level].typeCount >= capacity::activeTypes)
        refuseFile(path, QStringLiteral("на уровне %1 уже %2 активных типов.").arg(level).arg(capacity::activeTypes));
    if (project.objectCounter[level] >= capacity::objectCounters * 2)
        refuseFile(path, QStringLiteral("на уровне %1 нет свободных мест в палитре.").arg(level));
    // Read before the tables are touched: when it throws, neither a type nor an id has been taken.
    const ObaFile oba = readOba(path);

    const QString name = QFileInfo(path).fileName();
    ActiveType& type = project.addActiveType(level);
    const int t = project.activeState[level].typeCount;
    project.objectCounter[level] += 1;
    type.fileName = name;
    type.pictureName = withExtension(name, QStringLiteral(".png"));
    type.bitmapName = withExtension(name, QStringLiteral(".bmp"));
    type.framesPicture = oba.picture;
    type.frameCount = oba.frameCount;
    type.frameWidth = oba.frameWidth;
    type.frameHeight = oba.frameHeight;
    type.typeIndex = t;
    type.anim = oba.anim;
    type.objectId = project.objectCounter[level];
    return ImportedKind::Active;
}

ImportedKind importIndicator(Project& project, int level, const QString& path)
{
    requireLevel(level, capacity::backgroundTableLevels, path, QStringLiteral("полосу-индикатор"));
    const OblFile obl = readObl(path);
    // A level has a single strip, so an import overwrites the previous one. It takes no type slot
    // and no id, hence no capacity checks here.
    IndicatorStrip& lives = project.indicators[level];
    lives.bitmapName = withExtension(QFileInfo(path).fileName(), QStringLiteral(".bmp"));
    lives.width = obl.width;
    lives.height = obl.height;
    lives.orientation = obl.orientation;
    lives.following = true;
    return ImportedKind::Indicator;
}

} // namespace

bool projectCopyDiffers(const Project& project, const ProgramFolder& folder, const QString& name)
{
    const QString projectObjects = projectObjectsFolder(project);
    if (projectObjects.isEmpty() || !isBareFileName(name))
        return false;
    // Without an object file in the project there is no copy that could differ, even if pictures
    // of that name lie there.
    if (!QFileInfo(joinPath(projectObjects, name)).isFile())
        return false;
    for (const QString& file : objectFileNames(name)) {
        const QString inLibrary = folder.objectFile(file);
        const QString inProject = joinPath(projectObjects, file);
        // A file the library has and the project lacks counts as a difference; one that only the
        // project has does not.
        if (QFileInfo(inLibrary).isFile() && (!QFileInfo(inProject).isFile() || contentsOf(inLibrary) != contentsOf(inProject)))
            return true;
    }
    return false;
}

ImportedKind importObject(Project& project, int level, const ProgramFolder& folder, const QString& name, ProjectCopy copy)
{
    // An empty fault means the name is acceptable. This comes before a path is built from the name
    // or a file is copied.
    if (const QString fault = fileNameFault(name); !fault.isEmpty()) {
        throw KarventoError(QStringLiteral("Имя файла объекта «%1» не подходит: %2. Объекты загружаются только по "
                                           "имени файла из папки «%3».")
                                .arg(name, fault, folder.objects()));
    }
    ProjectCopyBackup backup;
    try {
        const QString path = locateObjectFile(project, folder, name, copy, backup);
        // The kind word decides, not the extension: a file named .oba that carries obfHeaderWord
        // is imported as a background.
        const QString kind = readObjectKindWord(path);
        if (kind == obfHeaderWord)
            return importBackground(project, level, path);
        if (kind == obaHeaderWord)
            return importActive(project, level, path);
        if (kind == oblHeaderWord)
            return importIndicator(project, level, path);
        // An unknown kind raises no error: the copied files are put back and the caller has to
        // look for ImportedKind::None.
        backup.restore();
        return ImportedKind::None;
    } catch (...) {
        // Reached for a refusal by an importer too, which comes after the copying; the original
        // exception then goes on to the caller.
        backup.restore();
        throw;
    }
}

} // namespace karvento
