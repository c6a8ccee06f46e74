// Pictures as the editors hold them: the file's bytes kept unchanged beside the
// decoded image, refusals naming the file, and what the dialogs are told.
#include "formats/picture_format.h"
#include "model/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class PictureFormatTest : public QObject {
    Q_OBJECT
private slots:
    void exportsForTheDialogs();
    void loadKeepsTheBytes();
    void refusalsNameTheFile_data();
    void refusalsNameTheFile();
    void encodeReadsBack();

private:
    // One folder serves the whole run, so the tests keep to different file names; it is removed
    // with the test object.
    QTemporaryDir dir_;
};

void PictureFormatTest::exportsForTheDialogs()
{
    QCOMPARE(pngFileFormat().nameFilter, QStringLiteral("PNG Image File (*.png)"));
    QCOMPARE(pngFileFormat().suffix, QStringLiteral("png"));
    QCOMPARE(mapPictureNameFilter(), QStringLiteral("PNG image (*.png)"));
    QCOMPARE(bmpFileFormat().nameFilter, QStringLiteral("Bitmaps (*.bmp)"));
    QCOMPARE(bmpFileFormat().suffix, QStringLiteral("bmp"));
}

void PictureFormatTest::loadKeepsTheBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = dir_.filePath("strip.png");
    QVERIFY(image.save(path, pngImageFormat));
    // The expected bytes are read back from disk, because the loader must hand over the file
    // itself and not a second encoding of the decoded image.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    const PictureFile picture = loadPictureFile(path, pngImageFormat);
    QCOMPARE(picture.path, path);
    QCOMPARE(picture.bytes, bytes);
    QCOMPARE(picture.image.size(), QSize(4, 3));
    // The last pixel of a 4 by 3 picture, so a decode that stops early shows up here.
    QCOMPARE(picture.image.pixelColor(3, 2), QColor(Qt::green));
    QVERIFY(!picture.isNull());
}

void PictureFormatTest::refusalsNameTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // what the file holds; empty for no file
    QTest::addColumn<QString>("mentions");
    // The file is a sound BMP, so the refusal can only come from asking for PNG.
    QTest::newRow("BMP read as PNG") << "really.bmp" << QByteArray(bmpImageFormat) << "PNG";
    QTest::newRow("text read as PNG") << "note.png" << QByteArray("text") << "PNG";
    QTest::newRow("missing file") << "absent.png" << QByteArray() << "Не удалось открыть";
}

void PictureFormatTest::refusalsNameTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QString, mentions);
    const QString path = dir_.filePath(name);
    // "text" is a marker of this table and not a Qt format name; such a row gets plain text under
    // a .png name. An empty format writes nothing, which leaves the path without a file.
    if (format == "text") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    } else if (!format.isEmpty()) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, format.constData()));
    }
    try {
        loadPictureFile(path, pngImageFormat);
        // QFAIL records the failure and ends the test; it does not raise a KarventoError, so the
        // handler below sees only the loader's own refusals.
        QFAIL("the file was read as a PNG picture");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(mentions), qPrintable(error.message()));
    }
}

void PictureFormatTest::encodeReadsBack()
{
    QImage image(5, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray bmp = encodePicture(image, bmpImageFormat, QStringLiteral("x.bmp"));
    // The two letters every BMP file begins with, checked apart from Qt's reader.
    QVERIFY(bmp.startsWith("BM"));
    QImage back;
    QVERIFY(back.loadFromData(bmp, bmpImageFormat));
    QCOMPARE(back.pixelColor(4, 1), QColor(Qt::blue));
    // A null image has nothing to encode and must raise an error, so that a caller never gets
    // empty bytes to save.
    QVERIFY_THROWS_EXCEPTION(KarventoError, encodePicture(QImage(), bmpImageFormat, QStringLiteral("x.bmp")));
}

QTEST_GUILESS_MAIN(PictureFormatTest)
#include "picture_format.moc"
