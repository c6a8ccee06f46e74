// Pictures from the user's files: the declared size is checked before the
// picture is decoded, and every refusal is a Russian sentence naming the file.
#include "model/errors.h"
#include "formats/picture_reading.h"

#include <QBuffer>
#include <QtTest>

using namespace karvento;

namespace {

// Encodes a plain red picture in memory. The buffer writes straight into bytes, so the tests need
// no files.
QByteArray encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class PictureReadingTest : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void sensiblePictureIsRead();
};

void PictureReadingTest::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("wider than a picture may be")
        << encoded(QSize(5000, 1), "PNG") << QStringLiteral("5000 × 1 точек слишком велик");
    // One row past the limit of 4096, while the first case tries the width.
    QTest::newRow("taller than a picture may be")
        << encoded(QSize(1, 4097), "PNG") << QStringLiteral("допустимо не больше 4096");
    QByteArray cut = encoded(QSize(64, 64), "PNG");
    // The closing IEND chunk of a PNG takes 12 bytes, so cutting 20 also removes the last 8 bytes
    // of the chunk before it.
    cut.truncate(cut.size() - 20);
    QTest::newRow("cut short") << cut << QStringLiteral("Не удалось прочитать рисунок «p.png»");
    QByteArray damaged = encoded(QSize(64, 64), "PNG");
    // The signature and IHDR fill the first 33 bytes and IEND the last 12. Both stay intact, so
    // the header still declares 64 × 64 and only what lies between is spoilt.
    for (qsizetype i = 60; i < damaged.size() - 12; ++i)
        damaged[i] = char(0x55);
    QTest::newRow("damaged data") << damaged << QStringLiteral("Не удалось прочитать рисунок «p.png»");
    QTest::newRow("not a picture") << QByteArray("fon\r\n") << QStringLiteral("не является рисунком PNG");
    QTest::newRow("a BMP where a PNG belongs") << encoded(QSize(4, 4), "BMP") << QStringLiteral("не является рисунком PNG");
}

void PictureReadingTest::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mentions);
    try {
        // Construction and reading share one try block, so a refusal may come from either step.
        PictureReader reader(bytes, "PNG", QStringLiteral("p.png"));
        reader.read();
        QFAIL("the picture was read");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("p.png")), qPrintable(e.message()));
        // Wording from Qt or libpng must not leak into the sentence shown to the user; case is
        // ignored.
        for (const char* english : {"Unable", "image data", "libpng", "error"})
            QVERIFY2(!e.message().contains(QLatin1String(english), Qt::CaseInsensitive), qPrintable(e.message()));
    }
}

void PictureReadingTest::sensiblePictureIsRead()
{
    // Exactly 4096 is still allowed, which fixes the limit as inclusive.
    PictureReader reader(encoded(QSize(4096, 2), "PNG"), "PNG", QStringLiteral("wide.png"));
    QCOMPARE(reader.size(), QSize(4096, 2));
    // Four bytes a pixel: 4096 × 2 × 4 = 32768. The size and this figure are asked for before
    // read().
    QCOMPARE(reader.decodedBytes(), qint64(4096) * 2 * 4);
    QCOMPARE(reader.read().pixelColor(4095, 1), QColor(Qt::red));
}

QTEST_APPLESS_MAIN(PictureReadingTest)
#include "picture_reading.moc"
