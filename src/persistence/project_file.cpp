/*
 * Turns a project held in memory into the lines of its project file and stores them on disk, and
 * handles creating, opening and saving a project around that. The writer class walks the levels in
 * order and gives the complete bytes. Creating and both kinds of saving go through writeProject,
 * differing in the path and header word they pass. The layout is positional: a count comes before
 * the rows it covers and no row carries a name of its own, so the order of the writes is the file
 * format.
 */
#include "persistence/project_file.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "model/line_file.h"
#include "model/safe_save.h"
#include "persistence/object_import.h"
#include "persistence/project_reader.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

namespace {

// Holds a reference to the project, so the project must outlive the writer. The output buffer is
// not reset between calls, which is why projectFileBytes makes a new writer each time.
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
        // The check runs before anything is written for this value. The message shows the value
        // through simplified(), which turns the line breaks into spaces and keeps the error on one
        // line.
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            throw KarventoError(
                QStringLiteral("Текст «%1» содержит перевод строки: в файл проекта его записать нельзя.")
                    .arg(value.simplified()));
        out_.writeLine(value);
    }

    // The tables are used from index 1, so slot 0 is never written. The fixed words such as "fon"
    // and "active_gr" separate the sections, and their order must match what reads the file.
    void writeLevel(int level)
    {
        out_.writeInt(p_.objectCounter[level]);

        const BackgroundLevelState& fon = p_.backgroundState[level];
        text(QStringLiteral("fon"));
        out_.writeInt(fon.typeCount);
        out_.writeInt(fon.placedCount);
        text(QStringLiteral("fon_gr"));
        for (int j = 1; j <= fon.typeCount; ++j) {
            const BackgroundType& type = p_.backgroundTypes[level][j];
            text(type.fileName);
            out_.writeInt(type.obstacle);
            out_.writeInt(type.objectId);
        }
        text(QStringLiteral("fon_ob"));
        for (int i = 1; i <= fon.placedCount; ++i) {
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
        // The placed count comes before the type count here, the reverse of the "fon" section
        // above. Swapping the two would exchange the numbers for a reader.
        out_.writeInt(active.placedCount);
        out_.writeInt(active.typeCount);
        // As many movement kinds as placed objects, though they are kept per type.
        for (int i = 1; i <= active.placedCount; ++i)
            out_.writeInt(active.typeMoveKind[i]);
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
        // The number written is the count of rows that follow, not actionCount, because the two
        // can differ.
        out_.writeInt(actionRows);
        for (int r = 1; r <= actionRows; ++r) {
            const EventRow& row = p_.events[level][r];
            // Every column is written, empty ones too, since a cell is identified by its position
            // alone.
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
        // The count is clamped to the table, so a negative value gives 0 and one that is too large
        // gives the last storable row.
        int rows = qBound(0, p_.actionCount[level], capacity::eventRowsStored);
        // The search runs from the last storable row down, so the first filled row it meets is the
        // answer. With a count of 2 and a text in row 6 it returns 6; with nothing filled past row
        // 2 the loop ends and 2 is returned.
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

QString folderOf(const QString& file)
{
    // The file name is dropped, and a relative path is resolved against the current directory.
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

} // namespace

QByteArray projectFileBytes(const Project& project, const QString& headerWord)
{
    return ProjectWriter(project).bytes(headerWord);
}

void writeProject(const Project& project, const QString& path, const QString& headerWord)
{
    // Build every byte first: an unwritable text must not leave a half file.
    writeFileAtomically(path, projectFileBytes(project, headerWord));
}

void readProject(Project& project, const ProgramFolder& folder, const QString& path)
{
    readProjectWith(project, path, [&folder](Project& target) { importObject(target, folder); });
}

QString projectFilePath(const QString& projectDir)
{
    return joinPath(projectDir, QStringLiteral("project.prg"));
}

void createNewProject(Project& project, const QString& chosenFile)
{
    const QString dir = folderOf(chosenFile);
    for (const char* sub : {"objects", "res", "src"}) {
        const QString path = joinPath(dir, QLatin1String(sub));
        // mkpath also succeeds when the folder is already there, so an existing project folder is
        // accepted.
        if (!QDir().mkpath(path))
            throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(path));
    }
    writeProject(project, projectFilePath(dir), QLatin1String(newProjectHeader));
    // Assigned last, after the folders and the file exist: an exception from any step above leaves
    // the old folder in place.
    project.projectDir = dir;
}

bool newProjectReplacesOtherFile(const QString& chosenFile)
{
    const QFileInfo target(projectFilePath(folderOf(chosenFile)));
    // With "a.prg" chosen in a folder that already holds project.prg the paths differ and the
    // result is true. With project.prg itself chosen they are equal and the result is false.
    return target.exists() && target.absoluteFilePath() != QFileInfo(chosenFile).absoluteFilePath();
}

void saveProject(const Project& project)
{
    // An empty folder would otherwise be joined into a path that belongs to no project.
    if (project.projectDir.isEmpty())
        throw KarventoError(QStringLiteral("Проект ещё не создан и не открыт: сохранять некуда."));
    writeProject(project, projectFilePath(project.projectDir), QLatin1String(savedProjectHeader));
}

void saveProjectAs(const Project& project, const QString& file)
{
    writeProject(project, file, QLatin1String(savedProjectHeader));
}

QString newProjectDialogFolder(const ProgramFolder& folder) { return folder.projects(); }
QString openProjectDialogFolder(const ProgramFolder& folder) { return folder.projects(); }
QString saveAsDialogFolder(const ProgramFolder& folder) { return folder.src(); }
QString projectFileFilter() { return QStringLiteral("файл проекта (*.prg)"); }

} // namespace karvento
