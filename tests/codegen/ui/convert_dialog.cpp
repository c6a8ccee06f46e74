// The conversion dialog: its text and look, and that a click closes it.
#include "codegen/ui/convert_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using namespace karvento;

class ConvertDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageInNavyBold()
    {
        ConvertDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Конвертирование проекта"));
        QCOMPARE(dialog.size(), QSize(417, 69));
        QCOMPARE(dialog.label()->text(), QStringLiteral("Конвертирование успешно завершено"));
        QVERIFY(dialog.label()->font().bold());
        // 19 pixels, less only where no font narrow enough is installed.
        QVERIFY(dialog.label()->font().pixelSize() <= 19);
        QVERIFY(dialog.label()->font().pixelSize() >= 10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(QFontMetrics(dialog.label()->font()).horizontalAdvance(dialog.label()->text())
                <= dialog.label()->contentsRect().width());
        QCOMPARE(dialog.label()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }

    void clickAnywhereCloses_data()
    {
        QTest::addColumn<bool>("onLabel");
        QTest::newRow("on the label") << true;
        QTest::newRow("on the dialog's corner") << false;
    }
    void clickAnywhereCloses()
    {
        QFETCH(bool, onLabel);
        ConvertDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* target = onLabel ? static_cast<QWidget*>(dialog.label()) : &dialog;
        const QPoint at = onLabel ? dialog.label()->rect().center() : QPoint(1, 1);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(ConvertDialogTest)
#include "convert_dialog.moc"
