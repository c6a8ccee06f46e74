#include "formats/obl_format.h"

#include "formats/object_format.h"
#include "model/line_file.h"
#include "model/safe_save.h"

namespace karvento {

FileFormat oblFileFormat()
{
    return {QStringLiteral("файл объекта жизней (*.obl)"), QStringLiteral("obl")};
}

OblFile readObl(const QString& path)
{
    LineReader reader(path);
    expectObjectKindWord(reader, oblHeaderWord);
    OblFile obl;
    obl.width = reader.readInt();
    obl.height = reader.readInt();
    obl.orientation = reader.readLine();
    return obl;
}

QByteArray oblBytes(const OblFile& obl)
{
    LineWriter writer;
    writer.writeLine(oblHeaderWord);
    writer.writeInt(obl.width);
    writer.writeInt(obl.height);
    writer.writeLine(obl.orientation);
    return writer.bytes();
}

void writeObl(const QString& path, const OblFile& file) { writeFileAtomically(path, oblBytes(file)); }

} // namespace karvento
