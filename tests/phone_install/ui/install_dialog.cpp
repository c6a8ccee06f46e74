// The window of «Установить на телефон»: its server listens only while it
// is shown, on the address it names, and the link it shows is the one served.
#include "phone_install/ui/install_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>
#include <QtTest>

using namespace karvento;

// Drives a real dialog through its child widgets in two independent cases, one given a loopback
// address and one given no address. Labels and the button are found by their text or picture, so
// the Russian wording is part of what is checked.
class InstallDialogTest : public QObject {
    Q_OBJECT
private slots:
    void servesOnlyWhileShown()
    {
        ServedGame game;
        game.jadName = "g.jad";
        game.jarName = "g.jar";
        game.jad = "MIDlet-Jar-URL: g.jar\r\n";
        game.jar = "PK";
        InstallDialog dialog(game, {QStringLiteral("127.0.0.1")});
        QVERIFY(!dialog.server().listening());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.server().listening());
        QCOMPARE(dialog.server().address(), QStringLiteral("127.0.0.1"));
        const QString link = QStringLiteral("http://127.0.0.1:%1/g.jad").arg(dialog.server().port());
        bool linkShown = false;
        bool codeShown = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            linkShown = linkShown || label->text() == link;
            // Any label with a picture counts; what the picture encodes is not read.
            codeShown = codeShown || !label->pixmap().isNull();
        }
        QVERIFY2(linkShown, qPrintable(link));
        QVERIFY(codeShown);
        // Kept now, because the probe needs the number after the server has stopped.
        const quint16 port = dialog.server().port();

        // «Стоп» closes the window, and the port with it.
        QPushButton* stop = nullptr;
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Стоп"))
                stop = b;
        // A missing button ends the test here, before the null pointer is used.
        QVERIFY(stop);
        stop->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.server().listening());
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        // Tests the port itself, not just the server's own flag; a refused connection returns
        // before the 2000 ms are up.
        QVERIFY(!probe.waitForConnected(2000));
    }

    void saysSoWithoutANetwork()
    {
        InstallDialog dialog(ServedGame(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.server().listening());
        bool told = false;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            told = told || label->text().contains(QStringLiteral("не подключён к сети"));
        QVERIFY(told);
    }
};

QTEST_MAIN(InstallDialogTest)
#include "install_dialog.moc"
