// The level class: the template renamed per level, and the event rows as Java.
#include "codegen/level_class.h"
#include "codegen/project_fixture.h"

#include <QTest>

using namespace karvento;

// Pins the Java text of a level's class: the template renamed for the level number, then the event
// rows turned into if statements inside loops. A _data slot fills a table and the slot of the same
// name runs once for each of its rows. eventLine is checked on one row and one action column,
// levelEventCode on a whole project, where the closing braces follow the statements. Expected
// values are mostly complete strings, so a changed blank or line end fails too. Each slot builds
// its own project or row, and no state passes between slots.
class LevelClassTest : public QObject {
    Q_OBJECT

private slots:
    // Every line written ends in CR LF, whatever ended it in the template. Leading blanks go, and
    // a line of nothing but blanks goes whole.
    void templateIsRenamedAndUnindented_data()
    {
        QTest::addColumn<QByteArray>("templateText");
        QTest::addColumn<int>("k");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("indented line, K=2")
            << QByteArray("    Etap0data d = new Etap0data(); // etap0\r\n") << 2
            << QByteArray("Etap2data d = new Etap2data(); // etap2\r\n");
        QTest::newRow("K=0 keeps the names") << QByteArray("\tEtap0 etap0;\r\n") << 0 << QByteArray("Etap0 etap0;\r\n");
        // The match is on characters, not on whole words, and replaces just the 0 after the name:
        // with K=11, "etap00" becomes "etap11" plus the remaining "0".
        QTest::newRow("inside longer words, K=11")
            << QByteArray("xetap0y MyEtap0s etap00\r\n") << 11 << QByteArray("xetap11y MyEtap11s etap110\r\n");
        // Only the left side is trimmed: the blank after "b" survives.
        QTest::newRow("blank lines and trailing blanks vanish")
            << QByteArray("a\r\n\r\n   \r\n\tb \r\n\r\n  \t\r\n") << 1 << QByteArray("a\r\nb \r\n");
        QTest::newRow("control characters lead nowhere")
            << QByteArray("\x01\x1f x\r\n") << 1 << QByteArray("x\r\n");
        // The last line gets a line end even though "c" had none.
        QTest::newRow("LF and CR line ends")
            << QByteArray("a\nb\rc") << 1 << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("blanks inside a line stay")
            << QByteArray("  int  a =\t1 ;") << 3 << QByteArray("int  a =\t1 ;\r\n");
        QTest::newRow("Windows-1251 bytes pass through")
            << QByteArray("// \xcf\xf0\xe8\xe2\xe5\xf2 etap0\r\n") << 4 << QByteArray("// \xcf\xf0\xe8\xe2\xe5\xf2 etap4\r\n");
        QTest::newRow("empty template") << QByteArray(" \r\n ") << 1 << QByteArray();
    }
    void templateIsRenamedAndUnindented()
    {
        QFETCH(QByteArray, templateText);
        QFETCH(int, k);
        QFETCH(QByteArray, expected);
        QCOMPARE(levelClassFromTemplate(templateText, k), expected);
    }

    // Loops nest in the order objects are first met, the condition's slots before the action's,
    // and each object gets one loop. A second loop over the same object would declare its kr
    // variable twice, which Java refuses.
    void eventLines_data()
    {
        QTest::addColumn<QStringList>("conditionObjects");
        QTest::addColumn<QStringList>("actionObjects");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no objects") << QStringList() << QStringList() << QStringLiteral("if(X){Y};");
        QTest::newRow("condition 3, action 3 and 5")
            << QStringList{"3"} << QStringList{"3", "5"}
            << QStringLiteral("for(int kr3=0;kr3<=kol_obj[3]-1;kr3++){for(int kr5=0;kr5<=kol_obj[5]-1;kr5++){if(X){Y};}}");
        // The action lists 4 before 2, but both are already looped by the condition, whose order
        // 2, 4 stands.
        QTest::newRow("action objects among the condition's")
            << QStringList{"2", "4"} << QStringList{"4", "2"}
            << QStringLiteral("for(int kr2=0;kr2<=kol_obj[2]-1;kr2++){for(int kr4=0;kr4<=kol_obj[4]-1;kr4++){if(X){Y};}}");
        QTest::newRow("action objects only")
            << QStringList() << QStringList{"7"}
            << QStringLiteral("for(int kr7=0;kr7<=kol_obj[7]-1;kr7++){if(X){Y};}");
        QTest::newRow("repeated object looped once")
            << QStringList{"3", "5", "3"} << QStringList{"6", "5", "6"}
            << QStringLiteral("for(int kr3=0;kr3<=kol_obj[3]-1;kr3++){for(int kr5=0;kr5<=kol_obj[5]-1;kr5++){"
                              "for(int kr6=0;kr6<=kol_obj[6]-1;kr6++){if(X){Y};}}}");
        // An empty slot is skipped and does not end the list, so 8 and 9 are still found behind
        // the gaps.
        QTest::newRow("empty slot between entries")
            << QStringList{"", "8"} << QStringList{"", "", "9"}
            << QStringLiteral("for(int kr8=0;kr8<=kol_obj[8]-1;kr8++){for(int kr9=0;kr9<=kol_obj[9]-1;kr9++){if(X){Y};}}");
    }
    void eventLines()
    {
        QFETCH(QStringList, conditionObjects);
        QFETCH(QStringList, actionObjects);
        QFETCH(QString, expected);
        EventRow row;
        row.kind = QStringLiteral("event");
        row.conditionCode = QStringLiteral("X");
        // Object slots count from 1, so list entry 0 goes to slot 1.
        for (int i = 0; i < conditionObjects.size(); ++i)
            row.conditionObjects[i + 1] = conditionObjects.at(i);
        ProjectFixture::setAction(row, 4, QStringLiteral("Y"), actionObjects);
        QCOMPARE(eventLine(row, 4), expected);
    }

    void levelWithoutRowsEndsWithBraces()
    {
        ProjectFixture f;
        // The two braces close the event method and the class; with extra members passed in, they
        // are written apart and the members stand between them.
        QCOMPARE(levelEventCode(*f.project, 1), QByteArray("}}\r\n"));
    }

    void onlyFilledCellsOfEventRowsGiveCode()
    {
        ProjectFixture f;
        EventRow& first = f.addEvent(1, QStringLiteral("(a)"));
        ProjectFixture::setAction(first, 1, QStringLiteral("{b();}"));
        ProjectFixture::setAction(first, 20, QStringLiteral("{c();}"));
        first.actionCode[5] = QStringLiteral("{stale();}"); // code without text gives nothing
        // These rows have a condition and a filled action like the others, so their kind alone
        // keeps them out.
        for (const char* kind : {"group", "comment", ""}) {
            EventRow& other = f.addEvent(1, QStringLiteral("(never)"));
            other.kind = QLatin1String(kind);
            ProjectFixture::setAction(other, 2, QStringLiteral("{never();}"));
        }
        EventRow& last = f.addEvent(1, QStringLiteral("(z>1)"));
        ProjectFixture::setAction(last, 3, QStringLiteral("{etap=etap+1;}"));
        // Each filled column becomes its own if with the row's condition repeated, in column
        // order: the first row gives one statement for column 1 and one for column 20.
        QCOMPARE(levelEventCode(*f.project, 1),
                 QByteArray("if((a)){{b();}};\r\nif((a)){{c();}};\r\nif((z>1)){{etap=etap+1;}};\r\n}}\r\n"));
    }

    // «Каждую…» as stored holds at the clock's 0; the game gets it first when
    // the period has passed. Other conditions go as they are stored.
    void conditionsAsTheGameGetsThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // Integer division makes the stored test true at each multiple: 1999-(1999/2000)*2000 is
        // 1999, at 2000 it is 0. It is also 0 at obtime 0, which the added obtime>0 shuts out.
        QTest::newRow("every 2 s") << "(obtime-(obtime/2000)*2000==0)" << "((obtime>0)&(obtime-(obtime/2000)*2000==0))";
        // The rewrite needs the same period in both places; 2000 and 3000 differ, so the text
        // stays as stored.
        QTest::newRow("two periods are not one") << "(obtime-(obtime/2000)*3000==0)"
                                                 << "(obtime-(obtime/2000)*3000==0)";
        QTest::newRow("timer equal") << "((obtime>=100)&(obtime<100+10))" << "((obtime>=100)&(obtime<100+10))";
    }
    void conditionsAsTheGameGetsThem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        EventRow row;
        row.kind = QStringLiteral("event");
        row.conditionCode = stored;
        ProjectFixture::setAction(row, 1, QStringLiteral("{}"));
        QCOMPARE(eventLine(row, 1), QStringLiteral("if(") + written + QStringLiteral("){{}};"));
    }

    // A level with its own row on the lives running out keeps the decision;
    // any other level lets the game end the play.
    void ownRowOnNoLivesIsMarked_data()
    {
        // Marked are the conditions that hold at 0 lives but not yet at 1. "life<=2" already holds
        // with lives left, and "life==10" does not hold at 0.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("marked");
        QTest::newRow("lives equal 0") << "(life==0)" << true;
        QTest::newRow("lives below 1") << "(life<1)" << true;
        QTest::newRow("lives at most 0") << "(life<=0)" << true;
        QTest::newRow("lives at most 2") << "(life<=2)" << false;
        QTest::newRow("lives 10") << "(life==10)" << false;
    }
    void ownRowOnNoLivesIsMarked()
    {
        QFETCH(QString, condition);
        QFETCH(bool, marked);
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, condition), 1, QStringLiteral("{control=false;}"));
        // The leading line break means the mark must start a line of its own, after at least one
        // other line.
        QCOMPARE(levelEventCode(*f.project, 1).contains("\r\n{livesRule=false;}"), marked);
    }

    void rowsBeyondTenAreConverted()
    {
        ProjectFixture f;
        for (int r = 1; r <= 12; ++r)
            ProjectFixture::setAction(f.addEvent(2 - 1, QStringLiteral("(r==%1)").arg(r)), 1, QStringLiteral("{}"));
        const QList<QByteArray> lines = fileLines(levelEventCode(*f.project, 1));
        // Twelve statements and the closing "}}" line; index 10 is therefore row 11.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[10], QByteArray("if((r==11)){{}};"));
        QCOMPARE(lines[11], QByteArray("if((r==12)){{}};"));
    }

    // A JVM method holds 64 KB of bytecode: long event code continues in
    // methods that each part calls at its end, the statements in row order.
    void longEventCodeContinuesInChainedMethods()
    {
        ProjectFixture f;
        QStringList expected;
        for (int r = 1; r <= capacity::eventRowsShown; ++r) {
            EventRow& row = f.addEvent(1, QStringLiteral("(r==%1)").arg(r));
            for (int c = 1; c <= capacity::actionColumns; ++c) {
                // The thousand digits only give the statement its length, so that the code has to
                // be split.
                ProjectFixture::setAction(row, c, QStringLiteral("{x=%1;}").arg(QString(1000, QLatin1Char('7'))));
                expected << QStringLiteral("if((r==%1)){{x=%2;}};").arg(r).arg(QString(1000, QLatin1Char('7')));
            }
        }
        const QByteArray code = levelEventCode(*f.project, 1, "void more(){}\r\n");
        QStringList statements;
        int parts = 0;
        qsizetype partBytes = 0;
        for (const QByteArray& line : fileLines(code)) {
            // The 2 puts back the CR LF that is not part of the line.
            partBytes += line.size() + 2;
            // A part ends by calling the next one. With parts at 0 the call is "events1();}";
            // after the count goes up, the header expected next is "void events1(){".
            if (line == "events" + QByteArray::number(parts + 1) + "();}") {
                // The 32 bytes leave room for a method's header and closing call: "void
                // events10(){" and "events11();}" with their line ends take 18 and 14.
                QVERIFY2(partBytes <= eventMethodSourceBytes + 32, qPrintable(QString::number(partBytes)));
                ++parts;
                partBytes = 0;
            } else if (line.startsWith("if(")) {
                statements << QString::fromLatin1(line);
            } else if (line != "void events" + QByteArray::number(parts) + "(){") {
                QVERIFY2(line == "}" || line == "void more(){}", line.constData());
            }
        }
        // Joined across the parts, the statements must be complete and in order, rows first, then
        // columns.
        QCOMPARE(statements, expected);
        // A lower bound from 400 statements of 1000 digits each; without it, code that was never
        // split could pass.
        QVERIFY(parts >= 400 * 1000 / eventMethodSourceBytes);
        QVERIFY(code.endsWith("}};\r\n}\r\nvoid more(){}\r\n}\r\n"));
    }

    void periodOfNoTimeIsRefused()
    {
        ProjectFixture f;
        f.addEvent(1, QStringLiteral("(a)"));
        EventRow& every = f.addEvent(1, QStringLiteral("(obtime-(obtime/0)*0==0)"));
        // The message quotes this text, not the stored code, and counts events from 1, so this
        // second row is event 2.
        every.conditionText = QStringLiteral("каждые 0/0/0");
        ProjectFixture::setAction(every, 3, QStringLiteral("{etap=etap+1;}"));
        try {
            levelEventCode(*f.project, 1);
            QFAIL("a division by zero went into the game");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Уровень 1, событие 2: в условии «каждые 0/0/0»")),
                     qPrintable(e.message()));
        }
    }

    void codeIsWrittenInWindows1251()
    {
        ProjectFixture f;
        ProjectFixture::setAction(f.addEvent(1, QStringLiteral("(true)")), 1, QStringLiteral("{say(\"Привет\");}"));
        // Each Cyrillic letter is one byte here. The quotes stay bare because action code is
        // already Java, not text to be put in a literal.
        QCOMPARE(levelEventCode(*f.project, 1),
                 QByteArray("if((true)){{say(\"\xcf\xf0\xe8\xe2\xe5\xf2\");}};\r\n}}\r\n"));
    }
};

QTEST_GUILESS_MAIN(LevelClassTest)
#include "level_class.moc"
