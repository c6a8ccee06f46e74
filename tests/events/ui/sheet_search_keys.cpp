// The search of the event editor from the keyboard: Ctrl+F, typing, F3,
// Shift+F3, Enter and Esc, with the matches painted on the sheet.
#include "events/event_sheet.h"
#include "events/ui/events_editor_pane.h"
#include "events/ui/sheet_search_bar.h"
#include "events/ui/sheet_surface.h"
#include "files/program_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
using Matches = QVector<SheetMatch>;

// Level 1: row 1 «Начало уровня» with «уровень+1» in column 3, row 2
// «Всегда» with «жизни = 3» in column 6, row 3 «Конец уровня».
void fill(Project& project)
{
    EventSheet sheet(project, 1);
    const QStringList conditions = {QStringLiteral("Начало уровня"), QStringLiteral("Всегда"),
                                    QStringLiteral("Конец уровня")};
    for (const QString& text : conditions) {
        sheet.beginNewRow();
        sheet.finishNewRow(BuiltCondition{text, QStringLiteral("(true)"), {}, false});
    }
    sheet.setCurrentCell(SheetCell{3, 1});
    sheet.putAction(BuiltAction{QStringLiteral("уровень+1"), QStringLiteral("{etap=etap+1;}"), {}});
    sheet.setCurrentCell(SheetCell{6, 2});
    sheet.putAction(BuiltAction{QStringLiteral("жизни = 3"), QStringLiteral("{life=3;}"), {}});
}
}

class SheetSearchKeysTest : public QObject {
    Q_OBJECT
private slots:
    void findAndStepFromTheKeyboard();
};

void SheetSearchKeysTest::findAndStepFromTheKeyboard()
{
    QTemporaryDir dir;
    Project project;
    fill(project);
    QUndoStack stack;
    EventsEditorPane pane(project, ProgramFolder(dir.path()));
    pane.setUndoStack(&stack);
    pane.resize(900, 600);
    pane.start();
    pane.reload();
    pane.show();
    pane.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pane));
    pane.surface()->setFocus();

    SheetSearchBar* bar = pane.searchBar();
    QVERIFY(!bar->isVisible());
    QTest::keyClick(pane.surface(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    // QTest types ASCII only: the Cyrillic word goes in as typing leaves it.
    bar->field()->insert(QStringLiteral("УРОВ"));
    QCOMPARE(pane.surface()->highlights(), (Matches{{1, 0}, {1, 3}, {3, 0}}));
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("1 из 3"));
    QCOMPARE(pane.selectedRow(), 1);

    QTest::keyClick(bar->field(), Qt::Key_F3);
    QCOMPARE(pane.surface()->currentHighlight(), 1);
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(pane.surface()->currentHighlight(), 2);
    QCOMPARE(pane.selectedRow(), 3);
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("3 из 3"));
    QTest::keyClick(bar->field(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(pane.surface()->currentHighlight(), 1);
    QCOMPARE(pane.selectedRow(), 1);

    // An edit of the sheet is searched again at once.
    pane.deleteRow(1);
    QCOMPARE(pane.surface()->highlights(), (Matches{{2, 0}}));
    stack.undo();
    QCOMPARE(pane.surface()->highlights().size(), 3);

    QTest::keyClicks(bar->field(), QStringLiteral("xyz"));
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("Не найдено"));
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(pane.surface()->highlights().isEmpty());
}

QTEST_MAIN(SheetSearchKeysTest)
#include "sheet_search_keys.moc"
