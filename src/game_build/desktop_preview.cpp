/*
 * Finds the JDK on the machine, compiles a converted game's Java sources into class files, and
 * prepares the options and error texts of the preview window. Compiling and previewing both check
 * the source names with the same helper before anything is started. Output folders are tested for
 * links before they are emptied or handed on. Failures are raised as KarventoError with a text for
 * the user, while findJavaTool reports a missing tool as an empty string.
 */
#include "game_build/desktop_preview.h"

#include "model/errors.h"
#include "model/file_names.h"
#include "files/output_links.h"
#include "files/program_folder.h"
#include "files/project_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>


namespace karvento {

QString findJavaTool(const QString& name)
{
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
    if (!javaHome.isEmpty()) {
        // An unusable JAVA_HOME is not an error: the search goes on to PATH.
        const QString tool = QDir(javaHome).filePath(QStringLiteral("bin/") + name);
        if (QFileInfo(tool).isExecutable())
            return tool;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QDir jvm(QStringLiteral("/usr/lib/jvm"));
    // Reversed name order tries java-17-openjdk before java-11-openjdk. A folder that lacks the
    // tool, such as a runtime without javac, is passed over.
    for (const QString& jdk : jvm.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        const QString tool = jvm.filePath(jdk + QStringLiteral("/bin/") + name);
        if (QFileInfo(tool).isExecutable())
            return tool;
    }
    return QString();
}

namespace {

// The paths of the named sources of srcDir. The names come from the converter
// or from a listing of src; one with a folder in it, or one that is not a
// file there, is refused rather than guessed at.
QStringList sourcePaths(const QString& srcDir, const QStringList& names)
{
    if (names.isEmpty())
        throw KarventoError(QStringLiteral("В папке «%1» нет исходных текстов игры.").arg(srcDir));
    QStringList paths;
    for (const QString& name : names) {
        const QString path = QDir(srcDir).filePath(name);
        // The first bad name ends the whole call, so a caller gets either a path for each name, in
        // the given order, or an exception.
        if (!isBareFileName(name) || !name.endsWith(QLatin1String(".java")) || !QFileInfo(path).isFile())
            throw KarventoError(QStringLiteral("В папке «%1» нет исходного текста игры «%2»: сконвертируйте проект "
                                               "заново.")
                                    .arg(srcDir, name));
        paths << path;
    }
    return paths;
}

} // namespace

QString midpJar(const ProgramFolder& folder)
{
    return joinPath(joinPath(folder.root(), QStringLiteral("midp")), QStringLiteral("midp.jar"));
}

CompileInput prepareCompile(const QString& projectDir, const QStringList& sources)
{
    const ProjectFolder project(projectDir);
    const QDir src(project.src());
    CompileInput input;
    // The sources are checked before the classes folder is touched, so a missing source leaves the
    // previous classes in place.
    input.sources = sourcePaths(src.path(), sources);

    input.classes = project.classes();
    // Emptying a linked classes folder would delete the files it points at.
    refuseLinkedOutputs({input.classes});
    // Classes of sources that have since been renamed or removed would otherwise stay beside the
    // new ones.
    QDir(input.classes).removeRecursively();
    if (!QDir().mkpath(input.classes))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(input.classes));
    return input;
}

QString compileGame(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources)
{
    // The compiler and the library are looked for before prepareCompile, because that call empties
    // the classes folder and a missing JDK should not cost the user the last result.
    const QString javac = findJavaTool(QStringLiteral("javac"));
    if (javac.isEmpty())
        throw KarventoError(QStringLiteral("Не найден компилятор Java (javac). Установите JDK 17, например пакет openjdk-17-jdk-headless."));
    const QString jar = midpJar(folder);
    if (!QFileInfo::exists(jar))
        throw KarventoError(QStringLiteral("Не найдена библиотека телефона «%1».").arg(jar));

    const CompileInput input = prepareCompile(projectDir, sources);
    const QString& classes = input.classes;

    QProcess process;
    // javac writes its diagnostics to standard error; merging the channels lets the single readAll
    // below pick them up.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments go as a list without a shell, so spaces in paths need no quoting. The -J
    // prefix hands the option to the JVM that runs javac itself. The sources are read as Cp1251,
    // whatever the system's locale.
    process.start(javac, QStringList{QStringLiteral("-J") + jvmHomeOption(), QStringLiteral("-encoding"), QStringLiteral("Cp1251"), QStringLiteral("-nowarn"),
                                     QStringLiteral("-cp"), jar, QStringLiteral("-d"), classes}
                             + input.sources);
    if (!process.waitForStarted())
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(javac));
    // With -1 there is no time limit: the calling thread blocks until javac ends.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crashed compiler is tested for
    // separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QStringList lines = QString::fromLocal8Bit(process.readAll()).split(QLatin1Char('\n'));
        // mid(0, 20) keeps at most the first 20 lines, since later errors often follow from the
        // first ones.
        throw KarventoError(QStringLiteral("Игра не скомпилировалась. Первые ошибки компилятора:\n%1")
                                .arg(lines.mid(0, 20).join(QLatin1Char('\n'))));
    }
    return classes;
}

// On Unix QDir::homePath() follows HOME, which is what lets a changed home reach Java.
QString jvmHomeOption()
{
    return QStringLiteral("-Duser.home=") + QDir::homePath();
}

QString previewJava()
{
    const QString javac = findJavaTool(QStringLiteral("javac"));
    if (javac.isEmpty())
        throw KarventoError(QStringLiteral("Не найден компилятор Java (javac). Установите JDK 17, например пакет openjdk-17-jdk-headless."));
    // The java beside the javac is taken instead of searching again, which could find another
    // installation: /usr/lib/jvm/x/bin/javac gives /usr/lib/jvm/x/bin/java.
    const QString java = QFileInfo(javac).dir().filePath(QStringLiteral("java"));
    if (!QFileInfo(java).isExecutable())
        throw KarventoError(QStringLiteral("Рядом с компилятором «%1» нет виртуальной машины Java (java). Установите JDK 17 заново.").arg(javac));
    return java;
}

QStringList previewOptions(const QString& projectDir, const QStringList& sources, int width, int height)
{
    const ProjectFolder project(projectDir);
    // This comes before the options are built, so a linked folder never gets into the list.
    refuseLinkedOutputs({project.preview(), project.previewClasses(), project.previewRecords()});
    // The window compiles what it is told, nothing it finds.
    sourcePaths(project.src(), sources);
    return {QStringLiteral("--project"), project.root(), QStringLiteral("--build"), project.previewClasses(),
            // '/' is in no file name: the list cannot be read another way.
            QStringLiteral("--sources"), sources.join(QLatin1Char('/')), QStringLiteral("--size"),
            QStringLiteral("%1x%2").arg(width).arg(height)};
}

// Matches fragments of Java's own error text, case-sensitively. The toolkit test comes first, so
// an error that fits both groups gets the advice to install the package.
QString previewFailureMessage(const QString& javaError)
{
    // A stack trace tells a user nothing; the two usual causes each have a cure.
    if (javaError.contains(QLatin1String("awt_xawt")) || javaError.contains(QLatin1String("UnsatisfiedLinkError"))) {
        return QStringLiteral("Окно просмотра не открылось: в установленной Java нет оконной части (libawt_xawt.so). "
                              "Установите пакет openjdk-17-jre: sudo apt-get install openjdk-17-jre");
    }
    if (javaError.contains(QLatin1String("HeadlessException")) || javaError.contains(QLatin1String("X11"))
        || javaError.contains(QLatin1String("DISPLAY"))) {
        return QStringLiteral("Окно просмотра не открылось: нет экрана, на котором его показать (не задана переменная "
                              "DISPLAY или X-сервер недоступен). Запустите Karvento в графическом сеансе.");
    }
    return javaError;
}

} // namespace karvento
