#include "authoring/object_files.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "model/line_file.h"
#include "model/safe_save.h"

namespace karvento {

namespace {

const QString backgroundWord = QStringLiteral("fon");
const QString activeWord = QStringLiteral("active");
const QString livesWord = QStringLiteral("lives");

// An empty file counts as an empty word, so it is reported as the wrong kind rather than as cut
// short.
void expectKindWord(LineReader& reader, const QString& word)
{
    const QString first = reader.atEnd() ? QString() : reader.readLine();
    if (first != word) {
        // The three texts go into one arg call, so a percent sign in the file's first line is not
        // taken for a placeholder.
        throw KarventoError(QStringLiteral("Файл «%1», строка 1: ожидалось «%2», а записано «%3».")
                                .arg(reader.fileName(), word, first));
    }
}

// A count that is negative cannot describe a map or a strip; refusing it here
// keeps the readers from building nonsense tables.
int readCount(LineReader& reader, const QString& what)
{
    const int value = reader.readInt();
    if (value < 0) {
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: %3 не может быть отрицательным (%4).")
                                .arg(reader.fileName())
                                .arg(reader.lineNumber())
                                .arg(what)
                                .arg(value));
    }
    return value;
}

} // namespace

int ObfFile::cell(int row, int column) const
{
    if (row < 1 || row > rows || column < 1 || column > columns)
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте %3 × %4.").arg(row).arg(column).arg(rows).arg(columns));
    // With 4 columns, row 2 and column 3 give (2 - 1) * 4 + 2 = 6, the seventh value.
    const size_t i = static_cast<size_t>(row - 1) * static_cast<size_t>(columns) + static_cast<size_t>(column - 1);
    // The counts and cells are separate public fields, so the table can be shorter than the counts
    // promise.
    if (i >= cells.size())
        throw KarventoError(QStringLiteral("Клетки (%1, %2) нет на карте.").arg(row).arg(column));
    return cells[i];
}

QString readObjectKindWord(const QString& path)
{
    LineReader reader(path);
    return reader.atEnd() ? QString() : reader.readLine();
}

ObfFile readObf(const QString& path)
{
    LineReader reader(path);
    expectKindWord(reader, backgroundWord);
    ObfFile obf;
    obf.picture = reader.readLine();
    obf.tileWidth = reader.readInt();
    obf.tileHeight = reader.readInt();
    obf.columns = readCount(reader, QStringLiteral("число столбцов"));
    obf.rows = readCount(reader, QStringLiteral("число строк"));
    // No reserve: a damaged count must end in "file cut short", not in a huge allocation.
    const long long total = static_cast<long long>(obf.rows) * obf.columns;
    // The long long product keeps two large counts from overflowing int. A count of 0 reads no
    // cells.
    for (long long i = 0; i < total; ++i)
        obf.cells.push_back(reader.readInt());
    return obf;
}

ObaFile readOba(const QString& path)
{
    LineReader reader(path);
    expectKindWord(reader, activeWord);
    ObaFile oba;
    oba.picture = reader.readLine();
    oba.frameCount = reader.readInt();
    oba.frameWidth = reader.readInt();
    oba.frameHeight = reader.readInt();
    // Slot is outermost and kind changes fastest. obaBytes loops the same way; changing one order
    // alone would put values in the wrong entries without an error.
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                oba.anim(s, d, k) = reader.readInt();
    return oba;
}

OblFile readObl(const QString& path)
{
    LineReader reader(path);
    expectKindWord(reader, livesWord);
    OblFile obl;
    obl.width = reader.readInt();
    obl.height = reader.readInt();
    obl.orientation = reader.readLine();
    return obl;
}

QByteArray obfBytes(const ObfFile& obf)
{
    // The signs are tested first, because a negative count cast to size_t would become a huge
    // number. Without the size check readObf would later run out of lines or ignore the surplus.
    if (obf.columns < 0 || obf.rows < 0
        || obf.cells.size() != static_cast<size_t>(obf.rows) * static_cast<size_t>(obf.columns)) {
        throw KarventoError(QStringLiteral("Карта %1 × %2 не совпадает с числом клеток (%3).")
                                .arg(obf.columns)
                                .arg(obf.rows)
                                .arg(obf.cells.size()));
    }
    LineWriter writer;
    writer.writeLine(backgroundWord);
    writer.writeLine(obf.picture);
    writer.writeInt(obf.tileWidth);
    writer.writeInt(obf.tileHeight);
    writer.writeInt(obf.columns);
    writer.writeInt(obf.rows);
    for (int v : obf.cells)
        writer.writeInt(v);
    return writer.bytes();
}

QByteArray obaBytes(const ObaFile& oba)
{
    LineWriter writer;
    writer.writeLine(activeWord);
    writer.writeLine(oba.picture);
    writer.writeInt(oba.frameCount);
    writer.writeInt(oba.frameWidth);
    writer.writeInt(oba.frameHeight);
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                writer.writeInt(oba.anim(s, d, k));
    return writer.bytes();
}

QByteArray oblBytes(const OblFile& obl)
{
    LineWriter writer;
    writer.writeLine(livesWord);
    writer.writeInt(obl.width);
    writer.writeInt(obl.height);
    writer.writeLine(obl.orientation);
    return writer.bytes();
}

void writeObf(const QString& path, const ObfFile& file) { writeFileAtomically(path, obfBytes(file)); }
void writeOba(const QString& path, const ObaFile& file) { writeFileAtomically(path, obaBytes(file)); }
void writeObl(const QString& path, const OblFile& file) { writeFileAtomically(path, oblBytes(file)); }

} // namespace karvento
