// The compiler's output traced back to the project (javac's and the phone
// build's lines alike) from arbitrary text: every message either points at a
// place of the project or is left out; none may crash, hang, or read outside
// the project's src and the program's level template.
#include "codegen/compile_errors.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

using namespace karvento;

namespace {

// A one-level project whose src holds the shipped level template as Etap0.java.
struct Fixture {
    QTemporaryDir dir;
    ProgramFolder folder{QStringLiteral(KARVENTO_SOURCE_DIR)};
    Project project;

    Fixture()
    {
        project.projectDir = dir.path();
        project.levelCount = 1;
        QDir().mkpath(dir.filePath(QStringLiteral("src")));
        QFile::copy(QStringLiteral(KARVENTO_SOURCE_DIR "/draft/Etap0.java"), dir.filePath(QStringLiteral("src/Etap0.java")));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    compileProblems(fixture.project, fixture.folder, text);
    return 0;
}
