// The command line run in-process: which arguments it takes, what it prints,
// its exit codes, and where it finds the program folder.
#include "cli/command_line.h"
#include "formats/oba_format.h"
#include "formats/project_format.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "write_failures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace karvento;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QStringList& arguments, const QString& executableDir)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = runCommandLine(arguments, executableDir, out, err);
    return result;
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString home_;        // a program folder with the library and the templates
    QString projectFile_; // a saved project with one placed sprite

    QString projectPath(const QString& name) const { return QFileInfo(projectFile_).absolutePath() + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        qunsetenv("KARVENTO_HOME");
        home_ = dir_.filePath(QStringLiteral("home"));
        const ProgramFolder folder(home_);
        QDir().mkpath(folder.objects());
        QDir().mkpath(folder.draft());
        writeText(folder.draftFile(QStringLiteral("Etap0.java")), "public class Etap0{\r\nvoid events(){\r\n");
        writeText(folder.draftFile(QStringLiteral("qorn.java")), "public class qorn{}\r\n");

        ObaFile hero;
        hero.picture = QStringLiteral("hero.png");
        hero.frameCount = 2;
        hero.frameWidth = 8;
        hero.frameHeight = 8;
        hero.anim(1, 1, 2) = 2;
        writeOba(folder.objectFile(QStringLiteral("hero.oba")), hero);
        QImage strip(16, 8, QImage::Format_ARGB32);
        strip.fill(Qt::blue);
        QVERIFY(strip.save(folder.objectFile(QStringLiteral("hero.png")), "PNG"));
        QVERIFY(strip.save(folder.objectFile(QStringLiteral("hero.bmp")), "BMP"));

        projectFile_ = dir_.filePath(QStringLiteral("игра/project.prg"));
        auto project = std::make_unique<Project>();
        createNewProject(*project, projectFile_);
        QCOMPARE(importObject(*project, 1, folder, QStringLiteral("hero.oba")), ImportedKind::Active);
        PlacedActive& placed = project->addActivePlacement(1);
        placed.typeText = QStringLiteral("1");
        placed.typeIndex = 1;
        placed.objectId = 1;
        placed.bitmapName = QStringLiteral("hero.bmp");
        placed.x = 30;
        placed.y = 40;
        placed.present = true;
        writeProjectFile(*project, projectFile_, savedProjectHeader);
    }

    void recognisesItsArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("convert") << QStringList{"convert", "p.prg"} << true;
        QTest::newRow("convert alone") << QStringList{"convert"} << true;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("Qt option for the window") << QStringList{"-platform", "offscreen"} << false;
        QTest::newRow("a file") << QStringList{"project.prg"} << false;
        QTest::newRow("build") << QStringList{"build", "p.prg"} << true;
        QTest::newRow("mistyped command") << QStringList{"conver", "x.prg"} << true;
        QTest::newRow("capital letter") << QStringList{"Convert"} << true;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << true;
        QTest::newRow("a word that is no file") << QStringList{"hello"} << true;
    }
    void recognisesItsArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, commandLine);
        std::vector<QByteArray> storage{QByteArray("karvento")};
        for (const QString& a : arguments)
            storage.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        QCOMPARE(isCommandLineRequest(static_cast<int>(storage.size()), argv.data()), commandLine);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("karvento convert ФАЙЛ_ПРОЕКТА");
        QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("KARVENTO_HOME");
        QTest::newRow("--help lists build")
            << QStringList{"--help"} << QStringLiteral("karvento build   ФАЙЛ_ПРОЕКТА    собрать игру для телефона");
        QTest::newRow("convert --help") << QStringList{"convert", "--help"} << QStringLiteral("Использование:");
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("karvento 0.");
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const Run r = run(arguments, home_);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(expected), qPrintable(r.out));
        QVERIFY(r.err.isEmpty());
    }

    void wrongCommandLinesAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("convert without a file") << QStringList{"convert"};
        QTest::newRow("convert with two files") << QStringList{"convert", "a.prg", "b.prg"};
        QTest::newRow("build without a file") << QStringList{"build"};
        QTest::newRow("unknown command") << QStringList{"frobnicate", "p.prg"};
        QTest::newRow("mistyped command") << QStringList{"conver", "x.prg"};
        QTest::newRow("capital letter") << QStringList{"Convert", "x.prg"};
        QTest::newRow("unknown option") << QStringList{"--frobnicate"};
        QTest::newRow("unknown option of a command") << QStringList{"convert", "--bogus", "p.prg"};
        QTest::newRow("--no-shrink of convert") << QStringList{"convert", "--no-shrink", "p.prg"};
        QTest::newRow("help of an unknown command") << QStringList{"conver", "--help"};
        QTest::newRow("--pc of serve") << QStringList{"serve", "--pc", "p.prg"};
        QTest::newRow("--pc of convert") << QStringList{"convert", "--pc", "p.prg"};
        QTest::newRow("--address of build") << QStringList{"build", "--address", "127.0.0.1", "p.prg"};
        QTest::newRow("--port of convert") << QStringList{"convert", "--port", "80", "p.prg"};
        QTest::newRow("port too big") << QStringList{"serve", "--port", "70000", "p.prg"};
        QTest::newRow("port not a number") << QStringList{"serve", "--port", "eighty", "p.prg"};
        QTest::newRow("serve without a file") << QStringList{"serve"};
        QTest::newRow("nothing") << QStringList{};
    }
    void wrongCommandLinesAreUsageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments, home_);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QStringLiteral("karvento --help")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Использование:")), qPrintable(r.err));
    }

    // The real program, with no display at all: a wrong command line must get
    // the usage, never an attempt at a window.
    void wrongCommandLineNeedsNoDisplay()
    {
        const QString program = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + QStringLiteral("/karvento");
        if (!QFileInfo(program).isExecutable())
            QSKIP("the program is not built");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(program, {QStringLiteral("conver"), QStringLiteral("x.prg")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("«conver»")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("karvento convert ФАЙЛ_ПРОЕКТА")), qPrintable(err));
    }

    void projectFileArgumentOpensTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << QStringList{} << int(StartRequest::Window) << QString();
        QTest::newRow("a project file") << QStringList{"path/project.prg"} << int(StartRequest::ProjectFile)
                                        << "path/project.prg";
        QTest::newRow("with a window option") << QStringList{"-platform", "offscreen", "a/project.prg"}
                                              << int(StartRequest::ProjectFile) << "a/project.prg";
        QTest::newRow("two files") << QStringList{"a.prg", "b.prg"} << int(StartRequest::CommandLine) << QString();
        QTest::newRow("a command") << QStringList{"convert", "a.prg"} << int(StartRequest::CommandLine) << QString();
    }
    void projectFileArgumentOpensTheWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, file);
        const StartRequest request = classifyArguments(arguments);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.projectFile, file);
    }

    void convertsASavedProject()
    {
        const Run r = run({QStringLiteral("convert"), projectFile_}, home_);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The stage, as the status bar shows it, and nothing else.
        QCOMPARE(r.err, QStringLiteral("Конвертирование\n"));
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        for (const QString& path : lines)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(lines.contains(QDir::toNativeSeparators(projectPath(QStringLiteral("res/hero.png")))));
        QVERIFY(lines.contains(QDir::toNativeSeparators(projectPath(QStringLiteral("src/Etap0data.java")))));
        QVERIFY(lines.contains(QDir::toNativeSeparators(projectPath(QStringLiteral("src/qorn.java")))));
        QFile data(projectPath(QStringLiteral("src/Etap0data.java")));
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray text = data.readAll();
        QVERIFY(text.contains("int[]raspxob={30,};\r\n"));
        QVERIFY(text.contains("int[][][]obj_go={{{1,},},{{},},{{},},{{},},};\r\n"));
    }

    // The user's edited copy of a kept template stays; that it is older than
    // the current template goes to standard error, the conversion succeeds
    // (once the user has said the copy may run: no Karvento wrote it).
    void editedOlderTemplateIsNamedOnStandardError()
    {
        const QString copy = projectPath(QStringLiteral("src/qorn.java"));
        const QByteArray edited = "// mine\r\npublic class qorn{}\r\n";
        writeText(copy, edited);
        const Run r = run({QStringLiteral("--allow-foreign-code"), QStringLiteral("convert"), projectFile_}, home_);
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), edited);
        kept.remove();
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("«%1» изменён и оставлен как есть").arg(copy)), qPrintable(r.err));
        QVERIFY(!r.out.contains(copy));
    }

    void programFolderComesFromKarventoHome_data()
    {
        QTest::addColumn<bool>("executableIsHome");
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<int>("code");
        QTest::newRow("executable's folder") << true << false << 0;
        QTest::newRow("KARVENTO_HOME") << false << true << 0;
        QTest::newRow("neither") << false << false << 1;
    }
    void programFolderComesFromKarventoHome()
    {
        QFETCH(bool, executableIsHome);
        QFETCH(bool, homeSet);
        QFETCH(int, code);
        QTemporaryDir bare;
        if (homeSet)
            qputenv("KARVENTO_HOME", home_.toLocal8Bit());
        // The project's copy of the test's own qorn.java is foreign to a bare
        // program folder; that is not what this test is about.
        const Run r = run({QStringLiteral("--allow-foreign-code"), QStringLiteral("convert"), projectFile_},
                          executableIsHome ? home_ : bare.path());
        qunsetenv("KARVENTO_HOME");
        QVERIFY2(r.code == code, qPrintable(r.err));
        if (code != 0)
            QVERIFY2(r.err.contains(QStringLiteral("Etap0.java")), qPrintable(r.err));
    }

    // The phone build of the shipped example: a good project, a missing one,
    // and a template that calls what a phone lacks (StringBuilder).
    void buildExitCodes_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("entryTemplate");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("errorParts");
        // The stage lines on standard error, in order; a class the shrinker renames.
        QTest::addColumn<QStringList>("stages");
        QTest::addColumn<bool>("unshrunkClasses");
        const QStringList all{"Конвертирование", "Компиляция", "Сжатие", "Упаковка"};
        QTest::newRow("good project") << "beetles" << QString() << QStringList() << 0 << QStringList() << all << false;
        QTest::newRow("good project, unshrunk")
            << "beetles" << QString() << QStringList{"--no-shrink"} << 0 << QStringList()
            << QStringList{"Конвертирование", "Компиляция", "Упаковка"} << true;
        QTest::newRow("missing project") << "нет" << QString() << QStringList() << 1 << QStringList{"не найден"}
                                         << QStringList() << false;
        QTest::newRow("StringBuilder in a template")
            << "beetles" << "cli/fixtures/qorn.java" << QStringList() << 1
            << QStringList{"Файл «qorn.java», строка 12", "StringBuilder", "CLDC 1.1"}
            << QStringList{"Конвертирование", "Компиляция"} << false;
    }
    void buildExitCodes()
    {
        QFETCH(QString, project);
        QFETCH(QString, entryTemplate);
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QStringList, errorParts);
        QFETCH(QStringList, stages);
        QFETCH(bool, unshrunkClasses);
        const QString source = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
        const QString api = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + QStringLiteral("/midp/phone-api.jar");
        if (source.isEmpty() || !QFileInfo::exists(api) || QStandardPaths::findExecutable("ecj").isEmpty()
            || QStandardPaths::findExecutable("proguard").isEmpty())
            QSKIP("no ecj, proguard or phone-api.jar: the phone build is not available");

        // A program folder of the shipped templates and library, the entry
        // template replaced where the row says so.
        QTemporaryDir scratch;
        const ProgramFolder folder(scratch.filePath(QStringLiteral("home")));
        QVERIFY(copyTree(source + QStringLiteral("/draft"), folder.draft()));
        QVERIFY(copyTree(source + QStringLiteral("/objects"), folder.objects()));
        QVERIFY(QDir().mkpath(folder.root() + QStringLiteral("/midp")));
        QVERIFY(QFile::copy(api, folder.root() + QStringLiteral("/midp/phone-api.jar")));
        if (!entryTemplate.isEmpty()) {
            QFile::remove(folder.draftFile(QStringLiteral("qorn.java")));
            QVERIFY(QFile::copy(source + QStringLiteral("/tests/") + entryTemplate, folder.draftFile(QStringLiteral("qorn.java"))));
        }
        const QString projectDir = scratch.filePath(QStringLiteral("игра"));
        if (project != QStringLiteral("нет"))
            QVERIFY(copyTree(source + QStringLiteral("/examples/") + project, projectDir));

        const Run r = run(QStringList{QStringLiteral("build"), projectDir + QStringLiteral("/project.prg")} + options,
                          folder.root());
        QVERIFY2(r.code == code, qPrintable(r.err));
        for (const QString& part : errorParts)
            QVERIFY2(r.err.contains(part), qPrintable(r.err));
        QStringList shownStages;
        const QStringList allStages{"Конвертирование", "Компиляция", "Сжатие", "Упаковка"};
        for (const QString& line : r.err.split(QLatin1Char('\n')))
            if (allStages.contains(line))
                shownStages << line;
        QCOMPARE(shownStages, stages);
        if (code != 0) {
            QVERIFY(r.out.isEmpty());
            QVERIFY(!QFileInfo::exists(projectDir + QStringLiteral("/bin")));
            return;
        }
        // Two lines, "PATH<tab>SIZE байт", for the JAR and the JAD the build wrote,
        // named after the example's own name «Жуки» in its project.ini.
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const QStringList suffixes{QStringLiteral(".jar"), QStringLiteral(".jad")};
        for (int i = 0; i < 2; ++i) {
            const QStringList parts = lines.at(i).split(QLatin1Char('\t'));
            QCOMPARE(parts.size(), 2);
            QCOMPARE(parts.at(0), QDir::toNativeSeparators(projectDir + QStringLiteral("/bin/Zhuki") + suffixes.at(i)));
            QCOMPARE(parts.at(1), QStringLiteral("%1 байт").arg(QFileInfo(parts.at(0)).size()));
        }
        QFile jar(projectDir + QStringLiteral("/bin/Zhuki.jar"));
        QVERIFY(jar.open(QIODevice::ReadOnly));
        QCOMPARE(jar.readAll().contains("GameLevel.class"), unshrunkClasses);
    }

    // A project from elsewhere whose sheet holds Java the editors never make.
    void foreignCodeIsRefusedUnlessAllowed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("inTemplate"); // else in the sheet
        QTest::newRow("convert") << "convert" << false << false;
        QTest::newRow("convert, allowed") << "convert" << true << false;
        QTest::newRow("build") << "build" << false << false;
        QTest::newRow("edited template, build") << "build" << false << true;
        QTest::newRow("edited template, convert, allowed") << "convert" << true << true;
    }
    void foreignCodeIsRefusedUnlessAllowed()
    {
        QFETCH(QString, command);
        QFETCH(bool, allowed);
        QFETCH(bool, inTemplate);
        QTemporaryDir other;
        const QString copy = other.filePath(QStringLiteral("чужой"));
        for (const char* sub : {"objects", "res", "src"})
            QVERIFY(QDir().mkpath(copy + QLatin1Char('/') + QLatin1String(sub)));
        const QDir objects(projectPath(QStringLiteral("objects")));
        for (const QString& name : objects.entryList(QDir::Files))
            QVERIFY(QFile::copy(objects.filePath(name), copy + QStringLiteral("/objects/") + name));
        auto project = std::make_unique<Project>();
        readProject(*project, ProgramFolder(home_), projectFile_);
        project->projectDir = copy;
        QString expected = QStringLiteral("Уровень 1, строка 1, действие в столбце 6: «System.exit(0);»");
        if (inTemplate) {
            QFile canvas(copy + QStringLiteral("/src/MyGameCanvas.java"));
            QVERIFY(canvas.open(QIODevice::WriteOnly));
            canvas.write("public class MyGameCanvas { static { System.exit(0); } }\r\n");
            canvas.close();
            expected = QStringLiteral("Файл «src/MyGameCanvas.java» не совпадает");
        } else {
            project->events[1][1].conditionCode = QStringLiteral("(obtime>0)");
            project->events[1][1].actionCode[6] = QStringLiteral("System.exit(0);");
            project->rowCount[1] = 1;
            project->eventCount[1] = 1;
            project->actionCount[1] = 1;
        }
        writeProjectFile(*project, copy + QStringLiteral("/project.prg"), savedProjectHeader);

        QStringList arguments{command, copy + QStringLiteral("/project.prg")};
        if (allowed)
            arguments.prepend(QStringLiteral("--allow-foreign-code"));
        const Run r = run(arguments, home_);
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        QVERIFY2(r.code == (allowed ? 0 : 1), qPrintable(r.err));
        QCOMPARE(QFileInfo::exists(copy + QStringLiteral("/src/Etap0.java")), allowed);
        QCOMPARE(r.err.contains(QLatin1String("--allow-foreign-code")), !allowed);
    }

    void missingProjectFileFails()
    {
        const QString missing = dir_.filePath(QStringLiteral("нет/project.prg"));
        const Run r = run({QStringLiteral("convert"), missing}, home_);
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QStringLiteral("Файл проекта «%1» не найден.").arg(missing)), qPrintable(r.err));
    }

    // What was reported as a success before: on a full disk every file was
    // printed as written and the sources and pictures were left empty.
    void failingDiskFailsAndKeepsTheOldSet_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full tmpfs") << Failure::FullDisk << 0 << QStringLiteral("нет места на диске");
        QTest::newRow("read-only disk") << Failure::SeamWrite << EROFS << QStringLiteral("диск доступен только для чтения");
    }
    void failingDiskFailsAndKeepsTheOldSet()
    {
        QFETCH(Failure, failure);
        QFETCH(int, error);
        QFETCH(QString, reason);
        SmallDisk disk;
        QTemporaryDir plain;
        const QString copy = (failure == Failure::FullDisk && disk.mounted() ? disk.path() : plain.path()) + QStringLiteral("/игра");
        for (const char* sub : {"objects", "res", "src"})
            QVERIFY(QDir().mkpath(copy + QLatin1Char('/') + QLatin1String(sub)));
        QVERIFY(QFile::copy(projectFile_, copy + QStringLiteral("/project.prg")));
        const QDir objects(projectPath(QStringLiteral("objects")));
        for (const QString& name : objects.entryList(QDir::Files))
            QVERIFY(QFile::copy(objects.filePath(name), copy + QStringLiteral("/objects/") + name));
        const QStringList arguments{QStringLiteral("convert"), copy + QStringLiteral("/project.prg")};
        const Run first = run(arguments, home_);
        QVERIFY2(first.code == 0, qPrintable(first.err));
        // A file of the set gone: the next conversion has to write, since an
        // unchanged set is left alone.
        QVERIFY(QFile::remove(copy + QStringLiteral("/src/Etap0.java")));
        const auto src = folderContents(copy + QStringLiteral("/src"));
        const auto res = folderContents(copy + QStringLiteral("/res"));
        QCOMPARE(src.size() + res.size(), 6); // with the pictures' and the levels' stamps
        if (!armFailure(failure, 1, error, &disk))
            QSKIP("mounting a small tmpfs needs root");

        const Run r = run(arguments, home_);
        testing::disarmWriteFailures();
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QStringLiteral(": %1.").arg(reason)), qPrintable(r.err));
        QCOMPARE(folderContents(copy + QStringLiteral("/src")), src);
        QCOMPARE(folderContents(copy + QStringLiteral("/res")), res);
    }

    // Only a folder is called a folder; a device or a FIFO is refused before
    // it is opened, so the run cannot stall on it.
    void notARegularProjectFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("folder") << "folder" << QStringLiteral("это папка");
        QTest::newRow("/dev/null") << "device" << QStringLiteral("устройство, канал или сокет");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("устройство, канал или сокет");
    }
    void notARegularProjectFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mentions);
        QString path = QStringLiteral("/dev/null");
        if (kind == QLatin1String("folder")) {
            path = dir_.filePath(QStringLiteral("folder.prg"));
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
            path = dir_.filePath(QStringLiteral("fifo.prg"));
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const Run r = run({QStringLiteral("convert"), path}, home_);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(mentions), qPrintable(r.err));
        if (kind != QLatin1String("folder"))
            QVERIFY2(!r.err.contains(QStringLiteral("папка")), qPrintable(r.err));
    }

    // A damaged picture is reported in Russian, never with the image library's English.
    void damagedPictureIsReportedInRussian()
    {
        QTemporaryDir copyProject;
        for (const char* sub : {"objects", "res", "src"})
            QDir().mkpath(copyProject.filePath(QLatin1String(sub)));
        QVERIFY(QFile::copy(projectFile_, copyProject.filePath(QStringLiteral("project.prg"))));
        QFile png(ProgramFolder(home_).objectFile(QStringLiteral("hero.png")));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QByteArray bytes = png.readAll();
        bytes.truncate(bytes.size() / 2);
        writeText(copyProject.filePath(QStringLiteral("objects/hero.png")), bytes);

        const Run r = run({QStringLiteral("convert"), copyProject.filePath(QStringLiteral("project.prg"))}, home_);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Не удалось прочитать рисунок")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("hero.png")), qPrintable(r.err));
        for (const char* english : {"Unable", "libpng", "image data", "error"})
            QVERIFY2(!r.err.contains(QLatin1String(english), Qt::CaseInsensitive), qPrintable(r.err));
    }

    void missingPictureFailsAndWritesNoSource()
    {
        // A copy of the project whose sprite picture is gone from the project and the library.
        QTemporaryDir copyHome;
        const ProgramFolder folder(copyHome.path());
        QDir().mkpath(folder.objects());
        QDir().mkpath(folder.draft());
        for (const QString& name : {QStringLiteral("hero.oba")})
            QVERIFY(QFile::copy(ProgramFolder(home_).objectFile(name), folder.objectFile(name)));
        QVERIFY(QFile::copy(ProgramFolder(home_).draftFile(QStringLiteral("Etap0.java")), folder.draftFile(QStringLiteral("Etap0.java"))));
        QTemporaryDir copyProject;
        for (const char* sub : {"objects", "res", "src"})
            QDir().mkpath(copyProject.filePath(QLatin1String(sub)));
        QVERIFY(QFile::copy(projectFile_, copyProject.filePath(QStringLiteral("project.prg"))));

        const Run r = run({QStringLiteral("convert"), copyProject.filePath(QStringLiteral("project.prg"))}, copyHome.path());
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QStringLiteral("hero.png")), qPrintable(r.err));
        QVERIFY(QDir(copyProject.filePath(QStringLiteral("src"))).isEmpty());
    }

    // The project reads its own copies: a library object changed after the
    // import changes neither its tables nor the game converted from it.
    void libraryChangedAfterImportConvertsTheSame()
    {
        const Run before = run({QStringLiteral("convert"), projectFile_}, home_);
        QVERIFY2(before.code == 0, qPrintable(before.err));
        const auto sources = [this] {
            QByteArray all;
            for (const QString& name : {QStringLiteral("src/Etap0data.java"), QStringLiteral("src/Etap0.java"),
                                        QStringLiteral("res/hero.png")}) {
                QFile f(projectPath(name));
                if (f.open(QIODevice::ReadOnly))
                    all += f.readAll();
            }
            return all;
        };
        const QByteArray first = sources();

        const ProgramFolder folder(home_);
        const QString library = folder.objectFile(QStringLiteral("hero.oba"));
        QFile original(library);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray kept = original.readAll();
        original.close();
        QFile picture(folder.objectFile(QStringLiteral("hero.png")));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray keptPicture = picture.readAll();
        picture.close();
        ObaFile changed = readOba(library);
        changed.frameCount = 1;
        changed.anim(1, 1, 2) = 1;
        writeOba(library, changed);
        QImage other(8, 8, QImage::Format_ARGB32);
        other.fill(Qt::red);
        QVERIFY(other.save(folder.objectFile(QStringLiteral("hero.png")), "PNG"));

        const Run after = run({QStringLiteral("convert"), projectFile_}, home_);
        writeText(library, kept);
        writeText(folder.objectFile(QStringLiteral("hero.png")), keptPicture);
        QVERIFY2(after.code == 0, qPrintable(after.err));
        QCOMPARE(sources(), first);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line.moc"
