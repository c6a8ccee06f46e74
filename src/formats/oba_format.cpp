#include "formats/oba_format.h"

#include "formats/object_format.h"
#include "model/capacities.h"
#include "model/line_file.h"
#include "model/safe_save.h"

namespace karvento {

FileFormat obaFileFormat()
{
    return {QStringLiteral("файл активного объекта (*.oba)"), QStringLiteral("oba")};
}

ObaFile readOba(const QString& path)
{
    LineReader reader(path);
    expectObjectKindWord(reader, obaHeaderWord);
    ObaFile oba;
    oba.picture = reader.readLine();
    oba.frameCount = reader.readInt();
    oba.frameWidth = reader.readInt();
    oba.frameHeight = reader.readInt();
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                oba.anim(s, d, k) = reader.readInt();
    return oba;
}

QByteArray obaBytes(const ObaFile& oba)
{
    LineWriter writer;
    writer.writeLine(obaHeaderWord);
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

void writeOba(const QString& path, const ObaFile& file) { writeFileAtomically(path, obaBytes(file)); }

} // namespace karvento
