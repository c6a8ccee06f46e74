// import-tmx and export-tmx from the command line: the files written, the
// refusals on standard error, and the exit codes.
#include "cli/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace karvento;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QStringList& arguments)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = runCommandLine(arguments, QDir::tempPath(), out, err);
    return result;
}

QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

} // namespace

class MapCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void importThenExport();
    void failures_data();
    void failures();
    void helpNamesTheCommands();
};

void MapCommandsTest::importThenExport()
{
    QTemporaryDir dir;
    const QString obf = dir.filePath(QStringLiteral("meadow.obf"));
    const Run imported = run({QStringLiteral("import-tmx"), fixture(QStringLiteral("base64_zlib.tmx")), obf});
    QCOMPARE(imported.code, exitcode::ok);
    QCOMPARE(imported.err, QString());
    const QStringList written = imported.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(written.size(), 3);
    for (const QString& file : written)
        QVERIFY2(QFile::exists(file), qPrintable(file));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("meadow.png"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("meadow.bmp"))));

    const QString tmx = dir.filePath(QStringLiteral("meadow.tmx"));
    const Run exported = run({QStringLiteral("export-tmx"), obf, tmx});
    QCOMPARE(exported.code, exitcode::ok);
    QCOMPARE(exported.out, tmx + QLatin1Char('\n'));
    QFile file(tmx);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<data encoding=\"csv\">\n1,0,8,\n3,5,2\n</data>"));
}

void MapCommandsTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused map") << QStringList{QStringLiteral("import-tmx"), fixture(QStringLiteral("flipped.tmx")), QStringLiteral("OUT/x.obf")}
                                 << exitcode::failed << "отражён или повёрнут";
    QTest::newRow("missing map") << QStringList{QStringLiteral("import-tmx"), QStringLiteral("nowhere.tmx"), QStringLiteral("OUT/x.obf")}
                                 << exitcode::failed << "«nowhere.tmx» не найден";
    QTest::newRow("names swapped") << QStringList{QStringLiteral("import-tmx"), fixture(QStringLiteral("csv.tmx")), QStringLiteral("OUT/x.tmx")}
                                   << exitcode::failed << "должен быть файлом .obf";
    QTest::newRow("export of a map that is not a background")
        << QStringList{QStringLiteral("export-tmx"), fixture(QStringLiteral("csv.tmx")), QStringLiteral("OUT/x.tmx")}
        << exitcode::failed << "не «fon»";
    QTest::newRow("one file") << QStringList{QStringLiteral("export-tmx"), QStringLiteral("a.obf")} << exitcode::usage
                              << "нужны два файла";
    QTest::newRow("three files") << QStringList{QStringLiteral("import-tmx"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                 << exitcode::usage << "нужны два файла";
}

void MapCommandsTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("OUT/"), dir.path() + QLatin1Char('/'));
    const Run result = run(arguments);
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void MapCommandsTest::helpNamesTheCommands()
{
    const Run help = run({QStringLiteral("--help"), QStringLiteral("import-tmx")});
    QCOMPARE(help.code, exitcode::ok);
    QVERIFY(help.out.contains(QStringLiteral("karvento import-tmx ФАЙЛ.tmx ФАЙЛ.obf")));
    QVERIFY(help.out.contains(QStringLiteral("karvento export-tmx ФАЙЛ.obf ФАЙЛ.tmx")));
}

QTEST_GUILESS_MAIN(MapCommandsTest)
#include "map_commands.moc"
