#include "../level_fixture.h"
#include "formats/project_format.h"
#include "levels/behaviour_settings.h"
#include "levels/ui/behaviour_dialogs.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "levels/ui/placement_inspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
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

template <typename D>
void whenDialogOpens(std::function<void(D*)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                act(d);
                return;
            }
    });
}

// Level 1 holds a 20 × 20 sprite at (100, 100) with no movement kind yet and
// a map of 10 × 1 16-pixel tiles at (300, 300), in a pane with its inspector.
struct InspectorFixture : LevelFixture {
    QUndoStack stack;
    std::unique_ptr<LevelEditorPane> pane;
    std::unique_ptr<PlacementInspector> inspector;
    PlacementCanvasView* canvas = nullptr;
    InspectorFixture()
    {
        tilePicture("t.png", 16, 16, 1, {Qt::red});
        projectBitmap("fon1.bmp", 16, 16, Qt::red);
        projectBitmap("hero.bmp", 20, 20, Qt::blue);
        placeActive(1, addActive(1, "hero.bmp"), 100, 100, 20, 20);
        placeBackground(1, addBackground(1, "t.png", 16, 16, 10, 1), 300, 300);
        pane = std::make_unique<LevelEditorPane>(project, *folder);
        pane->setScreenSize(screen);
        pane->setUndoStack(&stack);
        pane->setProblemBoxesShown(false);
        pane->start();
        inspector = std::make_unique<PlacementInspector>(project, *pane);
        canvas = pane->findChild<PlacementCanvasView*>();
    }
    QByteArray saved() const { return projectFileBytes(project, savedProjectHeader); }
};
}

class PlacementInspectorTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheSelectedPlacement();
    void editsEqualTheDialogs_data();
    void editsEqualTheDialogs();
};

void PlacementInspectorTest::showsTheSelectedPlacement()
{
    InspectorFixture f;
    f.project.activeState[1].typeMoveKind[1] = movement::planned;
    click(f.canvas, {110, 110});
    QCOMPARE(f.inspector->summary->text(), QStringLiteral("Активный объект 1"));
    QCOMPARE(f.inspector->typeLabel->text(), QStringLiteral("act1.oba (тип 1)"));
    QCOMPARE(f.inspector->xField->value(), 100);
    QCOMPARE(f.inspector->movementField->currentText(), QStringLiteral("Запланированное"));
    QVERIFY(!f.inspector->obstacleField->isVisibleTo(f.inspector.get()));

    f.project.backgroundTypes[1][1].obstacle = 1;
    click(f.canvas, {310, 308});
    QCOMPARE(f.inspector->typeLabel->text(), QStringLiteral("fon1.obf (тип 1)"));
    QCOMPARE(f.inspector->yField->value(), 300);
    QVERIFY(f.inspector->obstacleField->isChecked());
    QVERIFY(!f.inspector->movementField->isVisibleTo(f.inspector.get()));

    // A drag shows the new position; several selected show how many.
    mouse(f.canvas, QEvent::MouseMove, {310, 308}, Qt::NoButton);
    mouse(f.canvas, QEvent::MouseButtonPress, {310, 308}, Qt::LeftButton);
    mouse(f.canvas, QEvent::MouseMove, {330, 308}, Qt::LeftButton);
    mouse(f.canvas, QEvent::MouseButtonRelease, {330, 308}, Qt::LeftButton);
    QCOMPARE(f.inspector->xField->value(), 320);
    click(f.canvas, {110, 110}, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(f.inspector->summary->text().contains(QStringLiteral("Выбрано объектов: 2")));
    QVERIFY(!f.inspector->xField->isVisibleTo(f.inspector.get()));
}

void PlacementInspectorTest::editsEqualTheDialogs_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("inspectorSteps");
    QTest::newRow("movement kind") << "movement" << 1;
    QTest::newRow("obstacle") << "obstacle" << 1;
    // The dialogs have no position: the drag is what it equals. X and Y are a step each.
    QTest::newRow("position") << "position" << 2;
}

void PlacementInspectorTest::editsEqualTheDialogs()
{
    QFETCH(QString, edit);
    QFETCH(int, inspectorSteps);
    InspectorFixture byDialog, byInspector;
    const QByteArray original = byDialog.saved();
    QCOMPARE(byInspector.saved(), original);

    if (edit == "movement") {
        click(byDialog.canvas, {110, 110}, Qt::RightButton);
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
        mouse(byDialog.canvas, QEvent::MouseButtonRelease, {150, 130}, Qt::LeftButton);

        click(byInspector.canvas, {110, 110});
        byInspector.inspector->xField->setValue(140);
        byInspector.inspector->yField->setValue(120);
    }
    QVERIFY(byDialog.saved() != original);
    QCOMPARE(byInspector.saved(), byDialog.saved());
    QCOMPARE(byDialog.stack.count(), 1);
    QCOMPARE(byInspector.stack.count(), inspectorSteps);
    QCOMPARE(byInspector.stack.text(0), byDialog.stack.text(0));
    while (byInspector.stack.canUndo())
        byInspector.stack.undo();
    QCOMPARE(byInspector.saved(), original);
}

QTEST_MAIN(PlacementInspectorTest)
#include "placement_inspector.moc"
