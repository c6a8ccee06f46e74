#include "files/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv("KARVENTO_HOME"); }
    void buildFolderIsBesideTheExecutable();
    void environmentWins();
    void installedProgramUsesUserFolderWithoutOverwriting();
    void nearestExistingFolder_data();
    void nearestExistingFolder();
};

void ProgramFolderTest::nearestExistingFolder_data()
{
    QTest::addColumn<QString>("asked"); // below the temporary folder
    QTest::addColumn<QString>("found");
    QTest::newRow("there") << "проект/objects" << "проект/objects";
    QTest::newRow("missing") << "проект/images" << "проект";
    QTest::newRow("missing twice") << "проект/images/old" << "проект";
    QTest::newRow("a file") << "проект/project.prg" << "проект";
}

void ProgramFolderTest::nearestExistingFolder()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    QTemporaryDir dir;
    writeFile(dir.filePath("проект/objects/a.obf"), "x");
    writeFile(dir.filePath("проект/project.prg"), "x");
    QCOMPARE(karvento::nearestExistingFolder(dir.filePath(asked)), QDir::toNativeSeparators(dir.filePath(found)));
}

void ProgramFolderTest::buildFolderIsBesideTheExecutable()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("draft"));
    const ProgramFolder folder = ProgramFolder::locate(dir.path());
    QCOMPARE(folder.objects(), QDir::toNativeSeparators(dir.filePath("objects")));
    QCOMPARE(folder.projects(), QDir::toNativeSeparators(dir.filePath("проект")));
    QCOMPARE(folder.objectFile("a.obf"), QDir::toNativeSeparators(dir.filePath("objects/a.obf")));
}

void ProgramFolderTest::environmentWins()
{
    QTemporaryDir exe, home;
    qputenv("KARVENTO_HOME", home.path().toUtf8());
    QCOMPARE(ProgramFolder::locate(exe.path()).root(), QDir::cleanPath(home.path()));
}

void ProgramFolderTest::installedProgramUsesUserFolderWithoutOverwriting()
{
    QTemporaryDir prefix, data;
    QDir().mkpath(prefix.filePath("bin"));
    writeFile(prefix.filePath("share/karvento/draft/Etap0.java"), "class Etap0{}");
    writeFile(prefix.filePath("share/karvento/objects/hero.oba"), "shipped");
    writeFile(data.filePath("karvento/objects/hero.oba"), "mine");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());

    const ProgramFolder folder = ProgramFolder::locate(prefix.filePath("bin"));
    QCOMPARE(folder.root(), QDir::cleanPath(data.filePath("karvento")));
    QCOMPARE(readFile(folder.draftFile("Etap0.java")), QByteArray("class Etap0{}"));
    QCOMPARE(readFile(folder.objectFile("hero.oba")), QByteArray("mine"));
    QVERIFY(QFileInfo(folder.projects()).isDir());
    QVERIFY(QFileInfo(folder.src()).isDir());
}

QTEST_APPLESS_MAIN(ProgramFolderTest)
#include "program_folder.moc"
