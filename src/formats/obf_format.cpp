#include "formats/obf_format.h"

#include "formats/object_format.h"
#include "model/errors.h"
#include "model/line_file.h"
#include "model/safe_save.h"

namespace karvento {

FileFormat obfFileFormat()
{
    return {QStringLiteral("файл фонового объекта (*.obf)"), QStringLiteral("obf")};
}

int ObfFile::cell(int row, int column) const
{
    if (row < 1 || row > rows || column < 1 || column > columns)
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте %3 × %4.").arg(row).arg(column).arg(rows).arg(columns));
    const size_t i = static_cast<size_t>(row - 1) * static_cast<size_t>(columns) + static_cast<size_t>(column - 1);
    if (i >= cells.size())
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте.").arg(row).arg(column));
    return cells[i];
}

ObfFile readObf(const QString& path)
{
    LineReader reader(path);
    expectObjectKindWord(reader, obfHeaderWord);
    ObfFile obf;
    obf.picture = reader.readLine();
    obf.tileWidth = reader.readInt();
    obf.tileHeight = reader.readInt();
    obf.columns = readObjectCount(reader, QStringLiteral("число столбцов"));
    obf.rows = readObjectCount(reader, QStringLiteral("число строк"));
    // No reserve: a damaged count must end in "file cut short", not in a huge allocation.
    const long long total = static_cast<long long>(obf.rows) * obf.columns;
    for (long long i = 0; i < total; ++i)
        obf.cells.push_back(reader.readInt());
    return obf;
}

QByteArray obfBytes(const ObfFile& obf)
{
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

void writeObf(const QString& path, const ObfFile& file) { writeFileAtomically(path, obfBytes(file)); }

} // namespace karvento
