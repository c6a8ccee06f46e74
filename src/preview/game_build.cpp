/*
 * Finds the JDK's tools, compiles a project's Java sources against the phone library and puts
 * together the arguments for the preview window. compileGame is the main path: it looks for javac
 * and the library, has prepareCompile collect the sources and empty the classes folder, then runs
 * javac and waits for it. Problems are raised as KarventoError with a text for the user. The
 * checks that need no change on disk come first, so a missing tool, library or source leaves the
 * earlier classes in place.
 */
#include "preview/game_build.h"

#include "model/errors.h"
#include "model/output_links.h"
#include "model/program_folder.h"
#include "model/project_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace karvento {

QString findJavaTool(const QString& name)
{
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
    if (!javaHome.isEmpty()) {
        const QString tool = QDir(javaHome).filePath(QStringLiteral("bin/") + name);
        // A JAVA_HOME without this tool is no error: the search goes on to PATH.
        if (QFileInfo(tool).isExecutable())
            return tool;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QDir jvm(QStringLiteral("/usr/lib/jvm"));
    // Names are tried in descending order, so java-17-openjdk comes before java-11-openjdk; a JDK
    // folder lacking the tool is passed over.
    for (const QString& jdk : jvm.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        const QString tool = jvm.filePath(jdk + QStringLiteral("/bin/") + name);
        if (QFileInfo(tool).isExecutable())
            return tool;
    }
    return QString();
}

QString midpJar(const ProgramFolder& folder)
{
    return joinPath(joinPath(folder.root(), QStringLiteral("midp")), QStringLiteral("midp.jar"));
}

CompileInput prepareCompile(const QString& projectDir)
{
    const ProjectFolder project(projectDir);
    const QDir src(project.src());
    CompileInput input;
    // Only files directly in src are taken, sorted by name so that the compiler gets them in a
    // steady order.
    for (const QString& name : src.entryList({QStringLiteral("*.java")}, QDir::Files, QDir::Name))
        input.sources << src.filePath(name);
    if (input.sources.isEmpty())
        throw KarventoError(QStringLiteral("В папке «%1» нет исходных текстов игры.").arg(src.path()));

    input.classes = project.classes();
    // Emptying a linked classes folder would delete the files it points at.
    refuseLinkedOutputs({input.classes});
    // Emptying keeps the class of a deleted source from surviving into the new output. It removes
    // the folder itself too, hence mkpath.
    QDir(input.classes).removeRecursively();
    if (!QDir().mkpath(input.classes))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(input.classes));
    return input;
}

QString compileGame(const QString& projectDir, const ProgramFolder& folder)
{
    const QString javac = findJavaTool(QStringLiteral("javac"));
    if (javac.isEmpty())
        throw KarventoError(QStringLiteral("Не найден компилятор Java (javac). Установите JDK 17, например пакет openjdk-17-jdk-headless."));
    const QString jar = midpJar(folder);
    if (!QFileInfo::exists(jar))
        throw KarventoError(QStringLiteral("Не найдена библиотека телефона «%1».").arg(jar));

    const CompileInput input = prepareCompile(projectDir);
    const QStringList& sources = input.sources;
    const QString& classes = input.classes;

    QProcess process;
    // javac writes its errors to standard error; merging the channels lets the single readAll
    // below pick them up.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Arguments go as a list with no shell between, so paths with spaces need no quoting. The
    // sources are read as Cp1251.
    process.start(javac, QStringList{QStringLiteral("-encoding"), QStringLiteral("Cp1251"), QStringLiteral("-nowarn"),
                                     QStringLiteral("-cp"), jar, QStringLiteral("-d"), classes}
                             + sources);
    if (!process.waitForStarted())
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(javac));
    // No time limit: the calling thread blocks until javac ends.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QStringList lines = QString::fromLocal8Bit(process.readAll()).split(QLatin1Char('\n'));
        // At most 20 lines are shown: of 50 lines of output, the first 20 go into the message.
        throw KarventoError(QStringLiteral("Игра не скомпилировалась. Первые ошибки компилятора:\n%1")
                                .arg(lines.mid(0, 20).join(QLatin1Char('\n'))));
    }
    return classes;
}

QStringList previewArguments(const QString& jar, const ProgramFolder& folder, int width, int height)
{
    // Only the MIDP layer is on the class path; the game's JAR is handed to the runner as its own
    // argument, followed by width and then height.
    return {QStringLiteral("-cp"), midpJar(folder), QStringLiteral("karvento.runner.PreviewWindow"),
            QStringLiteral("--jar"), jar, QString::number(width), QString::number(height)};
}

} // namespace karvento
