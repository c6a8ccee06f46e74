// The conversion dialog: its text and look, and that a click closes it.
#include "codegen/ui/convert_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace karvento;

// Each test builds its own dialog, and those that measure the laid-out text or click first show it
// and wait until it is exposed, since sizes and visibility aren't settled before that.
class ConvertDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageInNavyBold()
    {
        ConvertDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Конвертирование проекта"));
        // Read before show(), so the height must already be fixed by the constructor. The width
        // has only a lower bound.
        QCOMPARE(dialog.label()->height(), 61);
        QVERIFY(dialog.width() >= 417);
        QCOMPARE(dialog.label()->text(), QStringLiteral("Конвертирование успешно завершено"));
        QVERIFY(dialog.label()->font().bold());
        // 19 pixels, less only where no font narrow enough is installed.
        QVERIFY(dialog.label()->font().pixelSize() <= 19);
        // The two bounds allow 10 to 19 pixels; the check after show() then proves that the text
        // fits the label at the size chosen.
        QVERIFY(dialog.label()->font().pixelSize() >= 10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(QFontMetrics(dialog.label()->font()).horizontalAdvance(dialog.label()->text())
                <= dialog.label()->contentsRect().width());
        QCOMPARE(dialog.label()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }

    // A kept template older than the current one is named under the message,
    // which keeps its place; the dialog grows to show the whole notice.
    void noticesShowUnderTheMessage()
    {
        const QString notice = QStringLiteral("Файл «src/MyGameCanvas.java» изменён и оставлен как есть, но он сделан "
                                              "из шаблона без номера версии, а эта версия Karvento пишет уровни для "
                                              "шаблона версии 6.");
        ConvertDialog dialog(nullptr, {notice});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.noticeLabel());
        QCOMPARE(dialog.noticeLabel()->text(), notice);
        // bottom() is the last row inside the widget, so a strict less-than means the notice ends
        // within the dialog.
        QVERIFY(dialog.noticeLabel()->geometry().bottom() < dialog.height());
        // A wrapped text needs more height the narrower its label is; less than heightForWidth
        // would cut off its last lines.
        QVERIFY(dialog.noticeLabel()->height() >= dialog.noticeLabel()->heightForWidth(dialog.noticeLabel()->width()));
        QVERIFY(dialog.label()->geometry().bottom() < dialog.noticeLabel()->geometry().top());
        // With no notices the label isn't created, so callers must expect null.
        QVERIFY(!ConvertDialog().noticeLabel());
    }

    // Where the files went, and an «OK» that closes the box.
    void saysWhereFilesWentAndOkCloses()
    {
        ConvertDialog dialog(nullptr, {}, {QStringLiteral("/игры/луг/src"), QStringLiteral("/игры/луг/res"), 12});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.placesLabel());
        const QString places = dialog.placesLabel()->text();
        // Neither path contains "12", so a match can only come from the file count or the dialog's
        // own wording.
        QVERIFY2(places.contains(QStringLiteral("«/игры/луг/src»")) && places.contains(QStringLiteral("«/игры/луг/res»"))
                     && places.contains(QStringLiteral("12")),
                 qPrintable(places));
        QVERIFY(dialog.placesLabel()->height() >= dialog.placesLabel()->heightForWidth(dialog.placesLabel()->width()));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QVERIFY(dialog.okButton()->isVisible());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // The closing may need a turn of the event loop, so this polls for a while instead of
        // checking once.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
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
        // The point is in the target's own coordinates. (1, 1) is sent to the dialog itself, so
        // this row tests its handling of clicks without the label's part.
        const QPoint at = onLabel ? dialog.label()->rect().center() : QPoint(1, 1);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!dialog.isVisible());
        // A click anywhere must end the dialog as OK does, not as a rejection.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

// Widgets need a full QApplication, so the GUI-less main of the converter tests won't do here.
QTEST_MAIN(ConvertDialogTest)
#include "convert_dialog.moc"
