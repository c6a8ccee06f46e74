/*
 * Reads and writes a tile map as lines of text: a header word, the picture, the tile size, the map
 * size and then the cells row by row. Files and in-memory bytes go through one parser, which
 * bounds each number as it is read. The writer emits the same order, so the two must change
 * together.
 */
#include "formats/obf_format.h"

#include "formats/object_format.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "files/safe_save.h"

namespace karvento {

FileFormat obfFileFormat()
{
    return {QStringLiteral("файл фонового объекта (*.obf)"), QStringLiteral("obf")};
}

// Rows and columns count from 1 while cells is a flat list from 0: with 5 columns, row 2, column 3
// is 1 * 5 + 2 = 7. The second check covers a list shorter than the stated size.
int ObfFile::cell(int row, int column) const
{
    if (row < 1 || row > rows || column < 1 || column > columns)
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте %3 × %4.").arg(row).arg(column).arg(rows).arg(columns));
    const size_t i = static_cast<size_t>(row - 1) * static_cast<size_t>(columns) + static_cast<size_t>(column - 1);
    if (i >= cells.size())
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте.").arg(row).arg(column));
    return cells[i];
}

namespace {

ObfFile readObfFrom(LineReader& reader)
{
    expectObjectKindWord(reader, obfHeaderWord);
    ObfFile obf;
    obf.picture = reader.readLine();
    obf.tileWidth = reader.readInt(1, capacity::pictureSide, QStringLiteral("ширина фрагмента"));
    obf.tileHeight = reader.readInt(1, capacity::pictureSide, QStringLiteral("высота фрагмента"));
    // Checked before a cell is read: a damaged count must not cost a huge read.
    obf.columns = reader.readInt(0, capacity::mapColumns, QStringLiteral("число столбцов"));
    obf.rows = reader.readInt(0, capacity::mapRows, QStringLiteral("число строк"));
    // Either size may be 0, which gives a map without cells.
    const int total = obf.rows * obf.columns;
    obf.cells.reserve(static_cast<size_t>(total));
    const QString cellWhat = QStringLiteral("номер фрагмента");
    for (int i = 0; i < total; ++i)
        obf.cells.push_back(reader.readInt(0, maxTileNumber, cellWhat));
    return obf;
}

} // namespace

ObfFile readObf(const QString& path)
{
    LineReader reader(path);
    return readObfFrom(reader);
}

ObfFile readObfBytes(const QByteArray& bytes, const QString& name)
{
    LineReader reader(bytes, name);
    return readObfFrom(reader);
}

QByteArray obfBytes(const ObfFile& obf)
{
    // Negative sizes are refused before the casts, since -2 by -3 would wrap round to 6 and match
    // a list of six cells.
    if (obf.columns < 0 || obf.rows < 0
        || obf.cells.size() != static_cast<size_t>(obf.rows) * static_cast<size_t>(obf.columns)) {
        throw KarventoError(QStringLiteral("Карта %1 × %2 не совпадает с числом клеток (%3).")
                                .arg(obf.columns)
                                .arg(obf.rows)
                                .arg(obf.cells.size()));
    }
    LineWriter writer;
    writer.writeLine(obfHeaderWord);
    writer.writeLine(obf.picture);
    writer.writeInt(obf.tileWidth);
    writer.writeInt(obf.tileHeight);
    writer.writeInt(obf.columns);
    writer.writeInt(obf.rows);
    for (int v : obf.cells)
        writer.writeInt(v);
    return writer.bytes();
}

// The bytes are built before the writer is called, so a size mismatch raises its error with the
// old file untouched.
void writeObf(const QString& path, const ObfFile& file) { writeFileAtomically(path, obfBytes(file)); }

} // namespace karvento
