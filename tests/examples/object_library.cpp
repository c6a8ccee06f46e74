// The shipped object library is what the editors would have saved: every
// object file reads back, its pictures lie beside it, the map previews are
// the pictures the map editor renders and the first frames those the sprite
// editor cuts, pixel for pixel.
#include "authoring/map_preview.h"
#include "authoring/object_geometry.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/object_format.h"
#include "formats/obl_format.h"
#include "model/errors.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace karvento;

namespace {

// A set environment variable wins, so the built test can be pointed at another checkout; unset or
// empty, it falls back to the path compiled in as KARVENTO_SOURCE_DIR.
QString libraryFile(const QString& name)
{
    QString dir = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(KARVENTO_SOURCE_DIR);
    return dir + "/objects/" + name;
}

// RGB32 carries no alpha, so two pictures brought to it differ only where their colours do. A file
// that cannot be read stays a null image here, and firstDifference then reports it as size 0x0.
QImage loadImage(const QString& name, const char* format)
{
    QImage image(libraryFile(name), format);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The first pixel that differs, as text, or empty when the pictures match.
QString firstDifference(const QImage& got, const QImage& want)
{
    // The loops below take their bounds from got alone, so unequal sizes have to end the
    // comparison before want is read outside its edges.
    if (got.size() != want.size())
        return QString("size %1x%2, expected %3x%4")
            .arg(got.width()).arg(got.height()).arg(want.width()).arg(want.height());
    // Row by row from the top, so the pixel named is the leftmost one in the highest row that
    // differs. The two colours are printed in hexadecimal with the alpha byte first: opaque white
    // is ffffffff.
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QString("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(got.pixel(x, y), 0, 16).arg(want.pixel(x, y), 0, 16);
    return QString();
}

// Composed over white, as the sprite editor's bitmap shows a frame.
QImage overWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before the drawing. Blending also
    // matters: merely dropping the alpha would bring out whatever colour a transparent pixel
    // hides.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace

class ObjectLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void maps_data();
    void maps();
    void sprites_data();
    void sprites();
    void indicator();
};

void ObjectLibraryTest::maps_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("meadow") << "meadow";
    QTest::newRow("walls") << "walls";
    QTest::newRow("floor") << "floor";
    QTest::newRow("maze_a") << "maze_a";
    QTest::newRow("maze_b") << "maze_b";
    QTest::newRow("sand") << "sand";
    QTest::newRow("fence") << "fence";
}

void ObjectLibraryTest::maps()
{
    QFETCH(QString, base);
    ObfFile map;
    try {
        // A failed check or a read error leaves the slot at once, so everything after the try
        // block works on a map that was read.
        QCOMPARE(readObjectKindWord(libraryFile(base + ".obf")), QString("fon"));
        map = readObf(libraryFile(base + ".obf"));
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(map.picture, base + ".png");
    const QImage picture(libraryFile(map.picture), "PNG");
    QVERIFY(!picture.isNull());
    // Cut 5 × 5 as the map editor does, every cell names one of those fragments.
    const int across = 5, down = 5;
    QCOMPARE(fragmentSize(picture.width(), across), map.tileWidth);
    QCOMPARE(fragmentSize(picture.height(), down), map.tileHeight);
    for (int k : map.cells)
        QVERIFY(k >= 0 && k <= across * down);

    // Fragments count from 1, so index 0 holds an empty rectangle and fragment k sits at
    // sources[k]. With 5 × 5 that makes 26 entries, 0 to 25, exactly the cell values let through
    // above.
    std::vector<QRect> sources(1, QRect());
    for (int k = 1; k <= across * down; ++k)
        sources.push_back(fragmentRect(k, across, map.tileWidth, map.tileHeight));
    const QImage rendered = renderMapPreview(picture, sources, map).convertToFormat(QImage::Format_RGB32);
    const QString difference = firstDifference(loadImage(base + ".bmp", "BMP"), rendered);
    QVERIFY2(difference.isEmpty(), qPrintable(base + ".bmp: " + difference));
}

void ObjectLibraryTest::sprites_data()
{
    // The frame counts are written out here, not taken from the object files, so a wrong count in
    // a file cannot confirm itself.
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("frames");
    QTest::newRow("hero") << "hero" << 16;
    QTest::newRow("beetle") << "beetle" << 16;
    QTest::newRow("coin") << "coin" << 6;
    QTest::newRow("ghost") << "ghost" << 4;
    QTest::newRow("key") << "key" << 4;
    QTest::newRow("door") << "door" << 2;
    QTest::newRow("rock") << "rock" << 4;
    QTest::newRow("gem") << "gem" << 4;
}

void ObjectLibraryTest::sprites()
{
    QFETCH(QString, base);
    QFETCH(int, frames);
    ObaFile sprite;
    try {
        sprite = readOba(libraryFile(base + ".oba"));
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(sprite.picture, base + ".png");
    QCOMPARE(sprite.frameCount, frames);
    const QImage strip(libraryFile(sprite.picture), "PNG");
    QVERIFY(!strip.isNull());
    // The frames lie side by side in one row: the width is shared among them, and each is as high
    // as the whole strip.
    QCOMPARE(sprite.frameWidth, fragmentSize(strip.width(), frames));
    QCOMPARE(sprite.frameHeight, strip.height());

    // Every animation slot names a frame of the strip or none, and each
    // sprite moves and rests in every direction.
    for (int d = 1; d <= 4; ++d) {
        for (int k = 1; k <= 4; ++k)
            for (int s = 1; s <= 6; ++s)
                QVERIFY(sprite.anim(s, d, k) >= 0 && sprite.anim(s, d, k) <= frames);
        // Zero, meaning no frame, passes the range check above, so these two slots are asked
        // separately for at least frame 1.
        QVERIFY(sprite.anim(1, d, 1) >= 1);
        QVERIFY(sprite.anim(1, d, 2) >= 1);
    }

    const QImage first = overWhite(strip.copy(frameRect(1, sprite.frameWidth, sprite.frameHeight)));
    const QString difference = firstDifference(loadImage(base + ".bmp", "BMP"), first);
    QVERIFY2(difference.isEmpty(), qPrintable(base + ".bmp: " + difference));
}

void ObjectLibraryTest::indicator()
{
    OblFile strip;
    try {
        QCOMPARE(readObjectKindWord(libraryFile("hearts.obl")), QString("lives"));
        strip = readObl(libraryFile("hearts.obl"));
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }
    const QImage picture = loadImage("hearts.bmp", "BMP");
    // Without this check a missing bitmap would show up below only as a puzzling width of 0.
    QVERIFY(!picture.isNull());
    QCOMPARE(strip.width, picture.width());
    QCOMPARE(strip.height, picture.height());
    QCOMPARE(strip.orientation, QString("gor"));
}

QTEST_GUILESS_MAIN(ObjectLibraryTest)
#include "object_library.moc"
