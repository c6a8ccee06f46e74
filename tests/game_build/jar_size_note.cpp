/*
 * Runs jarSizeNote over sizes on both sides of its two limits: nothing is said up to 64 KB, and
 * above that the note names the larger limit passed and mentions sounds.
 */
#include "game_build/jar_size_note.h"

#include <QtTest>

using namespace karvento;

class JarSizeNoteTest : public QObject {
    Q_OBJECT

private slots:
    void noteByLimit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("small") << qint64(20000) << "";
        // 65536 is 64 × 1024, and a limit itself still counts as within it; one byte more brings
        // the note.
        QTest::newRow("exactly 64 KB") << qint64(65536) << "";
        QTest::newRow("past 64 KB") << qint64(65537) << "больше 64 КБ";
        QTest::newRow("exactly 128 KB") << qint64(131072) << "больше 64 КБ";
        QTest::newRow("past 128 KB") << qint64(131073) << "больше 128 КБ";
    }
    void noteByLimit()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, says);
        const QString note = jarSizeNote(bytes);
        // An empty expectation needs its own branch, because contains("") is true for any text.
        if (says.isEmpty())
            QVERIFY(note.isEmpty());
        else
            QVERIFY2(note.contains(says) && note.contains(QStringLiteral("звуки")), qPrintable(note));
    }
};

QTEST_APPLESS_MAIN(JarSizeNoteTest)
#include "jar_size_note.moc"
