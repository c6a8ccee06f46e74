// The Tiled map reader from arbitrary bytes: a KarventoError or a map, never a
// crash, a hang or an allocation the file's size does not justify. An input
// may carry an external tileset after a line "#tsx": it is written beside the
// map as fuzz.tsx, next to the picture tiles.png the seeds name.
#include "formats/tmx_format.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace karvento;

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool ready = [] {
        QFile::copy(QStringLiteral(KARVENTO_SOURCE_DIR "/tests/formats/fixtures/tmx/tiles.png"),
                    dir.filePath(QStringLiteral("tiles.png")));
        return true;
    }();
    (void)ready;
    return dir;
}

void writeTileset(const QByteArray& bytes)
{
    static QByteArray written;
    static bool any = false;
    if (any && written == bytes)
        return;
    QFile file(folder().filePath(QStringLiteral("fuzz.tsx")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort(); // the harness, not the reader, failed
    written = bytes;
    any = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("\n#tsx\n");
    writeTileset(split < 0 ? QByteArray() : input.mid(split + 6));
    const QByteArray map = split < 0 ? input : input.left(split);
    try {
        readTmxBytes(map, folder().filePath(QStringLiteral("fuzz.tmx")));
    } catch (const KarventoError&) {
    }
    return 0;
}
