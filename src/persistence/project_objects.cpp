/*
 * Lists, renames, adds and deletes the object files of a project, keeping the folder, the level
 * tables and the saved project file in agreement. An object is its own file plus a .png and a .bmp
 * of the same base name, and its kind follows from the suffix alone. The usage queries feed both
 * the listing and the check before a delete. A rename works on the disk first and touches the open
 * project's tables last, so a failure on the way leaves those tables alone.
 */
#include "persistence/project_objects.h"

#include "files/program_folder.h"
#include "files/project_folder.h"
#include "files/safe_save.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/project_format.h"
#include "files/line_file.h"
#include "persistence/project_open_save.h"
#include "persistence/recovery.h"
#include "model/snapshot_command.h"
#include "model/errors.h"
#include "model/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <sys/stat.h>

namespace karvento {

namespace {

QString objectsFolder(const Project& project)
{
    // An empty string means that no project folder is set; the public functions test for it before
    // they build a path.
    return project.projectDir.isEmpty() ? QString() : ProjectFolder(project.projectDir).objects();
}

QString suffixOf(const QString& fileName)
{
    // Lower case makes "A.OBF" and "a.obf" the same kind. Only the part after the last dot counts.
    return QFileInfo(fileName).suffix().toLower();
}

// The object file and the two pictures named after it.
QStringList filesOf(const QString& fileName)
{
    // The order matters: renameProjectObject takes index 1 as the .png, and deleteProjectObject
    // treats every index above 0 as a picture.
    return {fileName, withExtension(fileName, QStringLiteral(".png")), withExtension(fileName, QStringLiteral(".bmp"))};
}

QString levelList(const QList<int>& levels)
{
    QStringList numbers;
    for (int level : levels)
        numbers << QString::number(level);
    return numbers.join(QStringLiteral(", "));
}

// Another object file of the folder with the same base name: its pictures
// are the same files.
QString pictureSharer(const QString& folder, const QString& fileName)
{
    // Everything before the last dot is compared, so hero.obf and hero.oba share hero.png and
    // hero.bmp.
    const QString base = QFileInfo(fileName).completeBaseName();
    for (const QString& other : QDir(folder).entryList(QDir::Files)) {
        // The kind test leaves out the object's own pictures, which have the same base name but
        // are no objects.
        if (other != fileName && objectKindOf(other) != ImportedKind::None
            && QFileInfo(other).completeBaseName() == base)
            return other;
    }
    return QString();
}

// The picture line of a map or sprite file names its own .png: it follows the rename.
void renamePictureLine(const QString& path, const QString& oldPng, const QString& newPng)
{
    // The path must already carry the new name, since the file is read and written in place. A
    // picture line that names some other file is kept, and the object file is then not rewritten.
    // Other kinds are left untouched.
    switch (objectKindOf(path)) {
    case ImportedKind::Background: {
        ObfFile obf = readObf(path);
        if (obf.picture == oldPng) {
            obf.picture = newPng;
            writeObf(path, obf);
        }
        break;
    }
    case ImportedKind::Active: {
        ObaFile oba = readOba(path);
        if (oba.picture == oldPng) {
            oba.picture = newPng;
            writeOba(path, oba);
        }
        break;
    }
    default:
        break;
    }
}

// Changes the tables in memory and no file. It covers the whole table range rather than stopping
// at levelCount, so a level past the current count follows the rename too. It is used both for the
// open project and for the copy read from the saved file.
void renameInTables(Project& project, ImportedKind kind, const QString& oldName, const QString& newName)
{
    const QString oldBmp = withExtension(oldName, QStringLiteral(".bmp"));
    const QString oldPng = withExtension(oldName, QStringLiteral(".png"));
    const QString newBmp = withExtension(newName, QStringLiteral(".bmp"));
    const QString newPng = withExtension(newName, QStringLiteral(".png"));
    if (kind == ImportedKind::Background) {
        for (int l = 1; l <= capacity::backgroundTableLevels; ++l) {
            // Collected anew for each level, so that a type index from one level is not matched
            // against the placements of another.
            QList<int> renamed;
            for (int t = 1; t <= project.backgroundState[l].typeCount; ++t) {
                BackgroundType& type = project.backgroundTypes[l][t];
                if (type.fileName != oldName)
                    continue;
                type.fileName = newName;
                type.bitmapName = newBmp;
                type.pictureName = newPng;
                // The tiles may come from a picture with another name; that reference is not part
                // of the rename and stays.
                if (type.tilesPicture == oldPng)
                    type.tilesPicture = newPng;
                renamed << type.typeIndex;
            }
            for (int p = 1; p <= project.backgroundState[l].placedCount; ++p) {
                PlacedBackground& placed = project.backgroundPlaced[l][p];
                // Both conditions are needed: the placement must belong to a renamed type and
                // still show that type's own bitmap. A placement with a different bitmap name
                // keeps it.
                if (renamed.contains(placed.typeIndex) && placed.bitmapName == oldBmp)
                    placed.bitmapName = newBmp;
            }
        }
    } else if (kind == ImportedKind::Active) {
        for (int l = 1; l <= capacity::activeTableLevels; ++l) {
            QList<int> renamed;
            for (int t = 1; t <= project.activeState[l].typeCount; ++t) {
                ActiveType& type = project.activeTypes[l][t];
                if (type.fileName != oldName)
                    continue;
                type.fileName = newName;
                type.bitmapName = newBmp;
                type.pictureName = newPng;
                // As with the tiles of a background, only a reference to the object's own .png
                // follows.
                if (type.framesPicture == oldPng)
                    type.framesPicture = newPng;
                renamed << type.typeIndex;
            }
            for (int p = 1; p <= project.activeState[l].placedCount; ++p) {
                PlacedActive& placed = project.activePlaced[l][p];
                if (renamed.contains(placed.typeIndex) && placed.bitmapName == oldBmp)
                    placed.bitmapName = newBmp;
            }
        }
    } else if (kind == ImportedKind::Indicator) {
        // The indicator is matched by its bitmap name, so for panel.obl the search is for
        // panel.bmp.
        for (int l = 1; l <= capacity::backgroundTableLevels; ++l)
            if (project.indicators[l].bitmapName == oldBmp)
                project.indicators[l].bitmapName = newBmp;
    }
}

} // namespace

QString objectKindName(ImportedKind kind)
{
    switch (kind) {
    case ImportedKind::Background:
        return QStringLiteral("карта");
    case ImportedKind::Active:
        return QStringLiteral("спрайт");
    case ImportedKind::Indicator:
        return QStringLiteral("индикатор");
    case ImportedKind::None:
        break;
    }
    return QString();
}

// Judges the name only and never opens the file. A picture, or a name without a suffix, gives
// None.
ImportedKind objectKindOf(const QString& fileName)
{
    const QString suffix = suffixOf(fileName);
    if (suffix == QLatin1String("obf"))
        return ImportedKind::Background;
    if (suffix == QLatin1String("oba"))
        return ImportedKind::Active;
    if (suffix == QLatin1String("obl"))
        return ImportedKind::Indicator;
    return ImportedKind::None;
}

namespace {
// Gives the levels in ascending order, each at most once. The caller chooses how far to look, and
// each branch also checks the level against the size of its own table, so a lastLevel beyond that
// table reads nothing outside it.
QList<int> levelsUsingUpTo(const Project& project, const QString& fileName, int lastLevel)
{
    QList<int> levels;
    const ImportedKind kind = objectKindOf(fileName);
    const QString bmp = withExtension(fileName, QStringLiteral(".bmp"));
    for (int l = 1; l <= lastLevel; ++l) {
        bool uses = false;
        if (kind == ImportedKind::Background && l <= capacity::backgroundTableLevels) {
            // The loop stops at the first match, as one type is enough to count the level.
            for (int t = 1; t <= project.backgroundState[l].typeCount && !uses; ++t)
                uses = project.backgroundTypes[l][t].fileName == fileName;
        } else if (kind == ImportedKind::Active && l <= capacity::activeTableLevels) {
            for (int t = 1; t <= project.activeState[l].typeCount && !uses; ++t)
                uses = project.activeTypes[l][t].fileName == fileName;
        } else if (kind == ImportedKind::Indicator && l <= capacity::backgroundTableLevels) {
            uses = project.indicators[l].bitmapName == bmp;
        }
        if (uses)
            levels << l;
    }
    return levels;
}
} // namespace

QList<int> levelsUsing(const Project& project, const QString& fileName)
{
    // Stops at the current level count; tableLevelsUsing is the variant that looks further.
    return levelsUsingUpTo(project, fileName, project.levelCount);
}

// Narrows levelsUsing to the levels where the object really stands: a type can be loaded into a
// level without being placed there. So the result is always a subset of levelsUsing.
QList<int> levelsPlacing(const Project& project, const QString& fileName)
{
    QList<int> levels;
    const ImportedKind kind = objectKindOf(fileName);
    for (int l : levelsUsing(project, fileName)) {
        bool placed = kind == ImportedKind::Indicator; // the strip is its own placement
        if (kind == ImportedKind::Background && l <= capacity::backgroundTableLevels) {
            // The count is limited to the table's capacity, so the loop stays inside the array
            // even if the stored count is larger.
            const int count = std::min(project.backgroundState[l].placedCount, capacity::backgroundPlaced);
            for (int i = 1; i <= count && !placed; ++i) {
                const PlacedBackground& p = project.backgroundPlaced[l][i];
                // The index range is tested before the index is used, and the && order keeps a
                // placement with index 0 or one past typeCount from reaching the type table.
                placed = p.present && p.typeIndex >= 1 && p.typeIndex <= project.backgroundState[l].typeCount
                    && project.backgroundTypes[l][p.typeIndex].fileName == fileName;
            }
        } else if (kind == ImportedKind::Active && l <= capacity::activeTableLevels) {
            const int count = std::min(project.activeState[l].placedCount, capacity::activePlaced);
            for (int i = 1; i <= count && !placed; ++i) {
                const PlacedActive& p = project.activePlaced[l][i];
                placed = p.present && p.typeIndex >= 1 && p.typeIndex <= project.activeState[l].typeCount
                    && project.activeTypes[l][p.typeIndex].fileName == fileName;
            }
        }
        if (placed)
            levels << l;
    }
    return levels;
}

std::vector<ProjectObject> listProjectObjects(const Project& project)
{
    std::vector<ProjectObject> objects;
    const QString folder = objectsFolder(project);
    if (folder.isEmpty())
        return objects;
    const QDir dir(folder);
    // The folder decides what is listed, not the tables: an object that no level uses still
    // appears, with empty level lists.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const ImportedKind kind = objectKindOf(name);
        if (kind == ImportedKind::None || !isBareFileName(name))
            continue;
        // The bitmap path is derived from the name without looking whether the file exists, so
        // users of the list must expect a missing picture.
        objects.push_back({name, kind, dir.filePath(withExtension(name, QStringLiteral(".bmp"))), levelsUsing(project, name),
                           levelsPlacing(project, name)});
    }
    return objects;
}

// Runs in a fixed order: check the names, prepare the new bytes of the saved project file, move
// the files, write the project file, correct the picture line, then update the open project.
// Everything that can be refused without touching the disk comes first, and from the first move on
// a caught error goes through putBack.
void renameProjectObject(Project& project, const ProgramFolder& library, const QString& oldName, const QString& newName)
{
    const QString folder = objectsFolder(project);
    // Always throws, so the code after each call to it runs only when that check has passed.
    const auto refuse = [&](const QString& reason) {
        throw KarventoError(QStringLiteral("Объект «%1» не переименован: %2").arg(oldName, reason));
    };
    if (folder.isEmpty())
        refuse(QStringLiteral("проект не открыт."));
    if (const QString fault = fileNameFault(newName); !fault.isEmpty())
        refuse(QStringLiteral("имя «%1» не подходит: %2.").arg(newName, fault));
    const ImportedKind kind = objectKindOf(oldName);
    if (kind == ImportedKind::None || !QFileInfo(QDir(folder).filePath(oldName)).isFile())
        refuse(QStringLiteral("в папке «%1» нет такого объекта.").arg(folder));
    // The suffix decides the kind, so changing it would make a map pass for a sprite. Case is
    // ignored here: a.obf may become b.OBF.
    if (suffixOf(newName) != suffixOf(oldName))
        refuse(QStringLiteral("у нового имени должно остаться окончание «.%1».").arg(QFileInfo(oldName).suffix()));
    if (newName == oldName)
        return;
    // Moving the pictures would take them away from the other object, which finds them by its own
    // base name.
    if (const QString sharer = pictureSharer(folder, oldName); !sharer.isEmpty())
        refuse(QStringLiteral("его рисунки — те же файлы, что у объекта «%1».").arg(sharer));
    // The two lists run in parallel: the file at index i of one becomes the file at index i of the
    // other.
    const QStringList from = filesOf(oldName);
    const QStringList to = filesOf(newName);
    // A name that differs only in case is the same file on some systems.
    for (const QString& name : to)
        if (QFileInfo::exists(QDir(folder).filePath(name)) && !from.contains(name, Qt::CaseInsensitive))
            refuse(QStringLiteral("в папке проекта уже есть файл «%1».").arg(name));

    // The saved project.prg follows at once: whether or not the open project
    // is saved later, the file on disk never names an object that is gone. A
    // saved file that cannot be read stops the rename: carried on, the file
    // would name an object file no longer there, and «Открыть» would fail.
    const QString projectFile = ProjectFolder(project.projectDir).projectFile();
    // The old bytes are kept for putBack. Empty new bytes mean that there is no saved project file
    // to rewrite.
    QByteArray savedBytes;
    QByteArray renamedBytes;
    struct stat st {};
    // lstat looks at the directory entry itself, so a link whose target is missing counts as
    // present and is not passed over as if no project file existed.
    if (::lstat(QFile::encodeName(projectFile).constData(), &st) == 0) {
        try {
            savedBytes = readCheckedFile(projectFile, maxLineFileBytes, QStringLiteral("файл проекта"));
            // A separate project is read from the disk and renamed there. Writing the open project
            // instead would save the user's unsaved edits as a side effect of the rename.
            Project onDisk;
            readProjectBytes(onDisk, savedBytes, projectFile, [&library](Project& p, int level, const QString& name) {
                importObject(p, level, library, name);
            });
            renameInTables(onDisk, kind, oldName, newName);
            // The header word is taken from the file itself, so the rewritten file starts with the
            // same word. Splitting at the line feed leaves the carriage return, which trimmed()
            // removes.
            const QString header = decodeWindows1251(savedBytes.split('\n').first()).trimmed();
            renamedBytes = projectFileBytes(onDisk, header);
        } catch (const KarventoError& e) {
            refuse(QStringLiteral("сохранённый файл проекта не прочитан, а он должен назвать объект по-новому. %1")
                       .arg(e.message()));
        }
    }

    // All or nothing: a step that fails puts the earlier ones back, and a
    // step that cannot be put back is named, never passed over.
    QList<int> done;
    // Set only after the write has returned, so putBack rewrites the old bytes just when the new
    // ones are in place.
    bool projectFileWritten = false;
    const auto putBack = [&](const QString& error) {
        QStringList left;
        if (projectFileWritten) {
            try {
                writeFileAtomically(projectFile, savedBytes);
            } catch (const KarventoError& e) {
                left << e.message();
            }
        }
        // The moves are undone in reverse order, and a failure does not stop the loop: the
        // remaining files are still tried and each error is collected for the message.
        for (auto i = done.crbegin(); i != done.crend(); ++i) {
            try {
                moveFileChecked(QDir(folder).filePath(to.at(*i)), QDir(folder).filePath(from.at(*i)));
            } catch (const KarventoError& e) {
                left << e.message();
            }
        }
        if (left.isEmpty())
            refuse(error + QStringLiteral(" Всё осталось как было."));
        throw KarventoError(QStringLiteral("Объект «%1» не переименован: %2 Вернуть всё как было не удалось: %3 "
                                           "Проверьте папку «%4» и файл проекта, прежде чем открыть проект снова.")
                                .arg(oldName, error, left.join(QLatin1Char(' ')), folder));
    };
    for (int i = 0; i < from.size(); ++i) {
        const QString source = QDir(folder).filePath(from.at(i));
        // An object may lack one of its pictures. Such a file is skipped and not entered in done,
        // so putBack does not try to move it back.
        if (::lstat(QFile::encodeName(source).constData(), &st) != 0)
            continue;
        try {
            moveFileChecked(source, QDir(folder).filePath(to.at(i)));
        } catch (const KarventoError& e) {
            // putBack always throws, so a failed move never reaches the line that records it. If
            // the .png fails after the object file was moved, done holds just 0 and one file goes
            // back.
            putBack(e.message());
        }
        done << i;
    }
    try {
        if (!renamedBytes.isEmpty()) {
            writeFileAtomically(projectFile, renamedBytes);
            projectFileWritten = true;
        }
        // The object file already has its new name at this point, hence the path built from
        // newName. Index 1 is the .png in both lists.
        renamePictureLine(QDir(folder).filePath(newName), from.at(1), to.at(1));
    } catch (const KarventoError& e) {
        putBack(e.message());
    }
    // Reached only when every step on disk has succeeded; until here the open project is
    // unchanged.
    renameInTables(project, kind, oldName, newName);
}

// Copies files and leaves the level tables alone, so the object becomes available in the project
// without being used on a level.
void addObjectFromLibrary(const Project& project, const ProgramFolder& folder, const QString& fileName)
{
    const QString target = objectsFolder(project);
    if (target.isEmpty())
        throw KarventoError(QStringLiteral("Объект «%1» не добавлен: проект не открыт.").arg(fileName));
    requireBareFileName(fileName);
    if (objectKindOf(fileName) == ImportedKind::None || !QFileInfo(folder.objectFile(fileName)).isFile())
        throw KarventoError(QStringLiteral("В папке «%1» нет объекта «%2».").arg(folder.objects(), fileName));
    // A copy equal to the library's passes, and the loop below then fills in whatever is still
    // absent. A different one is refused, because it may already be in use in this project.
    if (projectCopyDiffers(project, folder, fileName))
        throw KarventoError(QStringLiteral("В проекте уже есть другой объект «%1». Переименуйте его в проекте или "
                                           "загрузите объект библиотеки через «Объекты» > «Загрузить».")
                                .arg(fileName));
    if (!QDir().mkpath(target))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(target));
    for (const QString& name : filesOf(fileName)) {
        const QString from = folder.objectFile(name);
        const QString to = QDir(target).filePath(name);
        // A picture the library does not have is skipped, and a file already in the project is
        // never overwritten.
        if (QFileInfo(from).isFile() && !QFileInfo::exists(to))
            copyFileAtomically(from, to);
    }
}

namespace {
// Whether a line of the file at path is fileName or its picture's name, as
// project.prg stores the types and the indicator. A file that cannot be read
// is taken to name it: a delete is refused rather than risked.
bool fileNames(const QString& path, const QString& fileName)
{
    struct stat st {};
    // An absent file names nothing and does not block the delete, unlike one that is there but
    // cannot be read, which the catch below counts as naming the object.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    const QString bmp = withExtension(fileName, QStringLiteral(".bmp"));
    try {
        LineReader lines(path);
        while (!lines.atEnd()) {
            const QString line = lines.readLine();
            // Whole lines are compared, whatever their place in the file. A text that happens to
            // equal the name counts as well, which errs on the side of refusing.
            if (line == fileName || line == bmp)
                return true;
        }
    } catch (const KarventoError&) {
        return true;
    }
    return false;
}

// The levels whose tables use fileName, those past the level count too: they
// come back with «Добавить уровень» or «Повторить» as they were.
QList<int> tableLevelsUsing(const Project& project, const QString& fileName)
{
    return levelsUsingUpTo(project, fileName, capacity::levels);
}
} // namespace

// Returns quietly when the object may go and throws with the first reason found otherwise. The
// checks go from the current levels to the levels past the count, then the undo history, then the
// files on disk.
void checkObjectDeletable(const Project& project, const QString& fileName, const QUndoStack* history)
{
    const auto refuse = [&](const QString& reason) {
        throw KarventoError(QStringLiteral("Объект «%1» не удалён: %2").arg(fileName, reason));
    };
    const QList<int> levels = levelsUsing(project, fileName);
    if (!levels.isEmpty()) {
        refuse(QStringLiteral("он используется на %1 %2. Сначала уберите его с этих уровней.")
                   .arg(levels.size() == 1 ? QStringLiteral("уровне") : QStringLiteral("уровнях"), levelList(levels)));
    }
    // The check above has already ruled out the current levels, so whatever is found here lies
    // past the level count. With 3 levels and the type still in the table of level 5, the message
    // names 5.
    const QList<int> removed = tableLevelsUsing(project, fileName);
    if (!removed.isEmpty()) {
        refuse(QStringLiteral("он есть на убранном уровне %1, который вернут «Повторить» или «Добавить уровень».")
                   .arg(removed.first()));
    }
    // Without a history this check is skipped. The count of a QUndoStack includes the undone
    // steps, so those that a redo would bring back are examined too.
    if (history) {
        for (int i = 0; i < history->count(); ++i) {
            // Steps of any other command type give null here and are passed over, so a command
            // that can bring an object back must derive from ObjectNamingStep to be seen.
            const auto* step = dynamic_cast<const ObjectNamingStep*>(history->command(i));
            if (step && step->namesObjectFile(fileName)) {
                refuse(QStringLiteral("его вернёт в проект шаг «%1» истории «Отменить» / «Повторить». Удалить его "
                                      "можно, когда проект будет открыт заново.")
                           .arg(history->text(i)));
            }
        }
    }
    if (project.projectDir.isEmpty())
        return;
    // «Открыть» reads these: neither may name a file that is gone.
    const QString saved = ProjectFolder(project.projectDir).projectFile();
    if (fileNames(saved, fileName))
        refuse(QStringLiteral("его называет сохранённый файл проекта «%1». Сохраните проект, и тогда объект можно "
                              "будет удалить.")
                   .arg(saved));
    // The saved file can be free of the name while the recovery file still holds it, so both are
    // searched.
    const QString recovery = recoveryFilePath(project.projectDir);
    if (fileNames(recovery, fileName))
        refuse(QStringLiteral("его называет файл восстановления «%1» с несохранёнными изменениями. Сохраните проект, "
                              "и тогда объект можно будет удалить.")
                   .arg(recovery));
}

void deleteProjectObject(const Project& project, const QString& fileName, const QUndoStack* history)
{
    // Throws when the object is still needed, before any file is touched.
    checkObjectDeletable(project, fileName, history);
    const QString folder = objectsFolder(project);
    if (folder.isEmpty() || !isBareFileName(fileName))
        return;
    const bool picturesShared = !pictureSharer(folder, fileName).isEmpty();
    const QStringList files = filesOf(fileName);
    for (int i = 0; i < files.size(); ++i) {
        // With hero.oba beside hero.obf, deleting hero.obf removes that one file and leaves
        // hero.png and hero.bmp for the other object.
        if (i > 0 && picturesShared)
            break;
        const QString path = QDir(folder).filePath(files.at(i));
        // A picture that is not there is no error. Only a file that exists and cannot be removed
        // raises one, and files removed before it stay removed.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw KarventoError(QStringLiteral("Файл «%1» не удалось удалить.").arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace karvento
