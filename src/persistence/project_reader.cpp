/*
 * Turns the lines of a project file into the project's tables, strictly in file order, checking
 * each count against a capacity before the loop it drives. All of it goes into a fresh copy of the
 * project, on which the importer callback also works: the reader sets the level, counter and file
 * names, the callback fills a type slot, and the reader then checks that it was the expected one.
 * A failure at any depth throws and drops the copy, so the caller's project is replaced only by
 * the last statement.
 */
#include "persistence/project_reader.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "model/line_file.h"
#include "persistence/object_import.h"
#include "persistence/object_lists.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace karvento {

namespace {

// Object ids are shared by the background and active types of a level.
constexpr int maxObjectId = capacity::backgroundTypes + capacity::activeTypes;

// Reads one file once, from the first line to the last; the position in in_ ties the methods
// together, so their calls must follow the file's layout. The project and the importer are held by
// reference and must outlive the reader.
class ProjectReader {
public:
    ProjectReader(Project& project, const QString& path, const TypeImporter& importType)
        : p_(project), in_(path), path_(path), importType_(importType)
    {
    }

    void read()
    {
        in_.readLine(); // header word, whatever wrote it
        in_.readLine(); // "numb_level"
        // A project always has a level: the script editor lists at least one.
        const int levels = readCount("число уровней", capacity::levels, 1);
        for (int level = 1; level <= levels; ++level)
            readLevel(level);
        p_.levelCount = levels;
        p_.currentLevel = 1;
        // Done after all imports, because each one resets objectCounter to its own type's number.
        // With a saved counter of 12 and a last type numbered 7, the counter would otherwise stay
        // at 7 and hand out numbers already used.
        for (int level = 1; level <= levels; ++level)
            p_.objectCounter[level] = p_.objectCounterCopy[level];
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        QString message = QStringLiteral("Файл проекта «%1», строка %2: %3").arg(path_).arg(in_.lineNumber()).arg(what);
        // The text may be an importer's message that already ends in a full stop; this keeps it
        // from getting a second one.
        if (!message.endsWith(QLatin1Char('.')))
            message += QLatin1Char('.');
        throw KarventoError(message);
    }

    // Both bounds are accepted, so with least 0 an empty table is valid and its loop does not run.
    // Later loops index fixed tables from 1 up to this value, and this check keeps them within
    // capacity.
    int readCount(const QString& what, int limit, int least = 0)
    {
        const int value = in_.readInt();
        if (value < least || value > limit)
            fail(QStringLiteral("%1 должно быть от %2 до %3, а записано %4").arg(what).arg(least).arg(limit).arg(value));
        return value;
    }

    void expectKeyword(const char* keyword)
    {
        // The match is exact. The words between sections catch a wrong count early: if one object
        // too few was announced, its lines turn up here instead of being read as the next
        // section's data.
        const QString line = in_.readLine();
        if (line != QLatin1String(keyword))
            fail(QStringLiteral("ожидалось слово «%1», а записано «%2»").arg(QLatin1String(keyword), line));
    }

    QString readFileName()
    {
        const QString name = in_.readLine();
        if (!isBareFileName(name))
            fail(QStringLiteral("ожидалось имя файла без папки, а записано «%1»").arg(name));
        return name;
    }

    int readObjectId()
    {
        // At least 1, because importType steps the counter back to one below the number.
        const int id = in_.readInt();
        if (id < 1 || id > maxObjectId)
            fail(QStringLiteral("номер объекта должен быть от 1 до %1, а записано %2").arg(maxObjectId).arg(id));
        return id;
    }

    int readTypeIndex(int limit)
    {
        const int index = in_.readInt();
        if (index < 1 || index > limit)
            fail(QStringLiteral("номер типа должен быть от 1 до %1, а записано %2").arg(limit).arg(index));
        return index;
    }

    // Runs the import for the type just read; the import raises objectCounter
    // back to objectId and fills the next type slot of the level.
    void importType(int level, const QString& fileName, int objectId)
    {
        // For a type saved as number 7 the counter goes to 6, so the import numbers it 7 again and
        // the placed objects that carry objectId 7 still match it.
        p_.objectCounter[level] = objectId - 1;
        p_.importFile = fileName;
        p_.importPicture = withExtension(fileName, QStringLiteral(".png"));
        // The importer's error is raised again through fail, which adds the file and line to the
        // level and object named here.
        try {
            importType_(p_);
        } catch (const KarventoError& error) {
            fail(QStringLiteral("уровень %1, объект «%2»: %3").arg(level).arg(fileName, error.message()));
        }
    }

    void readLevel(int level)
    {
        // The importer puts a type into currentLevel, so this must be set before the level's first
        // import.
        p_.currentLevel = level;
        // Kept in the copy table, since the imports below overwrite objectCounter; read() brings
        // it back at the end.
        p_.objectCounterCopy[level] = readCount("счётчик объектов", maxObjectId);

        expectKeyword("fon");
        const int backgroundTypeCount = readCount("число фоновых типов", capacity::backgroundTypes);
        const int placedBackgroundCount = readCount("число фоновых объектов", capacity::backgroundPlaced);
        expectKeyword("fon_gr");
        for (int j = 1; j <= backgroundTypeCount; ++j) {
            const QString fileName = readFileName();
            const int obstacle = in_.readInt();
            const int objectId = readObjectId();
            importType(level, fileName, objectId);
            // The import must have filled slot j. An object of another kind leaves this count at j
            // - 1 and is refused, otherwise the typeIndex of later placed objects would point at
            // the wrong type.
            if (p_.backgroundState[level].typeCount != j)
                fail(QStringLiteral("«%1» не является фоновым объектом").arg(fileName));
            // Written after the import, which fills this slot, so that the values from the file
            // stand.
            BackgroundType& type = p_.backgroundTypes[level][j];
            type.fileName = fileName;
            type.obstacle = obstacle;
        }
        expectKeyword("fon_ob");
        p_.backgroundState[level].placedCount = placedBackgroundCount;
        for (int i = 1; i <= placedBackgroundCount; ++i) {
            PlacedBackground& placed = p_.backgroundPlaced[level][i];
            // The order of these nine reads is the file's own; moving one would shift every value
            // after it.
            placed.typeText = in_.readLine();
            placed.x = in_.readInt();
            placed.y = in_.readInt();
            placed.objectId = in_.readInt();
            placed.typeIndex = readTypeIndex(capacity::backgroundTypes);
            placed.bitmapName = readFileName();
            placed.tileWidth = in_.readInt();
            placed.tileHeight = in_.readInt();
            placed.present = in_.readBool();
        }

        expectKeyword("active");
        // Here the placed count comes before the type count, the reverse of the background
        // section.
        const int activePlacedCount = readCount("число активных объектов", capacity::activePlaced);
        const int activeTypeCount = readCount("число активных типов", capacity::activeTypes);
        ActiveLevelState& state = p_.activeState[level];
        // Movement kinds are stored per placed object count, not per type; the
        // types beyond that count read back 0.
        for (int i = 1; i <= capacity::activeTypes; ++i)
            state.typeMoveKind[i] = 0;
        // With 3 types and 2 placed objects, entries 1 and 2 come from the file and the third type
        // keeps 0.
        for (int i = 1; i <= activePlacedCount; ++i)
            state.typeMoveKind[i] = in_.readInt();
        expectKeyword("active_gr");
        for (int j = 1; j <= activeTypeCount; ++j) {
            const QString fileName = readFileName();
            const QString controlMode = in_.readLine();
            const int objectId = readObjectId();
            // The mode is in the slot while the import runs and is written again afterwards, so
            // the file's value stands whatever the import leaves there.
            p_.activeTypes[level][j].controlMode = controlMode;
            importType(level, fileName, objectId);
            if (state.typeCount != j)
                fail(QStringLiteral("«%1» не является активным объектом").arg(fileName));
            ActiveType& type = p_.activeTypes[level][j];
            type.fileName = fileName;
            type.controlMode = controlMode;
        }
        expectKeyword("active_ob");
        state.placedCount = activePlacedCount;
        for (int i = 1; i <= activePlacedCount; ++i) {
            PlacedActive& placed = p_.activePlaced[level][i];
            placed.typeText = in_.readLine();
            placed.x = in_.readInt();
            placed.y = in_.readInt();
            placed.objectId = in_.readInt();
            placed.typeIndex = readTypeIndex(capacity::activeTypes);
            placed.bitmapName = readFileName();
            placed.width = in_.readInt();
            placed.height = in_.readInt();
            placed.present = in_.readBool();
        }

        readEvents(level);
    }

    void readEvents(int level)
    {
        // The two passes below may fill different numbers of rows, so each row starts blank and a
        // row that gets only one half has the other empty.
        for (int r = 1; r <= capacity::eventRowsStored; ++r)
            p_.events[level][r] = EventRow();

        in_.readLine(); // "events", never tested
        const int eventCount = readCount("число строк событий", capacity::eventRowsStored);
        p_.eventCount[level] = eventCount;
        p_.rowCount[level] = eventCount;
        for (int r = 1; r <= eventCount; ++r) {
            EventRow& row = p_.events[level][r];
            row.conditionCode = in_.readLine();
            row.conditionText = in_.readLine();
            row.kind = in_.readLine();
        }

        in_.readLine(); // "action", never tested
        const int actionCount = readCount("число строк действий", capacity::eventRowsStored);
        p_.actionCount[level] = actionCount;
        // Actions join the conditions in the same rows: with 2 events and 3 action rows, row 3 has
        // actions and a blank condition.
        for (int r = 1; r <= actionCount; ++r) {
            EventRow& row = p_.events[level][r];
            for (int c = 1; c <= capacity::actionColumns; ++c) {
                row.actionCode[c] = in_.readLine();
                row.actionText[c] = in_.readLine();
            }
        }

        // The object lists are not read from the file but rebuilt from the row, so both halves
        // must be in place first. The larger count covers rows that have only actions.
        for (int r = 1; r <= std::max(eventCount, actionCount); ++r)
            rebuildObjectLists(p_.events[level][r]);
    }

    Project& p_;
    LineReader in_;
    QString path_;
    const TypeImporter& importType_;
};

} // namespace

void readProjectWith(Project& project, const QString& path, const TypeImporter& importType)
{
    // The tables are large; the fresh copy lives on the heap.
    auto fresh = std::make_unique<Project>(project);
    fresh->clear();
    fresh->clearEvents();
    fresh->levelCount = 1;
    fresh->currentLevel = 1;
    fresh->projectDir = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // Each import overwrites these two fields, which serve as its input; the caller's values are
    // put aside and restored, so opening a project does not change them.
    const QString importFile = project.importFile;
    const QString importPicture = project.importPicture;

    ProjectReader(*fresh, path, importType).read();

    fresh->importFile = importFile;
    fresh->importPicture = importPicture;
    // Moved into the caller's own object, so references to it stay valid.
    project = std::move(*fresh);
}

} // namespace karvento
