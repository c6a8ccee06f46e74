// Tiled maps read from fixtures written after the published format: every
// data encoding and both kinds of tileset give the same cells, and each thing
// that cannot be carried over is refused with a sentence naming it.
#include "formats/tmx_format.h"
#include "model/errors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

} // namespace

class TmxFormatTest : public QObject {
    Q_OBJECT

private slots:
    void readsMaps_data();
    void readsMaps();
    void refuses_data();
    void refuses();
    void tilesAlong_data();
    void tilesAlong();
    void writtenMapReadsBack();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
};

void TmxFormatTest::readsMaps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("csv, embedded tileset") << "csv.tmx" << "tiles.png" << QSize(32, 16);
    QTest::newRow("base64, wrapped in lines") << "base64.tmx" << "tiles.png" << QSize(32, 16);
    QTest::newRow("base64 + zlib") << "base64_zlib.tmx" << "tiles.png" << QSize(32, 16);
    QTest::newRow("base64 + gzip") << "base64_gzip.tmx" << "tiles.png" << QSize(32, 16);
    // firstgid 3 and the picture named relative to the .tsx, not the map.
    QTest::newRow("external tsx") << "external_tsx.tmx" << "tiles.png" << QSize(32, 16);
    // <tile gid> elements; a picture with a strip too narrow to be a tile.
    QTest::newRow("xml tiles, picture with a spare strip") << "embedded_strip.tmx" << "tiles_strip.png" << QSize(34, 17);
}

void TmxFormatTest::readsMaps()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);
    const TmxMap map = readTmx(fixture(file));
    QCOMPARE(map.columns, 3);
    QCOMPARE(map.rows, 2);
    QCOMPARE(map.tileWidth, 8);
    QCOMPARE(map.tileHeight, 8);
    QCOMPARE(QFileInfo(map.picture).canonicalFilePath(), QFileInfo(fixture(picture)).canonicalFilePath());
    QCOMPARE(map.pictureSize, pictureSize);
    QCOMPARE(map.cells, (std::vector<int>{1, 0, 8, 3, 5, 2}));
}

void TmxFormatTest::refuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("flipped tile") << "flipped.tmx" << "(строка 2, столбец 1) отражён или повёрнут";
    QTest::newRow("two layers") << "two_layers.tmx" << "на карте 2 слоя";
    QTest::newRow("isometric") << "isometric.tmx" << "ориентацией «isometric»";
    QTest::newRow("101 × 10") << "big.tmx" << "карта 101 × 10 клеток";
    QTest::newRow("missing image") << "missing_image.tmx" << "nowhere.png» не найден";
    QTest::newRow("two tilesets") << "two_tilesets.tmx" << "у карты 2 набора";
    QTest::newRow("tiles not cut evenly") << "uneven.tmx" << "не режется ровно на тайлы 7 × 8";
    QTest::newRow("colour key") << "colour_key.tmx" << "прозрачный цвет (trans)";
    QTest::newRow("zstd") << "zstd.tmx" << "сжаты методом «zstd»";
    QTest::newRow("tile outside the tileset") << "unknown_tile.tmx" << "тайл 9, которого нет в наборе";
    QTest::newRow("no such map") << "nothing.tmx" << "nothing.tmx";
}

void TmxFormatTest::refuses()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    try {
        readTmx(fixture(file));
        QFAIL("the map was read");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
    }
}

void TmxFormatTest::tilesAlong_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("tiles");
    QTest::newRow("even") << 32 << 8 << 4;
    QTest::newRow("spare strip that rounds away") << 34 << 8 << 4;
    QTest::newRow("spare strip the editor would spread") << 35 << 8 << 0;
    QTest::newRow("tile larger than the picture") << 7 << 8 << 0;
    QTest::newRow("20 tiles") << 160 << 8 << 20;
    QTest::newRow("21 tiles") << 168 << 8 << 0;
}

void TmxFormatTest::tilesAlong()
{
    QFETCH(int, side);
    QFETCH(int, tile);
    QFETCH(int, tiles);
    QCOMPARE(tmxTilesAlong(side, tile), tiles);
}

void TmxFormatTest::writtenMapReadsBack()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(fixture(QStringLiteral("tiles.png")), dir.filePath(QStringLiteral("tiles.png"))));
    TmxMap map;
    map.columns = 2;
    map.rows = 3;
    map.tileWidth = 8;
    map.tileHeight = 8;
    map.picture = QStringLiteral("tiles.png");
    map.pictureSize = QSize(32, 16);
    map.cells = {8, 0, 0, 1, 4, 5};
    writeTmx(dir.filePath(QStringLiteral("out.tmx")), map);
    const TmxMap back = readTmx(dir.filePath(QStringLiteral("out.tmx")));
    QCOMPARE(back.cells, map.cells);
    QCOMPARE(back.columns, 2);
    QCOMPARE(back.rows, 3);
    QCOMPARE(back.picture, dir.filePath(QStringLiteral("tiles.png")));

    map.cells.pop_back();
    QVERIFY_THROWS_EXCEPTION(KarventoError, tmxBytes(map));
}

void TmxFormatTest::deepNestingIsRefused_data()
{
    QTest::addColumn<QString>("faulty"); // the file whose nesting is at fault
    QTest::newRow("map") << "deep.tmx";
    QTest::newRow("external tileset") << "deep.tsx";
}

// 400 000 nested elements, 2.8 MB: within the size cap, and once enough to
// overflow the stack while the element tree was freed.
void TmxFormatTest::deepNestingIsRefused()
{
    QFETCH(QString, faulty);
    QTemporaryDir dir;
    const int depth = 400000;
    QByteArray deep;
    deep.reserve(depth * 7 + 100);
    for (int i = 0; i < depth; ++i)
        deep += "<group>";
    QByteArray map = "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"1\" height=\"1\" "
                     "tilewidth=\"8\" tileheight=\"8\">";
    QByteArray tileset = "<?xml version=\"1.0\"?>\n<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\">";
    if (faulty == QLatin1String("deep.tmx")) {
        map += deep;
    } else {
        map += "<tileset firstgid=\"1\" source=\"deep.tsx\"/>"
               "<layer id=\"1\" name=\"a\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data></layer></map>";
        tileset += deep;
    }
    for (const auto& [name, bytes] : {std::pair{"deep.tmx", map}, std::pair{"deep.tsx", tileset}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    try {
        readTmx(dir.filePath(QStringLiteral("deep.tmx")));
        QFAIL("the map was read");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("вложены глубже 64 уровней")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(faulty), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TmxFormatTest)
#include "tmx_format.moc"
