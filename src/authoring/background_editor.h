// The state and rules of the background object editor (BackgroundEditorWindow): the
// picture and its split into fragments, the palette, the brush, the tile map,
// the preview and the .obf file. The window paints what this holds.
#pragma once

#include "formats/obf_format.h"
#include "formats/picture_format.h"
#include "model/capacities.h"
#include "files/program_folder.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace karvento {

class BackgroundEditor {
public:
    static constexpr int maxMapColumns = capacity::mapColumns;
    static constexpr int maxMapRows = capacity::mapRows;
    static constexpr int initialCellSide = 10;

    BackgroundEditor();

    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_.image; }
    const QString& picturePath() const { return picture_.path; }
    // Loads a PNG and splits it; a file that cannot be loaded raises
    // KarventoError and leaves the editor as it was.
    void loadPicture(const QString& path);

    int framesAcross() const { return across_; }
    int framesDown() const { return down_; }
    // Each change splits again; values are kept within 1..20.
    void setFramesAcross(int across);
    void setFramesDown(int down);
    // `obnov`: cuts the picture into fragments by the current frame counts.
    // The map keeps its numbers. Without a picture nothing is cut.
    void split();

    int fragmentWidth() const { return fw_; }
    int fragmentHeight() const { return fh_; }
    int fragmentCount() const { return count_; }
    // Source rectangle of a fragment; 0 and numbers past the count give an empty one.
    QRect fragmentSource(int number) const;
    const std::vector<QRect>& fragmentSources() const { return sources_; }
    // Cell size of the map grid: 10 × 10 before the first split, then fw × fh.
    QSize mapCellSize() const;

    int paletteColumns() const;
    int paletteFragment(int column, int row) const;
    void choosePaletteCell(int column, int row);
    int brush() const { return brush_; }
    QPoint brushCell() const { return brushCell_; }

    int mapColumns() const { return columns_; }
    int mapRows() const { return rows_; }
    // Sizes are kept within 1..100; cells outside a smaller map keep their
    // numbers and show again when it grows.
    void setMapSize(int columns, int rows);
    // Column and row from 0; 0 outside the map.
    int mapCell(int column, int row) const;
    // A click on a cell: a painted cell becomes empty, an empty one gets the brush.
    void paintCell(int column, int row);
    // Puts fragment (0 empties) into a cell; cells outside the map stay as they are.
    void setCell(int column, int row, int fragment);
    void clearMap();

    // The map as stored, with the given picture name in line 2.
    ObfFile toObf(const QString& pictureName) const;
    // `redraw`: the 137 × 129 preview of the whole map.
    QImage renderPreview() const;

    // "Сохранить": writes the .obf at obfPath and its .png and .bmp into the
    // object library. Without a picture nothing happens and false comes back.
    bool saveTo(const QString& obfPath, const ProgramFolder& folder) const;
    // The same with the .png and .bmp in picturesFolder (which must exist):
    // a map imported from elsewhere keeps its pictures beside its .obf.
    bool saveTo(const QString& obfPath, const QString& picturesFolder) const;
    // "Открыть": false (and nothing changed) when line 1 is not "fon"; the
    // picture named in line 2 comes from the object library. Any error raises
    // KarventoError and leaves the editor as it was.
    bool openFile(const QString& obfPath, const ProgramFolder& folder);
    // The same with the picture from picturesFolder.
    bool openFile(const QString& obfPath, const QString& picturesFolder);

private:
    static int clampFrames(int value);
    // library, when given, is made first if missing.
    bool save(const QString& obfPath, const QString& picturesFolder, const ProgramFolder* library) const;
    size_t cellIndex(int column, int row) const;

    PictureFile picture_;
    int across_ = 5;
    int down_ = 5;
    int fw_ = 0;
    int fh_ = 0;
    int count_ = 0;
    bool splitDone_ = false;
    std::vector<QRect> sources_; // [0] is the empty rectangle
    int brush_ = 0;
    QPoint brushCell_{-1, -1};
    int columns_ = 1;
    int rows_ = 1;
    std::vector<int> cells_; // [column][row], full capacity so a shrunk map keeps its cells
};

} // namespace karvento
