// Small projects for the converter tests: a temporary program folder with a
// level template and a project folder with objects, res and src.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"
#include "model/project_settings.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using namespace karvento;

// Replaces the whole file and keeps CR LF as given, since the file isn't opened in text mode. The
// folder must exist already. A failed open or a short write ends the whole test program, not just
// one test.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Settings of a game with the title, menu and end screens around its levels.
inline ProjectSettings withGameShell()
{
    ProjectSettings settings;
    settings.gameShell = true;
    return settings;
}

// A file that can't be opened gives a marker instead of an empty array, so it can't pass for an
// empty file and shows up in a failed comparison. A check that some text is absent also passes on
// the marker, so pair it with one for text that must be there.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// One colour all over but for the corner pixel, so width and height must be at least 1. The format
// has to carry alpha for that pixel to keep its 128.
inline void writePicture(const QString& path, int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    image.setPixelColor(0, 0, QColor(1, 2, 3, 128)); // a pixel that shows lost alpha
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
}

// The lines of a generated file, without their CR LF.
inline QList<QByteArray> fileLines(const QByteArray& bytes)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the last line feed. That
    // piece is dropped and the CRs are cut, which leaves "a" and "b". Only one empty piece goes,
    // so a blank line at the end of a file stays in the list.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Each test builds its own fixture, so no files or counters pass between tests. The temporary
// folder is deleted with it; dir is declared first and so is destroyed last, after the folder and
// project objects that point into it.
struct ProjectFixture {
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project = std::make_unique<Project>();

    // root: where the temporary folder goes (a small disk in some tests).
    explicit ProjectFixture(const QString& root = QDir::tempPath())
        : dir(root + QStringLiteral("/karvento-XXXXXX"))
    {
        programDir = dir.filePath(QStringLiteral("program"));
        // The folders are made before anything is written, because QFile doesn't create missing
        // ones.
        QDir().mkpath(programDir + QStringLiteral("/draft"));
        folder = std::make_unique<ProgramFolder>(programDir);
        // A Cyrillic folder name takes each project path in these tests through non-Latin letters.
        const QString projectDir = dir.filePath(QStringLiteral("игра"));
        for (const char* sub : {"objects", "res", "src"})
            QDir().mkpath(projectDir + QLatin1Char('/') + QLatin1String(sub));
        project->projectDir = projectDir;
        writeBytes(folder->draftFile(QStringLiteral("Etap0.java")),
                   "public class Etap0{\r\n    Etap0data d = new Etap0data(); // etap0\r\n    void run(){\r\n");
    }

    // An empty name gives the subfolder's path with a slash at its end, which serves for making
    // the folder itself.
    QString projectFile(const QString& sub, const QString& name) const
    {
        return project->projectDir + QLatin1Char('/') + sub + QLatin1Char('/') + name;
    }

    // A background type of w x h tiles whose cell (r, c) holds 100 r + c.
    BackgroundType& addBackground(int level, const QString& name, int columns = 2, int rows = 2, bool withPicture = true)
    {
        // The type is added first because typeIndex below is read from the level's typeCount after
        // the addition.
        BackgroundType& type = project->addBackgroundType(level);
        type.fileName = name + QStringLiteral(".obf");
        type.pictureName = name + QStringLiteral(".png");
        type.bitmapName = name + QStringLiteral(".bmp");
        type.tilesPicture = type.pictureName;
        type.tileWidth = 16;
        type.tileHeight = 8;
        type.columns = columns;
        type.rows = rows;
        // Cells count from 1: row 2, column 1 holds 201. Values stay distinct for up to 100
        // columns, so a swapped row and column shows.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                type.cells(r, c) = 100 * r + c;
        type.typeIndex = project->backgroundState[level].typeCount;
        // Backgrounds and actives draw from the same counter of the level, so an object id isn't
        // shared between the two kinds.
        type.objectId = ++project->objectCounter[level];
        type.loaded = true;
        // 32 x 16 holds the default 2 x 2 tiles of 16 x 8. Without a picture the names above stay
        // set but no file stands behind them.
        if (withPicture)
            writePicture(projectFile(QStringLiteral("objects"), type.pictureName), 32, 16, Qt::darkGreen);
        return type;
    }

    // Adds an active type of four frames, 12 x 14 each; its picture is 48 x 14, the four side by
    // side.
    ActiveType& addActive(int level, const QString& name, bool withPicture = true)
    {
        ActiveType& type = project->addActiveType(level);
        type.fileName = name + QStringLiteral(".oba");
        type.pictureName = name + QStringLiteral(".png");
        type.bitmapName = name + QStringLiteral(".bmp");
        type.framesPicture = type.pictureName;
        type.frameWidth = 12;
        type.frameHeight = 14;
        type.frameCount = 4;
        type.typeIndex = project->activeState[level].typeCount;
        type.objectId = ++project->objectCounter[level];
        if (withPicture)
            writePicture(projectFile(QStringLiteral("objects"), type.pictureName), 48, 14, Qt::red);
        return type;
    }

    // type is the number of a background type already added to this level, counted from 1: the
    // object id and bitmap name are taken from it here, so set those on the type before placing
    // it.
    PlacedBackground& placeBackground(int level, int type, int x, int y)
    {
        PlacedBackground& placed = project->addBackgroundPlacement(level);
        placed.typeText = QString::number(type);
        placed.typeIndex = type;
        placed.objectId = project->backgroundTypes[level][type].objectId;
        placed.bitmapName = project->backgroundTypes[level][type].bitmapName;
        placed.x = x;
        placed.y = y;
        placed.present = true;
        return placed;
    }

    // Works as placeBackground does, but type numbers the level's active types, a separate count
    // from the backgrounds.
    PlacedActive& placeActive(int level, int type, int x, int y)
    {
        PlacedActive& placed = project->addActivePlacement(level);
        placed.typeText = QString::number(type);
        placed.typeIndex = type;
        placed.objectId = project->activeTypes[level][type].objectId;
        placed.bitmapName = project->activeTypes[level][type].bitmapName;
        placed.x = x;
        placed.y = y;
        placed.present = true;
        return placed;
    }

    // Appends a row after the level's last one; the first gets number 1. The row and event counts
    // rise together because each row added here is an event.
    EventRow& addEvent(int level, const QString& condition, const QStringList& conditionObjects = {})
    {
        const int row = ++project->rowCount[level];
        ++project->eventCount[level];
        EventRow& event = project->events[level][row];
        event.kind = QStringLiteral("event");
        event.conditionText = QStringLiteral("условие");
        event.conditionCode = condition;
        // Objects go in from slot 1, so slot 0 is left as it was.
        for (int i = 0; i < conditionObjects.size(); ++i)
            event.conditionObjects[i + 1] = conditionObjects.at(i);
        return event;
    }

    // Fills one action column of a row that addEvent returned. The text matters as well as the
    // code: the sound tests clear only actionText to switch an action off, and the conversion then
    // ignores the code left behind.
    static void setAction(EventRow& event, int column, const QString& code, const QStringList& objects = {})
    {
        event.actionText[column] = QStringLiteral("действие");
        event.actionCode[column] = code;
        for (int i = 0; i < objects.size(); ++i)
            event.actionObjects[column][i + 1] = objects.at(i);
    }
};
