// Compiler messages about a converted game, turned into the level, event row
// and action, or template line at fault.
#include "codegen/compile_errors.h"
#include "codegen/project_fixture.h"

#include <QTest>

using namespace karvento;

class CompileErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void placesOfMessages_data()
    {
        QTest::addColumn<QString>("compilerLine");
        QTest::addColumn<QString>("place"); // "" when the line names no place
        // The fixture's level template has three lines; the event code follows.
        QTest::newRow("first action of row 1")
            << "/p/src/Etap0.java:4: error: ';' expected" << "уровень 1, событие 1 («условие»), действие 3 («действие»)";
        QTest::newRow("second action of row 3, after a comment row")
            << "C:\\p\\src\\Etap0.java:6: error: cannot find symbol"
            << "уровень 1, событие 3 («условие»), действие 7 («действие»)";
        QTest::newRow("level template") << "/p/src/Etap0.java:2: error: x" << "уровень 1: шаблон уровня";
        QTest::newRow("second level") << "/p/src/Etap1.java:4: error: x" << "уровень 2, событие 1 («условие»), действие 1";
        QTest::newRow("data class") << "/p/src/Etap1data.java:9: error: code too large" << "уровень 2: данные уровня";
        QTest::newRow("phone build, second level") << "Файл «Etap1.java», строка 4: StringBuilder cannot be resolved"
                                                   << "уровень 2, событие 1 («условие»), действие 1";
        QTest::newRow("phone build, data class") << "Файл «Etap1data.java», строка 9: x" << "уровень 2: данные уровня";
        QTest::newRow("kept template") << "/p/src/MyGameCanvas.java:2: error: x"
                                       << "MyGameCanvas.java», строка 2 («int x = ;»): файл изменён и старше шаблона";
        QTest::newRow("no level of that number") << "/p/src/Etap7.java:4: error: x" << "";
        QTest::newRow("not a message") << "1 error" << "";
    }
    void placesOfMessages()
    {
        QFETCH(QString, compilerLine);
        QFETCH(QString, place);
        ProjectFixture f;
        f.project->addLevel();
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        f.project->events[1][++f.project->rowCount[1]].kind = QStringLiteral("comment");
        EventRow& third = f.addEvent(1, "(c)");
        ProjectFixture::setAction(third, 2, "{d;}");
        ProjectFixture::setAction(third, 7, "{e;}");
        ProjectFixture::setAction(f.addEvent(2, "(a)"), 1, "{b;}");
        writeBytes(f.projectFile("src", "MyGameCanvas.java"), "class MyGameCanvas {\n  int x = ;\n}\n");

        const QStringList places = compileErrorPlaces(*f.project, *f.folder, "Игра не скомпилировалась:\n" + compilerLine);
        if (place.isEmpty()) {
            QVERIFY2(places.isEmpty(), qPrintable(places.join('\n')));
            return;
        }
        QCOMPARE(places.size(), 1);
        QVERIFY2(places.first().contains(place), qPrintable(places.first()));
        // The compiler's own words close the line: javac's from "error:", the phone build's after the line number.
        const qsizetype javac = compilerLine.indexOf(": error: ");
        const QString words = javac >= 0 ? compilerLine.mid(javac + 2)
                                         : compilerLine.mid(compilerLine.indexOf(QLatin1String(": "), compilerLine.indexOf("строка")) + 2);
        QVERIFY2(places.first().endsWith(words), qPrintable(places.first()));
    }

    void explanationLeadsTheMessage()
    {
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        const QString message = "Игра не скомпилировалась. Первые ошибки компилятора:\n/p/src/Etap0.java:4: error: x\n"
                                "/p/src/Etap0.java:4: error: y";
        const QString explained = explainCompileFailure(*f.project, *f.folder, message);
        QVERIFY(explained.startsWith("Игра не скомпилировалась. Ошибки найдены здесь:\nуровень 1, событие 1"));
        QVERIFY(explained.endsWith(message));
        QCOMPARE(explainCompileFailure(*f.project, *f.folder, "javac: no such file"), QStringLiteral("javac: no such file"));
    }
};

QTEST_APPLESS_MAIN(CompileErrorsTest)
#include "compile_errors.moc"
