// Compiler messages about a converted game, turned into the level, event row
// and action, or template line at fault, with the compiler's words in Russian.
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
        QTest::addColumn<QString>("words"); // how the line ends: the compiler's words in Russian
        // The fixture's level template has three lines; the event code follows.
        QTest::newRow("first action of row 1")
            << "/p/src/Etap0.java:4: error: ';' expected" << "уровень 1, событие 1 («условие»), действие 3 («действие»)"
            << " — Здесь нужно «;»";
        QTest::newRow("second action of row 3, after a comment row")
            << "C:\\p\\src\\Etap0.java:6: error: cannot find symbol"
            << "уровень 1, событие 3 («условие»), действие 7 («действие»)" << " — Имя не найдено";
        QTest::newRow("level template") << "/p/src/Etap0.java:2: error: x" << "уровень 1: шаблон уровня"
                                        << " — error: x";
        QTest::newRow("second level") << "/p/src/Etap1.java:4: error: x" << "уровень 2, событие 1 («условие»), действие 1"
                                      << " — error: x";
        QTest::newRow("data class") << "/p/src/Etap1data.java:9: error: code too large" << "уровень 2: данные уровня"
                                    << " — Слишком много кода в одном методе: больше 64 КБ";
        QTest::newRow("phone build, second level") << "Файл «Etap1.java», строка 4: StringBuilder cannot be resolved"
                                                   << "уровень 2, событие 1 («условие»), действие 1"
                                                   << " — Имя «StringBuilder» не найдено";
        QTest::newRow("phone build, data class") << "Файл «Etap1data.java», строка 9: x" << "уровень 2: данные уровня"
                                                 << " — x";
        // ecj's report of a string that runs past its line shows two source
        // lines; the phone build takes the second and the carets for words.
        QTest::newRow("phone build, source of two lines")
            << "Файл «Etap1.java», строка 4: } ^^^^^^^^ String literal is not properly closed by a double-quote"
            << "уровень 2, событие 1 («условие»), действие 1" << " — Строка не закрыта кавычкой «\"»";
        QTest::newRow("phone build, a caret of the message's own")
            << "Файл «Etap1.java», строка 4: The operator ^ is undefined for the argument type(s) boolean, int"
            << "уровень 2, событие 1 («условие»), действие 1"
            << " — Действие «^» не применяется к значениям типов boolean, int";
        QTest::newRow("kept template") << "/p/src/MyGameCanvas.java:2: error: x"
                                       << "MyGameCanvas.java», строка 2 («int x = ;»): файл изменён и старше шаблона"
                                       << " — error: x";
        QTest::newRow("no level of that number") << "/p/src/Etap7.java:4: error: x" << "" << "";
        QTest::newRow("not a message") << "1 error" << "" << "";
        // Found by fuzzing: line 0 of a level class indexed before the template's first line.
        QTest::newRow("line 0") << "C:\\p\\src\\Etap0.java:0: error: x" << "" << "";
        QTest::newRow("line past int") << "/p/src/Etap0.java:99999999999: error: x" << "" << "";
    }
    void placesOfMessages()
    {
        QFETCH(QString, compilerLine);
        QFETCH(QString, place);
        QFETCH(QString, words);
        ProjectFixture f;
        f.project->addLevel();
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        f.project->events[1][++f.project->rowCount[1]].kind = QStringLiteral("comment");
        EventRow& third = f.addEvent(1, "(c)");
        ProjectFixture::setAction(third, 2, "{d;}");
        ProjectFixture::setAction(third, 7, "{e;}");
        ProjectFixture::setAction(f.addEvent(2, "(a)"), 1, "{b;}");
        writeBytes(f.projectFile("src", "MyGameCanvas.java"), "class MyGameCanvas {\n  int x = ;\n}\n");

        const std::vector<CompileProblem> problems
            = compileProblems(*f.project, *f.folder, "Игра не скомпилировалась:\n" + compilerLine);
        if (place.isEmpty()) {
            QVERIFY2(problems.empty(), qPrintable(problems.empty() ? QString() : problems.front().text));
            return;
        }
        QCOMPARE(problems.size(), size_t(1));
        const CompileProblem& problem = problems.front();
        QVERIFY2(problem.text.contains(place), qPrintable(problem.text));
        QVERIFY2(problem.text.endsWith(words), qPrintable(problem.text));
        // The compiler's own words are kept as it wrote them: javac's from "error:", the phone build's after the line number.
        const qsizetype javac = compilerLine.indexOf(": error: ");
        const QString original = javac >= 0
            ? compilerLine.mid(javac + 2)
            : compilerLine.mid(compilerLine.indexOf(QLatin1String(": "), compilerLine.indexOf("строка")) + 2);
        QCOMPARE(problem.original, original);
    }

    // javac names what it did not find on a line below the message, after the
    // source line and its caret; it belongs to that message and no other.
    void missingSymbolIsNamed()
    {
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        ProjectFixture::setAction(f.addEvent(1, "(c)"), 2, "{d;}");
        const QString output = "Игра не скомпилировалась. Первые ошибки компилятора:\n"
                               "/p/src/Etap0.java:4: error: ';' expected\n"
                               "if((a)){b}\n"
                               "          ^\n"
                               "/p/src/Etap0.java:5: error: cannot find symbol\n"
                               "if((c)){noSuchMethod();}\n"
                               "        ^\n"
                               "  symbol:   method noSuchMethod()\n"
                               "  location: class Etap0\n"
                               "2 errors";
        const std::vector<CompileProblem> problems = compileProblems(*f.project, *f.folder, output);
        QCOMPARE(problems.size(), size_t(2));
        QVERIFY2(problems[0].text.endsWith(" — Здесь нужно «;»"), qPrintable(problems[0].text));
        QCOMPARE(problems[0].original, QStringLiteral("error: ';' expected"));
        QVERIFY2(problems[1].text.startsWith("уровень 1, событие 2"), qPrintable(problems[1].text));
        QVERIFY2(problems[1].text.endsWith(" — Имя не найдено: метод «noSuchMethod()»"), qPrintable(problems[1].text));
        QCOMPARE(problems[1].original, QStringLiteral("error: cannot find symbol\nsymbol:   method noSuchMethod()"));
    }

    // The window's list reads a row with its objects named, which only the
    // event catalogues can do: the problem quotes the row as the caller reads it.
    void rowsQuotedAsTheCallerReadsThem()
    {
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        const QString output = "/p/src/Etap0.java:4: error: ';' expected";
        RowQuoting quoting;
        quoting.condition = [](int level, const EventRow& row) {
            return QStringLiteral("%1 уровня %2").arg(row.conditionText).arg(level);
        };
        quoting.action = [](int, const EventRow& row, int column) {
            return QStringLiteral("%1 столбца %2").arg(row.actionText[column]).arg(column);
        };
        const std::vector<CompileProblem> read = compileProblems(*f.project, *f.folder, output, quoting);
        QCOMPARE(read.size(), size_t(1));
        QVERIFY2(read[0].text.contains("событие 1 («условие уровня 1»), действие 3 («действие столбца 3»)"),
                 qPrintable(read[0].text));
        const std::vector<CompileProblem> stored = compileProblems(*f.project, *f.folder, output);
        QVERIFY2(stored[0].text.contains("событие 1 («условие»), действие 3 («действие»)"), qPrintable(stored[0].text));
    }

    // A template's line is where the user can look, so the problem names the
    // file on disk whose line it is: the program's own template for the level
    // class and the classes copied unchanged, the project's copy for a kept one.
    void templateLinesNameTheirFile_data()
    {
        QTest::addColumn<QString>("compilerLine");
        QTest::addColumn<QString>("file"); // "draft/…" or "src/…"; "" for no template
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quote"); // the template's line quoted in the text, "" when none is
        QTest::newRow("level template") << "/p/src/Etap0.java:3: error: x" << "draft/Etap0.java" << 3 << "";
        QTest::newRow("level template, phone build")
            << "Файл «Etap0.java», строка 2: x" << "draft/Etap0.java" << 2 << "";
        QTest::newRow("kept template") << "/p/src/qorn.java:2: error: x" << "src/qorn.java" << 2 << "int y = ;";
        QTest::newRow("game shell") << "/p/src/GameShell.java:2: error: x" << "draft/GameShell.java" << 2
                                    << "int shell = ;";
        QTest::newRow("sounds") << "Файл «Sounds.java», строка 1: x" << "draft/Sounds.java" << 1 << "class Sounds {";
        QTest::newRow("event row") << "/p/src/Etap0.java:4: error: x" << "" << 0 << "";
        QTest::newRow("data class") << "/p/src/Etap0data.java:2: error: x" << "" << 0 << "";
    }
    void templateLinesNameTheirFile()
    {
        QFETCH(QString, compilerLine);
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, quote);
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b;}");
        writeBytes(f.projectFile("src", "qorn.java"), "class qorn {\n  int y = ;\n}\n");
        writeBytes(f.folder->draftFile("GameShell.java"), "class GameShell {\n  int shell = ;\n}\n");
        writeBytes(f.folder->draftFile("Sounds.java"), "class Sounds {\n}\n");

        const std::vector<CompileProblem> problems = compileProblems(*f.project, *f.folder, compilerLine);
        QCOMPARE(problems.size(), size_t(1));
        const CompileProblem& problem = problems.front();
        if (file.isEmpty()) {
            QCOMPARE(problem.templateFile, QString());
            QCOMPARE(problem.templateLine, 0);
            return;
        }
        const QString path = file.startsWith("draft/") ? f.folder->draftFile(file.mid(6))
                                                       : f.projectFile("src", file.mid(4));
        QCOMPARE(problem.templateFile, path);
        QCOMPARE(problem.templateLine, line);
        QVERIFY2(problem.text.contains(QStringLiteral("«%1», строка %2").arg(path).arg(line)), qPrintable(problem.text));
        if (!quote.isEmpty())
            QVERIFY2(problem.text.contains("(«" + quote + "»)"), qPrintable(problem.text));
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
