// The error list in Russian: each row says in Russian what the compiler found,
// the compiler's own words in the row's tooltip; a double click on a template's
// line shows that template at the line, to read only, and one on an event
// row's problem asks for the row.
#include "codegen/project_fixture.h"
#include "codegen/ui/compile_error_list.h"
#include "codegen/ui/template_view_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace karvento;

namespace {

// The broken rows of level 1: row 1 lacks a ';', row 2 calls what no game has.
void addBrokenRows(ProjectFixture& f)
{
    ProjectFixture::setAction(f.addEvent(1, "(a)"), 3, "{b}");
    ProjectFixture::setAction(f.addEvent(1, "(c)"), 2, "{noSuchMethod();}");
}

void doubleClick(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // The view acts only on the item the press of a double click was on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class CompileErrorListTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreRussianWithTheOriginalInTheTooltip_data()
    {
        QTest::addColumn<QString>("output");   // what the compiler said, as the build reports it
        QTest::addColumn<QStringList>("rows"); // how each row ends
        QTest::addColumn<QStringList>("originals");
        QTest::newRow("javac, the preview")
            << "Игра не скомпилировалась. Первые ошибки компилятора:\n"
               "/p/src/Etap0.java:4: error: ';' expected\n"
               "if((a)){b}\n"
               "         ^\n"
               "/p/src/Etap0.java:5: error: cannot find symbol\n"
               "if((c)){noSuchMethod();}\n"
               "        ^\n"
               "  symbol:   method noSuchMethod()\n"
               "  location: class Etap0\n"
               "2 errors"
            << QStringList{"Здесь нужно «;»", "Имя не найдено: метод «noSuchMethod()»"}
            << QStringList{"error: ';' expected", "error: cannot find symbol\nsymbol:   method noSuchMethod()"};
        QTest::newRow("ecj, the phone build")
            << "Игра не скомпилировалась для телефона (ошибок: 2).\n\n"
               "Файл «Etap0.java», строка 4: Syntax error, insert \";\" to complete BlockStatements\n"
               "    «if((a)){b}»\n\n"
               "Файл «Etap0.java», строка 5: The method noSuchMethod() is undefined for the type Etap0\n"
               "    «if((c)){noSuchMethod();}»"
            << QStringList{"Синтаксическая ошибка: здесь не хватает «;»",
                           "Метод «noSuchMethod()» не найден в классе «Etap0»"}
            << QStringList{"Syntax error, insert \";\" to complete BlockStatements",
                           "The method noSuchMethod() is undefined for the type Etap0"};
    }
    void rowsAreRussianWithTheOriginalInTheTooltip()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, originals);
        ProjectFixture f;
        addBrokenRows(f);
        CompileErrorList errors;
        QVERIFY(errors.showFailure(*f.project, *f.folder, output));
        QListWidget* list = errors.list();
        QCOMPARE(list->count(), rows.size());
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            QVERIFY2(item->text().startsWith(QStringLiteral("уровень 1, событие %1").arg(i + 1)), qPrintable(item->text()));
            QVERIFY2(item->text().endsWith(QStringLiteral(" — ") + rows.at(i)), qPrintable(item->text()));
            // The English stays out of the row and in its tooltip, with what a double click does.
            QVERIFY2(!item->text().contains(originals.at(i).section(QLatin1Char('\n'), 0, 0)), qPrintable(item->text()));
            QVERIFY2(item->toolTip().contains(originals.at(i)), qPrintable(item->toolTip()));
            QVERIFY2(item->toolTip().contains(QStringLiteral("открыть уровень 1 в редакторе событий")),
                     qPrintable(item->toolTip()));
        }
    }

    void templateLineOpensTheTemplateToRead()
    {
        ProjectFixture f;
        addBrokenRows(f);
        // Templates are Windows-1251, as the compilers are told.
        writeBytes(f.projectFile("src", "MyGameCanvas.java"),
                   QByteArray("class MyGameCanvas {\r\n  // \xf1\xf7\xb8\xf2\r\n  int x = ;\r\n  int y = ;\r\n}\r\n"));
        CompileErrorList errors;
        QSignalSpy rows(&errors, &CompileErrorList::rowRequested);
        QVERIFY(errors.showFailure(*f.project, *f.folder,
                                   "/p/src/MyGameCanvas.java:3: error: illegal start of expression\n"
                                   "/p/src/Etap0.java:5: error: x\n"
                                   "/p/src/MyGameCanvas.java:4: error: illegal start of expression"));
        errors.resize(700, 300);
        errors.show();
        QVERIFY(QTest::qWaitForWindowExposed(&errors));
        QListWidget* list = errors.list();
        QCOMPARE(list->count(), 3);
        const QString path = f.projectFile("src", "MyGameCanvas.java");
        QVERIFY2(list->item(0)->text().contains(QStringLiteral("шаблон «%1», строка 3").arg(path)),
                 qPrintable(list->item(0)->text()));
        QVERIFY2(list->item(0)->toolTip().contains(QStringLiteral("показать шаблон на строке 3")),
                 qPrintable(list->item(0)->toolTip()));
        QVERIFY(!errors.templateView());

        doubleClick(list, list->item(0));
        TemplateViewDialog* view = errors.templateView();
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(!view->isModal());
        QCOMPARE(rows.count(), 0);
        QCOMPARE(view->file(), path);
        QVERIFY(view->text()->isReadOnly());
        QVERIFY(view->text()->toPlainText().contains(QStringLiteral("// сч\u0451т")));
        QCOMPARE(view->text()->textCursor().blockNumber(), 2);
        QCOMPARE(view->text()->textCursor().block().text(), QStringLiteral("  int x = ;"));
        QVERIFY(view->windowTitle().contains(QStringLiteral("MyGameCanvas.java")));
        QVERIFY(view->placeLabel()->text().contains(QStringLiteral("строка 3")));
        // Typing changes nothing.
        QTest::keyClicks(view->text(), "zzz");
        QVERIFY(!view->text()->toPlainText().contains("zzz"));

        // Another template line: the same window, at that line.
        doubleClick(list, list->item(2));
        QCOMPARE(errors.templateView(), view);
        QCOMPARE(view->text()->textCursor().block().text(), QStringLiteral("  int y = ;"));

        // An event row's problem still leads to its row, and to no template.
        doubleClick(list, list->item(1));
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.first(), (QList<QVariant>{1, 2}));
        QCOMPARE(view->text()->textCursor().block().text(), QStringLiteral("  int y = ;"));
    }

    void missingTemplateSaysSo()
    {
        TemplateViewDialog view;
        QTemporaryDir dir;
        view.showFile(dir.filePath("gone.java"), 4);
        QVERIFY(view.placeLabel()->text().contains(QStringLiteral("Не удалось прочитать файл")));
        QVERIFY(view.text()->toPlainText().isEmpty());
    }
};

QTEST_MAIN(CompileErrorListTest)
#include "compile_error_list.moc"
