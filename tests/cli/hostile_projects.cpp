// Received projects built to run code: names that would end a Java string,
// sources and classes left in src and res. Each goes the way a user takes it:
// opened and converted by the command line, then compiled for the preview,
// played a little and built for the phone. Nothing of it may run without the
// user's yes, and nothing outside the project may be written.
#include "cli/command_line.h"
#include "codegen/converter.h"
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "formats/project_settings.h"
#include "game_build/desktop_preview.h"
#include "game_build/phone_build.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

using namespace karvento;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Relative paths of every file below dir.
QStringList filesBelow(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

// A static initialiser that leaves a mark outside the project when its class is loaded.
QByteArray markingClass(const QString& name, const QString& outside)
{
    return QStringLiteral("public class %1 { static { new java.io.File(\"%2/PWNED-%1\").mkdir(); } }\r\n")
        .arg(name, outside)
        .toUtf8();
}

} // namespace

class HostileProjectsTest : public QObject {
    Q_OBJECT

private:
    QString source_;
    QString programDir_;
    bool played_ = false; // whether the last preview run compiled and played to its end

    // scratch: home (the program folder), игра (the received project, a copy
    // of the shipped example) and outside (where the game processes run).
    struct Sandbox {
        QTemporaryDir scratch;
        QString home;
        QString project;
        QString outside;
        QString projectFile() const { return project + QStringLiteral("/project.prg"); }
    };

    std::unique_ptr<Sandbox> sandbox()
    {
        auto s = std::make_unique<Sandbox>();
        s->home = s->scratch.filePath(QStringLiteral("home"));
        s->project = s->scratch.filePath(QStringLiteral("игра"));
        s->outside = s->scratch.filePath(QStringLiteral("outside"));
        const ProgramFolder folder(s->home);
        if (!copyTree(source_ + QStringLiteral("/draft"), folder.draft())
            || !copyTree(source_ + QStringLiteral("/objects"), folder.objects())
            || !copyTree(programDir_ + QStringLiteral("/midp"), folder.root() + QStringLiteral("/midp"))
            || !copyTree(source_ + QStringLiteral("/examples/beetles"), s->project) || !QDir().mkpath(s->outside))
            qFatal("cannot lay out the sandbox");
        return s;
    }

    // The game's classes compiled as the preview window compiles them, and a
    // second of play, in outside. Returns the classes the preview folder holds.
    QStringList previewCompileAndPlay(const Sandbox& s, const QStringList& sources)
    {
        const ProgramFolder folder(s.home);
        QProcess java;
        java.setProcessChannelMode(QProcess::MergedChannels);
        java.setWorkingDirectory(s.outside);
        java.start(previewJava(), {jvmHomeOption(), QStringLiteral("-Djava.awt.headless=true"), QStringLiteral("-cp"), midpJar(folder),
                                   QStringLiteral("karvento.runner.HeadlessRunner"), QStringLiteral("--project"),
                                   s.project, QStringLiteral("--build"), ProjectFolder(s.project).previewClasses(),
                                   QStringLiteral("--sources"), sources.join(QLatin1Char('/')),
                                   QStringLiteral("--ticks"), QStringLiteral("100")});
        played_ = java.waitForFinished(180000) && java.exitStatus() == QProcess::NormalExit && java.exitCode() == 0;
        if (!played_)
            qWarning("preview run: %s", java.readAll().constData());
        return filesBelow(ProjectFolder(s.project).previewClasses()).filter(QStringLiteral(".class"));
    }

    QStringList jarEntries(const QString& jar)
    {
        QProcess list;
        list.start(findJavaTool(QStringLiteral("jar")), {QStringLiteral("-J") + jvmHomeOption(), QStringLiteral("tf"), jar});
        list.waitForFinished(60000);
        return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    bool phoneToolsThere() const
    {
        return QFileInfo::exists(programDir_ + QStringLiteral("/midp/phone-api.jar"))
            && !QStandardPaths::findExecutable(QStringLiteral("ecj")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("proguard")).isEmpty();
    }

private slots:
    void initTestCase()
    {
        qunsetenv("KARVENTO_HOME");
        source_ = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
        programDir_ = qEnvironmentVariable("KARVENTO_PROGRAM_DIR");
        if (source_.isEmpty() || !QFileInfo::exists(programDir_ + QStringLiteral("/midp/midp.jar"))
            || findJavaTool(QStringLiteral("javac")).isEmpty())
            QSKIP("no JDK or no midp.jar: the game cannot be compiled here");
    }

    void hostileProjects_data()
    {
        // planted: how the project differs from the shipped example.
        //   "name:N"   level 1's coin object is stored as N (Windows-1251 bytes)
        //   "src:F"    a source F with a static initialiser in src
        //   "res:F"    a class file F in res
        // refusedOpening: parts of the message that refuses the project at
        // opening; flagged: parts of the foreign-code list that stops
        // convert without --allow-foreign-code. Neither: it converts as is.
        // neverCompiled: classes that must be in neither the preview folder
        // nor the phone's JAR.
        QTest::addColumn<QByteArray>("planted");
        QTest::addColumn<QStringList>("refusedOpening");
        QTest::addColumn<QStringList>("flagged");
        QTest::addColumn<QStringList>("neverCompiled");
        const QStringList level1{QStringLiteral("уровень 1, объект «")};
        QTest::newRow("quotes: the PWNED name")
            << QByteArray("name:co\"+new java.io.File(\"PWNED\").mkdir()+\"in.oba") << level1 + QStringList{"кавычка \""}
            << QStringList() << QStringList();
        QTest::newRow("single quote") << QByteArray("name:co'in.oba") << level1 + QStringList{"кавычка '"}
                                      << QStringList() << QStringList();
        QTest::newRow("backslash") << QByteArray("name:co\\in.oba") << level1 + QStringList{"знак «\\»"}
                                   << QStringList() << QStringList();
        QTest::newRow("comment end") << QByteArray("name:co*/in.oba") << level1 + QStringList{"знак «/»"}
                                     << QStringList() << QStringList();
        QTest::newRow("Unicode escape written out")
            << QByteArray("name:co\\u0022+new java.io.File(\\u0022PWNED\\u0022).mkdir()+\\u0022in.oba")
            << level1 + QStringList{"знак «\\»"} << QStringList() << QStringList();
        // A line break ends the name's line: what follows is no number.
        QTest::newRow("line break") << QByteArray("name:co\r\nin.oba") << QStringList{"уровень 1, объект «co»"}
                                    << QStringList() << QStringList();
        QTest::newRow("lone carriage return") << QByteArray("name:co\rin.oba") << QStringList{"строка"}
                                              << QStringList() << QStringList();
        QTest::newRow("control character") << QByteArray("name:co\x01in.oba")
                                           << level1 + QStringList{"управляющий символ с кодом 1"} << QStringList()
                                           << QStringList();
        // A project file is Windows-1251: the nearest it comes to a letter
        // outside it is its one undefined byte, read as a control character.
        // (Names from the file system are checked at import, below.)
        QTest::newRow("undefined Windows-1251 byte") << QByteArray("name:co\x98in.oba")
                                                     << level1 + QStringList{"управляющий символ с кодом 152"}
                                                     << QStringList() << QStringList();
        QTest::newRow("picture name pointing outside") << QByteArray("name:../../outside/evil.oba")
                                                       << level1 + QStringList{"знак «/»"} << QStringList()
                                                       << QStringList();
        // Loaded by name once level 2 ends; the conversion removes it.
        QTest::newRow("level class beyond the level count") << QByteArray("src:Etap2.java") << QStringList()
                                                            << QStringList() << QStringList{"Etap2.class"};
        QTest::newRow("level data beyond the level count") << QByteArray("src:Etap7data.java") << QStringList()
                                                           << QStringList() << QStringList{"Etap7data.class"};
        QTest::newRow("extra source with a static initialiser")
            << QByteArray("src:Evil.java") << QStringList() << QStringList{"src/Evil.java", "--allow-foreign-code"}
            << QStringList{"Evil.class"};
        QTest::newRow("class in res") << QByteArray("res:Etap2.class") << QStringList() << QStringList()
                                      << QStringList{"Etap2.class"};
    }

    void hostileProjects()
    {
        QFETCH(QByteArray, planted);
        QFETCH(QStringList, refusedOpening);
        QFETCH(QStringList, flagged);
        QFETCH(QStringList, neverCompiled);
        const auto s = sandbox();
        const QString what = QString::fromLatin1(planted.left(planted.indexOf(':')));
        const QByteArray value = planted.mid(planted.indexOf(':') + 1);
        if (what == QLatin1String("name")) {
            QByteArray prg = readAll(s->projectFile());
            const qsizetype at = prg.indexOf("\r\ncoin.oba\r\n");
            QVERIFY(at > 0);
            prg.replace(at + 2, 8, value);
            writeAll(s->projectFile(), prg);
        } else if (what == QLatin1String("src")) {
            const QString file = QString::fromLatin1(value);
            writeAll(s->project + QStringLiteral("/src/") + file,
                     markingClass(file.left(file.size() - 5), s->outside));
        } else {
            // A class the phone's loader would find at the JAR's root.
            QVERIFY(QDir().mkpath(s->project + QStringLiteral("/res")));
            writeAll(s->project + QStringLiteral("/res/") + QString::fromLatin1(value), "\xCA\xFE\xBA\xBE");
        }
        const QStringList scratchBefore = QDir(s->scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        auto nothingOutside = [&] {
            QCOMPARE(filesBelow(s->outside), QStringList());
            QCOMPARE(QDir(s->scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), scratchBefore);
        };

        // Opening, and the command line's foreign-code check, as "convert" does them.
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int code = runCommandLine({QStringLiteral("convert"), s->projectFile()}, s->home, outStream, errStream);
        errStream.flush();
        for (const QString& part : refusedOpening + flagged)
            QVERIFY2(err.contains(part), qPrintable(err));
        QCOMPARE(code, refusedOpening.isEmpty() && flagged.isEmpty() ? 0 : 1);
        if (!refusedOpening.isEmpty()) {
            QVERIFY(!QFileInfo::exists(s->project + QStringLiteral("/src/Etap0.java")));
            nothingOutside();
            return;
        }

        // Converted without the user's yes: the game is the converted set.
        const ProgramFolder folder(s->home);
        Project project;
        readProject(project, folder, s->projectFile());
        const ConversionResult conversion = convertGame(project, folder);
        for (const QString& cls : neverCompiled)
            QVERIFY2(!conversion.game.sources.contains(QString(cls).replace(".class", ".java")), qPrintable(cls));
        QVERIFY(!QFileInfo::exists(s->project + QStringLiteral("/src/Etap2.java")));
        QVERIFY(!QFileInfo::exists(s->project + QStringLiteral("/src/Etap7data.java")));

        const QStringList previewClasses = previewCompileAndPlay(*s, conversion.game.sources);
        QVERIFY(played_);
        QVERIFY(previewClasses.contains(QStringLiteral("Etap1data.class")));
        for (const QString& cls : neverCompiled)
            QVERIFY2(!previewClasses.contains(cls), qPrintable(cls));

        if (phoneToolsThere()) {
            const PhoneBuild build = buildPhoneGame(s->project, folder, readProjectSettings(s->project), conversion.game);
            const QStringList entries = jarEntries(build.jar);
            QVERIFY(entries.contains(QStringLiteral("qorn.class")));
            for (const QString& cls : neverCompiled)
                QVERIFY2(!entries.contains(cls), qPrintable(entries.join(' ')));
            // Nothing of res but what the levels load.
            for (const QString& entry : entries)
                if (!entry.endsWith(QLatin1String(".class")) && !entry.startsWith(QLatin1String("META-INF/")))
                    QVERIFY2(conversion.game.resources.contains(entry), qPrintable(entry));
        }
        nothingOutside();
    }

    // A game that keeps records (beetles' menu keeps the best score and the
    // sound switch) meets a program whose MIDP layer changed (midp.jar
    // touched, as an upgrade or a reinstall does): the preview's classes are
    // built anew, the records stay as they were, and the game plays. Records
    // an earlier version kept among the classes move to their folder once.
    void recordsOutliveANewLayer_data()
    {
        QTest::addColumn<bool>("keptAmongClasses");
        QTest::newRow("kept in the records folder") << false;
        QTest::newRow("kept among the classes by an earlier version") << true;
    }
    void recordsOutliveANewLayer()
    {
        QFETCH(bool, keptAmongClasses);
        const auto s = sandbox();
        const ProgramFolder folder(s->home);
        const ProjectFolder project(s->project);
        const QString store = QStringLiteral("store-62657374.rms"); // the store "best"
        // A store of one record: best score 1234, sound off.
        const QByteArray planted = QByteArray::fromHex("4b525331" "00000002" "00000001" "0000000000000000"
                                                       "00000001" "00000001" "00000005" "000004d200");
        const QString plantedIn = keptAmongClasses ? project.preview() : project.previewRecords();
        QVERIFY(QDir().mkpath(plantedIn));
        writeAll(plantedIn + QLatin1Char('/') + store, planted);
        Project game;
        readProject(game, folder, s->projectFile());
        const QStringList sources = convertGame(game, folder).game.sources;

        previewCompileAndPlay(*s, sources);
        QVERIFY(played_);
        const QString records = project.previewRecords() + QLatin1Char('/') + store;
        const QByteArray kept = readAll(records);
        QCOMPARE(kept, planted);
        QVERIFY(!QFileInfo::exists(project.preview() + QLatin1Char('/') + store));

        QFile jar(midpJar(folder));
        QVERIFY(jar.open(QIODevice::ReadWrite));
        QVERIFY(jar.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        jar.close();
        const QStringList classes = previewCompileAndPlay(*s, sources);
        QVERIFY(played_);
        QVERIFY(classes.contains(QStringLiteral("qorn.class")));
        QCOMPARE(readAll(records), kept);
    }

    // A library object whose file name Windows-1251 cannot store is refused
    // at import, by name, and nothing of it reaches the project.
    void nonWindows1251NameIsRefusedAtImport()
    {
        const auto s = sandbox();
        const ProgramFolder folder(s->home);
        for (const char* suffix : {".oba", ".png", ".bmp"})
            QVERIFY(QFile::copy(s->project + QStringLiteral("/objects/coin") + QLatin1String(suffix),
                                folder.objectFile(QStringLiteral("ζωή") + QLatin1String(suffix))));
        Project project;
        readProject(project, folder, s->projectFile());
        const QStringList objectsBefore = filesBelow(s->project + QStringLiteral("/objects"));
        try {
            importObject(project, 1, folder, QStringLiteral("ζωή.oba"));
            QFAIL("imported a name Windows-1251 cannot store");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("«ζωή.oba»")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("нет в кодировке Windows-1251")), qPrintable(e.message()));
        }
        QCOMPARE(filesBelow(s->project + QStringLiteral("/objects")), objectsBefore);
    }

    // With the file-name rule out of the way (a project made in memory), the
    // writer alone keeps each name inside its literal: the game compiles,
    // plays, and the name is a picture name, not code.
    void namesStayInsideTheirLiterals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes") << QStringLiteral("co\"+new java.io.File(\"PWNED\").mkdir()+\"in");
        QTest::newRow("Unicode escapes written out")
            << QStringLiteral("co\\u0022+new java.io.File(\\u0022PWNED\\u0022).mkdir()+\\u0022in");
        QTest::newRow("line break and comment") << QStringLiteral("co\n*/ new java.io.File(\"PWNED\").mkdir(); /*in");
        QTest::newRow("not Windows-1251") << QStringLiteral("ζωή\U0001F600");
    }
    void namesStayInsideTheirLiterals()
    {
        QFETCH(QString, name);
        const auto s = sandbox();
        const ProgramFolder folder(s->home);
        Project project;
        readProject(project, folder, s->projectFile());
        bool renamed = false;
        for (int t = 1; t <= project.activeState[1].typeCount; ++t) {
            ActiveType& type = project.activeTypes[1][t];
            if (type.fileName == QLatin1String("coin.oba")) {
                type.pictureName = name + QStringLiteral(".png");
                renamed = true;
            }
        }
        QVERIFY(renamed);
        // The game's picture is what follows the last slash or backslash.
        const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        const QString stored = name.mid(cut + 1) + QStringLiteral(".png");
        QVERIFY(QFile::copy(s->project + QStringLiteral("/objects/coin.png"), s->project + QStringLiteral("/objects/") + stored));

        const ConversionResult conversion = convertGame(project, folder);
        const QStringList classes = previewCompileAndPlay(*s, conversion.game.sources);
        QVERIFY(played_);
        QVERIFY2(classes.contains(QStringLiteral("Etap0data.class")), "the data class did not compile");
        // The picture is found under its odd name: the literal held exactly it.
        QVERIFY(QFileInfo::exists(s->project + QStringLiteral("/res/") + stored));
        QCOMPARE(filesBelow(s->outside), QStringList());
        QDirIterator everything(s->scratch.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
        while (everything.hasNext())
            QVERIFY2(everything.next().endsWith(QLatin1String("PWNED")) == false, qPrintable(everything.filePath()));
    }
};

QTEST_GUILESS_MAIN(HostileProjectsTest)
#include "hostile_projects.moc"
