// The conversion's stamp files (res/.karvento-pictures, src/.karvento-levels)
// from arbitrary bytes: a damaged file reads as none, never as a crash, and
// what is read is only ever asked about files inside the project.
#include "codegen/level_stamps.h"
#include "codegen/picture_stamps.h"
#include "model/capacities.h"

#include <QTemporaryDir>

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir project;
    if (size == 0)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0) {
        PictureStamps stamps = PictureStamps::fromBytes(bytes, QStringLiteral("fuzz"));
        stamps.upToDate(QStringLiteral("wall.png"), FileStamp{1, 2, 3, 4}, FileStamp{5, 6, 7, 8});
        stamps.keepOnly({QStringLiteral("wall.png")});
    } else {
        LevelStamps stamps = LevelStamps::fromBytes(bytes, project.path());
        for (int level = 1; level <= capacity::levels; ++level)
            stamps.unchangedFiles(level, 0x1234);
        stamps.keepOnly(capacity::levels / 2);
    }
    return 0;
}
