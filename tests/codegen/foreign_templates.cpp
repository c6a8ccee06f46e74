// Which of a project's kept templates no Karvento wrote: those are named
// before the game is compiled, the program's own are not.
#include "codegen/foreign_templates.h"
#include "codegen/project_fixture.h"
#include "files/user_folder_update.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace karvento;

// Checks which Java sources and templates are treated as the user's own rather than Karvento's. Qt
// Test calls each slot once per row of the matching _data slot, and the rows hold short keywords
// that the test body turns into file bytes. The tests that need a project build a new
// ProjectFixture, write files into its src and draft folders, and then compare the lists the
// checked functions return. Shipped bytes come from the source tree named by
// KARVENTO_TEST_SOURCE_DIR, so that variable must be set before the run.
class ForeignTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    // The copy column is a small language read by projectCopies: whole words choose the bytes,
    // while the endings "crlf" and "edited" change the current ones. A new row must use words the
    // body knows, since an unknown word is silently written as the current template.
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
        // The link has no bytes to compare, yet it must be named and not pass for an absent file.
        QTest::newRow("link to nothing") << "dangling link" << true;
    }
    void projectCopies()
    {
        QFETCH(QString, copy);
        QFETCH(bool, foreign);
        // Each row runs once for both names, with a fixture per turn, so a copy written for the
        // first name cannot show up in the result for the second.
        for (const char* name : {"qorn.java", "MyGameCanvas.java"}) {
            ProjectFixture f;
            const QByteArray current = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft/" + name);
            // For qorn.java this gives "class qorn{ int mine; }", text that matches the project
            // only through the program folder's draft.
            const QByteArray own = "class " + QByteArray(name).replace(".java", "") + "{ int mine; }\r\n";
            // Only the "program folder" row puts its own text in the draft folder. In the other
            // rows the draft is the current template, so "earlier" differs from the draft and must
            // still not be named.
            writeBytes(f.folder->draftFile(name), copy == "program folder" ? own : current);
            const QString target = f.projectFile("src", name);
            QByteArray projectCopy = copy == "program folder" ? own : current;
            if (copy == "earlier")
                projectCopy = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/codegen/fixtures/earlier/"
                                        + name);
            // The replace puts a CR before every LF, so it gives clean CR LF ends only when the
            // template is stored with bare LF.
            if (copy.endsWith("crlf"))
                projectCopy.replace("\n", "\r\n");
            if (copy.endsWith("edited"))
                projectCopy += "class Helper { static { Runtime.getRuntime(); } }\n";
            // Cleared bytes still go through writeBytes below, which makes this case a file of no
            // length, distinct from "absent", where nothing is written.
            if (copy == "empty")
                projectCopy.clear();
            // Nothing creates nowhere.java, so the link stays dangling. QFile::exists reports
            // false for such a link, which is why this case is kept apart from a missing file.
            if (copy == "dangling link")
                QVERIFY(QFile::link(f.dir.filePath("nowhere.java"), target));
            else if (copy != "absent")
                writeBytes(target, projectCopy);

            const QStringList found = foreignTemplateCopies(f.project->projectDir, *f.folder);
            // The path is expected relative to the project, such as "src/qorn.java", and alone:
            // the other kept template, missing from this project, must not be listed.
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
        // Evil.class shows that the extension decides, not the base name.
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
        // Both lists are sorted before comparing, so the test sets no order for the result.
        found.sort();
        foreign.sort();
        QCOMPARE(found, foreign);
    }

    // The name in src counts even when the link's target does not exist. Names come back bare
    // here, without the "src/" that foreignTemplateCopies gives.
    void linkedSourceIsNamed()
    {
        ProjectFixture f;
        QVERIFY(QFile::link(f.dir.filePath("nowhere.java"), f.projectFile("src", "Evil.java")));
        QCOMPARE(foreignSourceFiles(f.project->projectDir), QStringList{"Evil.java"});
    }

    // What an update of a user's folder may replace among the templates: the
    // bytes of a version some Karvento shipped, line ends aside.
    void uneditedShippedTemplates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bytes"); // "current", "earlier", "edited"
        QTest::addColumn<bool>("unedited");
        QTest::newRow("current qorn") << "draft/qorn.java" << "current" << true;
        QTest::newRow("earlier canvas") << "draft/MyGameCanvas.java" << "earlier" << true;
        QTest::newRow("earlier qorn with CR LF") << "draft/qorn.java" << "earlier crlf" << true;
        QTest::newRow("edited qorn") << "draft/qorn.java" << "edited" << false;
        // This row and the next carry the bytes of the current qorn.java under another path, so
        // matching bytes alone are not enough: the path must be a kept template's too.
        QTest::newRow("a template's bytes elsewhere") << "examples/qorn.java" << "current" << false;
        QTest::newRow("no kept template") << "draft/Etap0.java" << "current" << false;
    }
    void uneditedShippedTemplates()
    {
        QFETCH(QString, path);
        QFETCH(QString, bytes);
        QFETCH(bool, unedited);
        const QString source = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
        // Etap0.java borrows the bytes of qorn.java, so its row can fail only on the path. Other
        // rows read the file their path names.
        const QString name = QFileInfo(path).fileName() == "Etap0.java" ? "qorn.java" : QFileInfo(path).fileName();
        QByteArray text = readBytes(source + (bytes.startsWith("earlier") ? "/tests/codegen/fixtures/earlier/" : "/draft/") + name);
        if (bytes.endsWith("crlf"))
            text.replace("\n", "\r\n");
        if (bytes == "edited")
            text += "// mine\n";
        QCOMPARE(isUneditedShippedTemplate(path, text), unedited);
    }

    // A template the user changed in the program folder is theirs: a
    // conversion that uses it says so, naming the file; the package's own, a
    // template not used, or a folder that follows no package, give no notice.
    void changedProgramTemplates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("draft");   // "package", "edited", "earlier"
        QTest::addColumn<bool>("recorded");   // the folder follows a package
        QTest::addColumn<QString>("project"); // the project's copy: "draft's", "other", "none"
        QTest::addColumn<bool>("notice");
        QTest::newRow("level template edited") << "Etap0.java" << "edited" << true << "none" << true;
        QTest::newRow("level template as shipped") << "Etap0.java" << "package" << true << "none" << false;
        QTest::newRow("developer's folder, no record") << "Etap0.java" << "edited" << false << "none" << false;
        QTest::newRow("kept template edited, in the project") << "qorn.java" << "edited" << true << "draft's" << true;
        QTest::newRow("kept template edited, the project has its own") << "qorn.java" << "edited" << true << "other"
                                                                       << false;
        // These bytes differ from the recorded digest just as an edit would, but they are a
        // shipped version, so no notice is due.
        QTest::newRow("kept template put back to an earlier version") << "qorn.java" << "earlier" << true << "draft's"
                                                                       << false;
        // GameShell.java is missing from the used list in the test body, which is what keeps this
        // edit quiet.
        QTest::newRow("shell template edited but unused") << "GameShell.java" << "edited" << true << "none" << false;
    }
    void changedProgramTemplates()
    {
        QFETCH(QString, name);
        QFETCH(QString, draft);
        QFETCH(bool, recorded);
        QFETCH(QString, project);
        QFETCH(bool, notice);
        ProjectFixture f;
        const QString source = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
        const QByteArray shipped = readBytes(source + "/draft/" + name);
        QByteArray text = shipped;
        if (draft == "edited")
            text += "// mine\n";
        if (draft == "earlier")
            text = readBytes(source + "/tests/codegen/fixtures/earlier/" + name);
        writeBytes(f.folder->draftFile(name), text);
        // The record holds the digest of the shipped bytes, never of the text just written, so an
        // edited draft disagrees with it. Without a record there is nothing to measure the draft
        // against, and no notice is expected.
        if (recorded) {
            ShippedRecord record;
            record.version = "2.0";
            record.copies.insert("draft/" + name, {fileDigest(shipped), "2.0"});
            writeBytes(shippedRecordFile(f.folder->root()), shippedRecordBytes(record));
        }
        // "other" ends in "// theirs", so it matches neither the shipped template nor the edited
        // draft, which ends in "// mine".
        if (project != "none")
            writeBytes(f.projectFile("src", name), project == "draft's" ? text : shipped + "// theirs\n");

        const QStringList used{"Etap0.java", "qorn.java", "MyGameCanvas.java"};
        const QStringList notices = changedProgramTemplateNotices(f.project->projectDir, *f.folder, used);
        // QCOMPARE leaves the test on a mismatch, so first() below is never called on an empty
        // list.
        QCOMPARE(notices.size(), notice ? 1 : 0);
        if (notice)
            QVERIFY2(notices.first().contains(f.folder->draftFile(name)) && notices.first().contains("оставлен как есть"),
                     qPrintable(notices.first()));
    }
};

// Runs the tests under QCoreApplication, without a display. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(ForeignTemplatesTest)
#include "foreign_templates.moc"
