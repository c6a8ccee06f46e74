/*
 * Checks the canvas keys of a level pane from key press to project tables: delete, copy, paste,
 * duplicate and the arrows. Clicks are sent straight to the canvas widget to build a selection,
 * then key presses act on it, and the results are read from the tables, the undo stack and the
 * drawn image. The keys need a shown, active window with the focus on the canvas, so the tests
 * wait for activation before they do anything.
 */
#include "../level_fixture.h"
#include "levels/level_undo.h"
#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
// sendEvent delivers at once, so the selection is up to date when this returns. The release
// reports no button held, as a real one does.
void click(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(w, &release);
}

QPoint at(const PlacedActive& placed) { return {placed.x, placed.y}; }

// Three 20 × 20 actives of one type at (100, 100), (200, 100), (300, 100) on
// level 1, in a shown pane whose canvas has the focus.
struct KeysFixture : LevelFixture {
    // Declared before the pane, which is given its address, so the stack outlives the pane.
    QUndoStack stack;
    std::unique_ptr<LevelEditorPane> pane;
    PlacementCanvasView* canvas = nullptr;
    int type = 0;
    KeysFixture()
    {
        projectBitmap("hero.bmp", 20, 20, Qt::blue);
        type = addActive(1, "hero.bmp");
        for (int x : {100, 200, 300})
            placeActive(1, type, x, 100, 20, 20);
        pane = std::make_unique<LevelEditorPane>(project, *folder);
        pane->setScreenSize(screen);
        pane->setUndoStack(&stack);
        // Keeps boxes about picture problems from blocking a test. The box for a refused paste is
        // not covered by this and still opens.
        pane->setProblemBoxesShown(false);
        pane->start();
        pane->resize(900, 700);
        pane->show();
        pane->activateWindow();
        // The canvas belongs to the pane and is only borrowed here.
        canvas = pane->findChild<PlacementCanvasView*>();
        canvas->setFocus();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(canvas, Qt::Key(key), modifiers);
    }
};
}

class LevelCanvasKeysTest : public QObject {
    Q_OBJECT
private slots:
    void shiftClickAndDeleteAreOneUndoStep();
    void copyPasteDuplicateAndNudge();
    void pasteBeyondCapacityIsRefusedWhole();
};

void LevelCanvasKeysTest::shiftClickAndDeleteAreOneUndoStep()
{
    KeysFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.pane.get()));
    const PlacementTables before = capturePlacements(f.project, 1);
    click(f.canvas, {110, 110});
    click(f.canvas, {310, 110}, Qt::ShiftModifier);
    QCOMPARE(f.pane->canvasModel().selected().size(), 2);
    QCOMPARE(f.stack.count(), 0); // selecting changes nothing to undo
    f.key(Qt::Key_Delete);
    QVERIFY(!f.project.activePlaced[1][1].present);
    QVERIFY(f.project.activePlaced[1][2].present);
    QVERIFY(!f.project.activePlaced[1][3].present);
    QVERIFY(f.pane->canvasModel().selected().isEmpty());
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QStringLiteral("удаление объектов"));
    // The pixel lies in the middle of the first active, 100..120, so white shows that the image
    // was redrawn after the delete without a further event.
    QCOMPARE(f.pane->canvasImage().pixelColor(110, 110), QColor(Qt::white));
    f.stack.undo();
    QVERIFY(capturePlacements(f.project, 1) == before);
    QCOMPARE(f.pane->canvasImage().pixelColor(110, 110), QColor(Qt::blue));
}

void LevelCanvasKeysTest::copyPasteDuplicateAndNudge()
{
    KeysFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.pane.get()));
    click(f.canvas, {110, 110});
    f.key(Qt::Key_C, Qt::ControlModifier);
    // The copy stays in the clipboard, and each paste is shifted by 8 more than the last: 100,
    // 108, 116.
    f.key(Qt::Key_V, Qt::ControlModifier);
    f.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.project.activeState[1].placedCount, 5);
    QCOMPARE(at(f.project.activePlaced[1][4]), QPoint(108, 108));
    QCOMPARE(at(f.project.activePlaced[1][5]), QPoint(116, 116)); // each paste a step further
    // The paste is selected: the duplicate copies it, the arrows move the copy.
    f.key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(at(f.project.activePlaced[1][6]), QPoint(124, 124));
    // An arrow moves by 1 pixel and Shift makes it 8: x 124 + 1 = 125, y 124 - 8 = 116.
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(at(f.project.activePlaced[1][6]), QPoint(125, 116));
    QCOMPARE(at(f.project.activePlaced[1][5]), QPoint(116, 116));
    // Two pastes, one duplicate and two nudges. Copying is no step, and the two arrow presses are
    // not joined into one.
    QCOMPARE(f.stack.count(), 5);
    QCOMPARE(f.stack.text(2), QStringLiteral("дублирование объектов"));
    QCOMPARE(f.stack.text(4), QStringLiteral("сдвиг объектов"));
    // Takes back both nudges and the duplicate, which leaves the three first actives and the two
    // pastes.
    for (int i = 0; i < 3; ++i)
        f.stack.undo();
    QCOMPARE(f.project.activeState[1].placedCount, 5);
}

void LevelCanvasKeysTest::pasteBeyondCapacityIsRefusedWhole()
{
    KeysFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.pane.get()));
    click(f.canvas, {110, 110});
    click(f.canvas, {210, 110}, Qt::ShiftModifier);
    f.key(Qt::Key_C, Qt::ControlModifier);
    // Leaves one free place for the two copied actives. Placing through the fixture goes past the
    // undo stack, so its count is still 0 afterwards.
    while (f.project.activeState[1].placedCount < capacity::activePlaced - 1)
        f.placeActive(1, f.type, 500, 500);
    QString message;
    // The box is modal and holds up the key press until it is closed. The timer is therefore set
    // first and fires inside the box's own event loop.
    QTimer::singleShot(0, [&message] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                message = box->text();
                box->accept();
            }
    });
    f.key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(message.contains(QStringLiteral("нет места")), qPrintable(message));
    // One of the two would have fitted, so an unchanged count shows that the paste is refused as a
    // whole, and no undo step is left for it.
    QCOMPARE(f.project.activeState[1].placedCount, capacity::activePlaced - 1);
    QCOMPARE(f.stack.count(), 0);
}

QTEST_MAIN(LevelCanvasKeysTest)
#include "level_canvas_keys.moc"
