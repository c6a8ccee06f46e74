// Writing files: every failure keeps the old file and says why in Russian; a
// set of files goes in whole or not at all; a link at the target is replaced,
// never followed.
#include "model/errors.h"
#include "files/output_links.h"
#include "files/safe_save.h"
#include "write_failures.h"

#include <QTest>

#include <sys/stat.h>

#include <tuple>

using namespace karvento;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

template <typename Write>
QString errorOf(Write write)
{
    try {
        write();
    } catch (const KarventoError& error) {
        return error.message();
    }
    return QString();
}

void failureTable()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full tmpfs") << Failure::FullDisk << 0 << 0 << QStringLiteral("нет места на диске");
    QTest::newRow("no space") << Failure::SeamWrite << 1 << ENOSPC << QStringLiteral("нет места на диске");
    QTest::newRow("quota") << Failure::SeamWrite << 1 << EDQUOT << QStringLiteral("превышена дисковая квота");
    QTest::newRow("no permission") << Failure::SeamWrite << 1 << EACCES << QStringLiteral("нет прав на запись");
    QTest::newRow("read-only disk") << Failure::SeamWrite << 1 << EROFS << QStringLiteral("диск доступен только для чтения");
    QTest::newRow("sync fails") << Failure::SeamSync << 1 << EIO << QStringLiteral("ошибка ввода-вывода диска");
    QTest::newRow("rename refused") << Failure::SeamRename << 1 << EPERM << QStringLiteral("нет прав на запись");
    QTest::newRow("other error") << Failure::SeamWrite << 1 << EXDEV << QStringLiteral("системная ошибка %1").arg(EXDEV);
}

} // namespace

class SafeSaveTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::disarmWriteFailures(); }

    void failedWriteKeepsTheOldFile_data() { failureTable(); }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Failure, failure);
        QFETCH(int, nth);
        QFETCH(int, error);
        QFETCH(QString, reason);
        SmallDisk disk;
        QTemporaryDir plain;
        const QString folder = failure == Failure::FullDisk ? disk.path() + QStringLiteral("/проект") : plain.path();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/project.prg");
        writePlain(path, "old\r\n");
        const auto before = folderContents(folder);
        if (!armFailure(failure, nth, error, &disk))
            QSKIP("mounting a small tmpfs needs root");

        const QString message = errorOf([&] { writeFileAtomically(path, QByteArray(200 * 1024, 'n')); });
        QCOMPARE(message, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason));
        QCOMPARE(folderContents(folder), before);
    }

    void setOfFilesGoesInWholeOrNotAtAll_data()
    {
        failureTable();
        QTest::newRow("second file") << Failure::SeamWrite << 2 << ENOSPC << QStringLiteral("нет места на диске");
        QTest::newRow("last file") << Failure::SeamWrite << 4 << EACCES << QStringLiteral("нет прав на запись");
        QTest::newRow("third move") << Failure::SeamRename << 3 << EIO << QStringLiteral("ошибка ввода-вывода диска");
        QTest::newRow("last move") << Failure::SeamRename << 4 << EIO << QStringLiteral("ошибка ввода-вывода диска");
        QTest::newRow("the removal") << Failure::SeamRename << 5 << EIO << QStringLiteral("ошибка ввода-вывода диска");
    }
    void setOfFilesGoesInWholeOrNotAtAll()
    {
        QFETCH(Failure, failure);
        QFETCH(int, nth);
        QFETCH(int, error);
        QFETCH(QString, reason);
        SmallDisk disk;
        QTemporaryDir plain;
        const QString root = failure == Failure::FullDisk ? disk.path() + QStringLiteral("/проект") : plain.path();
        // Old and new targets mixed, in two folders.
        for (const char* sub : {"src", "res"})
            QVERIFY(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub)));
        writePlain(root + QStringLiteral("/src/Etap0.java"), "old 0");
        writePlain(root + QStringLiteral("/res/hero.png"), "old hero");
        writePlain(root + QStringLiteral("/res/etap1.dat"), "old resource");
        const QStringList targets{root + QStringLiteral("/src/Etap0.java"), root + QStringLiteral("/src/Etap1.java"),
                                  root + QStringLiteral("/res/hero.png"), root + QStringLiteral("/res/bat.png")};
        const auto src = folderContents(root + QStringLiteral("/src"));
        const auto res = folderContents(root + QStringLiteral("/res"));
        if (!armFailure(failure, nth, error, &disk))
            QSKIP("mounting a small tmpfs needs root");

        const QString message = errorOf([&] {
            StagedFileSet set;
            for (const QString& target : targets)
                set.stage(target, QByteArray(100 * 1024, 'n'));
            set.stageRemoval(root + QStringLiteral("/res/etap1.dat"));
            set.commit();
        });
        QVERIFY2(message.endsWith(QStringLiteral(": %1.").arg(reason)), qPrintable(message));
        QCOMPARE(folderContents(root + QStringLiteral("/src")), src);
        QCOMPARE(folderContents(root + QStringLiteral("/res")), res);
    }

    void setWithoutFailureReplacesEveryFile()
    {
        QTemporaryDir dir;
        writePlain(dir.filePath(QStringLiteral("a")), "old a");
        StagedFileSet set;
        set.stage(dir.filePath(QStringLiteral("a")), "new a");
        set.stage(dir.filePath(QStringLiteral("b")), "new b");
        writePlain(dir.filePath(QStringLiteral("gone")), "old");
        set.stageRemoval(dir.filePath(QStringLiteral("gone")));
        set.stageRemoval(dir.filePath(QStringLiteral("never there")));
        set.commit();
        QCOMPARE(folderContents(dir.path()), (QMap<QString, QByteArray>{{"a", "new a"}, {"b", "new b"}}));
    }

    void setLeavesFilesWithTheSameBytesAlone()
    {
        QTemporaryDir dir;
        auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
        auto identity = [&](const char* name) {
            struct stat st {};
            lstat(QFile::encodeName(path(name)).constData(), &st);
            return std::make_tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        };
        writePlain(path("same"), "bytes");
        writePlain(path("one byte off"), "bytez");
        writePlain(path("longer"), "bytes and more");
        writePlain(path("outside"), "bytes");
        QVERIFY(QFile::link(path("outside"), path("link")));
        const auto same = identity("same");
        const auto differing = identity("one byte off");

        StagedFileSet set;
        for (const char* name : {"same", "one byte off", "longer", "link", "new"})
            set.stage(path(name), "bytes");
        QCOMPARE(set.unchangedCount(), 1);
        set.commit();
        QCOMPARE(identity("same"), same);
        QVERIFY(identity("one byte off") != differing);
        QVERIFY(!QFileInfo(path("link")).isSymLink());
        for (const char* name : {"same", "one byte off", "longer", "link", "new", "outside"})
            QCOMPARE(readAll(path(name)), QByteArray("bytes"));
    }

    void linkAtTheTargetIsReplacedNotFollowed()
    {
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        writePlain(outside, "someone else's file");
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("project"))));
        const QString link = dir.filePath(QStringLiteral("project/project.prg"));
        QVERIFY(QFile::link(outside, link));

        writeFileAtomically(link, "project");
        QCOMPARE(readAll(outside), QByteArray("someone else's file"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("project"));
    }

    void replacementKeepsTheFileModeAndRefusesAFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hero.oba"));
        writePlain(path, "old");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        writeFileAtomically(path, "new");
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, 0640u);

        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Etap1.java"))));
        QCOMPARE(errorOf([&] { writeFileAtomically(dir.filePath(QStringLiteral("Etap1.java")), "x"); }),
                 QStringLiteral("Не удалось записать файл «%1»: на месте файла находится папка.")
                     .arg(dir.filePath(QStringLiteral("Etap1.java"))));
    }

    void linkedOutputIsRefusedAndNamed_data()
    {
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("file to a file outside") << QStringLiteral("src/Etap0.java") << false;
        QTest::newRow("output folder to a folder outside") << QStringLiteral("res") << true;
        QTest::newRow("dangling") << QStringLiteral("src/qorn.java") << false;
    }
    void linkedOutputIsRefusedAndNamed()
    {
        QFETCH(QString, linkName);
        QFETCH(bool, toFolder);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("project"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("/src")));
        const QString outside = dir.filePath(toFolder ? QStringLiteral("elsewhere") : QStringLiteral("elsewhere.txt"));
        if (toFolder)
            QVERIFY(QDir().mkpath(outside));
        else if (!linkName.endsWith(QStringLiteral("qorn.java")))
            writePlain(outside, "x");
        const QString link = project + QLatin1Char('/') + linkName;
        QVERIFY(QFile::link(outside, link));
        const QStringList outputs{project + QStringLiteral("/src"), project + QStringLiteral("/res"),
                                  project + QStringLiteral("/src/Etap0.java"), project + QStringLiteral("/src/qorn.java")};
        const QString message = errorOf([&] { refuseLinkedOutputs(outputs); });
        QVERIFY2(message.startsWith(QStringLiteral("Запись остановлена: «%1» — символическая ссылка на «%2».").arg(link, outside)),
                 qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(SafeSaveTest)
#include "safe_save.moc"
