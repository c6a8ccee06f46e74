#include "formats/oba_format.h"

#include "formats/object_format.h"
#include "model/capacities.h"
#include "files/line_file.h"
#include "files/safe_save.h"

namespace karvento {

FileFormat obaFileFormat()
{
    return {QStringLiteral("файл активного объекта (*.oba)"), QStringLiteral("oba")};
}

namespace {

ObaFile readObaFrom(LineReader& reader)
{
    expectObjectKindWord(reader, obaHeaderWord);
    ObaFile oba;
    oba.picture = reader.readLine();
    // Frames lie side by side in one picture, each at least a pixel wide.
    oba.frameCount = reader.readInt(1, capacity::pictureSide, QStringLiteral("число кадров"));
    oba.frameWidth = reader.readInt(1, capacity::pictureSide, QStringLiteral("ширина кадра"));
    oba.frameHeight = reader.readInt(1, capacity::pictureSide, QStringLiteral("высота кадра"));
    // 0 is "no frame"; the game counts frames from 0 and the converter
    // subtracts one, which stays within the strip only for these values.
    const QString frameWhat = QStringLiteral("номер кадра анимации");
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                oba.anim(s, d, k) = reader.readInt(0, oba.frameCount, frameWhat);
    return oba;
}

} // namespace

ObaFile readOba(const QString& path)
{
    LineReader reader(path);
    return readObaFrom(reader);
}

ObaFile readObaBytes(const QByteArray& bytes, const QString& name)
{
    LineReader reader(bytes, name);
    return readObaFrom(reader);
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
