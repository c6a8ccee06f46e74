// project.prg from arbitrary bytes, with every type it names imported from a
// copy of the shipped object library: the reader must refuse with a
// KarventoError or read, never crash, hang or leak.
#include "formats/project_format.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/object_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

using namespace karvento;

namespace {

struct Library {
    QTemporaryDir dir;
    std::unique_ptr<ProgramFolder> folder;
    QString projectFile;

    Library()
    {
        // A copy, so that nothing the import does can touch the source tree;
        // the project lies in the program folder itself, so the import never
        // copies objects into a project folder of its own.
        folder = std::make_unique<ProgramFolder>(dir.path());
        QDir().mkpath(folder->objects());
        const QDir shipped(QStringLiteral(KARVENTO_SOURCE_DIR "/objects"));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), joinPath(folder->objects(), name));
        projectFile = joinPath(dir.path(), QStringLiteral("project.prg"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Library library;
    static auto project = std::make_unique<Project>();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        readProjectBytes(*project, bytes, library.projectFile,
                         [](Project& target, int level, const QString& file) { importObject(target, level, *library.folder, file); });
    } catch (const KarventoError&) {
    }
    return 0;
}
