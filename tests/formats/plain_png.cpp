// Which PNG files go into the game as they are: what Qt's encoder writes for
// the usual picture kinds, and nothing a phone might read differently or a
// damaged file.
#include "formats/plain_png.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

#include <cstdint>

using namespace karvento;

namespace {

QByteArray encoded(const QImage& image, const QString& text = QString())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!text.isEmpty())
        writer.setText(QStringLiteral("Comment"), text);
    if (!writer.write(image))
        qFatal("cannot encode");
    return bytes;
}

QImage picture(QImage::Format format)
{
    QImage image(12, 7, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 20, y * 30, 90, x == 0 ? 0 : 255));
    return image.convertToFormat(format);
}

// The file with one byte of the header set and the header's checksum made
// right again, so that only the value is wrong.
QByteArray withHeaderByte(QByteArray png, int offset, char value)
{
    png[16 + offset] = value;
    const quint32 sum = pngChunkChecksum(png.mid(12, 17));
    qToBigEndian(sum, png.data() + 29);
    return png;
}

} // namespace

class PlainPngTest : public QObject {
    Q_OBJECT

private slots:
    void tellsPlainFromOther_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plain");
        const QByteArray rgba = encoded(picture(QImage::Format_ARGB32));
        QTest::newRow("RGBA") << rgba << true;
        QTest::newRow("RGB") << encoded(picture(QImage::Format_RGB32)) << true;
        QTest::newRow("palette") << encoded(picture(QImage::Format_Indexed8)) << true;
        QTest::newRow("grey") << encoded(picture(QImage::Format_Grayscale8)) << true;
        QTest::newRow("16 bits a channel") << encoded(picture(QImage::Format_RGBA64)) << false;
        QTest::newRow("text chunk") << encoded(picture(QImage::Format_ARGB32), QStringLiteral("hello")) << false;
        QTest::newRow("interlaced") << withHeaderByte(rgba, 12, 1) << false;
        QTest::newRow("bit depth 4") << withHeaderByte(rgba, 8, 4) << false;
        QByteArray damaged = rgba;
        damaged[damaged.indexOf("IDAT") + 6] = char(damaged[damaged.indexOf("IDAT") + 6] ^ 0x40);
        QTest::newRow("checksum wrong") << damaged << false;
        QTest::newRow("cut short") << rgba.left(rgba.size() - 5) << false;
        QTest::newRow("bytes after the end") << rgba + QByteArray("x") << false;
        QTest::newRow("no IEND") << rgba.left(rgba.size() - 12) << false;
        QTest::newRow("not a PNG") << QByteArray("BM\0\0\0\0", 6) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QByteArray huge = rgba;
        qToBigEndian(quint32(0xfffffff0u), huge.data() + 33); // the first chunk after IHDR claims 4 GB
        QTest::newRow("chunk longer than the file") << huge << false;
    }
    void tellsPlainFromOther()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plain);
        QCOMPARE(isPlainPng(bytes), plain);
    }
};

QTEST_GUILESS_MAIN(PlainPngTest)
#include "plain_png.moc"
