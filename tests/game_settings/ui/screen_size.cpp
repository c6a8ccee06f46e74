/*
 * Checks how a phone screen size is typed, chosen and kept, from the parsing of one number up to
 * the game properties window. The parser is tried alone first, then ScreenSizeDialog with its two
 * fixed choices and its typed one, then GamePropertiesDialog, whose size button opens that dialog
 * and takes over what it accepts. Where a call blocks in a modal window, a zero timer is started
 * beforehand to answer that window from inside its own event loop.
 */
#include "formats/project_settings.h"
#include "game_settings/ui/game_properties_dialog.h"
#include "game_settings/ui/screen_size_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace karvento;

class ScreenSizeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner runs
    // once for each row.
    void parsesTypedDimensions_data();
    void parsesTypedDimensions();
    void choices_data();
    void choices();
    void opensOnPresentSize_data();
    void opensOnPresentSize();
    void refusedTypedSizeKeepsTheDialogOpen_data();
    void refusedTypedSizeKeepsTheDialogOpen();
    void editsEnabledOnlyWithTypedChoice();
    void propertiesShowPresentSize();
};

void ScreenSizeTest::parsesTypedDimensions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::newRow("240") << "240" << 240;
    QTest::newRow("trimmed") << " 300 " << 300;
    // Comma and point both part the fraction. A half goes to the even neighbour, so 100.5 gives
    // 100 while 101.5 in the next row gives 102; plain rounding up would give 101 here.
    QTest::newRow("comma fraction, half to even") << "100,5" << 100;
    QTest::newRow("point fraction") << "101.5" << 102;
    QTest::newRow("word") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("two numbers") << "1 2" << -1;
}

void ScreenSizeTest::parsesTypedDimensions()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The parser answers with an optional: a refused text is an empty one, not a number such as 0
    // that could pass for a size.
    const auto value = parseScreenDimension(text);
    if (expected < 0)
        QVERIFY(!value);
    else
        QCOMPARE(value.value_or(-1), expected);
}

void ScreenSizeTest::choices_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedHeight");
    // The fixed choices leave the typed columns empty, as the test fills the edits only for choice
    // 2.
    QTest::newRow("128 x 128") << 0 << "" << "" << 128 << 128;
    QTest::newRow("128 x 176") << 1 << "" << "" << 128 << 176;
    QTest::newRow("typed 240 x 320") << 2 << "240" << "320" << 240 << 320;
    QTest::newRow("typed with blanks") << 2 << " 300 " << "200" << 300 << 200;
}

void ScreenSizeTest::choices()
{
    QFETCH(int, choice);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedHeight);
    ScreenSizeDialog dialog;
    // The order here gives the numbers in the "choice" column their meaning: 0 and 1 are the fixed
    // sizes, 2 the typed one.
    QRadioButton* buttons[] = {dialog.choice128x128(), dialog.choice128x176(), dialog.choiceTyped()};
    buttons[choice]->setChecked(true);
    if (choice == 2) {
        dialog.widthEdit()->setText(width);
        dialog.heightEdit()->setText(height);
    }
    // confirm() is called straight, without a click or an event loop; it has to report success and
    // also close the dialog as accepted.
    QVERIFY(dialog.confirm());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenWidth(), expectedWidth);
    QCOMPARE(dialog.chosenHeight(), expectedHeight);
}

void ScreenSizeTest::opensOnPresentSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("choice");
    QTest::newRow("128 x 128") << 128 << 128 << 0;
    QTest::newRow("128 x 176") << 128 << 176 << 1;
    // Only 128 x 128 and 128 x 176 have buttons of their own, so another size, even the default
    // one, must open on the typed choice with its numbers filled in.
    QTest::newRow("240 x 320, the default") << 240 << 320 << 2;
    QTest::newRow("176 x 208") << 176 << 208 << 2;
}

// "Да" without touching anything keeps the size the game has.
void ScreenSizeTest::opensOnPresentSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, choice);
    ScreenSizeDialog dialog(ScreenSize{width, height});
    QRadioButton* buttons[] = {dialog.choice128x128(), dialog.choice128x176(), dialog.choiceTyped()};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(buttons[i]->isChecked(), i == choice);
    if (choice == 2) {
        QCOMPARE(dialog.widthEdit()->text(), QString::number(width));
        QCOMPARE(dialog.heightEdit()->text(), QString::number(height));
        QVERIFY(dialog.widthEdit()->isEnabled());
    }
    QVERIFY(dialog.confirm());
    QCOMPARE(dialog.chosenWidth(), width);
    QCOMPARE(dialog.chosenHeight(), height);
}

void ScreenSizeTest::refusedTypedSizeKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // The text the message must quote, so that the user sees which of the two numbers was refused.
    QTest::addColumn<QString>("named");
    QTest::newRow("not a number") << "abc" << "320" << "abc";
    QTest::newRow("zero") << "0" << "320" << "0";
    // The width is good here, so the message has to name the height.
    QTest::newRow("negative height") << "240" << "-5" << "-5";
    QTest::newRow("one below the least") << "31" << "320" << "31";
    QTest::newRow("beyond the canvas") << "240" << "1001" << "1001";
}

void ScreenSizeTest::refusedTypedSizeKeepsTheDialogOpen()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, named);
    // The starting size differs from the typed ones, so the last checks can tell a kept size from
    // one taken over halfway.
    ScreenSizeDialog dialog(ScreenSize{176, 208});
    // The dialog must be on the screen first, or the visibility check after the refusal would
    // prove nothing.
    dialog.show();
    dialog.choiceTyped()->setChecked(true);
    dialog.widthEdit()->setText(width);
    dialog.heightEdit()->setText(height);
    QString shown;
    // Queued before confirm(), which does not return until its message box is closed: the timer
    // fires inside the box's loop, notes the text and accepts it. Started afterwards, it would
    // never get its turn. If no box appears, the text stays empty and the check on it fails.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!dialog.confirm());
    QVERIFY2(shown.contains(named), qPrintable(shown));
    QVERIFY(dialog.isVisible());
    // A refusal must not leave half a size behind: with "240" and "-5" typed, the width stays 176
    // too.
    QCOMPARE(dialog.chosenWidth(), 176);
    QCOMPARE(dialog.chosenHeight(), 208);
}

void ScreenSizeTest::editsEnabledOnlyWithTypedChoice()
{
    // A fixed size at the start, so the edits begin disabled and the test sees them switch on and
    // off again.
    ScreenSizeDialog dialog(ScreenSize{128, 128});
    QVERIFY(!dialog.widthEdit()->isEnabled());
    dialog.choiceTyped()->setChecked(true);
    QVERIFY(dialog.widthEdit()->isEnabled() && dialog.heightEdit()->isEnabled());
    dialog.choice128x176()->setChecked(true);
    QVERIFY(!dialog.widthEdit()->isEnabled() && !dialog.heightEdit()->isEnabled());
}

void ScreenSizeTest::propertiesShowPresentSize()
{
    GamePropertiesDialog properties;
    // The window is named as the menu item «Файл» > «Настройки игры», and can be left unchanged.
    QCOMPARE(properties.windowTitle(), QStringLiteral("Настройки игры"));
    // No settings have been given yet, so this is the default size.
    QCOMPARE(properties.sizeButton()->text(), QStringLiteral("размер: 240 x 320"));
    QCOMPARE(properties.yesButton()->text(), QStringLiteral(" Да"));
    QCOMPARE(properties.cancelButton()->text(), QStringLiteral("Отмена"));
    {
        // A separate window, so that its rejection does not touch the one used further on.
        GamePropertiesDialog cancelled;
        cancelled.show();
        cancelled.cancelButton()->click();
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    }
    ProjectSettings settings;
    settings.screen = {176, 208};
    properties.setGameProperties(settings);
    QCOMPARE(properties.sizeButton()->text(), QStringLiteral("размер: 176 x 208"));

    // The size dialog opened from the button on the present size; "Да" at once keeps it.
    QTimer::singleShot(0, [] {
        auto* display = qobject_cast<ScreenSizeDialog*>(QApplication::activeModalWidget());
        QVERIFY(display);
        QVERIFY(display->choiceTyped()->isChecked());
        display->confirm();
    });
    // The click returns only when the size dialog has closed, which the timer above sees to.
    properties.sizeButton()->click();
    QCOMPARE(properties.sizeButton()->text(), QStringLiteral("размер: 176 x 208"));
    QCOMPARE(properties.chosenWidth(), 176);
    QCOMPARE(properties.chosenHeight(), 208);

    // A zero timer fires once, so the second opening needs one of its own.
    QTimer::singleShot(0, [] {
        auto* display = qobject_cast<ScreenSizeDialog*>(QApplication::activeModalWidget());
        QVERIFY(display);
        display->choice128x176()->setChecked(true);
        display->confirm();
    });
    properties.sizeButton()->click();
    QCOMPARE(properties.sizeButton()->text(), QStringLiteral("размер: 128 x 176"));
    // The accepted size has to reach both the button's text and the values the window hands on.
    QCOMPARE(properties.chosenWidth(), 128);
    QCOMPARE(properties.chosenHeight(), 176);
}

QTEST_MAIN(ScreenSizeTest)
#include "screen_size.moc"
