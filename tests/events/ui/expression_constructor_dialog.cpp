// Wiring of the expression constructor: every value field's «Конструктор…»
// opens it with the field's text, clicks build the value, "Да" puts it back.
#include "events/ui/expression_constructor_dialog.h"
#include "events/ui/value_entry_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace karvento;

// One test drives the dialog alone with the tiny lists made below. The other opens it from the
// real value dialogs, with the lists found through KARVENTO_HOME.
class ExpressionConstructorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buildsAndShowsTranslation();
    void everyValueFieldOpensIt_data();
    void everyValueFieldOpensIt();
};

namespace {

// Two lists of known content and one complaint, so the expected tabs, tokens and problem text do
// not depend on the shipped files.
TokenLists smallLists()
{
    TokenLists lists;
    lists.lists.append({"values.txt", "Значения", {{"жизни", "жизни игрока"}, {"скорость", "скорость игры"}}});
    lists.lists.append({"operators.txt", "Знаки", {{"+", "сложить"}}});
    lists.problems.append("Нет списка «user.txt» в папке /x.");
    return lists;
}

// A list's tree has the list's file name as its object name. If the dialog names its trees
// otherwise, this returns null.
QTreeWidget* listOf(ExpressionConstructorDialog& dialog, const QString& fileName)
{
    return dialog.tabs()->findChild<QTreeWidget*>(fileName);
}

// Runs check on the next modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T*)> check)
{
    // The zero timer fires only when an event loop runs, so whenShown must be called before the
    // click that opens the modal dialog: the click does not return until that dialog closes. The
    // check is copied into the lambda because whenShown has returned by then; what the check
    // itself captures by reference must still be alive.
    QTimer::singleShot(0, [check] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The dialog that owns the value field is a visible top-level widget too, so the type
            // tells the two apart.
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                check(dialog);
                return;
            }
        }
        // This leaves only the lambda. The failure is recorded, but the test function goes on to
        // its own comparisons.
        QFAIL("the dialog did not open");
    });
}

} // namespace

// Qt Test runs this once before the first test, so the variable is set before any dialog is made.
void ExpressionConstructorDialogTest::initTestCase()
{
    // The lists of the program folder the build laid out.
    qputenv("KARVENTO_HOME", qgetenv("KARVENTO_PROGRAM_DIR"));
}

void ExpressionConstructorDialogTest::buildsAndShowsTranslation()
{
    ExpressionConstructorDialog dialog(smallLists(), QStringLiteral("5"));
    // Each of the two lists has its tab; the missing user.txt gets none and is only told of in the
    // problems label.
    QCOMPARE(dialog.tabs()->count(), 2);
    QVERIFY(dialog.findChild<QLabel*>("problems")->text().contains("user.txt"));

    // Cursor at the start: the token goes before the 5.
    dialog.expressionEdit()->setCursorPosition(0);
    QTreeWidget* values = listOf(dialog, "values.txt");
    values->setCurrentItem(values->topLevelItem(0));
    // First way to insert: the button takes the current item of the open tab.
    QTest::mouseClick(dialog.findChild<QPushButton*>("insert"), Qt::LeftButton);
    dialog.tabs()->setCurrentIndex(1);
    // Second way: Return inside a list. The test picks no row here, so the key has to work on the
    // list's only item. The cursor must stand after the first token for "+" to land between it and
    // the 5.
    QTest::keyClick(listOf(dialog, "operators.txt"), Qt::Key_Return);
    QCOMPARE(dialog.expression(), QStringLiteral("жизни + 5"));
    QCOMPARE(dialog.expressionEdit()->text(), dialog.expression());
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // Enter in a list did not press "Да"
    QCOMPARE(dialog.translationLabel()->text(), QStringLiteral("На Java: life+5"));

    // Typing by hand is taken too, and a refusal is shown as the translation's message.
    dialog.expressionEdit()->setText("жизни + монеты");
    // setText does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand to stand for typing.
    emit dialog.expressionEdit()->textEdited(dialog.expressionEdit()->text());
    QVERIFY2(dialog.translationLabel()->text().contains("«монеты»"), qPrintable(dialog.translationLabel()->text()));

    // The button takes away a whole token, not a letter, and the space before it: "жизни + монеты"
    // becomes "жизни +".
    QTest::mouseClick(dialog.findChild<QPushButton*>("deleteLast"), Qt::LeftButton);
    QCOMPARE(dialog.expression(), QStringLiteral("жизни +"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("clear"), Qt::LeftButton);
    QCOMPARE(dialog.expression(), QString());
}

// The field column matters only for the dialog with two values, where 0 is the first field and 1
// the second.
void ExpressionConstructorDialogTest::everyValueFieldOpensIt_data()
{
    QTest::addColumn<QString>("dialogKind");
    QTest::addColumn<int>("field");
    QTest::newRow("value entry") << "entry" << 0;
    QTest::newRow("comparison with one value") << "one" << 0;
    QTest::newRow("comparison of two values: first") << "two" << 0;
    QTest::newRow("comparison of two values: second") << "two" << 1;
}

void ExpressionConstructorDialogTest::everyValueFieldOpensIt()
{
    QFETCH(QString, dialogKind);
    QFETCH(int, field);
    std::unique_ptr<QDialog> owner;
    QLineEdit* edit = nullptr;
    if (dialogKind == "entry") {
        auto* d = new ValueEntryDialog;
        edit = d->valueEdit();
        owner.reset(d);
    } else if (dialogKind == "one") {
        auto* d = new SingleValueComparisonDialog;
        edit = d->valueEdit();
        owner.reset(d);
    } else {
        auto* d = new TwoValueComparisonDialog;
        edit = field == 0 ? d->firstEdit() : d->secondEdit();
        owner.reset(d);
    }
    owner->show();
    edit->setText("скорость");
    // The dialog with two values can hold several buttons of this name. The one wanted shares its
    // parent widget with the field, so the layout must keep each field and its button in one
    // container.
    QList<QPushButton*> buttons = owner->findChildren<QPushButton*>("constructor");
    QPushButton* button = nullptr;
    for (QPushButton* b : buttons)
        if (b->parentWidget() == edit->parentWidget())
            button = b;
    QVERIFY(button);

    QString seen;
    int tabs = 0;
    // Armed before the click below. The captured locals outlive the call because the click returns
    // only after "yes" has closed the constructor. If the check never runs, seen stays empty and
    // tabs stays 0, and the comparisons after the click fail.
    whenShown<ExpressionConstructorDialog>([&](ExpressionConstructorDialog* dialog) {
        seen = dialog->expression();
        tabs = dialog->tabs()->count();
        dialog->insertToken("+");
        dialog->insertToken("жизни");
        dialog->findChild<QPushButton*>("yes")->click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("скорость"));
    QVERIFY(tabs >= 4); // the shipped lists were found
    // The tokens were inserted without spaces; the dialog puts them in, and the field gets the
    // text as shown, not its Java.
    QCOMPARE(edit->text(), QStringLiteral("скорость + жизни"));
}

QTEST_MAIN(ExpressionConstructorDialogTest)
#include "expression_constructor_dialog.moc"
