#include "formats/project_format.h"

#include "formats/object_lists.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "files/line_file.h"
#include "files/project_folder.h"
#include "files/safe_save.h"

#include <algorithm>
#include <memory>

namespace karvento {

namespace {

// Movement kinds project.prg knows: none, eight directions, planned, static;
// later kinds live beside it (behaviours.ini).
constexpr int lastMoveKind = 3;

class ProjectWriter {
public:
    explicit ProjectWriter(const Project& project) : p_(project) {}

    QByteArray bytes(const QString& headerWord)
    {
        text(headerWord);
        text(QStringLiteral("numb_level"));
        out_.writeInt(p_.levelCount);
        for (int level = 1; level <= p_.levelCount; ++level)
            writeLevel(level);
        return out_.bytes();
    }

private:
    // A line break inside a value would shift every later line of the file.
    void text(const QString& value)
    {
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            throw KarventoError(
                QStringLiteral("Текст «%1» содержит перевод строки: в файл проекта его записать нельзя.")
                    .arg(value.simplified()));
        out_.writeLine(value);
    }

    void writeLevel(int level)
    {
        out_.writeInt(p_.objectCounter[level]);

        const BackgroundLevelState& backgrounds = p_.backgroundState[level];
        text(QStringLiteral("fon"));
        out_.writeInt(backgrounds.typeCount);
        out_.writeInt(backgrounds.placedCount);
        text(QStringLiteral("fon_gr"));
        for (int j = 1; j <= backgrounds.typeCount; ++j) {
            const BackgroundType& type = p_.backgroundTypes[level][j];
            text(type.fileName);
            out_.writeInt(type.obstacle);
            out_.writeInt(type.objectId);
        }
        text(QStringLiteral("fon_ob"));
        for (int i = 1; i <= backgrounds.placedCount; ++i) {
            const PlacedBackground& placed = p_.backgroundPlaced[level][i];
            text(placed.typeText);
            out_.writeInt(placed.x);
            out_.writeInt(placed.y);
            out_.writeInt(placed.objectId);
            out_.writeInt(placed.typeIndex);
            text(placed.bitmapName);
            out_.writeInt(placed.tileWidth);
            out_.writeInt(placed.tileHeight);
            out_.writeBool(placed.present);
        }

        const ActiveLevelState& active = p_.activeState[level];
        text(QStringLiteral("active"));
        out_.writeInt(active.placedCount);
        out_.writeInt(active.typeCount);
        // As many movement kinds as placed objects, though they are kept per type.
        // A kind project.prg never had (the platformer, kept in behaviours.ini)
        // is written as 8 directions, the player's kind: older readers refuse
        // any number past the last they know.
        for (int i = 1; i <= active.placedCount; ++i)
            out_.writeInt(active.typeMoveKind[i] > lastMoveKind ? 1 : active.typeMoveKind[i]);
        text(QStringLiteral("active_gr"));
        for (int j = 1; j <= active.typeCount; ++j) {
            const ActiveType& type = p_.activeTypes[level][j];
            text(type.fileName);
            text(type.controlMode);
            out_.writeInt(type.objectId);
        }
        text(QStringLiteral("active_ob"));
        for (int i = 1; i <= active.placedCount; ++i) {
            const PlacedActive& placed = p_.activePlaced[level][i];
            text(placed.typeText);
            out_.writeInt(placed.x);
            out_.writeInt(placed.y);
            out_.writeInt(placed.objectId);
            out_.writeInt(placed.typeIndex);
            text(placed.bitmapName);
            out_.writeInt(placed.width);
            out_.writeInt(placed.height);
            out_.writeBool(placed.present);
        }

        text(QStringLiteral("events"));
        out_.writeInt(p_.eventCount[level]);
        for (int r = 1; r <= p_.eventCount[level]; ++r) {
            const EventRow& row = p_.events[level][r];
            text(row.conditionCode);
            text(row.conditionText);
            text(row.kind);
        }
        text(QStringLiteral("action"));
        const int actionRows = storedActionRows(level);
        out_.writeInt(actionRows);
        for (int r = 1; r <= actionRows; ++r) {
            const EventRow& row = p_.events[level][r];
            for (int c = 1; c <= capacity::actionColumns; ++c) {
                text(row.actionCode[c]);
                text(row.actionText[c]);
            }
        }
    }

    // actionCount counts placements, not rows: one action in row 5 gives 1, and
    // storing only row 1 would lose it. Store up to the last row that holds an
    // action as well.
    int storedActionRows(int level) const
    {
        int rows = qBound(0, p_.actionCount[level], capacity::eventRowsStored);
        for (int r = capacity::eventRowsStored; r > rows; --r) {
            const EventRow& row = p_.events[level][r];
            for (int c = 1; c <= capacity::actionColumns; ++c)
                if (!row.actionText[c].isEmpty() || !row.actionCode[c].isEmpty())
                    return r;
        }
        return rows;
    }

    const Project& p_;
    LineWriter out_;
};

// Object ids are shared by the background and active types of a level.
constexpr int maxObjectId = capacity::backgroundTypes + capacity::activeTypes;
class ProjectReader {
public:
    ProjectReader(Project& project, LineReader& in, const QString& path, const TypeImporter& importType)
        : p_(project), in_(in), path_(path), importType_(importType)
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
        for (int level = 1; level <= levels; ++level)
            p_.objectCounter[level] = fileCounters_[level];
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        QString message = QStringLiteral("Файл проекта «%1», строка %2: %3").arg(path_).arg(in_.lineNumber()).arg(what);
        if (!message.endsWith(QLatin1Char('.')))
            message += QLatin1Char('.');
        throw KarventoError(message);
    }

    int readCount(const QString& what, int limit, int least = 0)
    {
        return in_.readInt(least, limit, what);
    }

    void expectKeyword(const char* keyword)
    {
        const QString line = in_.readLine();
        if (line != QLatin1String(keyword))
            fail(QStringLiteral("ожидалось слово «%1», а записано «%2»").arg(QLatin1String(keyword), briefQuote(line)));
    }

    // A received project is refused here, before any name of it reaches a
    // path or the game's sources.
    QString readObjectFileName(int level)
    {
        const QString name = in_.readLine();
        const QString fault = fileNameFault(name);
        if (!fault.isEmpty())
            fail(QStringLiteral("уровень %1, объект «%2»: имя файла не подходит, %3").arg(level).arg(briefQuote(name), fault));
        return name;
    }

    QString readPictureFileName(int level, const QString& placedName)
    {
        const QString name = in_.readLine();
        const QString fault = fileNameFault(name);
        if (!fault.isEmpty())
            fail(QStringLiteral("уровень %1, объект «%2»: имя рисунка «%3» не подходит, %4")
                     .arg(level)
                     .arg(briefQuote(placedName), briefQuote(name), fault));
        return name;
    }

    int readObjectId()
    {
        return in_.readInt(1, maxObjectId, QStringLiteral("номер объекта"));
    }

    // A placement names one of the types its level has loaded, never a slot beyond them.
    int readTypeIndex(int typeCount)
    {
        if (typeCount < 1)
            fail(QStringLiteral("на уровне нет загруженных типов, а размещённый объект ссылается на тип"));
        return in_.readInt(1, typeCount, QStringLiteral("номер типа"));
    }

    int readCoordinate(const QString& what)
    {
        return in_.readInt(-capacity::levelCoordinate, capacity::levelCoordinate, what);
    }

    int readSize(const QString& what)
    {
        return in_.readInt(0, capacity::pictureSide, what);
    }

    // Runs the import for the type just read; the import raises objectCounter
    // back to objectId and fills the next type slot of the level.
    void importType(int level, const QString& fileName, int objectId)
    {
        p_.objectCounter[level] = objectId - 1;
        try {
            importType_(p_, level, fileName);
        } catch (const KarventoError& error) {
            fail(QStringLiteral("уровень %1, объект «%2»: %3").arg(level).arg(fileName, error.message()));
        }
    }

    void readLevel(int level)
    {
        fileCounters_[level] = readCount("счётчик объектов", maxObjectId);

        expectKeyword("fon");
        const int backgroundTypeCount = readCount("число фоновых типов", capacity::backgroundTypes);
        const int placedBackgroundCount = readCount("число фоновых объектов", capacity::backgroundPlaced);
        expectKeyword("fon_gr");
        for (int j = 1; j <= backgroundTypeCount; ++j) {
            const QString fileName = readObjectFileName(level);
            const int obstacle = in_.readInt(0, 1, QStringLiteral("признак препятствия"));
            const int objectId = readObjectId();
            importType(level, fileName, objectId);
            if (p_.backgroundState[level].typeCount != j)
                fail(QStringLiteral("«%1» не является фоновым объектом").arg(fileName));
            BackgroundType& type = p_.backgroundTypes[level][j];
            type.fileName = fileName;
            type.obstacle = obstacle;
        }
        expectKeyword("fon_ob");
        p_.backgroundState[level].placedCount = placedBackgroundCount;
        for (int i = 1; i <= placedBackgroundCount; ++i) {
            PlacedBackground& placed = p_.backgroundPlaced[level][i];
            placed.typeText = in_.readLine();
            placed.x = readCoordinate(QStringLiteral("координата X"));
            placed.y = readCoordinate(QStringLiteral("координата Y"));
            placed.objectId = in_.readInt(0, maxObjectId, QStringLiteral("номер объекта"));
            placed.typeIndex = readTypeIndex(backgroundTypeCount);
            placed.bitmapName = readPictureFileName(level, placed.typeText);
            placed.tileWidth = readSize(QStringLiteral("ширина фрагмента"));
            placed.tileHeight = readSize(QStringLiteral("высота фрагмента"));
            placed.present = in_.readBool();
        }

        expectKeyword("active");
        const int activePlacedCount = readCount("число активных объектов", capacity::activePlaced);
        const int activeTypeCount = readCount("число активных типов", capacity::activeTypes);
        ActiveLevelState& state = p_.activeState[level];
        // Movement kinds are stored per placed object count, not per type; the
        // types beyond that count read back 0.
        for (int i = 1; i <= capacity::activeTypes; ++i)
            state.typeMoveKind[i] = 0;
        for (int i = 1; i <= activePlacedCount; ++i)
            state.typeMoveKind[i] = in_.readInt(0, lastMoveKind, QStringLiteral("вид движения"));
        expectKeyword("active_gr");
        for (int j = 1; j <= activeTypeCount; ++j) {
            const QString fileName = readObjectFileName(level);
            const QString controlMode = in_.readLine();
            const int objectId = readObjectId();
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
            placed.x = readCoordinate(QStringLiteral("координата X"));
            placed.y = readCoordinate(QStringLiteral("координата Y"));
            placed.objectId = in_.readInt(0, maxObjectId, QStringLiteral("номер объекта"));
            placed.typeIndex = readTypeIndex(activeTypeCount);
            placed.bitmapName = readPictureFileName(level, placed.typeText);
            placed.width = readSize(QStringLiteral("ширина"));
            placed.height = readSize(QStringLiteral("высота"));
            placed.present = in_.readBool();
        }

        readEvents(level);
    }

    void readEvents(int level)
    {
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
        for (int r = 1; r <= actionCount; ++r) {
            EventRow& row = p_.events[level][r];
            for (int c = 1; c <= capacity::actionColumns; ++c) {
                row.actionCode[c] = in_.readLine();
                row.actionText[c] = in_.readLine();
            }
        }

        for (int r = 1; r <= std::max(eventCount, actionCount); ++r)
            rebuildObjectLists(p_.events[level][r]);
    }

    Project& p_;
    LineReader& in_;
    QString path_;
    const TypeImporter& importType_;
    // The object counters as the file holds them; the imports raise the
    // project's own, which are set back to these once every level is read.
    OneBased<int, capacity::levels> fileCounters_;
};

} // namespace

FileFormat projectFileFormat() { return {QStringLiteral("файл проекта (*.prg)"), QStringLiteral("prg")}; }

QByteArray projectFileBytes(const Project& project, const QString& headerWord)
{
    return ProjectWriter(project).bytes(headerWord);
}

void writeProjectFile(const Project& project, const QString& path, const QString& headerWord)
{
    // Build every byte first: an unwritable text must not leave a half file.
    writeFileAtomically(path, projectFileBytes(project, headerWord));
}

namespace {

void readInto(Project& project, LineReader& in, const QString& path, const TypeImporter& importType)
{
    // Read into an empty project, not a copy of the open one: a copy costs as
    // much as every table the open project ever wrote, and would carry its
    // entries past the new counts.
    auto fresh = std::make_unique<Project>();
    fresh->projectDir = ProjectFolder::containing(path).root();

    ProjectReader(*fresh, in, path, importType).read();

    project = std::move(*fresh);
}

} // namespace

void readProjectFile(Project& project, const QString& path, const TypeImporter& importType)
{
    LineReader in(path);
    readInto(project, in, path, importType);
}

void readProjectBytes(Project& project, const QByteArray& bytes, const QString& path,
                          const TypeImporter& importType)
{
    LineReader in(bytes, path);
    readInto(project, in, path, importType);
}

} // namespace karvento
