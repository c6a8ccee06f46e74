/*
 * Converts between the four lines of a strip file and an OblFile. A file and bytes in memory each
 * get a LineReader and then share readOblFrom, so both pass the same checks.
 */
#include "formats/obl_format.h"

#include "formats/object_format.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "files/safe_save.h"

namespace karvento {

FileFormat oblFileFormat()
{
    return {QStringLiteral("файл объекта жизней (*.obl)"), QStringLiteral("obl")};
}

namespace {

// The order of the reads is the file layout; lines after the fourth are not looked at.
OblFile readOblFrom(LineReader& reader)
{
    expectObjectKindWord(reader, oblHeaderWord);
    OblFile obl;
    obl.width = reader.readInt(1, capacity::pictureSide, QStringLiteral("ширина полосы"));
    obl.height = reader.readInt(1, capacity::pictureSide, QStringLiteral("высота полосы"));
    obl.orientation = reader.readLine();
    // The match is exact and case-sensitive: "Vert" is refused.
    if (obl.orientation != QLatin1String("vert") && obl.orientation != QLatin1String("gor")) {
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: ожидалось «vert» или «gor», а записано «%3».")
                                .arg(reader.fileName())
                                .arg(reader.lineNumber())
                                .arg(briefQuote(obl.orientation)));
    }
    return obl;
}

} // namespace

OblFile readObl(const QString& path)
{
    LineReader reader(path);
    return readOblFrom(reader);
}

OblFile readOblBytes(const QByteArray& bytes, const QString& name)
{
    LineReader reader(bytes, name);
    return readOblFrom(reader);
}

// Tests neither sizes nor orientation: the caller must supply values that readOblFrom accepts.
QByteArray oblBytes(const OblFile& obl)
{
    LineWriter writer;
    writer.writeLine(oblHeaderWord);
    writer.writeInt(obl.width);
    writer.writeInt(obl.height);
    writer.writeLine(obl.orientation);
    return writer.bytes();
}

// The bytes are complete before the save starts, so an exception while building them leaves the
// file on disk untouched.
void writeObl(const QString& path, const OblFile& file) { writeFileAtomically(path, oblBytes(file)); }

} // namespace karvento
