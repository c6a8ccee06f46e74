/*
 * Keeps a picture cut into numbered fragments and a tile map of those numbers, and moves both to
 * and from an .obf file with its pictures. Loading a picture or changing a frame count runs
 * split(), which rebuilds sources_; the map cells and the brush hold only numbers into that list,
 * so they take on the new cut without being touched. toObf() gathers the map for both the preview
 * and the saved file. Saving encodes everything before it writes, and opening checks and loads
 * everything before it changes a member.
 */
#include "authoring/background_editor.h"

#include "authoring/map_preview.h"
#include "authoring/object_geometry.h"
#include "authoring/object_library.h"
#include "formats/object_format.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "files/line_file.h"
#include "model/rounding.h"
#include "files/safe_save.h"

#include <QFileInfo>

#include <algorithm>

namespace karvento {

// sources_ starts with just the empty rectangle, so before the first split fragmentSource() gives
// an empty one for every number. cells_ gets its full size here and is never resized; 0 is an
// empty cell.
BackgroundEditor::BackgroundEditor()
    : sources_(1, QRect()),
      cells_(static_cast<size_t>(maxMapColumns) * maxMapRows, 0)
{
}

int BackgroundEditor::clampFrames(int value)
{
    return std::clamp(value, 1, geometry::maxFramesAcross);
}

void BackgroundEditor::loadPicture(const QString& path)
{
    // The assignment runs only once loadPictureFile() has returned, so an exception from it leaves
    // the old picture and its cut in place.
    picture_ = loadPictureFile(path, pngImageFormat);
    split();
}

void BackgroundEditor::setFramesAcross(int across)
{
    across_ = clampFrames(across);
    split();
}

void BackgroundEditor::setFramesDown(int down)
{
    down_ = clampFrames(down);
    split();
}

void BackgroundEditor::split()
{
    if (!hasPicture())
        return;
    count_ = across_ * down_;
    fw_ = fragmentSize(picture_.image.width(), across_);
    fh_ = fragmentSize(picture_.image.height(), down_);
    // Index 0 holds the empty rectangle so that a fragment's number is its index: a 5 × 5 cut
    // gives 25 fragments and 26 entries.
    sources_.assign(1, QRect());
    for (int k = 1; k <= count_; ++k)
        sources_.push_back(fragmentRect(k, across_, fw_, fh_));
    splitDone_ = true;
    // The brush keeps its number until the next palette choice, so a new
    // split paints with the fragment of that number in the new cut.
}

QRect BackgroundEditor::fragmentSource(int number) const
{
    // The map can hold numbers from a finer cut: after going from 5 × 5 to 2 × 2, the number 25 is
    // past the 5 entries and gives an empty rectangle.
    if (number < 1 || number >= static_cast<int>(sources_.size()))
        return QRect();
    return sources_[static_cast<size_t>(number)];
}

QSize BackgroundEditor::mapCellSize() const
{
    return splitDone_ ? QSize(fw_, fh_) : QSize(initialCellSide, initialCellSide);
}

int BackgroundEditor::paletteColumns() const
{
    return paletteColumnCount(count_);
}

int BackgroundEditor::paletteFragment(int column, int row) const
{
    return paletteFragmentAt(column, row, count_);
}

void BackgroundEditor::choosePaletteCell(int column, int row)
{
    brush_ = paletteFragment(column, row);
    brushCell_ = QPoint(column, row);
}

void BackgroundEditor::setMapSize(int columns, int rows)
{
    columns_ = std::clamp(columns, 1, maxMapColumns);
    rows_ = std::clamp(rows, 1, maxMapRows);
}

// Cells lie column by column with a fixed step of maxMapRows, not rows_, so a new map size moves
// none of them: column 2, row 3 is at 2 * maxMapRows + 3. Nothing is checked here; the callers
// keep column and row inside the map.
size_t BackgroundEditor::cellIndex(int column, int row) const
{
    return static_cast<size_t>(column) * maxMapRows + static_cast<size_t>(row);
}

int BackgroundEditor::mapCell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return 0;
    return cells_[cellIndex(column, row)];
}

void BackgroundEditor::paintCell(int column, int row)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return;
    int& cell = cells_[cellIndex(column, row)];
    // A painted cell is emptied whatever it holds: with brush 7, a cell holding 3 goes to 0 first
    // and to 7 on the next call.
    cell = cell != 0 ? 0 : brush_;
}

void BackgroundEditor::setCell(int column, int row, int fragment)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return;
    cells_[cellIndex(column, row)] = fragment;
}

void BackgroundEditor::clearMap()
{
    // Every cell, also those of a larger map shown earlier: a cleared map must
    // not bring old cells back when it grows again.
    std::fill(cells_.begin(), cells_.end(), 0);
}

ObfFile BackgroundEditor::toObf(const QString& pictureName) const
{
    ObfFile obf;
    obf.picture = pictureName;
    obf.tileWidth = fw_;
    obf.tileHeight = fh_;
    obf.columns = columns_;
    obf.rows = rows_;
    obf.cells.reserve(static_cast<size_t>(columns_) * rows_);
    // Row by row, unlike cells_; openFile() reads the same order back.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            obf.cells.push_back(cells_[cellIndex(c, r)]);
    return obf;
}

QImage BackgroundEditor::renderPreview() const
{
    return renderMapPreview(picture_.image, sources_, toObf(QString()));
}

bool BackgroundEditor::saveTo(const QString& obfPath, const ProgramFolder& folder) const
{
    return save(obfPath, folder.objects(), &folder);
}

bool BackgroundEditor::saveTo(const QString& obfPath, const QString& picturesFolder) const
{
    return save(obfPath, picturesFolder, nullptr);
}

bool BackgroundEditor::save(const QString& obfPath, const QString& picturesFolder, const ProgramFolder* library) const
{
    if (!hasPicture())
        return false;
    // The name becomes the pictures' names and, once loaded, a string of the game.
    requireBareFileName(QFileInfo(obfPath).fileName());
    // Only the last suffix is dropped: a.b.obf gives a.b.png and a.b.bmp.
    const QString base = QFileInfo(obfPath).completeBaseName();
    const QString pngName = base + QStringLiteral(".png");
    const QString bmpPath = joinPath(picturesFolder, base + QStringLiteral(".bmp"));
    // Everything is encoded before the first file is touched, so a name the
    // code page cannot hold or a picture that cannot be encoded writes nothing.
    const QImage previewImage = renderPreview();
    const QByteArray obf = obfBytes(toObf(pngName));
    const QByteArray bmp = encodePicture(previewImage, bmpImageFormat, bmpPath);
    // library is null when the caller named its own pictures folder, and then no folder is made.
    if (library)
        makeObjectLibrary(*library);
    writeFileAtomically(obfPath, obf);
    writeFileAtomically(joinPath(picturesFolder, pngName), picture_.bytes);
    writeFileAtomically(bmpPath, bmp);
    return true;
}

bool BackgroundEditor::openFile(const QString& obfPath, const ProgramFolder& folder)
{
    return openFile(obfPath, folder.objects());
}

bool BackgroundEditor::openFile(const QString& obfPath, const QString& picturesFolder)
{
    if (readObjectKindWord(obfPath) != obfHeaderWord)
        return false;
    const ObfFile obf = readObf(obfPath);
    if (!isBareFileName(obf.picture)) {
        throw KarventoError(QStringLiteral("Файл «%1», строка 2: имя рисунка «%2» должно быть именем файла без папки.")
                                .arg(obfPath, obf.picture));
    }
    // Refused here because setMapSize() would silently clamp a larger size, while the copy loop
    // below runs over the file's own size and would index outside the layout of cells_.
    if (obf.columns < 1 || obf.columns > maxMapColumns || obf.rows < 1 || obf.rows > maxMapRows) {
        throw KarventoError(QStringLiteral("Файл «%1»: карта %2 × %3 клеток, а редактор работает с картами от 1 × 1 до %4 × %5.")
                                .arg(obfPath)
                                .arg(obf.columns)
                                .arg(obf.rows)
                                .arg(maxMapColumns)
                                .arg(maxMapRows));
    }
    // Both sizes are divisors below.
    if (obf.tileWidth < 1 || obf.tileHeight < 1) {
        throw KarventoError(QStringLiteral("Файл «%1»: размер фрагмента %2 × %3 — нельзя восстановить разбиение рисунка.")
                                .arg(obfPath)
                                .arg(obf.tileWidth)
                                .arg(obf.tileHeight));
    }
    PictureFile picture = loadPictureFile(joinPath(picturesFolder, obf.picture), pngImageFormat);

    // Everything is read; now the editor takes it over in one step.
    picture_ = std::move(picture);
    // The frame counts are not in the file and are worked back from the fragment size: a picture
    // 330 wide with fragments of 64 gives 5.16, so 5 frames across.
    across_ = clampFrames(roundHalfEven(static_cast<double>(picture_.image.width()) / obf.tileWidth));
    down_ = clampFrames(roundHalfEven(static_cast<double>(picture_.image.height()) / obf.tileHeight));
    setMapSize(obf.columns, obf.rows);
    // In a map 3 columns wide, column 2, row 1 is entry 1 * 3 + 2 = 5 of the file.
    for (int r = 0; r < obf.rows; ++r)
        for (int c = 0; c < obf.columns; ++c)
            cells_[cellIndex(c, r)] = obf.cells[static_cast<size_t>(r) * obf.columns + c];
    // Last, since it cuts the new picture by the new counts; fw_ and fh_ come from that cut, not
    // from the tile size in the file.
    split();
    return true;
}

} // namespace karvento
