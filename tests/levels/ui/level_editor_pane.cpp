/*
 * Drives a whole LevelEditorPane the way a user would: importing objects, arming them on the
 * palette, placing, dragging and deleting on the canvas, opening property dialogs, zooming and
 * undoing. Mouse events are sent directly to the palette and canvas widgets found inside the pane,
 * and the effects are read from the project tables, the canvas image and the undo stack. Menus are
 * closed and their actions triggered by hand, and these act on the placement the last right press
 * picked. Modal dialogs block their caller, so their answer has to be queued before the call that
 * opens them.
 */
#include "../level_fixture.h"
#include "levels/ui/behaviour_dialogs.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "model/errors.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
// Writes Latin-1 text with CR LF line ends. The file is closed when f goes out of scope, so the
// content is complete on return. A failed QVERIFY leaves only this helper, and the calling test
// runs on.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QString& l : lines)
        f.write(l.toLatin1() + "\r\n");
}

// A release reports no button held, and other events report the given one. A move sent with
// LeftButton is therefore a drag, while a move with NoButton is plain hovering.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Closes the next modal dialog of type D after doing something in it.
template <typename D>
void whenDialogOpens(std::function<void(D*)> act)
{
    // A zero timer fires as soon as an event loop runs, which here is the loop of the dialog
    // opened by the next call. This has to be called before that call, and act has to click
    // something that closes the dialog, or the caller never gets control back. It fires once and
    // serves one dialog.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                act(d);
                return;
            }
    });
}
}

class LevelEditorPaneTest : public QObject {
    Q_OBJECT
private slots:
    void importArmPlaceAndDelete();
    void importErrorsPropagate();
    void movementDialogStampsType();
    void backgroundDialogSetsObstacle();
    void movementDialogShowsPresentKind_data();
    void movementDialogShowsPresentKind();
    void backgroundPropertiesOpenDialogForType();
    void overlappingMapsOfferTheTopmost();
    void missingPicturesAreReportedOnRedraw();
    void placeMoveDeleteAreUndoSteps();
    void zoomedCanvasWorksInLevelPoints_data();
    void zoomedCanvasWorksInLevelPoints();
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void fitToWindowShowsTheWholeLevel();
};

void LevelEditorPaneTest::importArmPlaceAndDelete()
{
    LevelFixture f;
    f.tilePicture("wall.png", 16, 16, 1, {Qt::red});
    QImage preview(16, 16, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // The import copies this preview from the library into the project folder, which is checked
    // below by its presence there.
    preview.save(f.libraryFile("wall.bmp"), "BMP");
    // The second line names the tile picture and comes back as the type's pictureName. The tile
    // size is 16 x 16.
    QStringList obf{"fon", "wall.png", "16", "16", "2", "1", "1", "1"};
    writeLines(f.libraryFile("wall.obf"), obf);

    LevelEditorPane pane(f.project, *f.folder);

    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    pane.start();
    pane.importObjectFile("wall.obf");
    QCOMPARE(f.project.backgroundState[1].typeCount, 1);
    QCOMPARE(f.project.backgroundTypes[1][1].pictureName, QString("wall.png"));
    QVERIFY(QFile::exists(f.projectFile("wall.bmp")));

    auto* palette = pane.findChild<ObjectPaletteView*>();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    QVERIFY(palette && canvas);
    // The release alone arms the entry under it, as no move over the palette was sent before. (20,
    // 20) lies in slot 1, which holds the only type.
    mouse(palette, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton);
    QVERIFY(pane.canvasModel().editing().background.placing);

    mouse(canvas, QEvent::MouseMove, QPoint(300, 300), Qt::NoButton);
    mouse(canvas, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton);
    QCOMPARE(f.project.backgroundState[1].placedCount, 1);
    // The map's top left corner goes to the pointer, so (310, 310) lies inside its first tile and
    // is red.
    QCOMPARE(f.project.backgroundPlaced[1][1].x, 300);
    QCOMPARE(pane.canvasImage().pixelColor(310, 310), QColor(Qt::red));

    // Right button on it: the background menu, then "удалить".
    mouse(canvas, QEvent::MouseButtonPress, QPoint(310, 310), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(310, 310), Qt::RightButton);
    // Waits for the menu instead of testing it at once, as it may open only after the event loop
    // has run. Closing it does not forget which map was pressed, so the action can be triggered
    // afterwards.
    QTRY_VERIFY(pane.backgroundMenu->isVisible());
    pane.backgroundMenu->close();
    pane.deleteBackgroundAction->trigger();
    QVERIFY(!f.project.backgroundPlaced[1][1].present);
    // Shown at once, without the pointer moving, and no frame stays behind.
    const QImage shown = canvas->grab().toImage();
    for (int y = 290; y < 330; ++y)
        for (int x = 290; x < 330; ++x)
            QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));
}

void LevelEditorPaneTest::zoomedCanvasWorksInLevelPoints_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("50 %") << 50;
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
    QTest::newRow("400 %") << 400;
}

// The project must get the same level coordinates at any zoom. (300, 320) is sent as (150, 160) at
// 50 % and as (1200, 1280) at 400 %, and both have to place the active at (300, 320).
void LevelEditorPaneTest::zoomedCanvasWorksInLevelPoints()
{
    QFETCH(int, percent);
    LevelFixture f;
    f.projectBitmap("hero.bmp", 20, 20, Qt::blue);
    f.addActive(1, "hero.bmp");
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    pane.start();
    pane.setZoomPercent(percent);
    QCOMPARE(pane.zoomPercent(), percent);
    auto* palette = pane.findChild<ObjectPaletteView*>();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    QCOMPARE(canvas->width(), 1000 * percent / 100);
    // The level points used are multiples of 10, so the integer division is exact at 50 % too and
    // no rounding blurs the result.
    const auto view = [percent](int levelX, int levelY) { return QPoint(levelX * percent / 100, levelY * percent / 100); };

    mouse(palette, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, view(300, 320), Qt::NoButton);
    // The armed object shows faint under the pointer before the click.
    const QColor faint = pane.canvasImage().pixelColor(310, 330);
    QVERIFY2(faint != QColor(Qt::white) && faint != QColor(Qt::blue), qPrintable(faint.name()));
    QVERIFY(faint.blue() > faint.red());
    mouse(canvas, QEvent::MouseButtonPress, view(300, 320), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, view(300, 320), Qt::LeftButton);
    QCOMPARE(f.project.activeState[1].placedCount, 1);
    QCOMPARE(f.project.activePlaced[1][1].x, 300);
    QCOMPARE(f.project.activePlaced[1][1].y, 320);
    QCOMPARE(pane.canvasImage().pixelColor(310, 330), QColor(Qt::blue));
    // The grabbed widget, unlike canvasImage, is in view pixels and needs the scaled point.
    QCOMPARE(canvas->grab().toImage().pixelColor(view(310, 330)), QColor(Qt::blue));

    // The context menu finds it by the same mapping.
    mouse(canvas, QEvent::MouseButtonPress, view(310, 330), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, view(310, 330), Qt::RightButton);
    QTRY_VERIFY(pane.activeMenu->isVisible());
    pane.activeMenu->close();
}

void LevelEditorPaneTest::zoomKeepsThePointUnderThePointer_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("wheel"); // else the keys, which keep the view's middle
    QTest::addColumn<bool>("onGrey"); // the wheel over the grey round the level
    // The rows cover zooming in and out, in one step or over several. The one on the grey starts
    // with the pointer beside the level, where the wheel event reaches another widget than the
    // canvas.
    QTest::newRow("100 -> 400, wheel") << 100 << 400 << true << false;
    QTest::newRow("100 -> 150, wheel") << 100 << 150 << true << false;
    QTest::newRow("200 -> 300, wheel") << 200 << 300 << true << false;
    QTest::newRow("400 -> 300, wheel") << 400 << 300 << true << false;
    QTest::newRow("300 -> 100, wheel") << 300 << 100 << true << false;
    QTest::newRow("300 -> 150, wheel on the grey") << 300 << 150 << true << true;
    QTest::newRow("100 -> 400, keys") << 100 << 400 << false << false;
    QTest::newRow("400 -> 100, keys") << 400 << 100 << false << false;
    QTest::newRow("75 -> 200, keys") << 75 << 200 << false << false;
}

// The level point under a place of the window stays there across a zoom: the
// pointer's place for the wheel, the middle of the view for the keys.
void LevelEditorPaneTest::zoomKeepsThePointUnderThePointer()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, wheel);
    QFETCH(bool, onGrey);
    LevelFixture f;
    LevelEditorPane pane(f.project, *f.folder);
    pane.setProblemBoxesShown(false);
    pane.resize(700, 520);
    pane.show();
    // The scroll bars get their ranges and the viewport its size only with the layout, and the
    // places below are computed from both.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.start();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    // The canvas lies in a holder, the grey round the level, and the holder lies in the scroll
    // area's viewport. A change in this nesting would show at the cast below.
    QWidget* viewport = canvas->parentWidget()->parentWidget();
    auto* scroll = qobject_cast<QScrollArea*>(viewport->parentWidget());
    QVERIFY(scroll);
    pane.setZoomPercent(from);
    // Somewhere inside the level, away from its edges.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum() / 3);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    // Scrolling to the left end brings the grey margin into view, so that x 3 is beside the level.
    if (onGrey)
        scroll->horizontalScrollBar()->setValue(0);
    const QPoint place = onGrey ? QPoint(3, viewport->height() / 2)
        : wheel                 ? QPoint(viewport->width() / 4, viewport->height() * 2 / 3)
                                : QPoint(viewport->width() / 2, viewport->height() / 2);
    const auto levelAt = [&](QPoint inViewport) {
        // The place is taken relative to the canvas and divided by the zoom: 1200 view pixels at
        // 400 % are level point 300. On the grey the result lies outside the level, but it has to
        // stay put just the same.
        return QPointF(canvas->mapFrom(viewport, inViewport)) * 100.0 / pane.zoomPercent();
    };
    const QPointF before = levelAt(place);
    if (wheel) {
        // Ctrl + wheel steps one zoom step at a time, at the pointer.
        for (int steps = 0; pane.zoomPercent() != to && steps < 8; ++steps) {
            const int step = to > pane.zoomPercent() ? 120 : -120;
            // Sent to the widget under the pointer, as the window system does.
            QWidget* target = viewport->childAt(place);
            QVERIFY(target && (target == canvas) != onGrey);
            const QPoint at = target->mapFrom(viewport, place);
            QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }
    } else {
        pane.setZoomPercent(to);
    }
    QCOMPARE(pane.zoomPercent(), to);
    // Scroll positions are whole pixels, so the point cannot be kept exactly. At 75 % one view
    // pixel is 100 / 75 = 1.33 level pixels, which the limit of 1.5 still allows.
    const QPointF after = levelAt(place);
    // Within one level pixel (one view pixel is less at 100 % and above).
    QVERIFY2(qAbs(after.x() - before.x()) <= 1.5 && qAbs(after.y() - before.y()) <= 1.5,
             qPrintable(QStringLiteral("(%1, %2) -> (%3, %4)").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
}

void LevelEditorPaneTest::fitToWindowShowsTheWholeLevel()
{
    LevelFixture f;
    LevelEditorPane pane(f.project, *f.folder);
    pane.setProblemBoxesShown(false);
    pane.resize(700, 520);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.start();
    // Starts from a zoom at which the level is 3000 pixels wide, far more than the window, so
    // fitting really has to change something.
    pane.setZoomPercent(300);
    QVERIFY(pane.fitAction());
    QCOMPARE(pane.fitAction()->text(), QStringLiteral("По размеру окна"));
    pane.fitAction()->trigger();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    QWidget* viewport = canvas->parentWidget()->parentWidget();
    // The canvas's place in viewport coordinates. Containment shows both that it is small enough
    // and that it is scrolled fully into view.
    const QRect shown(canvas->mapTo(viewport, QPoint(0, 0)), canvas->size());
    QVERIFY2(viewport->rect().contains(shown), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // As large as fits: one more percent would not.
    QVERIFY(canvas->width() + 8 > qMin(viewport->width(), viewport->height()) - 40);
    // Created after the fit, so the fit's own change of zoom is not counted and the one signal
    // belongs to the 150.
    QSignalSpy said(&pane, &LevelEditorPane::zoomChanged);
    pane.setZoomPercent(150);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toInt(), 150);
}

void LevelEditorPaneTest::importErrorsPropagate()
{
    LevelFixture f;
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    // The errors come out as exceptions and are left to the caller, not shown in a box by the
    // pane. A failed import also uses up no object number: objectCounter for level 1 is still 0
    // after both.
    QVERIFY_THROWS_EXCEPTION(KarventoError, pane.importObjectFile("nothing.obf"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, pane.importObjectFile("../x.obf"));
    QCOMPARE(f.project.objectCounter[1], 0);
}

void LevelEditorPaneTest::movementDialogStampsType()
{
    LevelFixture f;
    f.projectBitmap("hero.bmp", 20, 20, Qt::blue);
    const int type = f.addActive(1, "hero.bmp");
    f.placeActive(1, type, 100, 100, 20, 20);
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    pane.start();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    // The right press picks the active that showActiveProperties works on, so it has to come
    // first. (110, 110) is the middle of the 20 x 20 active at (100, 100).
    mouse(canvas, QEvent::MouseButtonPress, QPoint(110, 110), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(110, 110), Qt::RightButton);
    QTRY_VERIFY(pane.activeMenu->isVisible());
    pane.activeMenu->close();
    whenDialogOpens<MovementTypeDialog>([](MovementTypeDialog* d) {
        QCOMPARE(d->windowTitle(), QString("Выбор типа движения — act1.oba (тип 1)"));
        d->staticButton->click();
    });
    pane.showActiveProperties();
    // The chosen kind, 3 for static, is written in two places: the canvas's editing state and the
    // table entry of the type, which covers the type as a whole and not only this placement.
    QCOMPARE(pane.canvasModel().editing().moveKind, 3);
    QCOMPARE(f.project.activeState[1].typeMoveKind[type], 3);

    // Opens the dialog a second time and cancels it. The kind of 3 has to survive that.
    whenDialogOpens<MovementTypeDialog>([](MovementTypeDialog* d) { d->cancelButton->click(); });
    pane.showActiveProperties();
    QCOMPARE(pane.canvasModel().editing().moveKind, 3);
}

// Every button and label of a laid-out dialog gets at least the width its text asks for.
static void noTextClipped(QDialog& dialog)
{
    // Widths are final only once the dialog is laid out, so it is shown and waited for before any
    // is read. It stays open afterwards, and a failure here ends the helper but not the calling
    // test.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    for (QLabel* l : dialog.findChildren<QLabel*>())
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        QVERIFY2(g->width() >= g->sizeHint().width(), qPrintable(g->title()));
}

void LevelEditorPaneTest::backgroundDialogSetsObstacle()
{
    // One type goes through three dialogs in turn, each opening on what the one before wrote: set
    // to 1, kept at 1, then set back to 0. The dialog changes the type itself when "Да" is
    // clicked.
    BackgroundType type;
    {
        BackgroundPropertiesDialog dialog(type);
        QCOMPARE(dialog.windowTitle(), QString("Настройка фонового объекта"));
        QVERIFY(!dialog.obstacleOption->isChecked() && dialog.notObstacleOption->isChecked());
        noTextClipped(dialog);
        dialog.obstacleOption->setChecked(true);
        dialog.yesButton->click();
        QCOMPARE(type.obstacle, 1);
    }
    {
        // Opens with the present setting; "Да" without a touch keeps it.
        BackgroundPropertiesDialog dialog(type);
        QVERIFY(dialog.obstacleOption->isChecked() && !dialog.notObstacleOption->isChecked());
        dialog.yesButton->click();
        QCOMPARE(type.obstacle, 1);
    }
    {
        BackgroundPropertiesDialog dialog(type);
        dialog.notObstacleOption->setChecked(true);
        dialog.yesButton->click();
        QCOMPARE(type.obstacle, 0);
    }
}

void LevelEditorPaneTest::movementDialogShowsPresentKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("none yet") << 0 << "";
    QTest::newRow("8 направлений") << 1 << "8 направлений";
    QTest::newRow("Запланированное") << 2 << "Запланированное";
    QTest::newRow("Статический") << 3 << "Статический";
}

void LevelEditorPaneTest::movementDialogShowsPresentKind()
{
    QFETCH(int, kind);
    QFETCH(QString, pressed);
    MovementTypeDialog dialog(kind);
    QStringList checked;
    // Collects the pressed buttons instead of looking for the expected one, so two pressed at once
    // would join to a longer text and fail.
    for (QPushButton* b : {dialog.eightDirectionsButton, dialog.plannedButton, dialog.staticButton})
        if (b->isChecked())
            checked << b->text();
    QCOMPARE(checked.join(','), pressed);
    if (!pressed.isEmpty())
        QVERIFY2(dialog.currentLabel->text().contains(pressed), qPrintable(dialog.currentLabel->text()));
    noTextClipped(dialog);
}

// The example's walls: a 192 x 160 obstacle map at (6, 5). A right press at
// its far corner offers "свойства", whose dialog opens on "является препятствием".
void LevelEditorPaneTest::backgroundPropertiesOpenDialogForType()
{
    LevelFixture f;
    f.tilePicture("t.png", 16, 16, 1, {Qt::red});
    const int type = f.addBackground(1, "t.png", 16, 16, 12, 10);
    // Set directly in the table before the pane starts, so the dialog has something other than the
    // default to show.
    f.project.backgroundTypes[1][type].obstacle = 1;
    f.placeBackground(1, type, 6, 5);
    // A second placement of the same type. The properties belong to the type, so still only one
    // dialog may open.
    f.placeBackground(1, type, 400, 400);
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    pane.start();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    // The map covers x 6 to 197 and y 5 to 164, so (195, 160) falls into its last tile, at the far
    // end from the corner it is placed by.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(195, 160), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(195, 160), Qt::RightButton);
    QTRY_VERIFY(pane.backgroundMenu->isVisible());
    pane.backgroundMenu->close();
    int opened = 0;
    bool shownAsObstacle = false;
    whenDialogOpens<BackgroundPropertiesDialog>([&](BackgroundPropertiesDialog* d) {
        ++opened;
        shownAsObstacle = d->obstacleOption->isChecked();
        d->yesButton->click();
    });
    pane.showBackgroundProperties();
    QCOMPARE(opened, 1);
    QVERIFY(shownAsObstacle);
    // Clicking "Да" without a change writes back the same setting, so opening the dialog does not
    // lose the obstacle.
    QCOMPARE(f.project.backgroundTypes[1][type].obstacle, 1);
    QVERIFY(pane.canvasModel().disarmOnMove());
}

// A meadow with walls over it, as every real level has: «свойства» at a
// point of both opens one dialog, for the walls on top, and says so in its
// title; «удалить» of the same menu takes the walls.
void LevelEditorPaneTest::overlappingMapsOfferTheTopmost()
{
    LevelFixture f;
    f.tilePicture("t.png", 16, 16, 1, {Qt::red});
    const int meadow = f.addBackground(1, "t.png", 16, 16, 12, 10);
    const int walls = f.addBackground(1, "t.png", 16, 16, 12, 10);
    // The maps are 192 x 160. The meadow covers 0..191 by 0..159 and the walls 16..207 by 16..175,
    // so (100, 100) lies in both. The walls are placed second, have index 2 and are on top.
    f.placeBackground(1, meadow, 0, 0);
    f.placeBackground(1, walls, 16, 16);
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    pane.start();
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    mouse(canvas, QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::RightButton);
    QTRY_VERIFY(pane.backgroundMenu->isVisible());
    pane.backgroundMenu->close();
    // Every dialog that opens is answered, however many there are.
    QStringList titles;
    // A repeating timer and not whenDialogOpens, which serves one dialog only. A second dialog
    // would then add a title and fail the comparison instead of blocking the test.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<BackgroundPropertiesDialog*>(w); d && d->isVisible()) {
                titles << d->windowTitle();
                d->obstacleOption->setChecked(true);
                d->yesButton->click();
            }
    });
    answer.start(0);
    pane.showBackgroundProperties();
    answer.stop();
    QCOMPARE(titles, QStringList{"Настройка фонового объекта — fon2.obf (тип 2)"});
    // Obstacle is set on the walls' type alone. The meadow keeps 0, although it has the same
    // picture and size and lies under the same point.
    QCOMPARE(f.project.backgroundTypes[1][walls].obstacle, 1);
    QCOMPARE(f.project.backgroundTypes[1][meadow].obstacle, 0);
    pane.deleteBackgroundAction->trigger();
    QVERIFY(!f.project.backgroundPlaced[1][2].present);
    QVERIFY(f.project.backgroundPlaced[1][1].present);
}

void LevelEditorPaneTest::missingPicturesAreReportedOnRedraw()
{
    LevelFixture f;
    const int type = f.addBackground(1, "gone.png", 16, 16, 2, 2);
    f.placeBackground(1, type, 10, 10);
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    pane.setProblemBoxesShown(false);
    // Connected before the first reload, so the count of 1 covers reload and redraw together. The
    // signal carries the list of problems, which stands in for the box switched off above.
    QSignalSpy spy(&pane, &LevelEditorPane::picturesMissing);
    pane.reload();
    pane.redraw();
    QCOMPARE(spy.size(), 1);
    QVERIFY(spy.first().first().toStringList().join(' ').contains("gone.png"));
    // Pointer moves redraw without reporting.
    auto* canvas = pane.findChild<PlacementCanvasView*>();
    mouse(canvas, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton);
    QCOMPARE(spy.size(), 1);
}

void LevelEditorPaneTest::placeMoveDeleteAreUndoSteps()
{
    LevelFixture f;
    f.projectBitmap("hero.bmp", 20, 20, Qt::blue);
    f.addActive(1, "hero.bmp");
    QUndoStack stack;
    LevelEditorPane pane(f.project, *f.folder);
    pane.setScreenSize(f.screen);
    // Given to the pane before start and before any edit, so that each change below has a stack to
    // go to.
    pane.setUndoStack(&stack);
    pane.setProblemBoxesShown(false);
    pane.start();
    auto* palette = pane.findChild<ObjectPaletteView*>();
    auto* canvas = pane.findChild<PlacementCanvasView*>();

    // Arming on the palette is no step; the click that places is one.
    mouse(palette, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton);
    QCOMPARE(stack.count(), 0);
    mouse(canvas, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton);
    mouse(canvas, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton);
    QCOMPARE(f.project.activeState[1].placedCount, 1);
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.text(0), QStringLiteral("размещение объекта"));

    // A drag from press to release is one step, however many moves it has.
    mouse(canvas, QEvent::MouseMove, QPoint(105, 105), Qt::NoButton);
    mouse(canvas, QEvent::MouseButtonPress, QPoint(105, 105), Qt::LeftButton);
    // The press takes the active 5 pixels inside its corner and the pointer ends at 150, so the
    // corner ends at 145. Five moves are sent, and one step is expected for them.
    for (int x = 110; x <= 150; x += 10)
        mouse(canvas, QEvent::MouseMove, QPoint(x, 105), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(150, 105), Qt::LeftButton);
    QCOMPARE(f.project.activePlaced[1][1].x, 145);
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.text(1), QStringLiteral("перемещение объекта"));
    // A click that changes nothing is no step.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(500, 500), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(500, 500), Qt::LeftButton);
    QCOMPARE(stack.count(), 2);

    // After the drag the active covers 145 to 164, so the press at x 150 still hits it.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(150, 105), Qt::RightButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(150, 105), Qt::RightButton);
    QTRY_VERIFY(pane.activeMenu->isVisible());
    pane.activeMenu->close();
    pane.deleteActiveAction->trigger();
    QVERIFY(!f.project.activePlaced[1][1].present);
    QCOMPARE(stack.count(), 3);
    QCOMPARE(pane.canvasImage().pixelColor(150, 110), QColor(Qt::white));

    stack.undo(); // the delete: shown again at once
    QVERIFY(f.project.activePlaced[1][1].present);
    QCOMPARE(pane.canvasImage().pixelColor(150, 110), QColor(Qt::blue));
    stack.undo(); // the drag
    QCOMPARE(f.project.activePlaced[1][1].x, 100);
    stack.undo(); // the placing
    QCOMPARE(f.project.activeState[1].placedCount, 0);
    QCOMPARE(pane.canvasImage().pixelColor(105, 110), QColor(Qt::white));
    // Replays the placing, the drag and the delete in order. The slot ends up absent but still
    // counted, and it keeps the dragged x of 145.
    while (stack.canRedo())
        stack.redo();
    QCOMPARE(f.project.activeState[1].placedCount, 1);
    QCOMPARE(f.project.activePlaced[1][1].x, 145);
    QVERIFY(!f.project.activePlaced[1][1].present);

    // An undo asks the shell to show the level it changed, also when another
    // level is current by then.
    QSignalSpy shown(&pane, &LevelEditorPane::undoShowsLevel);
    pane.setLevel(2);
    stack.undo();
    QVERIFY(f.project.activePlaced[1][1].present);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toInt(), 1);
}

QTEST_MAIN(LevelEditorPaneTest)
#include "level_editor_pane.moc"
