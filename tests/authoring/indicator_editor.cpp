// The indicator editor: the .obl lines by orientation and the BMP beside it.
#include "authoring/indicator_editor.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

Q_DECLARE_METATYPE(IndicatorOrientation)

class IndicatorEditorTest : public QObject {
    Q_OBJECT

private slots:
    void saveByOrientation_data();
    void saveByOrientation();
    void withoutPictureNothingIsWritten();
    void badPictureKeepsTheOldOne();
};

void IndicatorEditorTest::saveByOrientation_data()
{
    QTest::addColumn<IndicatorOrientation>("orientation");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("горизонтальное") << IndicatorOrientation::Horizontal << QByteArray("gor");
    QTest::newRow("вертикальное") << IndicatorOrientation::Vertical << QByteArray("vert");
    QTest::newRow("none chosen") << IndicatorOrientation::None << QByteArray("gor");
}

void IndicatorEditorTest::saveByOrientation()
{
    QFETCH(IndicatorOrientation, orientation);
    QFETCH(QByteArray, word);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    const QString bmp = savePicture(piecesPicture(64, 16, 4, 1), folder.imageFile(QStringLiteral("h.bmp")), "BMP");

    IndicatorEditor e;
    e.loadPicture(bmp);
    e.setOrientation(orientation);
    const QString oblPath = dir.filePath(QStringLiteral("elsewhere/heart.obl"));
    QVERIFY(e.saveTo(oblPath, folder));
    QFile f(oblPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("lives\r\n64\r\n16\r\n") + word + "\r\n");
    const QImage written(folder.objectFile(QStringLiteral("heart.bmp")), "BMP");
    QCOMPARE(written.size(), QSize(64, 16));
    QCOMPARE(written.pixelColor(40, 8), pieceColour(3));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("elsewhere/heart.bmp"))));
}

void IndicatorEditorTest::withoutPictureNothingIsWritten()
{
    QTemporaryDir dir;
    IndicatorEditor e;
    e.setOrientation(IndicatorOrientation::Vertical);
    QVERIFY(!e.saveTo(dir.filePath(QStringLiteral("x.obl")), ProgramFolder(dir.path())));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.obl"))));
}

void IndicatorEditorTest::badPictureKeepsTheOldOne()
{
    QTemporaryDir dir;
    const QString good = savePicture(piecesPicture(64, 16, 4, 1), dir.filePath(QStringLiteral("good.bmp")), "BMP");
    const QString png = savePicture(piecesPicture(8, 8, 1, 1), dir.filePath(QStringLiteral("fake.bmp")), "PNG");
    IndicatorEditor e;
    e.loadPicture(good);
    try {
        e.loadPicture(png);
        QFAIL("a PNG under a .bmp name was taken");
    } catch (const KarventoError& error) {
        QVERIFY(error.message().contains(png));
    }
    QCOMPARE(e.picture().size(), QSize(64, 16));
}

QTEST_GUILESS_MAIN(IndicatorEditorTest)
#include "indicator_editor.moc"
