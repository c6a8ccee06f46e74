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

// The fixtures are found through the KARVENTO_TEST_SOURCE_DIR variable. When it is unset, the path
// stays relative and is looked up from the working directory, so the test then has to be started
// from the source root.
QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

// A file that cannot be opened gives an empty array rather than an error, so a caller notices it
// only through what it does with the bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check here returns from this helper alone: the failure is recorded, but the calling
// test runs on. Opening for writing truncates, so a shorter text leaves no tail of an earlier one,
// and the file is closed on return, before the caller reads the map.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Qt Test runs the private slots in this order. A slot ending in _data fills a table for its
// namesake, which then runs once for each row and fetches the columns by the names given there.
class TmxFormatTest : public QObject {
    Q_OBJECT

private slots:
    void readsMaps_data();
    void readsMaps();
    void readsWhatPeopleUse();
    void refuses_data();
    void refuses();
    void tilesAlong_data();
    void tilesAlong();
    void writtenMapReadsBack();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
};

// The rows describe the same 3 × 2 map stored in different ways, so the table holds just what may
// differ: the picture, its size, the first gid and the number of layers. What is common to them is
// checked as constants in readsMaps().
void TmxFormatTest::readsMaps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("firstGid");
    QTest::addColumn<int>("layers");
    QTest::newRow("csv, embedded tileset") << "csv.tmx" << "tiles.png" << QSize(32, 16) << 1 << 1;
    QTest::newRow("base64, wrapped in lines") << "base64.tmx" << "tiles.png" << QSize(32, 16) << 1 << 1;
    QTest::newRow("base64 + zlib") << "base64_zlib.tmx" << "tiles.png" << QSize(32, 16) << 1 << 1;
    QTest::newRow("base64 + gzip") << "base64_gzip.tmx" << "tiles.png" << QSize(32, 16) << 1 << 1;
    // firstgid 3 and the picture named relative to the .tsx, not the map.
    QTest::newRow("external tsx") << "external_tsx.tmx" << "tiles.png" << QSize(32, 16) << 3 << 1;
    // <tile gid> elements; a picture with a strip too narrow to be a tile.
    QTest::newRow("xml tiles, picture with a spare strip") << "embedded_strip.tmx" << "tiles_strip.png" << QSize(34, 17) << 1 << 1;
    QTest::newRow("two layers") << "two_layers.tmx" << "tiles.png" << QSize(32, 16) << 1 << 2;
    QTest::newRow("two tilesets") << "two_tilesets.tmx" << "tiles.png" << QSize(32, 16) << 1 << 1;
}

void TmxFormatTest::readsMaps()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);
    QFETCH(int, firstGid);
    QFETCH(int, layers);
    const TmxMap map = readTmx(fixture(file));
    QCOMPARE(map.columns, 3);
    QCOMPARE(map.rows, 2);
    QCOMPARE(map.tileWidth, 8);
    QCOMPARE(map.tileHeight, 8);
    // This has to come before front(), which is undefined on an empty vector.
    QVERIFY(!map.tilesets.empty());
    const TmxTileset& tileset = map.tilesets.front();
    // Canonical paths are compared because the reader may build the path by another route, for
    // example through the folder of the .tsx, and two spellings of one file must count as equal.
    QCOMPARE(QFileInfo(tileset.picture).canonicalFilePath(), QFileInfo(fixture(picture)).canonicalFilePath());
    QCOMPARE(tileset.pictureSize, pictureSize);
    QCOMPARE(tileset.firstGid, quint32(firstGid));
    QCOMPARE(tileset.columns, 4);
    QCOMPARE(tileset.tileCount, 8);
    QCOMPARE(int(map.layers.size()), layers);
    // The cells are written row by row as they are when the tileset starts at gid 1; 0 is an empty
    // cell.
    std::vector<quint32> expected{1, 0, 8, 3, 5, 2};
    // Moves the cells to the row's first gid. With firstGid 3 the list becomes 3, 0, 10, 5, 7, 4:
    // the zero stays, since an empty cell belongs to no tileset.
    for (quint32& gid : expected)
        gid = gid ? gid + quint32(firstGid) - 1 : 0;
    for (const TmxLayer& layer : map.layers)
        QCOMPARE(layer.gids, expected);
}

// What people's maps have besides: a second tileset from a .tsx, flags of
// turned tiles, a colour key, a spacing, layers left out.
void TmxFormatTest::readsWhatPeopleUse()
{
    const TmxMap two = readTmx(fixture(QStringLiteral("two_tilesets.tmx")));
    QCOMPARE(two.tilesets.size(), size_t(2));
    QCOMPARE(two.tilesets[1].firstGid, quint32(9));
    // Gids 8 and 9 lie on either side of the border between the two tilesets. Addresses are
    // compared, so the result must point into the tilesets of this very map, which has to outlive
    // the pointers.
    QCOMPARE(two.tilesetOf(8), &two.tilesets[0]);
    QCOMPARE(two.tilesetOf(9), &two.tilesets[1]);

    const TmxMap flipped = readTmx(fixture(QStringLiteral("flipped.tmx")));
    // Index 3 is the first cell of the second row in a map 3 cells wide. The flag stays in the gid
    // together with the tile number.
    QCOMPARE(flipped.layers[0].gids[3], quint32(3) | tmx_flag::horizontal);

    const TmxMap keyed = readTmx(fixture(QStringLiteral("colour_key.tmx")));
    QCOMPARE(keyed.tilesets[0].transparent, QColor(255, 0, 255));

    // tiles.png is 32 × 16: margin 1 and spacing 2 leave room for 3 × 1 tiles of 8.
    QTemporaryDir dir;
    // The altered map is written into the temporary folder, so the picture it names has to lie
    // there too.
    QVERIFY(QFile::copy(fixture(QStringLiteral("tiles.png")), dir.filePath(QStringLiteral("tiles.png"))));
    QByteArray text = fileBytes(fixture(QStringLiteral("csv.tmx")));
    // replace() does nothing when the text is not found, so csv.tmx must keep these exact
    // spellings; the checks on columns and tile count below depend on this edit.
    text.replace("tilecount=\"8\"", "margin=\"1\" spacing=\"2\" tilecount=\"3\"");
    // The original cells use gids up to 8, which would be refused with only three tiles, so they
    // are brought down to the range 1 to 3.
    text.replace("1,0,8,\n3,5,2", "1,0,3,\n3,2,1");
    text.replace("</map>", "<objectgroup id=\"5\" name=\"Монеты\"/><layer id=\"6\" name=\"Заметки\" width=\"3\" "
                           "height=\"2\" visible=\"0\"><data encoding=\"csv\">0,0,0,0,0,0</data></layer></map>");
    const QString spaced = dir.filePath(QStringLiteral("spaced.tmx"));
    writeBytes(spaced, text);
    const TmxMap map = readTmx(spaced);
    QCOMPARE(map.tilesets[0].columns, 3);
    QCOMPARE(map.tilesets[0].tileCount, 3);
    // Tile 2 is the third in the row: x = 1 + 2 × (8 + 2) = 21, and y is the margin alone.
    QCOMPARE(map.tilesets[0].tileOrigin(2), QPoint(21, 1));
    QCOMPARE(map.layers.size(), size_t(1));
    // Both things left out are named with their kind, in the order they have in the file.
    QCOMPARE(map.leftOut, (QStringList{QStringLiteral("слой объектов «Монеты»"), QStringLiteral("скрытый слой «Заметки»")}));
    // A tile past the three the spacing leaves is refused.
    text.replace("1,0,3,", "1,0,4,");
    writeBytes(spaced, text);
    QVERIFY_THROWS_EXCEPTION(KarventoError, readTmx(spaced));
}

// The reason is a fragment of the expected message, so the wording around it may change without
// touching the table.
void TmxFormatTest::refuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("isometric") << "isometric.tmx" << "ориентацией «isometric»";
    QTest::newRow("infinite") << "infinite.tmx" << "бесконечная карта";
    // Only the width is over the limit of 100; one side too long is enough for a refusal.
    QTest::newRow("101 × 10") << "big.tmx" << "карта 101 × 10 клеток, а карта может быть не больше 100 × 100";
    QTest::newRow("image collection") << "image_collection.tmx" << "набор тайлов «pieces» собран из отдельных картинок";
    QTest::newRow("missing image") << "missing_image.tmx" << "nowhere.png» не найден";
    QTest::newRow("tiles of another size") << "other_tile_size.tmx" << "тайлы набора «tiles» 16 × 8 точек, а клетки карты 8 × 8";
    QTest::newRow("zstd") << "zstd.tmx" << "сжаты методом «zstd»";
    QTest::newRow("tile outside the tileset") << "unknown_tile.tmx" << "тайл 9, которого нет ни в одном наборе";
    QTest::newRow("half-transparent layer") << "see_through_layer.tmx" << "слой «Ground» полупрозрачный";
    QTest::newRow("shifted layer") << "shifted_layer.tmx" << "слой «Ground» сдвинут";
    // The message must also list what was left out, so that the user learns the layer is there but
    // hidden.
    QTest::newRow("only a hidden layer") << "hidden_only.tmx" << "нет видимых слоёв тайлов (есть только: скрытый слой «Ground»)";
    QTest::newRow("hexagonal turn") << "hexagonal_turn.tmx" << "(строка 2, столбец 1) тайл повёрнут на 120°";
    QTest::newRow("no such map") << "nothing.tmx" << "nothing.tmx";
}

void TmxFormatTest::refuses()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    try {
        readTmx(fixture(file));
        // QFAIL records the failure and returns, so the handler below is not entered when the map
        // is read after all.
        QFAIL("the map was read");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        // Besides the reason, the message has to name the map file that was asked for.
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
    }
}

// Each row gives a picture side, a tile side and the number of tiles expected along it; 0 stands
// for a side that is refused.
void TmxFormatTest::tilesAlong_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("tiles");
    QTest::newRow("even") << 32 << 8 << 4;
    // Four tiles of 8 take 32 points. A strip of 2 points is accepted here and one of 3 is refused
    // in the next row, which pins the border between them.
    QTest::newRow("spare strip that rounds away") << 34 << 8 << 4;
    QTest::newRow("spare strip the editor would spread") << 35 << 8 << 0;
    QTest::newRow("tile larger than the picture") << 7 << 8 << 0;
    QTest::newRow("20 tiles") << 160 << 8 << 20;
    // 168 is exactly 21 × 8, so this side is refused for its count and not for a remainder: 20
    // tiles is the most allowed.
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
    TmxTileset tileset;
    tileset.tileWidth = 8;
    tileset.tileHeight = 8;
    // The name is relative to the folder of the map being written; reading back must turn it into
    // the full path in that folder.
    tileset.picture = QStringLiteral("tiles.png");
    tileset.pictureSize = QSize(32, 16);
    tileset.columns = 4;
    tileset.tileCount = 8;
    tileset.transparent = QColor(255, 0, 255);
    // push_back stores a copy, so the same variable can be altered below to make the second
    // tileset.
    map.tilesets.push_back(tileset);
    tileset.firstGid = 9;
    tileset.margin = 1;
    tileset.spacing = 2;
    // An invalid colour means no colour key, and it has to come back invalid, not as some default
    // colour.
    tileset.transparent = QColor();
    tileset.columns = 3;
    tileset.tileCount = 3;
    map.tilesets.push_back(tileset);
    // Six cells for 2 × 3. 8 is the last tile of the first tileset and 11 the last of the second,
    // whose three tiles take gids 9 to 11; the flagged 4 shows that turns survive writing.
    map.layers.push_back({QStringLiteral("Земля"), {8, 0, 0, 1, 4 | tmx_flag::horizontal, 11}});
    map.layers.push_back({QStringLiteral("Верх"), {0, 0, 9 | tmx_flag::diagonal, 0, 0, 0}});
    writeTmx(dir.filePath(QStringLiteral("out.tmx")), map);
    const TmxMap back = readTmx(dir.filePath(QStringLiteral("out.tmx")));
    QCOMPARE(back.columns, 2);
    QCOMPARE(back.rows, 3);
    QCOMPARE(back.layers.size(), size_t(2));
    // One index serves both layers and tilesets, as the map has two of each.
    for (size_t i = 0; i < 2; ++i) {
        QCOMPARE(back.layers[i].name, map.layers[i].name);
        QCOMPARE(back.layers[i].gids, map.layers[i].gids);
        QCOMPARE(back.tilesets[i].firstGid, map.tilesets[i].firstGid);
        QCOMPARE(back.tilesets[i].margin, map.tilesets[i].margin);
        QCOMPARE(back.tilesets[i].spacing, map.tilesets[i].spacing);
        QCOMPARE(back.tilesets[i].transparent, map.tilesets[i].transparent);
        QCOMPARE(back.tilesets[i].picture, dir.filePath(QStringLiteral("tiles.png")));
    }

    // The layer now has 5 cells where 2 × 3 = 6 are needed, and the writer must refuse it before
    // any file is involved.
    map.layers[1].gids.pop_back();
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
    // Each opening tag is 7 bytes, so 2 800 000 bytes are reserved at once, with a little over.
    deep.reserve(depth * 7 + 100);
    for (int i = 0; i < depth; ++i)
        deep += "<group>";
    QByteArray map = "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"1\" height=\"1\" "
                     "tilewidth=\"8\" tileheight=\"8\">";
    QByteArray tileset = "<?xml version=\"1.0\"?>\n<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\">";
    // The groups are left unclosed in either file. A reader that went on to the end would complain
    // of broken XML, so the message checked below shows that it stops at the depth limit.
    if (faulty == QLatin1String("deep.tmx")) {
        map += deep;
    } else {
        // The map itself is complete here and only points to the faulty tileset, so the error can
        // come from nowhere but the .tsx.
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
        // When the tileset is at fault, the message must name deep.tsx, although deep.tmx is the
        // file that was asked for.
        QVERIFY2(error.message().contains(faulty), qPrintable(error.message()));
    }
}

// Runs with a QCoreApplication, so no display is needed. The .moc has to be included below because
// the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TmxFormatTest)
#include "tmx_format.moc"
