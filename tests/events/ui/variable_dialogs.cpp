// The variables' dialogs hand back what was typed: the list with each line's
// old place (renames and removals are told apart by it), and a variable with
// its value in Java.
#include "events/ui/variable_dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace karvento;

// Both tests read the dialog's result straight from its members, without running it modally.
class VariableDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The known variables are shared by the whole process. Qt Test calls this after each test,
    // even a failed one, so names set by one test do not leak into the next.
    void cleanup() { setKnownVariables(defaultGameVariables()); }
    void listKeepsWhereEachLineCameFrom();
    void valueDialogGivesTheVariableAndItsJava();
};

void VariableDialogsTest::listKeepsWhereEachLineCameFrom()
{
    // The place in this list is what original refers to later: 0, 1 and 2 from the top.
    const GameVariables variables{{QStringLiteral("очки"), 0, true},
                                  {QStringLiteral("монеты"), 2, false},
                                  {QStringLiteral("ключи"), 0, true}};
    GameVariablesDialog dialog(variables);
    QTableWidget* table = dialog.table();
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable)); // the score keeps its name
    table->item(2, 0)->setText(QStringLiteral("ключики"));
    table->setCurrentCell(1, 0);
    // Removes "монеты", the current line, so "ключики" moves up from row 2 to row 1 while its
    // original must stay 2.
    dialog.removeLine();
    dialog.addLine();
    table->setCurrentCell(0, 0);
    dialog.removeLine(); // the score stays

    // Three lines went in, one was removed and one added, and the refused removal changed nothing,
    // so the originals read 0, 2, -1. The missing 1 tells of the removal, and -1 marks a line with
    // no old place.
    const std::vector<EditedVariable> lines = dialog.edited();
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[0].original, 0);
    QCOMPARE(lines[1].variable.name, QStringLiteral("ключики"));
    QCOMPARE(lines[1].original, 2);
    QVERIFY(lines[1].variable.kept);
    QCOMPARE(lines[2].variable.name, QStringLiteral("переменная1"));
    QCOMPARE(lines[2].original, -1);
}

void VariableDialogsTest::valueDialogGivesTheVariableAndItsJava()
{
    // Set before the dialog is made, since its box must offer exactly these two and the
    // translation must know "очки".
    setKnownVariables({{QStringLiteral("очки"), 0, true}, {QStringLiteral("монеты"), 0, false}});
    VariableValueDialog dialog(false);
    QCOMPARE(dialog.variableBox()->count(), 2);
    dialog.variableBox()->setCurrentIndex(1);
    dialog.valueEdit()->setText(QStringLiteral("очки + 1"));
    dialog.findChild<QPushButton*>(QStringLiteral("yes"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.variable, QStringLiteral("монеты"));
    // The typed name "очки" becomes score in Java, and the spaces go.
    QCOMPARE(dialog.W, QStringLiteral("score+1"));
}

QTEST_MAIN(VariableDialogsTest)
#include "variable_dialogs.moc"
