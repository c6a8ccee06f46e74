// Wiring of the event editor: a row added through the catalogue, actions
// placed through the column menus, cancelled dialogs, the keypad.
#include "events/action_catalogue.h"
#include "events/message_action.h"
#include "events/value_dialogs.h"
#include "events/ui/catalogue_menu.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/events_editor_pane.h"
#include "events/ui/message_dialog.h"
#include "events/ui/new_event_dialog.h"
#include "events/ui/object_type_picker.h"
#include "events/ui/select_key_dialog.h"
#include "events/ui/sheet_surface.h"
#include "events/ui/sound_dialogs.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/ui/variable_dialogs.h"
#include "files/program_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace karvento;

// Presses, types and chooses in a real event editor pane and its dialogs, then compares the
// project's stored rows with the expected texts and Java. Most cases share one pattern: build a
// Project and a pane over it, call start() and show(), add a row with condition «Всегда», press a
// cell by its pixel position and choose from the menu that opens. Modal dialogs block the caller,
// so the code that answers them is queued with whenModal() before the call that opens them.
// Project data is read as events[level][row], with action texts and codes indexed by sheet column.
class EventsEditorPaneTest : public QObject {
    Q_OBJECT
private slots:
    void addRowThenActions();
    void closedCatalogueLeavesNoRow();
    void cancelledValueDialogPlacesNothing();
    void pressBelowRowsOpensNoMenu();
    // QtTest pairs this slot with the test by the _data suffix and runs the test once for each row
    // it adds, so the two names must change together.
    void conditionTextAnswersAsItsCell_data();
    void conditionTextAnswersAsItsCell();
    void keyPad();
    void dialogTitles_data();
    void dialogTitles();
    void valueDialogButtons_data();
    void valueDialogButtons();
    void headerPictures();
    void pointer_data();
    void pointer();
    void objectUnderPointerInCatalogue();
    void numberFieldsOnlyTakeCompilableValues();
    void editInPlaceWithUndo();
    void editVariableAndMessageFromTheirValues();
    void catalogueLeftClickAndTooltips();
    void objectsChosenByPictureAndName();

private:
    // The dialogs of the event editor that open without a project, by class name.
    static std::unique_ptr<QDialog> eventDialog(const QString& name)
    {
        if (name == "SelectKeyDialog")
            return std::make_unique<SelectKeyDialog>();
        if (name == "SingleValueComparisonDialog")
            return std::make_unique<SingleValueComparisonDialog>();
        if (name == "TwoValueComparisonDialog")
            return std::make_unique<TwoValueComparisonDialog>();
        if (name == "ValueEntryDialog")
            return std::make_unique<ValueEntryDialog>();
        if (name == "TimerSetupDialog")
            return std::make_unique<TimerSetupDialog>();
        if (name == "DetectionSetupDialog")
            return std::make_unique<DetectionSetupDialog>();
        if (name == "CollisionObjectDialog")
            return std::make_unique<CollisionObjectDialog>();
        if (name == "TargetObjectDialog")
            return std::make_unique<TargetObjectDialog>();
        if (name == "MessageDialog")
            return std::make_unique<MessageDialog>();
        if (name == "VariableValueDialog")
            return std::make_unique<VariableValueDialog>(true);
        if (name == "GameVariablesDialog")
            return std::make_unique<GameVariablesDialog>(defaultGameVariables());
        if (name == "ToneDialog")
            return std::make_unique<ToneDialog>(ToneSettings{});
        return nullptr;
    }
    // Runs check on the modal dialog of type T once it is up.
    template <typename T>
    static void whenModal(std::function<void(T*)> check)
    {
        // The zero timer fires only when an event loop runs next, normally the one the modal
        // dialog starts. Queue the check first and open the dialog afterwards; the other way
        // round, the opening call would block with nobody to answer.
        QTimer::singleShot(0, [check] {
            T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog) {
                // A modal dialog of another type is closed, so that the blocked call returns and
                // the test fails on a later comparison instead of hanging. The check itself does
                // not run then, so its effects must be verified after the dialog has gone.
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            check(dialog);
        });
    }
    static QMenu* visibleMenu(EventsEditorPane& pane, ColumnMenu menu)
    {
        // A menu that does not exist and one that is hidden both give null, so a single call can
        // assert that a menu opened or that it stayed shut.
        QMenu* m = pane.columnMenuWidget(menu);
        return m && m->isVisible() ? m : nullptr;
    }
    static void choose(QMenu* menu, const QStringList& path)
    {
        QAction* action = findMenuEntry(menu, path);
        // A failed check leaves only this helper, not the test that called it; the test goes on
        // and meets the missing effect later.
        QVERIFY2(action, qPrintable(path.join(" > ")));
        // trigger() does not close a menu by itself and may run a modal dialog before it returns,
        // so the popup is taken down first.
        menu->hide();
        action->trigger();
    }
    // Adds a row the way the user does: right press on the all-events button, «новая строка», then
    // «Всегда» under picture 1 of the catalogue. choose() comes back only after the catalogue has
    // closed, so callers can check the new row at once.
    static void addRowAlways(EventsEditorPane& pane)
    {
        QTest::mousePress(pane.allEventsButton(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(pane.rowMenu()->isVisible());
        whenModal<NewEventDialog>([](NewEventDialog* catalogue) {
            QCOMPARE(catalogue->windowTitle(), QStringLiteral("Новое событие"));
            findMenuEntry(catalogue->pictureMenu(1), {"Всегда"})->trigger();
        });
        choose(pane.rowMenu(), {"новая строка"});
    }

    // One folder serves the whole run, so files a test saves here are still present for the tests
    // that follow it. It is removed when the test object is destroyed.
    QTemporaryDir dir_;
};

void EventsEditorPaneTest::addRowThenActions()
{
    Project project;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    // The level is picked before start() and reload(), and all checks below read index 2. The
    // tests that do not set a level find their rows under index 1.
    pane.setLevel(2);
    pane.resize(900, 600);
    pane.start();
    pane.reload();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    addRowAlways(pane);
    // Rows and events are counted per level, and rows are numbered from 1, so the first row is
    // events[2][1].
    QCOMPARE(project.rowCount[2], 1);
    QCOMPARE(project.eventCount[2], 1);
    QCOMPARE(project.events[2][1].kind, QStringLiteral("event"));
    QCOMPARE(project.events[2][1].conditionText, QStringLiteral("Всегда"));
    QCOMPARE(project.events[2][1].conditionCode, QStringLiteral("(obtime>0)"));
    QVERIFY(pane.rowButton(1)->isVisible());
    QCOMPARE(pane.rowLabel(1)->text(), QStringLiteral("Всегда"));
    // The button of row 2 can be asked for before that row exists; it is merely hidden.
    // Visibility, not a null pointer, tells which rows are in use.
    QVERIFY(!pane.rowButton(2)->isVisible());

    // Column 3 of row 1: the script menu.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(276, 40));
    // Cells are 33 pixels wide and the presses land near 33 * column + 175: column 3 gives 274,
    // pressed here at 276, and column 6 gives 373, pressed below at 375.
    QMenu* script = visibleMenu(pane, ColumnMenu::Script);
    QVERIFY(script);
    choose(script, {"следующий уровень"});
    QCOMPARE(project.events[2][1].actionText[3], QStringLiteral("уровень+1"));
    QCOMPARE(project.events[2][1].actionCode[3], QStringLiteral("{etap=etap+1;}"));
    // The count covers the actions of the whole level: 1 after this cell, 2 after the next one.
    QCOMPARE(project.actionCount[2], 1);

    // Column 6 with a value typed in the value dialog.
    QTest::mousePress(pane.surface(), Qt::RightButton, {}, QPoint(375, 40));
    QMenu* player = visibleMenu(pane, ColumnMenu::Player);
    QVERIFY(player);
    // Queued before choose(), which stays inside the value dialog until it is answered. The typed
    // «жизни + 1» is kept as text for the sheet and translated to life+1 for the code.
    whenModal<ValueEntryDialog>([](ValueEntryDialog* dialog) {
        dialog->valueEdit()->setText("жизни + 1");
        dialog->findChild<QPushButton*>("yes")->click();
    });
    choose(player, {"число жизней", "установить"});
    QCOMPARE(project.events[2][1].actionText[6], QStringLiteral("жизни = жизни + 1"));
    QCOMPARE(project.events[2][1].actionCode[6], QStringLiteral("{life=life+1;}"));
    QCOMPARE(project.actionCount[2], 2);

    // Object column 10 is object 3.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(33 * 10 + 175, 45));
    // Object columns start at 8, so the object number is the column minus 7. Column 10, pressed at
    // x = 33 * 10 + 175 = 505, is object 3, and that number must appear both in gr_obj[3] and in
    // the stored action objects.
    QMenu* objects = visibleMenu(pane, ColumnMenu::Object);
    QVERIFY(objects);
    choose(objects, {"видимость", "невидимый"});
    QCOMPARE(project.events[2][1].actionCode[10], QStringLiteral("{vis_obj[gr_obj[3][kr3]]=false;}"));
    QCOMPARE(project.events[2][1].actionObjects[10][1], QStringLiteral("3"));

    // The hint is the action of the last pressed cell.
    QTest::mouseMove(pane.surface(), QPoint(100, 100));
    // The pointer moved to (100, 100), far from the cell pressed at (505, 45), so a hint taken
    // from the place under the pointer would give another text.
    QCOMPARE(pane.surface()->toolTip(), QStringLiteral("невидимый"));
}

void EventsEditorPaneTest::closedCatalogueLeavesNoRow()
{
    Project project;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // Rejecting the catalogue must leave both counters at 0: a row begun for the catalogue is not
    // kept unless a condition was chosen.
    whenModal<NewEventDialog>([](NewEventDialog* catalogue) { catalogue->reject(); });
    pane.addRow();
    QCOMPARE(project.rowCount[1], 0);
    QCOMPARE(project.eventCount[1], 0);

    // A comparison dialog answered "Нет" is no choice either.
    whenModal<NewEventDialog>([](NewEventDialog* catalogue) {
        // Two modal loops are nested here. The inner check has to be queued from within the outer
        // one, just before the trigger that opens the comparison; queued earlier, it would find
        // the catalogue on top and close it.
        whenModal<SingleValueComparisonDialog>([](SingleValueComparisonDialog* dialog) { dialog->findChild<QPushButton*>("no")->click(); });
        findMenuEntry(catalogue->pictureMenu(6), {"Сравнение скорости игрока со значением..."})->trigger();
    });
    // Nothing in the checks closes the catalogue itself, so this call returns only because
    // declining the comparison ends the catalogue as well.
    pane.addRow();
    QCOMPARE(project.rowCount[1], 0);
    QCOMPARE(project.eventCount[1], 0);
    QVERIFY(!pane.rowButton(1)->isVisible());
}

void EventsEditorPaneTest::cancelledValueDialogPlacesNothing()
{
    Project project;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    addRowAlways(pane);
    // The row must exist first, since a press on an empty sheet opens no menu and the cancelled
    // dialog would never be reached.
    QCOMPARE(project.rowCount[1], 1);

    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(210, 40));
    QMenu* special = visibleMenu(pane, ColumnMenu::Special);
    QVERIFY(special);
    whenModal<ValueEntryDialog>([](ValueEntryDialog* dialog) { dialog->reject(); });
    choose(special, {"установка края экрана", "верхняя сторона"});
    // The entry was chosen and only its value refused, so the cell must stay empty and the count
    // at 0. The row and its condition are not touched.
    QCOMPARE(project.events[1][1].actionText[1], QString());
    QCOMPARE(project.actionCount[1], 0);
}

void EventsEditorPaneTest::pressBelowRowsOpensNoMenu()
{
    Project project;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // These are the points that open the script and condition menus of row 1 in other tests. With
    // no row added, the same points lie below the last row.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(276, 40));
    QVERIFY(!visibleMenu(pane, ColumnMenu::Script));
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(150, 40));
    QVERIFY(!visibleMenu(pane, ColumnMenu::Condition));
}

void EventsEditorPaneTest::keyPad()
{
    {
        // Each case gets its own dialog in its own block, so a key chosen earlier cannot show up
        // in a later result.
        SelectKeyDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор клавиши"));
        QCOMPARE(dialog.size(), QSize(143, 295));
        QAbstractButton* five = dialog.button("key5");
        QVERIFY(five);
        QCOMPARE(five->text(), QStringLiteral("5"));
        QCOMPARE(five->geometry(), QRect(56, 160, 25, 25));
        // The click accepts the dialog by itself, without a separate confirmation, and works
        // without exec() or show(). For a digit the code is its character code as text: 5 gives
        // 53.
        five->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.keyToken, QStringLiteral("5"));
        QCOMPARE(dialog.keyCode, QStringLiteral("53"));
    }
    {
        SelectKeyDialog dialog;
        dialog.button("keyLeftSoft")->click();
        QCOMPARE(dialog.keyToken, QStringLiteral("ls"));
        // Key codes can be negative, so an empty string rather than a special number stands for no
        // key, as the next case shows.
        QCOMPARE(dialog.keyCode, QStringLiteral("-6"));
    }
    {
        SelectKeyDialog dialog;
        dialog.show();
        dialog.close();
        QCOMPARE(dialog.keyToken, QString());
        QCOMPARE(dialog.keyCode, QString());
    }
}

void EventsEditorPaneTest::dialogTitles_data()
{
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");
    // The first value must match a name known to eventDialog() exactly; otherwise the test stops
    // on the null dialog before it compares titles.
    QTest::newRow("key") << "SelectKeyDialog" << "Выбор клавиши";
    QTest::newRow("comparison with one value") << "SingleValueComparisonDialog" << "Сравнение";
    QTest::newRow("comparison of two values") << "TwoValueComparisonDialog" << "Сравнение с глобальным значением";
    QTest::newRow("value") << "ValueEntryDialog" << "Ввод значения";
    QTest::newRow("timer") << "TimerSetupDialog" << "Таймер";
    QTest::newRow("detection") << "DetectionSetupDialog" << "Настройка параметров обнаружения";
    QTest::newRow("collision object") << "CollisionObjectDialog" << "Номер объекта";
    QTest::newRow("target object") << "TargetObjectDialog" << "Номер объекта";
    QTest::newRow("message") << "MessageDialog" << "Сообщение";
    QTest::newRow("variable") << "VariableValueDialog" << "Переменная";
    QTest::newRow("game variables") << "GameVariablesDialog" << "Переменные игры";
    QTest::newRow("tone") << "ToneDialog" << "Тон";
}

// The user sees the title; a form's name from the designer means nothing to him.
void EventsEditorPaneTest::dialogTitles()
{
    QFETCH(QString, dialogClass);
    QFETCH(QString, title);
    const std::unique_ptr<QDialog> dialog = eventDialog(dialogClass);
    QVERIFY2(dialog, qPrintable(dialogClass));
    // Checked ahead of the exact comparison and without regard to case, so that a leftover form
    // name is reported with the title found.
    QVERIFY2(!dialog->windowTitle().startsWith(QStringLiteral("fm"), Qt::CaseInsensitive), qPrintable(dialog->windowTitle()));
    QCOMPARE(dialog->windowTitle(), title);
}

void EventsEditorPaneTest::valueDialogButtons_data()
{
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    // Three dialogs times four answers make twelve cases. The answer strings are compared
    // literally in the test, where «Отмена» is what remains after Enter, Escape and OK, so a
    // misspelt answer would click the cancel button.
    for (const char* name : {"ValueEntryDialog", "SingleValueComparisonDialog", "TwoValueComparisonDialog"}) {
        QTest::addRow("%s, Enter", name) << name << "Enter" << int(QDialog::Accepted);
        QTest::addRow("%s, OK", name) << name << "OK" << int(QDialog::Accepted);
        QTest::addRow("%s, Escape", name) << name << "Escape" << int(QDialog::Rejected);
        QTest::addRow("%s, Отмена", name) << name << "Отмена" << int(QDialog::Rejected);
    }
}

// The value dialogs confirm with «OK» and cancel with «Отмена», from the
// keyboard too while the cursor is in a value field.
void EventsEditorPaneTest::valueDialogButtons()
{
    QFETCH(QString, dialogClass);
    QFETCH(QString, answer);
    QFETCH(int, result);
    const std::unique_ptr<QDialog> dialog = eventDialog(dialogClass);
    QVERIFY(dialog);
    auto* ok = dialog->findChild<QPushButton*>("yes");
    auto* cancel = dialog->findChild<QPushButton*>("no");
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    // Values that translate, so that confirming closes the dialog instead of
    // showing why a field was refused.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        edit->setText(QStringLiteral("1"));
    dialog->show();
    // Keyboard focus is settled only once the window is active. Without the wait, focusWidget()
    // might not yet be the field that the keys below are sent to.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // The keys must start in a line edit, because the point is that Enter and Escape pass from the
    // field on to the dialog.
    QVERIFY(qobject_cast<QLineEdit*>(dialog->focusWidget()));

    if (answer == "Enter")
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    else if (answer == "Escape")
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    else
        (answer == "OK" ? ok : cancel)->click();
    // A QDialog that was never answered also reports Rejected, so for Escape and «Отмена» it is
    // the closed window that proves the answer arrived.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
}

void EventsEditorPaneTest::headerPictures()
{
    Project project;
    project.projectDir = dir_.path();
    // Two types on level 1 fill columns 8 and 9, as type n belongs to column n + 7. From column 10
    // on there is no type, and the general picture event7.bmp is expected.
    project.activeState[1].typeCount = 2;
    project.activeTypes[1][1].bitmapName = "hero.bmp";
    project.activeTypes[1][2].bitmapName = "coin.bmp";
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.start();
    pane.reload();
    QVERIFY(pane.columnPicture(1).endsWith("event1.bmp"));
    // The fixed columns do not simply carry their own number: column 7 uses event8.bmp, while
    // event7.bmp is the picture for unused object columns.
    QVERIFY(pane.columnPicture(7).endsWith("event8.bmp"));
    QVERIFY(pane.columnPicture(8).endsWith("hero.bmp"));
    QVERIFY(pane.columnPicture(9).endsWith("coin.bmp"));
    QVERIFY(pane.columnPicture(10).endsWith("event7.bmp"));
    QVERIFY(pane.columnPicture(20).endsWith("event7.bmp"));
}

void EventsEditorPaneTest::pointer_data()
{
    // The inputs are the last pointer position and the object remembered before it; n is the
    // object expected. A position that hits nothing must return the remembered number unchanged.
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("n");
    // Picture 4 is at (152, 80), 33 x 33.
    QTest::newRow("just below and right of 4") << QPoint(152 + 37, 80 + 37) << 1 << 4;
    // The picture covers 33 pixels and its margin is 4: 152 + 37 = 189 still belongs to object 4,
    // while 152 + 38 = 190 does not and leaves the previous object 1. On the left the margin
    // reaches down to 148.
    QTest::newRow("5 px off is outside") << QPoint(152 + 38, 80 + 10) << 1 << 1;
    QTest::newRow("left margin of 4") << QPoint(148, 100) << 0 << 4;
    QTest::newRow("far away keeps previous") << QPoint(300, 20) << 3 << 3;
    QTest::newRow("right margin of 1") << QPoint(45, 90) << 0 << 1;
    QTest::newRow("picture 5") << QPoint(210, 90) << 0 << 5;
    QTest::newRow("category row is not an object") << QPoint(20, 40) << 2 << 2;
}

void EventsEditorPaneTest::pointer()
{
    QFETCH(QPoint, last);
    QFETCH(int, previous);
    QTEST(objectUnderPointer(last, previous), "n");
}

void EventsEditorPaneTest::objectUnderPointerInCatalogue()
{
    Project project;
    EventSheet sheet(project);
    // A new row is opened on the sheet before the catalogue and completed by finishNewRow() with
    // the catalogue's choice, the same order a second row follows below.
    sheet.beginNewRow();
    NewEventDialog catalogue(project, 1, ProgramFolder(dir_.path()), CataloguePointer());
    catalogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&catalogue));
    auto moveTo = [&](QPoint pos) {
        // The event is built by hand and sent straight to the panel, so the position is exact and
        // does not depend on where the real cursor is.
        QMouseEvent move(QEvent::MouseMove, pos, catalogue.panel()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(catalogue.panel(), &move);
    };
    // Just below and right of object picture 4 (152, 80), then onto the
    // picture itself, which is not recorded.
    moveTo(QPoint(188, 116));
    moveTo(QPoint(160, 90));
    // The point (188, 116) is 36 pixels from the picture's corner in both directions, inside the
    // margin of 37, and so resolves to object 4. The later move to (160, 90) must not overwrite
    // it.
    QCOMPARE(catalogue.pointer().last, QPoint(188, 116));
    findMenuEntry(catalogue.pictureMenu(11), {"режим", "спокойствие"})->trigger();
    QCOMPARE(catalogue.result(), int(QDialog::Accepted));
    QVERIFY(catalogue.chosen());
    QCOMPARE(catalogue.chosen()->text, QStringLiteral("спокойствие объекта 4"));
    QVERIFY(sheet.finishNewRow(catalogue.chosen()));
    QCOMPARE(project.events[1][1].conditionCode, QStringLiteral("(objtip[gr_obj[4][kr4]]==1)"));
    QCOMPARE(project.events[1][1].conditionObjects[1], QStringLiteral("4"));
    // The pointer state carries the resolved object as well as the position, which is what lets
    // the next window go on with it.
    QCOMPARE(catalogue.pointer().object, 4);

    // The next catalogue window starts from what this one remembered: with
    // the pointer never over its panel, the object is still 4.
    sheet.beginNewRow();
    NewEventDialog next(project, 1, ProgramFolder(dir_.path()), catalogue.pointer());
    // Picture 8 stands for object 1, but its menu entry is triggered here without a press on the
    // picture. The number therefore comes from the remembered pointer, and the text says object 4.
    findMenuEntry(next.pictureMenu(8), {"видимость", "если объект видимый"})->trigger();
    QVERIFY(next.chosen());
    QCOMPARE(next.chosen()->text, QStringLiteral("объект 4 видимый"));
}

// A negative object number or radius, or an object past the last type, gives
// Java that does not compile or stops the game.
void EventsEditorPaneTest::numberFieldsOnlyTakeCompilableValues()
{
    DetectionSetupDialog detection;
    CollisionObjectDialog second;
    TargetObjectDialog target;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&detection, &second, &target}) {
        const auto fields = dialog->findChildren<QSpinBox*>();
        QVERIFY(!fields.isEmpty());
        for (QSpinBox* field : fields) {
            QCOMPARE(field->value(), 0);
            // QSpinBox limits a set value to its range, so -5 must come back as the minimum, 0.
            field->setValue(-5);
            QCOMPARE(field->value(), 0);
            QCOMPARE(field->minimum(), 0);
        }
    }
    // Built without any project data, these fields end at 100.
    QCOMPARE(detection.findChildren<QSpinBox*>().last()->maximum(), 100);
    QCOMPARE(second.findChildren<QSpinBox*>().first()->maximum(), 100);
    QCOMPARE(target.findChildren<QSpinBox*>().first()->maximum(), 100);
}

// Texts of the panel under the sheet, one per line. Blanks around them are dropped, so the
// comparisons do not depend on how the panel indents its lines.
static QStringList readingLines(EventsEditorPane& pane)
{
    QStringList lines;
    for (int i = 0; i < pane.rowReading()->count(); ++i)
        lines << pane.rowReading()->item(i)->text().trimmed();
    return lines;
}

void EventsEditorPaneTest::conditionTextAnswersAsItsCell_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("twice");
    QTest::newRow("left") << Qt::LeftButton << false;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("double click") << Qt::LeftButton << true;
}

// A press lands where the window system sends it: on the topmost widget that
// takes the pointer at that point of the sheet, here the middle of the text.
void EventsEditorPaneTest::conditionTextAnswersAsItsCell()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, twice);
    Project project;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.resize(900, 600);
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    addRowAlways(pane);
    QLabel* text = pane.rowLabel(1);
    // The middle of the label is used as the press point, so the label has to be shown and wide
    // enough for that point to lie on it.
    QVERIFY(text->isVisible() && text->width() > 4);
    QWidget* sheet = pane.surface()->parentWidget();
    const QPoint onText = text->geometry().center();
    // Pressing the label directly would skip the question of who receives the press. childAt()
    // finds the receiver as the window system would, and the point is then mapped into that
    // widget's own coordinates.
    QWidget* target = sheet->childAt(onText);
    QVERIFY(target);
    const QPoint local = target->mapFrom(sheet, onText);
    if (twice) {
        // A double click is sent as a whole series of presses and releases; the menu has to be
        // open when the series ends, not just after the first press.
        QTest::mouseDClick(target, button, {}, local);
    } else {
        QTest::mousePress(target, button, {}, local);
        QTest::mouseRelease(target, button, {}, local);
    }
    QMenu* condition = visibleMenu(pane, ColumnMenu::Condition);
    QVERIFY(condition);
    QVERIFY(findMenuEntry(condition, {"изменить условие"}));
    condition->hide();
    // The press also selects the row, the same as a press on the cell beside the text.
    QCOMPARE(pane.selectedRow(), 1);
}

void EventsEditorPaneTest::editInPlaceWithUndo()
{
    Project project;
    QUndoStack stack;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.setUndoStack(&stack);
    pane.resize(900, 700);
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    addRowAlways(pane);
    addRowAlways(pane);
    // Each completed edit is one undo step, so two added rows make two. The total is checked again
    // further down.
    QCOMPARE(stack.count(), 2);

    // Row 2, column 6: lives = 3.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(375, 73));
    QMenu* player = visibleMenu(pane, ColumnMenu::Player);
    QVERIFY(player);
    whenModal<ValueEntryDialog>([](ValueEntryDialog* dialog) {
        dialog->valueEdit()->setText("3");
        dialog->findChild<QPushButton*>("yes")->click();
    });
    choose(player, {"число жизней", "установить"});
    QCOMPARE(stack.count(), 3);
    // Rows are 33 pixels high: y = 40 is row 1 and y = 73 is row 2. Pressing a cell also selects
    // its row, which fills the reading panel.
    QCOMPARE(pane.selectedRow(), 2);
    QCOMPARE(readingLines(pane), QStringList({"Условие: Всегда", "Игрок: жизни = 3"}));

    // A filled cell offers "изменить", which asks again starting from the old value.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(375, 73));
    QVERIFY(pane.actionCellMenu()->isVisible());
    // An empty cell opens its column's menu, a filled one the action menu instead; the two must
    // not appear together.
    QVERIFY(!visibleMenu(pane, ColumnMenu::Player));
    QString asked;
    whenModal<ValueEntryDialog>([&asked](ValueEntryDialog* dialog) {
        asked = dialog->valueEdit()->text();
        dialog->valueEdit()->setText("4");
        dialog->findChild<QPushButton*>("yes")->click();
    });
    choose(pane.actionCellMenu(), {"изменить"});
    QCOMPARE(asked, QStringLiteral("3"));
    QCOMPARE(project.events[1][2].actionText[6], QStringLiteral("жизни = 4"));
    // Changing an action replaces it in its cell, so the count stays at 1.
    QCOMPARE(project.actionCount[1], 1);

    // The condition cell's menu moves the row up; the panel follows it.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(150, 73));
    QMenu* condition = visibleMenu(pane, ColumnMenu::Condition);
    QVERIFY(condition);
    choose(condition, {"вверх"});
    QCOMPARE(project.events[1][1].actionText[6], QStringLiteral("жизни = 4"));
    QCOMPARE(pane.selectedRow(), 1);
    QCOMPARE(readingLines(pane).last(), QStringLiteral("Игрок: жизни = 4"));

    // A double click (or Enter) on the panel's action line edits that action.
    asked.clear();
    QListWidget* reading = pane.rowReading();
    // Item 0 is the condition, item 1 the action. The signal is emitted before the check is
    // queued, which works because the pane opens the dialog later from the event loop; opened
    // directly, the dialog would block here unanswered.
    emit reading->itemActivated(reading->item(1));
    whenModal<ValueEntryDialog>([&asked](ValueEntryDialog* dialog) {
        asked = dialog->valueEdit()->text();
        dialog->reject();
    });
    // Runs the event loop until the dialog has been opened and answered. The dialog is rejected,
    // so this edit adds no undo step.
    QTRY_COMPARE(asked, QStringLiteral("4"));

    // Delete the action, then the row.
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(375, 40));
    // The action sits in row 1 since the move up, hence y = 40 instead of 73.
    choose(pane.actionCellMenu(), {"удалить действие"});
    QCOMPARE(project.actionCount[1], 0);
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(150, 40));
    choose(visibleMenu(pane, ColumnMenu::Condition), {"удалить строку"});
    QCOMPARE(project.rowCount[1], 1);
    QVERIFY(!pane.rowButton(2)->isVisible());
    // Seven steps: two rows added, the value set, the value changed, the row moved up, the action
    // deleted, the row deleted. The rejected dialog is not among them.
    QCOMPARE(stack.count(), 7);

    // Everything undone: no rows, nothing to read; redone: the edited sheet.
    // Each step asks the shell to show the sheet's level.
    QSignalSpy shown(&pane, &EventsEditorPane::undoShowsLevel);
    while (stack.canUndo())
        stack.undo();
    // The spy was created after the edits, so it counts the undo steps alone: one signal for each,
    // carrying level 1.
    QCOMPARE(shown.count(), 7);
    QCOMPARE(shown.last().first().toInt(), 1);
    QCOMPARE(project.rowCount[1], 0);
    QCOMPARE(project.eventCount[1], 0);
    QVERIFY(!pane.rowButton(1)->isVisible());
    QCOMPARE(reading->count(), 0);
    while (stack.canRedo())
        stack.redo();
    // What remains is the row that never had an action, moved into first place when the edited row
    // was deleted.
    QCOMPARE(project.rowCount[1], 1);
    QCOMPARE(project.events[1][1].actionText[6], QString());
    QCOMPARE(project.events[1][1].conditionText, QStringLiteral("Всегда"));
}

// «изменить» on a variable's or a message's action opens its dialog on what
// the cell holds, so a small change does not mean typing it all again.
void EventsEditorPaneTest::editVariableAndMessageFromTheirValues()
{
    Project project;
    QUndoStack stack;
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.setUndoStack(&stack);
    pane.resize(900, 700);
    pane.start();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    addRowAlways(pane);
    addRowAlways(pane);
    EventSheet& sheet = pane.sheet();
    ActionParams add;
    add.variable = QStringLiteral("очки");
    add.v = QStringLiteral("очки + 5");
    // v holds the value as the user reads it and w its Java translation; both are needed because
    // the cell stores text and code side by side.
    add.w = translateEnteredValue(add.v);
    // SheetCell takes the column first and the row second, while editAction() below takes the row
    // first. placeAction() writes to whichever cell is current, so the cell must be set before
    // each call.
    sheet.setCurrentCell(SheetCell{1, 1});
    placeAction(sheet, *findAction(ColumnMenu::Special, {"Переменные", "добавить"}), add);
    const MessageParts message = messageParts(QStringLiteral("Найди «ключ»"), MessagePlace::Bottom, 12);
    ActionParams say;
    say.messageShown = message.shown;
    say.messageJava = message.java;
    sheet.setCurrentCell(SheetCell{1, 2});
    placeAction(sheet, *findAction(ColumnMenu::Special, {"сообщение"}), say);

    QString asked;
    whenModal<VariableValueDialog>([&asked](VariableValueDialog* dialog) {
        asked = dialog->variableBox()->currentText() + '|' + dialog->valueEdit()->text();
        dialog->valueEdit()->setText("7");
        dialog->findChild<QPushButton*>("yes")->click();
    });
    pane.editAction(1, 1);
    // The dialog opens with the variable and the whole stored value, «очки + 5». Entering just 7
    // for this adding action gives «очки + 7» in the cell.
    QCOMPARE(asked, QStringLiteral("очки|очки + 5"));
    QCOMPARE(project.events[1][1].actionText[1], QStringLiteral("очки + 7"));

    whenModal<MessageDialog>([&asked](MessageDialog* dialog) {
        asked = QStringLiteral("%1|%2|%3")
                    .arg(dialog->textEdit()->text(), dialog->placeBox()->currentText())
                    .arg(dialog->secondsEdit()->value());
        dialog->secondsEdit()->setValue(3);
        dialog->findChild<QPushButton*>("yes")->click();
    });
    // Row 2, column 1: the cell addressed as SheetCell{1, 2} above.
    pane.editAction(2, 1);
    QCOMPARE(asked, QStringLiteral("Найди «ключ»|внизу|12"));
    // Only the seconds were changed, so the text, with its own inner quotation marks, and the
    // place must come through unaltered.
    QCOMPARE(project.events[1][2].actionText[1], QStringLiteral("сообщение «Найди «ключ»» внизу, 3 с"));
    stack.undo();
    // One undo brings back the whole earlier text with its 12 seconds, which shows that the edit
    // was a single step.
    QCOMPARE(project.events[1][2].actionText[1], message.shown);
}

void EventsEditorPaneTest::catalogueLeftClickAndTooltips()
{
    Project project;
    project.activeState[1].typeCount = 1;
    project.activeTypes[1][1].fileName = QStringLiteral("hero.oba");
    NewEventDialog catalogue(project, 1, ProgramFolder(dir_.path()), CataloguePointer());
    catalogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&catalogue));
    QTest::mousePress(catalogue.picture(6), Qt::LeftButton, {}, QPoint(5, 5));
    // The check is repeated while events are processed, so the menu may open a little after the
    // press itself.
    QTRY_VERIFY(catalogue.pictureMenu(6)->isVisible());
    // An open popup takes the mouse, so it is closed before the next picture is pressed.
    catalogue.pictureMenu(6)->close();
    QTest::mousePress(catalogue.picture(8), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(catalogue.pictureMenu(8)->isVisible());
    // Chosen after a left click, an object entry is about that picture's object.
    catalogue.pictureMenu(8)->close();
    findMenuEntry(catalogue.pictureMenu(8), {"видимость", "если объект видимый"})->trigger();
    QVERIFY(catalogue.chosen());
    // No pointer movement was sent in this test; the object number 1 comes from the press on
    // picture 8.
    QCOMPARE(catalogue.chosen()->objects, QStringList({"1"}));

    QCOMPARE(catalogue.picture(6)->toolTip(), QStringLiteral("Игрок: жизни и скорость"));
    QCOMPARE(catalogue.picture(8)->toolTip(), QStringLiteral("Объект 1: hero.oba"));
    // The level has one type, so picture 9, object 2, is still present but says that the level has
    // no such object.
    QCOMPARE(catalogue.picture(9)->toolTip(), QStringLiteral("Объект 2: на уровне его нет"));

    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.start();
    pane.reload();
    QCOMPARE(pane.headerCell(7)->toolTip(), QStringLiteral("Таймер: время от начала уровня"));
    QCOMPARE(pane.headerCell(8)->toolTip(), QStringLiteral("Объект 1: hero.oba"));
}

// The collision asks for its second object by picture and name, the pursuit
// for its target too; the row stores the numbers as before, and the sheet,
// its hint and the panel under it say the names.
void EventsEditorPaneTest::objectsChosenByPictureAndName()
{
    Project project;
    project.projectDir = dir_.path();
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("objects")));
    const QStringList names{QStringLiteral("hero"), QStringLiteral("coin")};
    project.activeState[1].typeCount = 2;
    for (int n = 1; n <= 2; ++n) {
        project.activeTypes[1][n].fileName = names[n - 1] + QStringLiteral(".oba");
        // The project keeps just the file name; the picture itself is saved under the objects
        // folder of the project directory, where the picker has to find it.
        project.activeTypes[1][n].bitmapName = names[n - 1] + QStringLiteral(".bmp");
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(n == 1 ? Qt::red : Qt::yellow);
        QVERIFY(picture.save(dir_.filePath(QStringLiteral("objects/") + names[n - 1] + QStringLiteral(".bmp"))));
    }
    EventsEditorPane pane(project, ProgramFolder(dir_.path()));
    pane.resize(900, 600);
    pane.start();
    pane.reload();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    QStringList shown;
    QColor firstIconColour;
    // Capturing by reference is sound here because addRow() does not return until the catalogue
    // and the dialog inside it have closed.
    whenModal<NewEventDialog>([&](NewEventDialog* catalogue) {
        // The object picture 8 (object 1) opens the object menu for that object.
        QTest::mouseClick(catalogue->picture(8), Qt::LeftButton);
        whenModal<CollisionObjectDialog>([&](CollisionObjectDialog* dialog) {
            QListWidget* list = dialog->picker()->list();
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // The saved picture is 16 pixels wide and QIcon does not enlarge, so pixel (20, 20)
            // exists only if the icon was made bigger than the file. Its colour tells that
            // hero.bmp was really loaded.
            firstIconColour = list->item(0)->icon().pixmap(40, 40).toImage().pixelColor(20, 20);
            list->setCurrentRow(1);
            // List rows count from 0 and objects from 1, so row 1 is object 2.
            QCOMPARE(dialog->number(), 2);
            // A number typed is taken too, the list following it.
            dialog->numberEdit()->setValue(1);
            QCOMPARE(list->currentRow(), 0);
            dialog->numberEdit()->setValue(7);
            // There is no object 7: the number field accepts the value, but the list must then
            // have no current entry instead of keeping the old one.
            QCOMPARE(list->currentItem(), nullptr);
            list->setCurrentRow(1);
            dialog->findChild<QPushButton*>("yes")->click();
        });
        QMenu* menu = catalogue->pictureMenu(8);
        menu->hide();
        findMenuEntry(menu, {"столкновение", "с активным объектом"})->trigger();
    });
    pane.addRow();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].contains("hero") && shown[0].contains("1"), qPrintable(shown[0]));
    QVERIFY2(shown[1].contains("coin") && shown[1].contains("2"), qPrintable(shown[1]));
    QCOMPARE(firstIconColour, QColor(Qt::red));
    QCOMPARE(project.rowCount[1], 1);
    // The project stores plain numbers in both text and code. Names are put in only for display,
    // so the label and hint below differ from this text.
    QCOMPARE(project.events[1][1].conditionText, QStringLiteral("столкновение 1 с 2"));
    QCOMPARE(project.events[1][1].conditionCode,
             QStringLiteral("(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))"));
    // The cell shows as much as fits; the hint over it, the whole.
    QVERIFY2(pane.rowLabel(1)->text().startsWith(QStringLiteral("столкновение «hero»")),
             qPrintable(pane.rowLabel(1)->text()));
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(100, 40));
    QTest::mouseMove(pane.surface(), QPoint(101, 41));
    QCOMPARE(pane.surface()->toolTip(), QStringLiteral("столкновение «hero» (1) с «coin» (2)"));
    // The press on the condition cell opened its menu; left open, it would take the next press
    // meant for column 9.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    // Column 9 is object 2: it chases the hero, chosen by a double click.
    whenModal<TargetObjectDialog>([](TargetObjectDialog* dialog) {
        QListWidget* list = dialog->picker()->list();
        // Activating an entry must both choose the object and close the dialog, since no button is
        // pressed here. Entry 0 is object 1, the hero.
        emit list->itemActivated(list->item(0));
    });
    QTest::mousePress(pane.surface(), Qt::LeftButton, {}, QPoint(33 * 9 + 175, 45));
    QMenu* objects = visibleMenu(pane, ColumnMenu::Object);
    QVERIFY(objects);
    choose(objects, {"режим", "преследование"});
    QCOMPARE(project.events[1][1].actionText[9], QStringLiteral("режим: преследование"));
    // Both objects are in the code: gr_obj[2] is the pursuer from column 9 (9 - 7 = 2), kr1 the
    // chosen target, object 1.
    QCOMPARE(project.events[1][1].actionCode[9], QStringLiteral("{objtip[gr_obj[2][kr2]]=2;kd=kr1;}"));
    // The stored action text does not name the target; the panel adds «hero» (1) from the stored
    // choice.
    QCOMPARE(readingLines(pane), QStringList({QStringLiteral("Условие: столкновение «hero» (1) с «coin» (2)"),
                                              QStringLiteral("coin: режим: преследование — «hero» (1)")}));
}

// Widgets need a full QApplication, which this macro creates before it runs the slots in the order
// they are declared.
QTEST_MAIN(EventsEditorPaneTest)
#include "events_editor_pane.moc"
