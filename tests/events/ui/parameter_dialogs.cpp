// The small dialogs of conditions and actions as they open: a title bar that
// shows the title whole, a message field that shows a whole line.
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/message_dialog.h"
#include "events/ui/sound_dialogs.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/ui/variable_dialogs.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace karvento;

using DialogMaker = std::function<QDialog*()>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

// What a title bar needs: the title in bold, and beside it at least an icon
// and the close button.
int titleBarWidth(const QDialog& dialog)
{
    QFont bold = dialog.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100;
}

} // namespace

class ParameterDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void titleShowsWhole_data();
    void titleShowsWhole();
    void messageFieldShowsALine();
};

void ParameterDialogsTest::titleShowsWhole_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("collision object") << DialogMaker([] { return new CollisionObjectDialog; });
    QTest::newRow("target object") << DialogMaker([] { return new TargetObjectDialog; });
    QTest::newRow("detection") << DialogMaker([] { return new DetectionSetupDialog; });
    QTest::newRow("timer") << DialogMaker([] { return new TimerSetupDialog; });
    QTest::newRow("message") << DialogMaker([] { return new MessageDialog; });
    QTest::newRow("comparison with a global value") << DialogMaker([] { return new TwoValueComparisonDialog; });
    QTest::newRow("value entry") << DialogMaker([] { return new ValueEntryDialog; });
    QTest::newRow("variable") << DialogMaker([] { return new VariableValueDialog(false); });
    QTest::newRow("tone") << DialogMaker([] { return new ToneDialog(ToneSettings{}); });
}

void ParameterDialogsTest::titleShowsWhole()
{
    QFETCH(DialogMaker, make);
    const std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(!dialog->windowTitle().isEmpty());
    QVERIFY2(dialog->width() >= titleBarWidth(*dialog),
             qPrintable(QStringLiteral("«%1»: %2 < %3").arg(dialog->windowTitle()).arg(dialog->width()).arg(titleBarWidth(*dialog))));
}

// A forty-letter message typed in shows from its first letter to its last.
void ParameterDialogsTest::messageFieldShowsALine()
{
    MessageDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = dialog.textEdit();
    const QString message = QStringLiteral("Отлично! Все монеты собраны, идём дальше");
    QCOMPARE(message.size(), 40);
    field->setFocus();
    for (const QChar letter : message) { // keyClicks takes Latin-1 only
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
    }
    QCOMPARE(field->text(), message);
    QTest::keyClick(field, Qt::Key_End);
    field->repaint(); // the field scrolls its text as it paints
    const QRect inside = field->contentsRect();
    // Scrolled to its end, a line wider than the field no longer shows its first letter.
    QCOMPARE(field->cursorPositionAt(QPoint(inside.left() + 4, inside.center().y())), 0);
    QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().right() <= inside.right());
}

QTEST_MAIN(ParameterDialogsTest)
#include "parameter_dialogs.moc"
