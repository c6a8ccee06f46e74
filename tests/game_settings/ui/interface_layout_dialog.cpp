// The layout window: dragging puts an element where the pointer leaves it,
// on the phone screen and in its pixels whatever the view's enlargement;
// the boxes, colours and "Как по умолчанию" change the layout they show; the
// game's variables are shown, coloured, dragged and removed.
#include "game_settings/ui/interface_layout_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace karvento;

namespace {
QPoint viewPoint(const InterfaceLayoutDialog& dialog, QPoint phonePoint)
{
    return QPoint(1, 1) + phonePoint * dialog.scale();
}

void drag(InterfaceLayoutDialog& dialog, QPoint from, QPoint to)
{
    QWidget* view = dialog.screenView();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, viewPoint(dialog, from));
    const QPoint at = viewPoint(dialog, to);
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

class InterfaceLayoutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void draggingPlacesInPhonePixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("small screen, enlarged") << 128 << 160;
        QTest::newRow("large screen") << 480 << 640;
    }
    void draggingPlacesInPhonePixels()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        InterfaceLayout start;
        start.score.shown = true;
        InterfaceLayoutDialog dialog({width, height}, start);
        if (width < 200)
            QVERIFY(dialog.scale() > 1);

        // The score, grabbed one pixel into it, goes 30 right and 40 down.
        const QPoint grab = dialog.elementRect(HudElement::Score).topLeft() + QPoint(1, 1);
        drag(dialog, grab, grab + QPoint(30, 40));
        QCOMPARE(QPoint(dialog.layout().score.x, dialog.layout().score.y), QPoint(2 + 30, 2 + 40));

        // Dragged past the corner it stays whole on the screen.
        const QPoint again = dialog.elementRect(HudElement::Score).topLeft() + QPoint(1, 1);
        drag(dialog, again, QPoint(width + 50, height + 50));
        const QRect score = dialog.elementRect(HudElement::Score);
        QCOMPARE(score.right(), width - 1);
        QCOMPARE(score.bottom(), height - 1);

        // The lives, dragged, stand in one place on every level from then on.
        const QPoint lives = dialog.elementRect(HudElement::Lives).topLeft();
        QCOMPARE(lives, levelLivesPosition);
        drag(dialog, lives, lives + QPoint(20, 60));
        QVERIFY(dialog.layout().livesPlaced);
        QCOMPARE(QPoint(dialog.layout().livesX, dialog.layout().livesY), levelLivesPosition + QPoint(20, 60));
        QVERIFY(dialog.livesPlacedBox()->isChecked());
    }

    // A hidden element cannot be grabbed: the press goes to what lies under it.
    void hiddenElementsStayPut()
    {
        InterfaceLayoutDialog dialog({240, 320}, InterfaceLayout());
        const QPoint time = dialog.elementRect(HudElement::Time).topLeft() + QPoint(1, 1);
        drag(dialog, time, time + QPoint(50, 50));
        QCOMPARE(dialog.layout(), InterfaceLayout());
    }

    void boxesColoursAndDefaults()
    {
        InterfaceLayoutDialog dialog({240, 320}, InterfaceLayout());
        QVERIFY(!dialog.colourButton(HudElement::Time)->isEnabled());
        dialog.shownBox(HudElement::Time)->click();
        dialog.shownBox(HudElement::Lives)->click();
        QVERIFY(dialog.layout().time.shown);
        QVERIFY(!dialog.layout().livesShown);
        QVERIFY(!dialog.livesPlacedBox()->isEnabled());

        QColor offered;
        dialog.setColourChooser([&](QWidget*, const QColor& current) {
            offered = current;
            return QColor(0x80, 0, 0xFF);
        });
        dialog.colourButton(HudElement::Time)->click();
        QCOMPARE(offered, QColor(Qt::black));
        QCOMPARE(dialog.layout().time.colour, qRgb(0x80, 0, 0xFF));
        // Closing the colour window without a choice keeps the colour.
        dialog.setColourChooser([](QWidget*, const QColor&) { return QColor(); });
        dialog.colourButton(HudElement::Time)->click();
        QCOMPARE(dialog.layout().time.colour, qRgb(0x80, 0, 0xFF));

        dialog.defaultsButton()->click();
        QCOMPARE(dialog.layout(), InterfaceLayout());
        QVERIFY(dialog.shownBox(HudElement::Lives)->isChecked());
    }

    void variablesShownColouredDraggedAndRemoved()
    {
        const GameVariables variables{{QStringLiteral("очки"), 0, true},
                                      {QStringLiteral("монеты"), 0, false},
                                      {QStringLiteral("ключи"), 2, true}};
        InterfaceLayout start;
        start.score.shown = true;
        // A name the list lost (a hand-edited file) is not offered back.
        start.variables.push_back({QStringLiteral("жетоны"), 5, 5, 0xFF000000});
        InterfaceLayoutDialog dialog({240, 320}, start, variables);
        QVERIFY(dialog.layout().variables.empty());
        // The score has its own line: only the others are offered.
        QCOMPARE(dialog.variableChoice()->count(), 2);
        QCOMPARE(dialog.variableChoice()->itemText(0), QStringLiteral("монеты"));

        dialog.variableChoice()->setCurrentIndex(1);
        dialog.showVariableButton()->click();
        dialog.variableChoice()->setCurrentIndex(0);
        dialog.showVariableButton()->click();
        QCOMPARE(dialog.layout().variables.size(), size_t(2));
        QCOMPARE(dialog.layout().variables[0].name, QStringLiteral("ключи"));
        // Each new one on the first line clear of the score, the lives and the
        // variables already shown.
        QCOMPARE(QPoint(dialog.layout().variables[0].x, dialog.layout().variables[0].y), QPoint(2, 30));
        QCOMPARE(QPoint(dialog.layout().variables[1].x, dialog.layout().variables[1].y), QPoint(2, 44));
        QVERIFY(!dialog.showVariableButton()->isEnabled());

        dialog.setColourChooser([](QWidget*, const QColor&) { return QColor(0xC0, 0, 0xC0); });
        dialog.variableColourButton(1)->click();
        QCOMPARE(dialog.layout().variables[1].colour, qRgb(0xC0, 0, 0xC0));
        QCOMPARE(dialog.layout().variables[0].colour, qRgb(0, 0, 0));

        // Dragged like the score, and kept whole on the screen.
        const QPoint grab = dialog.variableRect(1).topLeft() + QPoint(1, 1);
        drag(dialog, grab, grab + QPoint(100, 150));
        QCOMPARE(QPoint(dialog.layout().variables[1].x, dialog.layout().variables[1].y), QPoint(102, 194));
        drag(dialog, dialog.variableRect(1).topLeft(), QPoint(300, 400));
        QCOMPARE(dialog.variableRect(1).bottomRight(), QPoint(239, 319));

        // Each is drawn as the same sample number; the tip over one names it.
        const auto tipAt = [&dialog](QPoint phonePoint) {
            QWidget* view = dialog.screenView();
            const QPoint at = viewPoint(dialog, phonePoint);
            QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
            QCoreApplication::sendEvent(view, &help);
            return QToolTip::text();
        };
        QCOMPARE(tipAt(dialog.variableRect(1).center()), QStringLiteral("монеты"));
        QCOMPARE(tipAt(dialog.variableRect(0).center()), QStringLiteral("ключи"));
        QCOMPARE(tipAt(dialog.elementRect(HudElement::Score).center()), QStringLiteral("Очки"));

        // Removed, it is offered again; the other keeps its row and colour.
        dialog.removeVariableButton(0)->click();
        QCOMPARE(dialog.layout().variables.size(), size_t(1));
        QCOMPARE(dialog.layout().variables[0].name, QStringLiteral("монеты"));
        QCOMPARE(dialog.layout().variables[0].colour, qRgb(0xC0, 0, 0xC0));
        QCOMPARE(dialog.variableChoice()->count(), 1);
        QVERIFY(dialog.showVariableButton()->isEnabled());
        QVERIFY(!dialog.removeVariableButton(1));
        // Shown again, it takes the line it left, now clear.
        dialog.showVariableButton()->click();
        QCOMPARE(dialog.layout().variables[1].y, 30);

        dialog.defaultsButton()->click();
        QCOMPARE(dialog.layout(), InterfaceLayout());
        QCOMPARE(dialog.variableChoice()->count(), 2);
    }

    // A game with the score alone has nothing to offer, and says where variables are made.
    void noVariablesToShow()
    {
        InterfaceLayoutDialog dialog({240, 320}, InterfaceLayout());
        QCOMPARE(dialog.variableChoice()->count(), 0);
        QVERIFY(!dialog.showVariableButton()->isEnabled());
        QVERIFY(dialog.variableChoice()->placeholderText().contains(QStringLiteral("Переменные игры")));
    }
};

QTEST_MAIN(InterfaceLayoutDialogTest)
#include "interface_layout_dialog.moc"
