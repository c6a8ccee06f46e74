// Makes the example projects of examples/ from the object library objects/,
// through the core as a user makes them in the program (example_projects.h).
// The output is deterministic: run again, it writes the same bytes.
//
// Usage: make_examples [SOURCE_DIR]
//   SOURCE_DIR is the checkout (default: the one this program was built from);
//   each example's folder SOURCE_DIR/examples/<name> is made afresh.
// The pictures and the object library themselves are drawn by
// scripts/make_object_library.py.
#include "example_projects.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace karvento;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        QTextStream(stderr) << "Использование: make_examples [ПАПКА_ИСХОДНИКОВ]\n";
        return 2;
    }
    const QString source = QDir(args.size() == 2 ? args[1] : QStringLiteral(KARVENTO_SOURCE_DIR)).absolutePath();
    // The checkout is laid out as a program folder: objects/ is the library.
    const ProgramFolder library(source);
    try {
        for (const ExampleProject& example : exampleProjects()) {
            const QString folder = joinPath(joinPath(source, QStringLiteral("examples")), QLatin1String(example.name));
            Project project;
            writeExample(example, library, folder, project);
            QTextStream(stdout) << QDir::toNativeSeparators(folder) << "\n";
        }
    } catch (const KarventoError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return 0;
}
