/*
 * Drives the placement inspector through synthetic mouse, keyboard and widget events and checks
 * that it shows the selected object and changes the project as intended. Most cases build one or
 * two identical fixtures, edit through the inspector, and compare either the saved project bytes
 * or single fields with a twin that was edited by dialog, by drag or directly in the model. The
 * undo stack ties the parts together: its step count, its labels and a full unwind are checked as
 * well. Dialogs are answered by a callback that has to be queued before the call that opens them.
 * Two cases need the widgets in a real window, which then takes them over from the fixture.
 */
#include "../level_fixture.h"
#include "formats/project_format.h"
#include "levels/behaviour_settings.h"
#include "levels/ui/behaviour_dialogs.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "levels/ui/placement_inspector.h"
#include "model/ui/undo_actions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
// Builds one mouse event at a widget-local position and delivers it synchronously, so whatever the
// widget does in response is finished when this returns. A move with Qt::NoButton is a hover; a
// move with a button counts as a drag.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The held buttons are the state after the event: a press or a drag move includes its button,
    // while a release leaves none down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

void click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, modifiers);
    mouse(w, QEvent::MouseButtonRelease, pos, button, modifiers);
}

// Queues act for the first visible top-level D. Queue it before the call that opens the dialog,
// because the zero timer needs a running event loop, such as the one a modal dialog spins while
// its caller waits. If no visible D exists when the timer fires, act is not run and there is no
// second try.
template <typename D>
void whenDialogOpens(std::function<void(D*)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                act(d);
                // Stops at the first match, since act may close the dialog or open others, and the
                // list of widgets was taken before that.
                return;
            }
    });
}

// Level 1 holds a 20 × 20 sprite at (100, 100) with no movement kind yet, a
// map of 10 × 1 16-pixel tiles at (300, 300) and a 20 × 20 coin of a type of
// its own at (200, 100), in a pane with its inspector.
struct InspectorFixture : LevelFixture {
    // Members are destroyed in reverse order, so the inspector goes before the pane it refers to,
    // and the undo stack outlives both.
    QUndoStack stack;
    std::unique_ptr<LevelEditorPane> pane;
    std::unique_ptr<PlacementInspector> inspector;
    // Borrowed from the pane, which owns it as a child. It stays usable after the pane is handed
    // to a window, for as long as that window lives.
    PlacementCanvasView* canvas = nullptr;
    InspectorFixture()
    {
        tilePicture("t.png", 16, 16, 1, {Qt::red});
        projectBitmap("fon1.bmp", 16, 16, Qt::red);
        projectBitmap("hero.bmp", 20, 20, Qt::blue);
        projectBitmap("coin.bmp", 20, 20, Qt::yellow);
        // The order of these calls fixes the numbers the tests rely on: the hero becomes active
        // type 1 and the coin active type 2, both on level 1.
        placeActive(1, addActive(1, "hero.bmp"), 100, 100, 20, 20);
        placeBackground(1, addBackground(1, "t.png", 16, 16, 10, 1), 300, 300);
        placeActive(1, addActive(1, "coin.bmp"), 200, 100, 20, 20);
        pane = std::make_unique<LevelEditorPane>(project, *folder);
        pane->setScreenSize(screen);
        pane->setUndoStack(&stack);
        pane->setProblemBoxesShown(false);
        pane->start();
        inspector = std::make_unique<PlacementInspector>(project, *pane);
        canvas = pane->findChild<PlacementCanvasView*>();
    }
    // The whole project as it would be written, so comparing two results also catches a change in
    // a place the test does not name.
    QByteArray saved() const { return projectFileBytes(project, savedProjectHeader); }
};

// The fixture's pane and inspector in a window as the program has them: the
// inspector docked at the right above another dock, «Правка» with the undo.
struct InspectorWindow {
    QMainWindow window;
    // Takes the pane and the inspector out of the fixture, whose unique_ptrs are null afterwards;
    // a test that needs the inspector must copy its raw pointer first. Declare the window after
    // the fixture, so that it is destroyed first, while the stack and the project still exist.
    explicit InspectorWindow(InspectorFixture& f)
    {
        addUndoActions(window.menuBar()->addMenu(QStringLiteral("Правка")), &f.stack);
        window.setCentralWidget(f.pane.release());
        auto* dock = new QDockWidget(QStringLiteral("Свойства"), &window);
        dock->setWidget(f.inspector.release());
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        auto* below = new QDockWidget(QStringLiteral("Объекты проекта"), &window);
        below->setWidget(new QListWidget(below));
        window.addDockWidget(Qt::RightDockWidgetArea, below);
        window.resize(900, 600);
        window.show();
    }
};

// Picks an entry as a user would. The text must be one the field offers now, since findText gives
// -1 otherwise.
void chooseMovement(PlacementInspector& inspector, const QString& kind)
{
    QComboBox* field = inspector.movementField;
    const int index = field->findText(kind);
    field->setCurrentIndex(index);
    // QComboBox emits activated for user interaction but not for setCurrentIndex, so the signal is
    // sent by hand.
    emit field->activated(index);
}
}

// QtTest runs the private slots as tests, in the order declared, and calls a slot with the _data
// suffix first to fill the rows of its namesake.
class PlacementInspectorTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheSelectedPlacement();
    void editsEqualTheDialogs_data();
    void editsEqualTheDialogs();
    void editStaysWithTheTypeShown_data();
    void editStaysWithTheTypeShown();
    void aSessionOfEditsSavesWhatWasMeant();
    void movementOffersOnlyChoicesThatTake_data();
    void movementOffersOnlyChoicesThatTake();
    void canvasStaysPutAndKeysShowWhole();
    void ctrlZInAFieldUndoesTheProject();
    void platformerAndPlatformEqualTheDialogs();
    void behaviourDialogTitleShowsWhole_data();
    void behaviourDialogTitleShowsWhole();
};

void PlacementInspectorTest::showsTheSelectedPlacement()
{
    InspectorFixture f;
    // Written straight into the model before the click, so the selection has a kind to show.
    f.project.activeState[1].typeMoveKind[1] = movement::planned;
    click(f.canvas, {110, 110});
    QCOMPARE(f.inspector->summary->text(), QStringLiteral("Активный объект 1"));
    QCOMPARE(f.inspector->typeLabel->text(), QStringLiteral("act1.oba (тип 1)"));
    QCOMPARE(f.inspector->xField->value(), 100);
    QCOMPARE(f.inspector->movementField->currentText(), QStringLiteral("Запланированное"));
    // The inspector is never shown here, so isVisible would be false for all its fields.
    // isVisibleTo asks whether the field would appear if the inspector did.
    QVERIFY(!f.inspector->obstacleField->isVisibleTo(f.inspector.get()));

    f.project.backgroundTypes[1][1].obstacle = 1;
    // The map covers x 300 to 460 and y 300 to 316, so (310, 308) falls on its first tile.
    click(f.canvas, {310, 308});
    QCOMPARE(f.inspector->typeLabel->text(), QStringLiteral("fon1.obf (тип 1)"));
    QCOMPARE(f.inspector->yField->value(), 300);
    QVERIFY(f.inspector->obstacleField->isChecked());
    QVERIFY(!f.inspector->movementField->isVisibleTo(f.inspector.get()));

    // A drag shows the new position; several selected show how many.
    mouse(f.canvas, QEvent::MouseMove, {310, 308}, Qt::NoButton);
    mouse(f.canvas, QEvent::MouseButtonPress, {310, 308}, Qt::LeftButton);
    mouse(f.canvas, QEvent::MouseMove, {330, 308}, Qt::LeftButton);
    // The pointer went from x 310 to 330, so the map moves by 20, from 300 to 320.
    mouse(f.canvas, QEvent::MouseButtonRelease, {330, 308}, Qt::LeftButton);
    QCOMPARE(f.inspector->xField->value(), 320);
    // The map is still selected after the drag; Shift adds the sprite to it, which makes two.
    click(f.canvas, {110, 110}, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(f.inspector->summary->text().contains(QStringLiteral("Выбрано объектов: 2")));
    QVERIFY(!f.inspector->xField->isVisibleTo(f.inspector.get()));
}

void PlacementInspectorTest::editsEqualTheDialogs_data()
{
    QTest::addColumn<QString>("edit");
    // Undo steps expected from the inspector. The dialog or drag side is held to one step in each
    // row.
    QTest::addColumn<int>("inspectorSteps");
    QTest::newRow("movement kind") << "movement" << 1;
    QTest::newRow("obstacle") << "obstacle" << 1;
    // The dialogs have no position: the drag is what it equals. X and Y are a step each.
    QTest::newRow("position") << "position" << 2;
}

// Makes the same edit in two separate projects, once by dialog or drag and once in the inspector,
// then requires equal saved bytes and an undo that leads back to the start.
void PlacementInspectorTest::editsEqualTheDialogs()
{
    QFETCH(QString, edit);
    QFETCH(int, inspectorSteps);
    InspectorFixture byDialog, byInspector;
    const QByteArray original = byDialog.saved();
    // Both fixtures have to start out byte for byte equal, or the comparison after the edits would
    // prove nothing about the edits.
    QCOMPARE(byInspector.saved(), original);

    if (edit == "movement") {
        click(byDialog.canvas, {110, 110}, Qt::RightButton);
        // The right click picks the object and brings up the menu. The menu is closed and the slot
        // called directly, so no popup is left open when the dialog appears.
        byDialog.pane->activeMenu->close();
        whenDialogOpens<MovementTypeDialog>([](MovementTypeDialog* d) { d->staticButton->click(); });
        byDialog.pane->showActiveProperties();

        click(byInspector.canvas, {110, 110});
        QComboBox* field = byInspector.inspector->movementField;
        const int index = field->findText(QStringLiteral("Статический"));
        field->setCurrentIndex(index);
        emit field->activated(index);
        QCOMPARE(byInspector.inspector->keysLabel->text(), QStringLiteral("не нужны: объектом управляет телефон"));
    } else if (edit == "obstacle") {
        click(byDialog.canvas, {310, 308}, Qt::RightButton);
        byDialog.pane->backgroundMenu->close();
        whenDialogOpens<BackgroundPropertiesDialog>([](BackgroundPropertiesDialog* d) {
            // The dialog gets its box ticked and then confirmed with its button, while the
            // inspector's box below is a single click that applies at once.
            d->obstacleOption->setChecked(true);
            d->yesButton->click();
        });
        byDialog.pane->showBackgroundProperties();

        click(byInspector.canvas, {310, 308});
        byInspector.inspector->obstacleField->click();
    } else {
        mouse(byDialog.canvas, QEvent::MouseMove, {110, 110}, Qt::NoButton);
        mouse(byDialog.canvas, QEvent::MouseButtonPress, {110, 110}, Qt::LeftButton);
        mouse(byDialog.canvas, QEvent::MouseMove, {150, 130}, Qt::LeftButton);
        // Grabbed at (110, 110) and dropped at (150, 130), the sprite moves by (40, 20), from
        // (100, 100) to (140, 120). Those are the values typed into the fields below.
        mouse(byDialog.canvas, QEvent::MouseButtonRelease, {150, 130}, Qt::LeftButton);

        click(byInspector.canvas, {110, 110});
        byInspector.inspector->xField->setValue(140);
        byInspector.inspector->yField->setValue(120);
    }
    // Without this check, two edits that both did nothing would pass as equal.
    QVERIFY(byDialog.saved() != original);
    QCOMPARE(byInspector.saved(), byDialog.saved());
    QCOMPARE(byDialog.stack.count(), 1);
    QCOMPARE(byInspector.stack.count(), inspectorSteps);
    // For the position row this compares the label of the X step with that of the drag; the Y
    // step's label is not looked at.
    QCOMPARE(byInspector.stack.text(0), byDialog.stack.text(0));
    while (byInspector.stack.canUndo())
        byInspector.stack.undo();
    QCOMPARE(byInspector.saved(), original);
}

// «Платформер» with its rules and «платформа» on a map: the right-click
// dialogs and the dock make the same change, each one step of the undo.
void PlacementInspectorTest::platformerAndPlatformEqualTheDialogs()
{
    InspectorFixture byDialog, byInspector;
    click(byDialog.canvas, {110, 110}, Qt::RightButton);
    byDialog.pane->activeMenu->close();
    whenDialogOpens<MovementTypeDialog>([](MovementTypeDialog* d) {
        // The inner callback is queued from inside the outer one, just before the button that
        // opens the rules. Queued any earlier, its timer could fire while the rules dialog does
        // not exist yet, and nobody would answer it.
        whenDialogOpens<PlatformerRulesDialog>([](PlatformerRulesDialog* r) {
            r->jumpField->setValue(11);
            r->doubleJumpField->setChecked(true);
            r->yesButton->click();
        });
        d->platformerButton->click();
    });
    byDialog.pane->showActiveProperties();
    QCOMPARE(byDialog.project.activeState[1].typeMoveKind[1], movement::platformer);
    QCOMPARE(byDialog.project.behaviours[1].platformer[1].jumpStrength, 11);
    QVERIFY(byDialog.project.behaviours[1].platformer[1].doubleJump);
    // The kind and its rules, set in two nested dialogs, still make one undo step.
    QCOMPARE(byDialog.stack.count(), 1);

    click(byInspector.canvas, {110, 110});
    QComboBox* field = byInspector.inspector->movementField;
    const int index = field->findText(QStringLiteral("Платформер"));
    field->setCurrentIndex(index);
    emit field->activated(index);
    // The rules button appears in the inspector once the type has the platformer kind, so the kind
    // has to be chosen first.
    QVERIFY(byInspector.inspector->platformerButton->isVisibleTo(byInspector.inspector.get()));
    whenDialogOpens<PlatformerRulesDialog>([](PlatformerRulesDialog* r) {
        r->jumpField->setValue(11);
        r->doubleJumpField->setChecked(true);
        r->yesButton->click();
    });
    byInspector.inspector->platformerButton->click();
    QCOMPARE(byInspector.project.activeState[1].typeMoveKind[1], movement::platformer);
    QVERIFY(byInspector.project.behaviours[1] == byDialog.project.behaviours[1]);
    // In the inspector the kind and the rules are two separate edits, so there are two steps where
    // the dialogs made one.
    QCOMPARE(byInspector.stack.count(), 2);

    click(byDialog.canvas, {310, 308}, Qt::RightButton);
    byDialog.pane->backgroundMenu->close();
    whenDialogOpens<BackgroundPropertiesDialog>([](BackgroundPropertiesDialog* d) {
        d->platformOption->setChecked(true);
        d->yesButton->click();
    });
    byDialog.pane->showBackgroundProperties();
    click(byInspector.canvas, {310, 308});
    byInspector.inspector->platformField->click();
    // The first map's flag sits at index 0 here, whereas the sprite's platformer rules above are
    // read at index 1.
    QVERIFY(byDialog.project.behaviours[1].platform[0]);
    QVERIFY(byInspector.project.behaviours[1] == byDialog.project.behaviours[1]);

    while (byInspector.stack.canUndo())
        byInspector.stack.undo();
    // Undoing everything must leave the behaviours equal to a default-constructed set, with no
    // leftover rules or platform flag.
    QVERIFY(byInspector.project.behaviours[1] == LevelBehaviours());
    QCOMPARE(byInspector.project.activeState[1].typeMoveKind[1], movement::none);
}

void PlacementInspectorTest::editStaysWithTheTypeShown_data()
{
    QTest::addColumn<QPoint>("edited");
    QTest::addColumn<int>("editedType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("next");
    // The two rows swap the roles of the sprite and the coin, so an edit leaking to the other type
    // would show in either direction.
    QTest::newRow("player, then the coin") << QPoint(110, 110) << 1 << "8 направлений" << QPoint(210, 110);
    QTest::newRow("coin, then the player") << QPoint(210, 110) << 2 << "Статический" << QPoint(110, 110);
}

// The kind chosen in the dock is the edited type's alone: the next click only
// shows the next object, and the saved project is the one with that one change.
void PlacementInspectorTest::editStaysWithTheTypeShown()
{
    QFETCH(QPoint, edited);
    QFETCH(int, editedType);
    QFETCH(QString, kind);
    QFETCH(QPoint, next);
    InspectorFixture f, expected;
    click(f.canvas, edited);
    chooseMovement(*f.inspector, kind);
    click(f.canvas, next);
    // The next object has no kind, so the field must show that rather than keep the entry just
    // chosen for the previous one.
    QCOMPARE(f.inspector->movementField->currentText(), QStringLiteral("не выбран"));
    QComboBox* field = f.inspector->movementField;
    // The number is looked up by the entry's text in the field, then written to the edited type
    // alone in the untouched twin.
    expected.project.activeState[1].typeMoveKind[editedType] = field->itemData(field->findText(kind)).toInt();
    QCOMPARE(f.saved(), expected.saved());
}

// A user's sequence through the dock: edit, select another, edit, undo, edit
// a map, switch levels and back, save: the saved project holds the edits
// meant and nothing else.
void PlacementInspectorTest::aSessionOfEditsSavesWhatWasMeant()
{
    InspectorFixture f, expected;
    f.project.addLevel();
    // The twin gets the second level too, because the saved bytes of the two projects are compared
    // at the end.
    expected.project.addLevel();
    click(f.canvas, {110, 110});
    chooseMovement(*f.inspector, "8 направлений");
    click(f.canvas, {210, 110});
    chooseMovement(*f.inspector, "Статический");
    // The sprite's kind, set one step earlier, has to survive this undo.
    f.stack.undo(); // the coin's kind only
    click(f.canvas, {310, 308});
    f.inspector->obstacleField->click();
    // Leaving the level and returning makes the inspector show the objects anew, so the checks
    // after it do not rest on what the fields held before.
    f.pane->setLevel(2);
    f.pane->setLevel(1);
    click(f.canvas, {210, 110});
    QCOMPARE(f.inspector->movementField->currentText(), QStringLiteral("не выбран"));

    // The saved file itself (the fixture's objects are pictures only, so the
    // project's reopening is the window tests' to check).
    const QString file = QDir(f.project.projectDir).filePath("project.prg");
    writeProjectFile(f.project, file, savedProjectHeader);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    expected.project.activeState[1].typeMoveKind[1] = movement::eightDirections;
    expected.project.backgroundTypes[1][1].obstacle = 1;
    // The bytes read back from disk must match the twin's, which holds just the two edits left
    // after the undo: the sprite's kind and the map's obstacle flag.
    QCOMPARE(saved.readAll(), expected.saved());
}

void PlacementInspectorTest::movementOffersOnlyChoicesThatTake_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("none yet") << int(movement::none);
    QTest::newRow("8 directions") << int(movement::eightDirections);
    QTest::newRow("planned") << int(movement::planned);
    QTest::newRow("static") << int(movement::staticObject);
}

// «не выбран» shows a type without a kind; once it has one, every entry the
// field offers makes that entry the type's kind, none is refused in silence.
void PlacementInspectorTest::movementOffersOnlyChoicesThatTake()
{
    QFETCH(int, kind);
    InspectorFixture f;
    // A reference into the project, so the loop below sees each kind the field writes without
    // reading it again.
    int& saved = f.project.activeState[1].typeMoveKind[1];
    saved = kind;
    click(f.canvas, {110, 110});
    QComboBox* field = f.inspector->movementField;
    QCOMPARE(field->currentData().toInt(), kind);
    // The entry for no kind is offered exactly when the type has none.
    QCOMPARE(field->findData(movement::none) >= 0, kind == movement::none);
    // The texts are gathered before anything is chosen, because the first choice can drop the
    // entry for no kind and shift the indexes. Each pass therefore finds its entry again by text.
    QStringList offered;
    for (int i = 0; i < field->count(); ++i)
        offered << field->itemText(i);
    for (const QString& text : offered) {
        const int index = field->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        const int wanted = field->itemData(index).toInt();
        // Choosing the current kind would show no change. When the type starts without a kind,
        // this also passes over that entry, which has to come before the others since it is gone
        // after the first real choice.
        if (wanted == saved)
            continue;
        field->setCurrentIndex(index);
        emit field->activated(index);
        QCOMPARE(saved, wanted);
        QCOMPARE(field->currentText(), text);
        QCOMPARE(field->findData(movement::none), -1);
    }
}

// A selection change between a map and a sprite whose keys text is long
// leaves the dock as wide as it was, so the canvas stays under the pointer,
// and the keys show whole.
void PlacementInspectorTest::canvasStaysPutAndKeysShowWhole()
{
    InspectorFixture f;
    f.project.activeState[1].typeMoveKind[1] = movement::eightDirections;
    f.pane->setZoomPercent(25); // the level centred in the view, where every change of width shows
    // Copied before the window below takes the inspector and leaves f.inspector null.
    PlacementInspector* inspector = f.inspector.get();
    InspectorWindow shown(f);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const auto canvasAt = [&] {
        // Lets pending layout work run before measuring; otherwise a change of width could still
        // be waiting and go unnoticed.
        QCoreApplication::processEvents();
        return f.canvas->mapTo(&shown.window, QPoint());
    };
    click(f.canvas, {90, 77}); // the map, at (360, 308) of the level
    QCOMPARE(inspector->summary->text(), QStringLiteral("Фоновый объект 1"));
    const QPoint withMap = canvasAt();
    // At 25 percent, (27, 27) is (108, 108) on the level, inside the sprite that covers 100 to 120
    // both ways.
    click(f.canvas, {27, 27}); // the sprite
    QCOMPARE(inspector->summary->text(), QStringLiteral("Активный объект 1"));
    QCOMPARE(canvasAt(), withMap);
    QLabel* keys = inspector->keysLabel;
    QVERIFY(keys->isVisible());
    // heightForWidth is the height the wrapped text needs at the label's present width, so a lower
    // label would be cutting off lines.
    QVERIFY2(keys->height() >= keys->heightForWidth(keys->width()), qPrintable(keys->text()));
    QVERIFY(keys->geometry().bottom() < inspector->height());
    // (150, 150) is (600, 600) on the level, clear of all three objects. Clearing the selection
    // must not move the canvas either.
    click(f.canvas, {150, 150}); // nothing
    QCOMPARE(canvasAt(), withMap);
}

// Ctrl+Z in a position field is the project's undo, not the field's own.
void PlacementInspectorTest::ctrlZInAFieldUndoesTheProject()
{
    InspectorFixture f;
    PlacementInspector* inspector = f.inspector.get();
    InspectorWindow shown(f);
    // Keyboard focus needs an active window, so the test activates it and waits before giving the
    // field focus.
    shown.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    click(f.canvas, {110, 110});
    inspector->xField->setValue(140);
    QCOMPARE(f.stack.count(), 1);
    inspector->xField->setFocus();
    QTRY_VERIFY(inspector->xField->hasFocus());
    QTest::keyClick(inspector->xField, Qt::Key_Z, Qt::ControlModifier);
    // Undoing lowers the index from 1 to 0 while the step stays on the stack, so the index, not
    // the count, shows that the project's undo ran.
    QCOMPARE(f.stack.index(), 0);
    QCOMPARE(f.project.activePlaced[1][1].x, 100);
    QCOMPARE(inspector->xField->value(), 100);
    // With Shift the same key is the project's redo, which brings 140 back.
    QTest::keyClick(inspector->xField, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.project.activePlaced[1][1].x, 140);
}

void PlacementInspectorTest::behaviourDialogTitleShowsWhole_data()
{
    QTest::addColumn<bool>("movement");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("movement") << true << QString();
    QTest::newRow("movement of a named sprite") << true << QStringLiteral("act1.oba (тип 1)");
    QTest::newRow("map") << false << QString();
    QTest::newRow("named map") << false << QStringLiteral("fon1.obf (тип 1)");
}

// The title bar holds the title in bold beside at least an icon and a close
// button; a narrower dialog has it cut in the middle («Выбо… ения»).
void PlacementInspectorTest::behaviourDialogTitleShowsWhole()
{
    // This local hides nothing needed below: before ::, C++ looks only for namespaces and types,
    // so movement::none still finds the kind.
    QFETCH(bool, movement);
    QFETCH(QString, objectName);
    BackgroundType map;
    std::unique_ptr<QDialog> dialog;
    if (movement)
        dialog = std::make_unique<MovementTypeDialog>(movement::none, nullptr, objectName);
    else
        dialog = std::make_unique<BackgroundPropertiesDialog>(map, nullptr, objectName);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // An empty name satisfies endsWith for any title, so this has effect just in the rows that
    // give one.
    QVERIFY(dialog->windowTitle().endsWith(objectName));
    QFont bold = dialog->font();
    bold.setBold(true);
    // A title 180 pixels wide in bold, for example, needs a dialog of at least 280. Measuring with
    // the dialog's own font makes the limit follow the system's font size.
    const int needed = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 100;
    QVERIFY2(dialog->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(dialog->width()).arg(needed)));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(PlacementInspectorTest)
#include "placement_inspector.moc"
