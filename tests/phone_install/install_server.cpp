// The install server on 127.0.0.1, spoken to with raw bytes as a phone's
// browser (or anyone else on the network) would: the two files with their
// types, nothing else, and no listening outside start() and stop().
#include "model/errors.h"
#include "phone_install/install_server.h"
#include "phone_install/qr_code.h"

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

ServedGame sampleGame()
{
    ServedGame game;
    game.jadName = "beetles.jad";
    game.jarName = "beetles.jar";
    game.jad = "MIDlet-1: beetles, /icon.png, qorn\r\nMIDlet-Jar-URL: beetles.jar\r\nMIDlet-Jar-Size: 1000\r\n"
               "MIDlet-Name: beetles\r\n";
    // The bytes step by 7 and wrap at 256, so byte 36 is 252 and byte 37 is 3. The pattern repeats
    // only after 256 bytes, which makes a range cut at a slightly wrong offset visible. Each call
    // builds the same game, so tests can compare replies with a fresh copy.
    for (int i = 0; i < 1000; ++i)
        game.jar += char(i * 7);
    return game;
}

// What the server answers to raw: the whole reply up to its closing the connection.
QByteArray ask(const InstallServer& server, const QByteArray& raw)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(server.address()), server.port());
    // The system completes the connection for a listening socket, so this succeeds before the
    // server's own code has run. The text returned on failure cannot pass a check for an HTTP
    // status line.
    if (!socket.waitForConnected(5000))
        return "no connection";
    socket.write(raw);
    QByteArray reply;
    QElapsedTimer guard;
    guard.start();
    // Ends when the server closes the connection, or after about ten seconds, so a server that
    // keeps it open cannot hang the test.
    while (socket.state() == QAbstractSocket::ConnectedState && guard.elapsed() < 10000) {
        // The server runs in this same thread and gets its turn only when events are processed.
        // The wait below is short for the same reason: it serves just this socket.
        QCoreApplication::processEvents();
        socket.waitForReadyRead(50);
        reply += socket.readAll();
    }
    // Bytes that arrived together with the close are still in the socket's buffer.
    reply += socket.readAll();
    return reply;
}

QByteArray headerOf(const QByteArray& reply, const QByteArray& name)
{
    // Only the part before the first blank line is searched, so a body that looks like a header is
    // not taken for one.
    const QByteArray head = reply.left(reply.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

QByteArray bodyOf(const QByteArray& reply)
{
    // The 4 skips the blank line's own "\r\n\r\n".
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

} // namespace

class InstallServerTest : public QObject {
    Q_OBJECT
private slots:
    void servesTheTwoFilesWithTheirTypes()
    {
        InstallServer server(sampleGame());
        server.start(QStringLiteral("127.0.0.1"));
        // No port was asked for, so the expected addresses are built from the one the server
        // reports.
        const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.port()) + '/';
        QCOMPARE(server.jadUrl().toString().toLatin1(), base + "beetles.jad");

        const QByteArray jad = ask(server, "GET /beetles.jad HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY2(jad.startsWith("HTTP/1.1 200 "), jad.constData());
        QCOMPARE(headerOf(jad, "Content-Type"), QByteArray("text/vnd.sun.j2me.app-descriptor"));
        // The phone fetches the JAR from the absolute address; the rest of the JAD as built.
        QCOMPARE(bodyOf(jad), "MIDlet-1: beetles, /icon.png, qorn\r\nMIDlet-Jar-URL: " + base
                                  + "beetles.jar\r\nMIDlet-Jar-Size: 1000\r\nMIDlet-Name: beetles\r\n");
        // The absolute address makes the JAD longer than the built one, so the length has to be
        // counted after the replacement.
        QCOMPARE(headerOf(jad, "Content-Length").toInt(), bodyOf(jad).size());

        // Created after the JAD request, so the spy counts the JAR alone.
        QSignalSpy sent(&server, &InstallServer::fileSent);
        // The query is not part of the file's name: the JAR is still found, and the signal carries
        // the path without it. HTTP/1.0 without a Host line is accepted too.
        const QByteArray jar = ask(server, "GET /beetles.jar?from=phone HTTP/1.0\r\n\r\n");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toByteArray(), QByteArray("/beetles.jar"));
        QVERIFY2(jar.startsWith("HTTP/1.1 200 "), jar.left(100).constData());
        QCOMPARE(headerOf(jar, "Content-Type"), QByteArray("application/java-archive"));
        QCOMPARE(bodyOf(jar), sampleGame().jar);
    }

    void everyOtherPathIsNotFound_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // Requests go out as raw bytes because an HTTP client might tidy paths such as "../"
        // before sending them.
        const QByteArray end = " HTTP/1.1\r\nHost: x\r\n\r\n";
        QTest::newRow("root, no listing") << "GET /" + end << QByteArray("404");
        QTest::newRow("../") << "GET /../beetles.jad" + end << QByteArray("404");
        QTest::newRow("%2e%2e") << "GET /%2e%2e/%2e%2e/etc/passwd" + end << QByteArray("404");
        // %2e stands for a dot, but the path is matched as sent, without decoding, so even the
        // encoded name of a served file is not found.
        QTest::newRow("encoded name") << "GET /beetles%2ejad" + end << QByteArray("404");
        QTest::newRow("absolute path") << "GET /etc/passwd" + end << QByteArray("404");
        QTest::newRow("absolute URL") << "GET http://evil/beetles.jad" + end << QByteArray("404");
        QTest::newRow("double slash") << "GET //beetles.jad" + end << QByteArray("404");
        QTest::newRow("case") << "GET /BEETLES.JAD" + end << QByteArray("404");
        // Together with the next row this brackets the limit on the request's head: 8000
        // characters of path are still looked up and give 404, 20000 are refused with 431.
        QTest::newRow("long path") << "GET /" + QByteArray(8000, 'a') + end << QByteArray("404");
        QTest::newRow("head too long") << "GET /" + QByteArray(20000, 'a') + end << QByteArray("431");
        // The path exists, so the refusal is due to the method alone.
        QTest::newRow("other method") << "POST /beetles.jad" + end << QByteArray("405");
        QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << QByteArray("400");
        QTest::newRow("other version") << QByteArray("GET /beetles.jad HTTP/2.0\r\n\r\n") << QByteArray("505");
    }

    void everyOtherPathIsNotFound()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        InstallServer server(sampleGame());
        server.start(QStringLiteral("127.0.0.1"));
        const QByteArray reply = ask(server, request);
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status + ' '), reply.left(200).constData());
        // Neither an error text nor a wrongly matched path may let the JAD's content through.
        QVERIFY(!reply.contains("MIDlet"));
        QCOMPARE(headerOf(reply, "Content-Length").toInt(), bodyOf(reply).size());
    }

    void headAndRangesAreAnsweredOrRefusedCleanly_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<int>("first"); // -1: none of the file
        QTest::addColumn<int>("length");
        // Left without the closing blank line, so that rows can append a Range header and end the
        // head themselves.
        const QByteArray get = "GET /beetles.jar HTTP/1.1\r\nHost: x\r\n";
        QTest::newRow("HEAD") << QByteArray("HEAD /beetles.jar HTTP/1.1\r\n\r\n") << QByteArray("200") << QByteArray() << -1 << 1000;
        QTest::newRow("HEAD of another path") << QByteArray("HEAD /x HTTP/1.1\r\n\r\n") << QByteArray("404") << QByteArray() << -1 << 0;
        // Both ends of a range are inclusive, so 10-19 is ten bytes.
        QTest::newRow("from-to") << get + "Range: bytes=10-19\r\n\r\n" << QByteArray("206")
                                 << QByteArray("bytes 10-19/1000") << 10 << 10;
        QTest::newRow("from") << get + "Range: bytes=990-\r\n\r\n" << QByteArray("206")
                              << QByteArray("bytes 990-999/1000") << 990 << 10;
        // A range without a start counts from the end: the last 5 of 1000 bytes are 995 to 999.
        QTest::newRow("last n") << get + "Range: bytes=-5\r\n\r\n" << QByteArray("206")
                                << QByteArray("bytes 995-999/1000") << 995 << 5;
        // The end is cut to the last byte, 999, which leaves 999 - 500 + 1 = 500 bytes.
        QTest::newRow("past the end is cut") << get + "Range: bytes=500-5000\r\n\r\n" << QByteArray("206")
                                             << QByteArray("bytes 500-999/1000") << 500 << 500;
        // The last valid offset is 999, so a start at 1000 has nothing to give. The 416 reply
        // states the full size in place of a range.
        QTest::newRow("beyond the file") << get + "Range: bytes=1000-\r\n\r\n" << QByteArray("416")
                                         << QByteArray("bytes */1000") << -1 << 0;
        // Several ranges, like a malformed one, are answered as if no range had been asked for:
        // status 200, no Content-Range and the whole file.
        QTest::newRow("several ranges: the whole file")
            << get + "Range: bytes=0-1,5-6\r\n\r\n" << QByteArray("200") << QByteArray() << 0 << 1000;
        QTest::newRow("malformed: the whole file") << get + "Range: bytes=x-y\r\n\r\n" << QByteArray("200")
                                                   << QByteArray() << 0 << 1000;
        QTest::newRow("HEAD with a range") << QByteArray("HEAD /beetles.jar HTTP/1.1\r\nRange: bytes=0-99\r\n\r\n")
                                           << QByteArray("206") << QByteArray("bytes 0-99/1000") << -1 << 100;
    }

    void headAndRangesAreAnsweredOrRefusedCleanly()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(int, first);
        QFETCH(int, length);
        InstallServer server(sampleGame());
        server.start(QStringLiteral("127.0.0.1"));
        const QByteArray reply = ask(server, request);
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status + ' '), reply.left(200).constData());
        // Rows without a range expect an empty value, which is also what headerOf gives for a
        // header that is not there.
        QCOMPARE(headerOf(reply, "Content-Range"), contentRange);
        if (request.startsWith("HEAD")) {
            // The headers GET would give, without the body.
            QVERIFY(bodyOf(reply).isEmpty());
            // The table holds file lengths, and a 404 has no file, so its length is not compared.
            if (status != "404")
                QCOMPARE(headerOf(reply, "Content-Length").toInt(), length);
        } else if (first < 0) {
            // An error reply may have a text of its own, so the check is that the JAR's first
            // bytes are not in it.
            QVERIFY(!bodyOf(reply).contains(sampleGame().jar.left(16)));
            QCOMPARE(headerOf(reply, "Content-Length").toInt(), bodyOf(reply).size());
        } else {
            QCOMPARE(bodyOf(reply), sampleGame().jar.mid(first, length));
            QCOMPARE(headerOf(reply, "Content-Length").toInt(), length);
        }
    }

    void listensOnlyBetweenStartAndStop()
    {
        QTcpSocket probe;
        quint16 port = 0;
        {
            // The inner block ends the server's life before the last probe, which is how its
            // destructor is tested.
            InstallServer server(sampleGame());
            QVERIFY(!server.listening());
            server.start(QStringLiteral("127.0.0.1"));
            // Kept outside the block because the port is needed for the restart and again after
            // the server is gone.
            port = server.port();
            QCOMPARE(server.address(), QStringLiteral("127.0.0.1"));
            QVERIFY(ask(server, "GET /beetles.jad HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200"));
            server.stop();
            QVERIFY(!server.listening());
            QVERIFY(server.jadUrl().isEmpty());
            probe.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(!probe.waitForConnected(2000));
            // Started again it answers again, and its end stops it as stop() does.
            server.start(QStringLiteral("127.0.0.1"), port);
            // The restart asked for the same port by number, so the probe after the block tests
            // the very port that was just in use.
            QVERIFY(ask(server, "GET /beetles.jar HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200"));
        }
        QTcpSocket after;
        after.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!after.waitForConnected(2000));
    }

    void refusesToListenEverywhere()
    {
        InstallServer server(sampleGame());
        QVERIFY_THROWS_EXCEPTION(KarventoError, server.start(QStringLiteral("0.0.0.0")));
        QVERIFY_THROWS_EXCEPTION(KarventoError, server.start(QStringLiteral("::")));
        QVERIFY_THROWS_EXCEPTION(KarventoError, server.start(QStringLiteral("../etc")));
        QVERIFY(!server.listening());
    }

    void theJarUrlReplacesTheBuiltOne_data()
    {
        QTest::addColumn<QByteArray>("jad");
        QTest::addColumn<QByteArray>("served");
        const QByteArray url = "http://10.0.0.2:8080/g.jar";
        QTest::newRow("plain") << QByteArray("A: 1\r\nMIDlet-Jar-URL: g.jar\r\nB: 2\r\n")
                               << "A: 1\r\nMIDlet-Jar-URL: " + url + "\r\nB: 2\r\n";
        // A line that starts with a space continues the one above, so both are replaced together.
        // If " long.jar" stayed, it would be read as part of the new address.
        QTest::newRow("continued line") << QByteArray("MIDlet-Jar-URL: very\r\n long.jar\r\nB: 2\r\n")
                                        << "MIDlet-Jar-URL: " + url + "\r\nB: 2\r\n";
        QTest::newRow("none: added") << QByteArray("A: 1\r\n") << "A: 1\r\nMIDlet-Jar-URL: " + url + "\r\n";
        // The missing line end has to be added first, or the result would run together as "A:
        // 1MIDlet-Jar-URL".
        QTest::newRow("no last line end") << QByteArray("A: 1") << "A: 1\r\nMIDlet-Jar-URL: " + url + "\r\n";
    }

    void theJarUrlReplacesTheBuiltOne()
    {
        QFETCH(QByteArray, jad);
        QFETCH(QByteArray, served);
        QCOMPARE(jadWithJarUrl(jad, "http://10.0.0.2:8080/g.jar"), served);
    }

    void readsTheBuiltFilesOrSaysWhich()
    {
        QTemporaryDir dir;
        QFile jad(dir.filePath(QStringLiteral("game.jad")));
        QVERIFY(jad.open(QIODevice::WriteOnly) && jad.write("MIDlet-Jar-URL: game.jar\r\n") > 0);
        // Closing flushes the JAD to disk before readServedGame opens it by name. The JAR is not
        // created, so the error must be about that file.
        jad.close();
        try {
            readServedGame(jad.fileName(), dir.filePath(QStringLiteral("game.jar")));
            QFAIL("a missing JAR was served");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("game.jar")), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(KarventoError,
                                 readServedGame(jad.fileName(), dir.filePath(QStringLiteral("игра.jar"))));
    }

    void theQrCodeReadsAsTheLink()
    {
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // The code is checked with an independent reader, so without that program the test is
        // skipped, not failed.
        if (zbarimg.isEmpty())
            QSKIP("zbarimg (Debian's zbar-tools) is not installed");
        QTemporaryDir dir;
        const QByteArray link = "http://192.168.1.34:47123/beetles.jad";
        const QString picture = dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(qrCodeImage(link, 4).save(picture));
        QProcess zbar;
        // With these options the output is the decoded text alone, without the code's type in
        // front; trimming removes the final line end.
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
        QVERIFY(zbar.waitForFinished(60000));
        QCOMPARE(zbar.readAllStandardOutput().trimmed(), link);
        // The terminal's form has one line per two rows of the same code.
        const QImage image = qrCodeImage(link, 1);
        // The division rounds up because an odd last row still needs a line of its own: 37 rows
        // would take 19 lines.
        QCOMPARE(qrCodeText(link).count(QLatin1Char('\n')), (image.height() + 1) / 2);
    }
};

// No GUI application is needed, as QImage works without one, but the core application is: ask()
// relies on its event processing.
QTEST_GUILESS_MAIN(InstallServerTest)
#include "install_server.moc"
