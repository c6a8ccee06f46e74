// Which of a project's kept templates no Karvento wrote: those are named
// before the game is compiled, the program's own are not.
#include "codegen/foreign_templates.h"
#include "codegen/project_fixture.h"

#include <QFile>
#include <QTest>

using namespace karvento;

class ForeignTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    void projectCopies_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("absent") << "absent" << false;
        QTest::newRow("current") << "current" << false;
        QTest::newRow("current saved with CR LF") << "current crlf" << false;
        QTest::newRow("earlier version") << "earlier" << false;
        QTest::newRow("this program folder's own") << "program folder" << false;
        QTest::newRow("edited") << "current edited" << true;
        QTest::newRow("emptied") << "empty" << true;
        QTest::newRow("link to nothing") << "dangling link" << true;
    }
    void projectCopies()
    {
        QFETCH(QString, copy);
        QFETCH(bool, foreign);
        for (const char* name : {"qorn.java", "MyGameCanvas.java"}) {
            ProjectFixture f;
            const QByteArray current = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft/" + name);
            const QByteArray own = "class " + QByteArray(name).replace(".java", "") + "{ int mine; }\r\n";
            writeBytes(f.folder->draftFile(name), copy == "program folder" ? own : current);
            const QString target = f.projectFile("src", name);
            QByteArray projectCopy = copy == "program folder" ? own : current;
            if (copy == "earlier")
                projectCopy = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/codegen/fixtures/earlier/"
                                        + name);
            if (copy.endsWith("crlf"))
                projectCopy.replace("\n", "\r\n");
            if (copy.endsWith("edited"))
                projectCopy += "class Helper { static { Runtime.getRuntime(); } }\n";
            if (copy == "empty")
                projectCopy.clear();
            if (copy == "dangling link")
                QVERIFY(QFile::link(f.dir.filePath("nowhere.java"), target));
            else if (copy != "absent")
                writeBytes(target, projectCopy);

            const QStringList found = foreignTemplateCopies(f.project->projectDir, *f.folder);
            QCOMPARE(found, foreign ? QStringList{QStringLiteral("src/") + name} : QStringList());
        }
    }

    // Every other source of src would be compiled with the game: the ones no
    // conversion writes are named, the game's own names never.
    void otherSources_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("foreign");
        const QStringList own{"Etap0.java", "Etap0data.java", "Etap19.java", "Etap19data.java", "HudLayout.java",
                              "qorn.java", "MyGameCanvas.java", "Sounds.java", "GameShell.java"};
        QTest::newRow("the game's own names") << own << QStringList();
        QTest::newRow("an extra class") << QStringList{"Etap0.java", "Evil.java"} << QStringList{"Evil.java"};
        // Past the last level a project can have, and names that only look alike.
        QTest::newRow("look-alikes") << QStringList{"Etap20.java", "Etap01.java", "etap0.java", "Etap0Data.java",
                                                    "Etap0.java.java", ".Hidden.java"}
                                     << QStringList{".Hidden.java", "Etap01.java", "Etap0.java.java", "Etap0Data.java",
                                                    "Etap20.java", "etap0.java"};
        QTest::newRow("not Java") << QStringList{"notes.txt", "Evil.class"} << QStringList();
    }
    void otherSources()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, foreign);
        ProjectFixture f;
        for (const QString& name : files)
            writeBytes(f.projectFile("src", name), "class X{}\r\n");
        QStringList found = foreignSourceFiles(f.project->projectDir);
        found.sort();
        foreign.sort();
        QCOMPARE(found, foreign);
    }

    void linkedSourceIsNamed()
    {
        ProjectFixture f;
        QVERIFY(QFile::link(f.dir.filePath("nowhere.java"), f.projectFile("src", "Evil.java")));
        QCOMPARE(foreignSourceFiles(f.project->projectDir), QStringList{"Evil.java"});
    }
};

QTEST_GUILESS_MAIN(ForeignTemplatesTest)
#include "foreign_templates.moc"
