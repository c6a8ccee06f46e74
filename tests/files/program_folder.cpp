/*
 * Checks how the program finds its working folder, and how that folder is filled from an installed
 * package and later brought up to a newer one. The update tests run updateUserFolder with the
 * version 1 package, change the user's copy, run it with version 2, and then compare the files,
 * the record of shipped copies and the message for the user. TwoPackages gives each of them fresh
 * folders. Environment variables and armed write failures belong to the whole process, so a test
 * has to clear or disarm what could reach the next.
 */
#include "files/program_folder.h"
#include "files/safe_save.h"
#include "files/user_folder_update.h"
#include "model/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {
// Missing parent folders are made on the way, so tests can name nested paths directly. An existing
// file is replaced as a whole.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// A file that is absent or cannot be opened reads as empty, so comparing it with any expected text
// fails.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two installed packages side by side, as an upgrade sees them: version 1
// and version 2 of the program's own files and of the library, both folders
// left read-only as an installation leaves them.
struct TwoPackages {
    // Declared first because the paths below are built from it. It is also destroyed last, after
    // the destructor's body has made the folders writable again. The user folder is only named
    // here, not created: the first update has to do that.
    QTemporaryDir dir;
    QString v1 = dir.filePath("v1/share/karvento");
    QString v2 = dir.filePath("v2/share/karvento");
    QString user = dir.filePath("home/karvento");

    TwoPackages()
    {
        // Each text gets the version number added, so draft/Etap0.java holds "level 1" in the
        // first package and "level 2" in the second. A test can thus tell from a file's bytes
        // which package it came from.
        const QList<QPair<const char*, const char*>> files{
            {"draft/Etap0.java", "level"}, {"draft/qorn.java", "shell"}, {"midp/midp.jar", "jar"},
            {"lists/values.txt", "values"}, {"images/tiles.png", "tiles"}, {"objects/hero.oba", "hero"},
            {"sounds/coin.wav", "coin"}, {"examples/beetles/project.prg", "prg"},
            {"examples/beetles/objects/beetle.oba", "beetle"}, {"examples/maze/project.prg", "maze"}};
        for (const auto& [path, text] : files) {
            writeFile(QDir(v1).filePath(path), QByteArray(text) + " 1");
            writeFile(QDir(v2).filePath(path), QByteArray(text) + " 2");
        }
        // Unchanged between the versions, and one file only the new version has.
        writeFile(QDir(v1).filePath("lists/user.txt"), "same");
        writeFile(QDir(v2).filePath("lists/user.txt"), "same");
        writeFile(QDir(v2).filePath("draft/GameShell.java"), "game shell 2");
        // An empty folder that only version 2 has; failedUpgradeLeavesTheOldSet uses it to see
        // that a failed update leaves no new folders either.
        QDir().mkpath(QDir(v2).filePath("examples/beetles/src"));
        writeFile(QDir(v1).filePath("version"), "1.0\r\n");
        writeFile(QDir(v2).filePath("version"), "2.0\r\n");
        // Must come last, since no file can be added to a folder once it is read-only.
        for (const QString& root : {v1, v2})
            setReadOnly(root);
    }
    ~TwoPackages()
    {
        // So that the temporary folder can go without root's rights too.
        for (const QString& root : {v1, v2}) {
            // Folders are enough: removing a file needs write permission on the folder that holds
            // it, not on the file itself.
            QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            while (it.hasNext())
                QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    static void setReadOnly(const QString& root)
    {
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Folders keep the execute permission, without which the files in them could not be
            // reached.
            QFile::setPermissions(path, it.fileInfo().isDir()
                                            ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                            : QFile::ReadOwner | QFile::ReadOther);
        }
    }
    QString mine(const QString& path) const { return QDir(user).filePath(path); }
    // Every file under root with its bytes, the record left out.
    static QMap<QString, QByteArray> contents(const QString& root)
    {
        QMap<QString, QByteArray> files;
        // Hidden names are taken in, so a user folder's map also holds .karvento-shipped.txt.
        // Folders leave no entry, which is why an empty one has to be checked for separately.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(root).relativeFilePath(path), readFile(path));
        }
        return files;
    }
};
}

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so neither the value set by environmentWins nor
    // one from the calling shell can steer locate in the other tests.
    void init() { qunsetenv("KARVENTO_HOME"); }
    void buildFolderIsBesideTheExecutable();
    void environmentWins();
    void installedProgramUsesUserFolderWithoutOverwriting();
    void nearestExistingFolder_data();
    void nearestExistingFolder();
    void upgradeFollowsThePackageAndKeepsTheUsers_data();
    void upgradeFollowsThePackageAndKeepsTheUsers();
    void sameVersionAgainChangesNothing();
    void failedUpgradeLeavesTheOldSet_data();
    void failedUpgradeLeavesTheOldSet();
    void newFolderThatCannotBeFilledStopsTheStart();
};

void ProgramFolderTest::nearestExistingFolder_data()
{
    QTest::addColumn<QString>("asked"); // below the temporary folder
    QTest::addColumn<QString>("found");
    QTest::newRow("there") << "проект/objects" << "проект/objects";
    // The search climbs until a folder exists: neither images/old nor images is there, so the
    // answer is проект. A path that names a file leads to the folder holding it.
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
    // Qualified because the test method of the same name would otherwise hide the function.
    QCOMPARE(karvento::nearestExistingFolder(dir.filePath(asked)), QDir::toNativeSeparators(dir.filePath(found)));
}

void ProgramFolderTest::buildFolderIsBesideTheExecutable()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("draft"));
    const ProgramFolder folder = ProgramFolder::locate(dir.path());
    // Only paths are compared here; the test creates neither the objects folder nor the projects
    // folder.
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
    // In place before the first start, so filling the folder must leave it alone while still
    // copying the template that is missing.
    writeFile(data.filePath("karvento/objects/hero.oba"), "mine");
    // The user folder is expected at karvento below this path. Nothing resets the variable
    // afterwards; the tests that follow hand their folders straight to updateUserFolder and do not
    // call locate.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());

    const ProgramFolder folder = ProgramFolder::locate(prefix.filePath("bin"));
    QCOMPARE(folder.root(), QDir::cleanPath(data.filePath("karvento")));
    QCOMPARE(readFile(folder.draftFile("Etap0.java")), QByteArray("class Etap0{}"));
    QCOMPARE(readFile(folder.objectFile("hero.oba")), QByteArray("mine"));
    // Neither the package nor the user's folder had these two, so locate has to create them.
    QVERIFY(QFileInfo(folder.projects()).isDir());
    QVERIFY(QFileInfo(folder.src()).isDir());
}

// What the user did between the two starts, and what the start of version 2
// makes of it. edits: "path=text" writes, "-path" removes; expected: "path=text"
// or "!path" for a file that must be absent.
void ProgramFolderTest::upgradeFollowsThePackageAndKeepsTheUsers_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("withRecord"); // false: a folder an earlier Karvento filled without one
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("inMessage");
    const QStringList programFollows{"draft/Etap0.java=level 2", "draft/qorn.java=shell 2", "midp/midp.jar=jar 2",
                                     "lists/values.txt=values 2", "images/tiles.png=tiles 2",
                                     "draft/GameShell.java=game shell 2", "examples/maze/project.prg=maze 2"};
    // Lists and images follow the package along with the templates, while objects and sounds stay
    // at version 1 even though nobody touched them.
    QTest::newRow("nothing touched: the program's files follow, the library stays")
        << QStringList() << true << programFollows + QStringList{"objects/hero.oba=hero 1", "sounds/coin.wav=coin 1"}
        << QStringList{"Karvento 2.0", "обновлены файлы программы", "midp/midp.jar", "добавлены: draft/GameShell.java"};
    QTest::newRow("an edited template is kept, an unchanged one replaced")
        << QStringList{"draft/Etap0.java=my level"} << true
        << QStringList{"draft/Etap0.java=my level", "draft/qorn.java=shell 2"}
        << QStringList{"ваши изменённые файлы оставлены как есть: draft/Etap0.java"};
    // The empty last list means that no wording of the message is checked for this row.
    QTest::newRow("the user's library: an added object and an edited one stay, a removed one stays removed")
        << QStringList{"objects/my-meadow.obf=mine", "sounds/coin.wav=my coin", "-objects/hero.oba"} << true
        << QStringList{"objects/my-meadow.obf=mine", "sounds/coin.wav=my coin", "!objects/hero.oba"}
        << QStringList();
    // Templates in draft are kept once edited, but the jar is replaced whatever it holds.
    QTest::newRow("the Java layer follows the package even when changed")
        << QStringList{"midp/midp.jar=patched"} << true << QStringList{"midp/midp.jar=jar 2"}
        << QStringList{"midp/midp.jar"};
    // The opposite of the library, where a removed object stays away: the program needs its own
    // files, so they are put back and reported as added.
    QTest::newRow("a removed program file comes back in the new version")
        << QStringList{"-draft/qorn.java", "-midp/midp.jar"} << true
        << QStringList{"draft/qorn.java=shell 2", "midp/midp.jar=jar 2"} << QStringList{"добавлены"};
    // An example is kept or replaced as one unit. The user changed project.prg, so beetle.oba
    // stays at "beetle 1" although it was not touched; otherwise an old project would be left with
    // new objects. The maze is a unit of its own and moves to version 2.
    QTest::newRow("an example the user worked on stays whole, the others follow")
        << QStringList{"examples/beetles/project.prg=my beetles", "examples/beetles/src/Etap0.java=generated"} << true
        << QStringList{"examples/beetles/project.prg=my beetles", "examples/beetles/objects/beetle.oba=beetle 1",
                       "examples/beetles/src/Etap0.java=generated", "examples/maze/project.prg=maze 2"}
        << QStringList{"оставлены как есть: examples/beetles", "examples/maze"};
    // A folder without a record: only what is known to be unchanged is
    // replaced (the Java layer, a template the check knows as shipped).
    QTest::newRow("no record: known templates and the Java layer follow, the rest is kept")
        << QStringList{"sounds/coin.wav=my coin"} << false
        << QStringList{"draft/qorn.java=shell 2", "midp/midp.jar=jar 2", "draft/Etap0.java=level 1",
                       "lists/values.txt=values 1", "objects/hero.oba=hero 1", "draft/GameShell.java=game shell 2"}
        << QStringList{"draft/qorn.java", "оставлены как есть: draft/Etap0.java"};
}

void ProgramFolderTest::upgradeFollowsThePackageAndKeepsTheUsers()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, withRecord);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, inMessage);
    TwoPackages p;
    // What the game templates know of themselves: the first shell is a version they shipped.
    const EarlierShippedCheck earlier = [](const QString& path, const QByteArray& bytes) {
        return path == "draft/qorn.java" && bytes == "shell 1";
    };
    const FolderUpdate first = updateUserFolder(p.v1, p.user, earlier);
    QVERIFY(first.created);
    QCOMPARE(first.failure, QString());
    QCOMPARE(readFile(p.mine("draft/Etap0.java")), QByteArray("level 1"));
    QVERIFY(folderUpdateMessage(first).contains("Karvento 1.0"));
    // Removing the record turns the folder into one that was filled before records were kept.
    if (!withRecord)
        QVERIFY(QFile::remove(shippedRecordFile(p.user)));
    for (const QString& edit : edits) {
        // In "draft/Etap0.java=my level" the part before the first equals sign is the path and
        // everything after it is the text, so the text may itself contain that sign.
        if (edit.startsWith('-'))
            QVERIFY(QFile::remove(p.mine(edit.mid(1))));
        else
            writeFile(p.mine(edit.section('=', 0, 0)), edit.section('=', 1).toUtf8());
    }
    // Taken before the update, for the check below that the package was not written to.
    const QMap<QString, QByteArray> package = TwoPackages::contents(p.v2);

    const FolderUpdate second = updateUserFolder(p.v2, p.user, earlier);
    QCOMPARE(second.failure, QString());
    QVERIFY(!second.created);
    // The old version is known only from the record, so without one it is empty.
    QCOMPARE(second.fromVersion, withRecord ? QString("1.0") : QString());
    QCOMPARE(second.toVersion, QString("2.0"));
    for (const QString& want : expected) {
        if (want.startsWith('!'))
            QVERIFY2(!QFileInfo::exists(p.mine(want.mid(1))), qPrintable(want));
        else
            QCOMPARE(readFile(p.mine(want.section('=', 0, 0))), want.section('=', 1).toUtf8());
    }
    const QString message = folderUpdateMessage(second);
    for (const QString& part : inMessage)
        QVERIFY2(message.contains(part), qPrintable(message));
    // The installed folder is only read.
    QCOMPARE(TwoPackages::contents(p.v2), package);
    // The record knows every file of the package it put in, with the version.
    const ShippedRecord record = readShippedRecord(p.user);
    QCOMPARE(record.version, QString("2.0"));
    // The record holds the digest of the copy that was shipped, which a later start can compare
    // with the user's file to see whether it was changed.
    QCOMPARE(record.copies.value("midp/midp.jar").digest, fileDigest("jar 2"));
    QCOMPARE(record.copies.value("midp/midp.jar").version, QString("2.0"));
    // This file is the same in both packages. With a record it keeps the version it first came
    // with, 1.0; without one it is entered as part of 2.0.
    QCOMPARE(record.copies.value("lists/user.txt").version, withRecord ? QString("1.0") : QString("2.0"));
    // What the user changed is known as theirs from now on.
    for (const QString& path : second.keptChanged)
        QVERIFY2(changedByUser(p.user, path), qPrintable(path));
    QVERIFY(!changedByUser(p.user, "draft/qorn.java"));
    // So is their library: a shipped sound they remove now stays removed.
    QFile::remove(p.mine("sounds/coin.wav"));
    // The same package once more: the missing sound must not be taken for a file still to be
    // copied, in the row without a record too.
    updateUserFolder(p.v2, p.user, earlier);
    QVERIFY(!QFileInfo::exists(p.mine("sounds/coin.wav")));
}

// Once per version: the next start of the same package finds nothing to do,
// says nothing and leaves every file, time stamps included.
void ProgramFolderTest::sameVersionAgainChangesNothing()
{
    TwoPackages p;
    updateUserFolder(p.v1, p.user);
    writeFile(p.mine("draft/Etap0.java"), "my level");
    updateUserFolder(p.v2, p.user);
    // Rewriting the jar with the same bytes would pass the comparison of contents, so the time
    // stamp is checked as well.
    const QDateTime stamp = QFileInfo(p.mine("midp/midp.jar")).lastModified();
    const QMap<QString, QByteArray> before = TwoPackages::contents(p.user);
    const FolderUpdate again = updateUserFolder(p.v2, p.user);
    QVERIFY(!again.changedSomething());
    // The edited template is still listed as kept, but that alone is no change and so gives no
    // message.
    QCOMPARE(again.keptChanged, QStringList{"draft/Etap0.java"});
    QCOMPARE(folderUpdateMessage(again), QString());
    QCOMPARE(TwoPackages::contents(p.user), before);
    QCOMPARE(QFileInfo(p.mine("midp/midp.jar")).lastModified(), stamp);
}

// A write that fails anywhere in the set (a full disk) leaves version 1's
// files and record in place, names the file, and the next start tries again.
void ProgramFolderTest::failedUpgradeLeavesTheOldSet_data()
{
    // The enum value is passed as a plain int, which Qt Test columns take without further
    // registration, and is cast back in the test. The second column says which call of that step
    // fails, counting from 1.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("nth");
    QTest::newRow("third file cannot be written") << int(testing::WriteStep::Write) << 3;
    QTest::newRow("the disk cannot be synced") << int(testing::WriteStep::Sync) << 1;
    QTest::newRow("fourth file cannot be moved in") << int(testing::WriteStep::Rename) << 4;
    // Version 2 replaces eight files: two templates, the jar, values.txt, tiles.png, two files of
    // the beetles and one of the maze. GameShell.java is the ninth, and the record is moved in
    // last, as the tenth. A program file added to or taken from TwoPackages shifts this number.
    QTest::newRow("the record cannot be moved in") << int(testing::WriteStep::Rename) << 10;
}

void ProgramFolderTest::failedUpgradeLeavesTheOldSet()
{
    QFETCH(int, step);
    QFETCH(int, nth);
    TwoPackages p;
    updateUserFolder(p.v1, p.user);
    const QMap<QString, QByteArray> before = TwoPackages::contents(p.user);
    // Makes sure that the comparison after the failure covers the record too, not just the files.
    QVERIFY(before.contains(".karvento-shipped.txt"));

    testing::failWriteStep(testing::WriteStep(step), nth, ENOSPC);
    const FolderUpdate failed = updateUserFolder(p.v2, p.user);
    // Disarmed before the checks, because a failed check leaves the test at once and the fault
    // would stay armed for the next one.
    testing::disarmWriteFailures();
    QVERIFY(failed.failure.contains("нет места на диске"));
    QVERIFY2(failed.failure.contains(p.user), qPrintable(failed.failure));
    QVERIFY(!failed.changedSomething());
    const QString message = folderUpdateMessage(failed);
    QVERIFY2(message.contains("не обновлены до версии 2.0") && message.contains("прежние"), qPrintable(message));
    // Nothing new, nothing half-written, no staged file left behind.
    QCOMPARE(TwoPackages::contents(p.user), before);
    QVERIFY(!QFileInfo::exists(p.mine("examples/beetles/src")));

    // The record still says version 1, so the next start sees the same work to do and completes
    // it.
    const FolderUpdate retried = updateUserFolder(p.v2, p.user);
    QCOMPARE(retried.failure, QString());
    QCOMPARE(readFile(p.mine("midp/midp.jar")), QByteArray("jar 2"));
    QCOMPARE(readShippedRecord(p.user).version, QString("2.0"));
}

// A first start has no old set: a failed copy stops it with the reason and
// leaves no half-filled folder that a later start would take for one.
void ProgramFolderTest::newFolderThatCannotBeFilledStopsTheStart()
{
    TwoPackages p;
    // The first move succeeds and the second fails, so there is already something to take back.
    testing::failWriteStep(testing::WriteStep::Rename, 2, EACCES);
    // An upgrade returns its failure in the result, since the old files still work; here there is
    // nothing to fall back on, so it throws.
    QVERIFY_THROWS_EXCEPTION(KarventoError, updateUserFolder(p.v1, p.user));
    testing::disarmWriteFailures();
    QVERIFY(!QFileInfo::exists(p.mine("draft")));
    // Being reported as created shows that the failed attempt left nothing that passes for a
    // user's folder.
    QVERIFY(updateUserFolder(p.v1, p.user).created);
    QCOMPARE(readFile(p.mine("draft/Etap0.java")), QByteArray("level 1"));
}

QTEST_APPLESS_MAIN(ProgramFolderTest)
#include "program_folder.moc"
