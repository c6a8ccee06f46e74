#include "persistence/object_import.h"

#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/object_format.h"
#include "formats/obl_format.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "model/project_folder.h"
#include "model/safe_save.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

namespace {

QString projectObjectsFolder(const Project& project)
{
    const ProjectFolder own(project.projectDir);
    return own.isEmpty() ? QString() : own.objects();
}

// The library first; a project carried to another machine brings its own copies.
QString locateObjectFile(const Project& project, const ProgramFolder& folder, const QString& name)
{
    const QString inLibrary = folder.objectFile(name);
    if (QFileInfo(inLibrary).isFile())
        return inLibrary;
    const QString projectObjects = projectObjectsFolder(project);
    if (!projectObjects.isEmpty()) {
        const QString inProject = joinPath(projectObjects, name);
        if (QFileInfo(inProject).isFile())
            return inProject;
    }
    if (projectObjects.isEmpty())
        throw KarventoError(QStringLiteral("Файл объекта «%1» не найден в папке «%2».").arg(name, folder.objects()));
    throw KarventoError(QStringLiteral("Файл объекта «%1» не найден ни в папке «%2», ни в папке «%3».")
                            .arg(name, folder.objects(), projectObjects));
}

[[noreturn]] void refuseFile(const QString& path, const QString& reason)
{
    throw KarventoError(QStringLiteral("Объект «%1» не загружен: %2").arg(path, reason));
}

void requireLevel(int level, int levels, const QString& path, const QString& what)
{
    if (level < 1 || level > levels)
        refuseFile(path, QStringLiteral("уровень %1 не может хранить %2 (их хранят уровни 1–%3).").arg(level).arg(what).arg(levels));
}

// The copies go into the project so that it carries its objects along; a copy
// never replaces a file already there, and a failed copy does not undo the import.
void copyIntoProject(const Project& project, const QString& sourceFolder, const QString& file)
{
    const QString target = projectObjectsFolder(project);
    if (target.isEmpty() || QDir::cleanPath(target) == QDir::cleanPath(sourceFolder))
        return;
    const QStringList names{file, withExtension(file, QStringLiteral(".png")),
                            withExtension(file, QStringLiteral(".bmp"))};
    for (const QString& name : names) {
        const QString from = joinPath(sourceFolder, name);
        const QString to = joinPath(target, name);
        if (QFileInfo::exists(to) || !QFileInfo(from).isFile())
            continue;
        try {
            copyFileAtomically(from, to);
        } catch (const KarventoError&) {
            // Silent by design: the type is in the level already, and the
            // converter reports a picture it cannot find.
        }
    }
}

ImportedKind importBackground(Project& project, int level, const QString& path)
{
    requireLevel(level, capacity::backgroundLevels, path, QStringLiteral("фоновые объекты"));
    if (project.backgroundState[level].typeCount >= capacity::backgroundTypes)
        refuseFile(path, QStringLiteral("на уровне %1 уже %2 фоновых типов.").arg(level).arg(capacity::backgroundTypes));
    if (project.objectCounter[level] >= capacity::objectCounters * 2)
        refuseFile(path, QStringLiteral("на уровне %1 нет свободных мест в палитре.").arg(level));
    const ObfFile obf = readObf(path);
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
    for (int r = 1; r <= obf.rows; ++r)
        for (int c = 1; c <= obf.columns; ++c)
            type.cells(r, c) = obf.cell(r, c);
    type.objectId = project.objectCounter[level];
    type.typeIndex = j;
    type.loaded = true;
    return ImportedKind::Background;
}

ImportedKind importActive(Project& project, int level, const QString& path)
{
    requireLevel(level, capacity::activeLevels, path, QStringLiteral("активные объекты"));
    if (project.activeState[level].typeCount >= capacity::activeTypes)
        refuseFile(path, QStringLiteral("на уровне %1 уже %2 активных типов.").arg(level).arg(capacity::activeTypes));
    if (project.objectCounter[level] >= capacity::objectCounters * 2)
        refuseFile(path, QStringLiteral("на уровне %1 нет свободных мест в палитре.").arg(level));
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
    requireLevel(level, capacity::backgroundLevels, path, QStringLiteral("полосу-индикатор"));
    const OblFile obl = readObl(path);
    IndicatorStrip& lives = project.indicators[level];
    lives.bitmapName = withExtension(QFileInfo(path).fileName(), QStringLiteral(".bmp"));
    lives.width = obl.width;
    lives.height = obl.height;
    lives.orientation = obl.orientation;
    lives.following = true;
    return ImportedKind::Indicator;
}

} // namespace

ImportedKind importObject(Project& project, const ProgramFolder& folder, const QString& file)
{
    if (!isBareFileName(file)) {
        throw KarventoError(QStringLiteral("Имя файла объекта «%1» не подходит: объекты загружаются только по имени "
                                           "файла из папки «%2», без папок и «..».")
                                .arg(file, folder.objects()));
    }
    const QString path = locateObjectFile(project, folder, file);
    const int level = project.currentLevel;
    const QString kind = readObjectKindWord(path);
    ImportedKind imported = ImportedKind::None;
    if (kind == obfHeaderWord)
        imported = importBackground(project, level, path);
    else if (kind == obaHeaderWord)
        imported = importActive(project, level, path);
    else if (kind == oblHeaderWord)
        imported = importIndicator(project, level, path);
    if (imported == ImportedKind::Background || imported == ImportedKind::Active)
        copyIntoProject(project, QFileInfo(path).absolutePath(), file);
    return imported;
}

} // namespace karvento
