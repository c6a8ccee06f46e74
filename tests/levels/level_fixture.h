// A program folder and a project folder in a temporary directory, with small
// generated pictures, and helpers that put types and placements into a level.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"
#include "model/screen_size.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using namespace karvento;

// Keeps files and model in step for a test: the project's types store bare picture names, and the
// helpers write the pictures into the folders where those names are looked up. Members are
// destroyed in reverse order, so dir, declared first, goes last and its folders outlive folder and
// project.
struct LevelFixture {
    QTemporaryDir dir;
    std::unique_ptr<ProgramFolder> folder;
    Project project;
    // The phone screen framed over the level (the project settings\' size).
    ScreenSize screen{176, 208};

    LevelFixture()
    {
        // QImage::save does not create folders, so both objects folders must exist before a helper
        // writes a picture.
        QDir(dir.path()).mkpath("program/objects");
        QDir(dir.path()).mkpath("game/objects");
        folder = std::make_unique<ProgramFolder>(dir.path() + "/program");
        project.projectDir = dir.path() + "/game";
    }

    QString libraryFile(const QString& name) const { return folder->objectFile(name); }
    // Active bitmaps and strips go here, while tile and indicator pictures go to libraryFile.
    QString projectFile(const QString& name) const { return QDir(project.projectDir + "/objects").filePath(name); }

    // A tile picture of solid tiles, row by row: colours[k] is tile k + 1.
    void tilePicture(const QString& name, int tw, int th, int across, const QList<QColor>& colours)
    {
        // Rounds up so a partly filled last row still fits: 5 colours, 3 across, give (5 + 2) / 3
        // = 2 rows, and the unused sixth square keeps the black fill.
        const int down = (colours.size() + across - 1) / across;
        QImage image(tw * across, th * down, QImage::Format_RGB32);
        image.fill(Qt::black);
        for (int k = 0; k < colours.size(); ++k)
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x)
                    image.setPixelColor((k % across) * tw + x, (k / across) * th + y, colours[k]);
        image.save(libraryFile(name), "PNG");
    }

    // A solid bitmap in the project's objects folder (an active's first frame or a preview).
    void projectBitmap(const QString& name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        image.save(projectFile(name), "BMP");
    }

    // A background type as the import leaves it; every cell holds `cell`.
    int addBackground(int level, const QString& tiles, int tw, int th, int columns, int rows, int cell = 1)
    {
        // The returned reference is filled in below, so no other type may be added to the level
        // before that is finished.
        BackgroundType& type = project.addBackgroundType(level);
        // Read after the add, so it is the new type's own index, which callers later pass to
        // placeBackground.
        const int j = project.backgroundState[level].typeCount;
        // Backgrounds and actives draw their objectId from this one counter per level, so the
        // order of adding across both kinds sets the ids.
        project.objectCounter[level] += 1;
        type = BackgroundType();
        type.fileName = QStringLiteral("fon%1.obf").arg(j);
        type.bitmapName = QStringLiteral("fon%1.bmp").arg(j);
        type.tilesPicture = tiles;
        type.tileWidth = tw;
        type.tileHeight = th;
        type.columns = columns;
        type.rows = rows;
        // Cells count from 1 in both directions, row first.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                type.cells(r, c) = cell;
        type.objectId = project.objectCounter[level];
        type.typeIndex = j;
        type.loaded = true;
        return j;
    }

    // Stores only the bitmap's name, so the picture may be written later, or left out to test a
    // missing one.
    int addActive(int level, const QString& bitmap)
    {
        ActiveType& type = project.addActiveType(level);
        const int t = project.activeState[level].typeCount;
        project.objectCounter[level] += 1;
        type = ActiveType();
        type.fileName = QStringLiteral("act%1.oba").arg(t);
        type.bitmapName = bitmap;
        type.objectId = project.objectCounter[level];
        type.typeIndex = t;
        return t;
    }

    // The type must already exist. Its id, bitmap name and tile size are copied at this moment, so
    // later changes to the type do not reach the placement's copies.
    int placeBackground(int level, int type, int x, int y)
    {
        const BackgroundType& t = project.backgroundTypes[level][type];
        PlacedBackground& placed = project.addBackgroundPlacement(level);
        placed = PlacedBackground();
        placed.typeText = QString::number(type);
        placed.x = x;
        placed.y = y;
        placed.objectId = t.objectId;
        placed.typeIndex = type;
        placed.bitmapName = t.bitmapName;
        placed.tileWidth = t.tileWidth;
        placed.tileHeight = t.tileHeight;
        placed.present = true;
        return project.backgroundState[level].placedCount;
    }

    // The size is stored as given, not read from the bitmap; with the defaults the copies stay 0 ×
    // 0.
    int placeActive(int level, int type, int x, int y, int w = 0, int h = 0)
    {
        const ActiveType& t = project.activeTypes[level][type];
        PlacedActive& placed = project.addActivePlacement(level);
        placed = PlacedActive();
        placed.typeText = QString::number(type);
        placed.x = x;
        placed.y = y;
        placed.objectId = t.objectId;
        placed.typeIndex = type;
        placed.bitmapName = t.bitmapName;
        placed.width = w;
        placed.height = h;
        placed.present = true;
        return project.activeState[level].placedCount;
    }
};
