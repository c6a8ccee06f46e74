// Tiled maps and the map editor: an imported map is the very files the editor
// would have saved, a map goes out and back unchanged, and Tiled's own
// renderer draws an exported map as we do.
#include "authoring/background_editor.h"
#include "authoring/map_preview.h"
#include "authoring/tmx_maps.h"
#include "formats/tmx_format.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// Takes maps from Tiled's .tmx to the editor's .obf and back, and compares the results with what
// BackgroundEditor saves by hand and with what Tiled's command-line renderer draws. The helpers
// build pictures, tilesets, layers and whole maps as text, so most cases need no stored file; the
// stored fixtures are found through KARVENTO_TEST_SOURCE_DIR, which has to be set. Each test works
// in its own temporary directory. The comparisons with Tiled are skipped when tmxrasterizer is not
// installed.
QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

// Gives an empty array when the file can't be opened, so tests that compare two files check first,
// where it matters, that the expected one has content.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A map painted in the editor: a picture cut across × down, every fragment
// somewhere on a columns × rows map, some cells empty.
void paintMap(BackgroundEditor& editor, const QString& picture, int across, int down, int columns, int rows)
{
    // The order counts: the cut decides fragmentCount, which the cell formula below uses, and the
    // map needs its size before cells are set.
    editor.loadPicture(picture);
    editor.setFramesAcross(across);
    editor.setFramesDown(down);
    editor.setMapSize(columns, rows);
    // Cells whose running index leaves 1 when divided by 3 stay empty. The rest get a number from
    // 1 to fragmentCount: with 25 fragments, cell (2, 0) has index 2 and gets 6 % 25 + 1 = 7.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            editor.setCell(c, r, (r * columns + c) % 3 == 1 ? 0 : (r * 7 + c * 3) % editor.fragmentCount() + 1);
}

// A picture with transparent and half-transparent pixels, so the renderers
// are compared on alpha as well.
QImage seeThroughPicture(int width, int height, int across, int down)
{
    // The pieces picture is RGB32, which has no alpha channel, so the transparent pixels need the
    // conversion first.
    QImage image = piecesPicture(width, height, across, down).convertToFormat(QImage::Format_ARGB32);
    // x is a multiple of 4 and so even, which leaves the choice to the row: rows 0, 6, 12 get
    // half-transparent pixels and rows 3, 9, 15 fully transparent ones.
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 4)
            image.setPixelColor(x, y, (x + y) % 2 ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 128));
    return image;
}

// Empty when the program is not on the PATH, which the tests take as the sign to skip.
QString rasterizer()
{
    return QStandardPaths::findExecutable(QStringLiteral("tmxrasterizer"));
}

// Tiled's own rendering of a map (only the named layer, when one is named).
QImage tiledRender(const QString& tmx, const QString& png, const QString& layer = QString())
{
    QProcess tiled;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the renderer run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tiled.setProcessEnvironment(env);
    QStringList arguments;
    if (!layer.isEmpty())
        arguments << QStringLiteral("--show-layer") << layer;
    tiled.start(rasterizer(), arguments << tmx << png);
    // A timeout, a crash and a non-zero exit code all end in a null image, with the program's own
    // message in the test log. Callers have to check isNull.
    if (!tiled.waitForFinished(60000) || tiled.exitStatus() != QProcess::NormalExit || tiled.exitCode() != 0) {
        qWarning("tmxrasterizer: %s", tiled.readAllStandardError().constData());
        return QImage();
    }
    // One common format, so that pixel values from both renderings can be compared as they are.
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// The first pixel two pictures differ in, fully transparent pixels agreeing
// whatever their invisible colour; empty when they are alike.
QString firstDifference(const QImage& ours, const QImage& theirs)
{
    // Has to come first: the loops read both pictures at the positions of ours, and a smaller one
    // would be read outside its edges.
    if (ours.size() != theirs.size())
        return QStringLiteral("sizes %1 × %2 and %3 × %4").arg(ours.width()).arg(ours.height()).arg(theirs.width()).arg(theirs.height());
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = theirs.pixel(x, y);
            // A pixel is let through when both sides have alpha 0. If only one of them is
            // transparent it counts as a difference.
            if (a != b && (qAlpha(a) != 0 || qAlpha(b) != 0))
                return QStringLiteral("pixel (%1, %2): ours %3, Tiled's %4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QLatin1Char('0'))
                    .arg(b, 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

// Returns nothing because QVERIFY and QCOMPARE leave the function with a bare return when they
// fail.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A sheet of across × down tiles of 8 × 8 that shows how a tile is turned:
// every pixel differs, a corner is transparent.
QImage tileSheet(int across, int down)
{
    QImage sheet(across * 8, down * 8, QImage::Format_ARGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            // The tile index counts from 0, row by row: with 4 across, pixel (17, 9) is in column
            // 2 of row 1, so k = 6.
            const int k = y / 8 * across + x / 8;
            // The transparent corner is 3 wide and 2 high, so both a mirrored and a turned tile
            // show it in a different place or shape.
            const bool corner = x % 8 < 3 && y % 8 < 2;
            // Red tells the tile, green the column inside it and blue the row. The largest step, 7
            // × 30 + 10 = 220, still fits a colour channel.
            sheet.setPixel(x, y, corner ? 0u : qRgb((k * 37) % 256, (x % 8) * 30 + 10, (y % 8) * 30 + 10));
        }
    return sheet;
}

// The same tiles laid out with a margin of 2 and a spacing of 1, the gaps red.
QImage spacedSheet(const QImage& tight, int across, int down)
{
    // Each tile takes 9 pixels with its gap, the last one has no gap after it, and a margin of 2
    // lies on both sides: 4 × 2 tiles make 39 × 21 pixels.
    QImage sheet(2 + across * 9 - 1 + 2, 2 + down * 9 - 1 + 2, QImage::Format_ARGB32);
    // A reader that ignores the margin or the spacing would bring red into its tiles.
    sheet.fill(Qt::red);
    // Tile 5 of 4 across is in column 1, row 1: it is copied from (8, 8) in the tight sheet to
    // (11, 11) here.
    for (int t = 0; t < across * down; ++t)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                sheet.setPixel(2 + t % across * 9 + x, 2 + t / across * 9 + y, tight.pixel(t % across * 8 + x, t / across * 8 + y));
    return sheet;
}

// The same tiles with magenta where they are transparent.
QImage keyedSheet(const QImage& tight)
{
    // RGB32 drops the alpha, so the key colour alone can tell which pixels are meant to be
    // transparent. The test is made on the tight sheet, which still has it.
    QImage sheet = tight.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < tight.height(); ++y)
        for (int x = 0; x < tight.width(); ++x)
            if (qAlpha(tight.pixel(x, y)) == 0)
                sheet.setPixel(x, y, qRgb(255, 0, 255));
    return sheet;
}

// The one name serves the tileset and its PNG alike. The extra text goes inside the opening tag,
// so it has to begin with a space, as in " margin=\"2\"".
QByteArray tilesetXml(int firstGid, const char* picture, const char* extra = "")
{
    return QStringLiteral(" <tileset firstgid=\"%1\" name=\"%2\" tilewidth=\"8\" tileheight=\"8\"%3>\n"
                          "  <image source=\"%2.png\"/>\n </tileset>\n")
        .arg(firstGid)
        .arg(QLatin1String(picture), QLatin1String(extra))
        .toUtf8();
}

// Width and height are fixed at 4 × 2, so the caller has to pass exactly eight gids, row by row
// from the top left.
QByteArray layerXml(const char* name, const std::vector<quint32>& gids, const char* extra = "")
{
    QByteArray csv;
    // The comma goes between numbers only; a trailing one would read as a ninth, empty cell.
    for (size_t i = 0; i < gids.size(); ++i)
        csv += QByteArray::number(gids[i]) + (i + 1 < gids.size() ? "," : "");
    return QByteArray(" <layer name=\"") + name + "\" width=\"4\" height=\"2\"" + extra + "><data encoding=\"csv\">" + csv
           + "</data></layer>\n";
}

// The tilesets and layers go in as given, and a later layer is drawn over an earlier one, so their
// order in the text is part of the case.
QByteArray mapXml(const QByteArray& inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"4\" height=\"2\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\">\n"
           + inside + "</map>\n";
}

} // namespace

// Each _data method fills the table for the test of the same name, which then runs once a row. The
// tests share no members, so they can be run singly or in any order.
class TmxMapsTest : public QObject {
    Q_OBJECT

private slots:
    void importWritesWhatTheEditorSaves_data();
    void importWritesWhatTheEditorSaves();
    void roundTripKeepsTheObf_data();
    void roundTripKeepsTheObf();
    void roundTripKeepsTheTmxCells();
    void exportRefuses_data();
    void exportRefuses();
    void tiledDrawsTheExportLikeUs_data();
    void tiledDrawsTheExportLikeUs();
    void importedMapsDrawAsTiledDraws_data();
    void importedMapsDrawAsTiledDraws();
    void tooManyTilesAreRefused();
    void exportPutsThePictureBesideTheMap();
};

void TmxMapsTest::importWritesWhatTheEditorSaves_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    QTest::newRow("csv") << "csv.tmx" << "tiles.png";
    QTest::newRow("base64 + gzip") << "base64_gzip.tmx" << "tiles.png";
    // The rows share the expected cells, so here gid 3 has to become fragment 1: the tileset's
    // first gid is taken off before anything is written.
    QTest::newRow("external tsx, firstgid 3") << "external_tsx.tmx" << "tiles.png";
    QTest::newRow("picture with a spare strip") << "embedded_strip.tmx" << "tiles_strip.png";
}

void TmxMapsTest::importWritesWhatTheEditorSaves()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    QTemporaryDir imported;
    QTemporaryDir painted;
    // Import and editor write into separate directories under the same base name, because the .obf
    // holds the name of its picture and the bytes would differ otherwise.
    importTmx(fixture(file), imported.filePath(QStringLiteral("meadow.obf")));

    BackgroundEditor editor;
    editor.loadPicture(fixture(picture));
    editor.setFramesAcross(4);
    editor.setFramesDown(2);
    editor.setMapSize(3, 2);
    // The 3 × 2 map row by row: index 5 goes to column 2, row 1 and holds fragment 2. The second
    // cell is empty, and 8 is the last fragment of the 4 × 2 cut.
    const int cells[] = {1, 0, 8, 3, 5, 2};
    for (int i = 0; i < 6; ++i)
        editor.setCell(i % 3, i / 3, cells[i]);
    QVERIFY(editor.saveTo(painted.filePath(QStringLiteral("meadow.obf")), painted.path()));

    // An object is three files, the .obf and its picture as PNG and BMP, and each has to match to
    // the byte.
    for (const char* name : {"meadow.obf", "meadow.png", "meadow.bmp"}) {
        const QByteArray expected = fileBytes(painted.filePath(QLatin1String(name)));
        // Without this check, a file missing on both sides would count as equal.
        QVERIFY(!expected.isEmpty());
        QVERIFY2(fileBytes(imported.filePath(QLatin1String(name))) == expected, name);
    }
}

void TmxMapsTest::roundTripKeepsTheObf_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QSize>("mapSize");
    QTest::newRow("even cut") << QSize(100, 60) << 5 << 5 << QSize(7, 4);
    // 45 / 2 gives fragments of 22 and leaves 1 pixel over; 31 / 3 gives 10 and leaves 1 as well.
    // The spare pixels have to survive the trip.
    QTest::newRow("spare pixels at the edges") << QSize(45, 31) << 2 << 3 << QSize(10, 3);
    // The largest cut, 400 fragments of 4 × 3 pixels, on a map of 10000 cells.
    QTest::newRow("20 × 20 fragments, 100 × 100 map") << QSize(80, 60) << 20 << 20 << QSize(100, 100);
    QTest::newRow("one cell") << QSize(16, 16) << 1 << 1 << QSize(1, 1);
}

void TmxMapsTest::roundTripKeepsTheObf()
{
    QFETCH(QSize, pictureSize);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QSize, mapSize);
    QTemporaryDir dir;
    // Source, export and import each get a folder, so every step has to carry the picture along
    // and can't pick up one lying there already.
    QDir(dir.path()).mkpath(QStringLiteral("library"));
    QDir(dir.path()).mkpath(QStringLiteral("tiled/maps"));
    QDir(dir.path()).mkpath(QStringLiteral("back"));
    const QString picture = savePicture(piecesPicture(pictureSize.width(), pictureSize.height(), across, down),
                                        dir.filePath(QStringLiteral("sheet.png")), "PNG");
    BackgroundEditor editor;
    paintMap(editor, picture, across, down, mapSize.width(), mapSize.height());
    const QString obf = dir.filePath(QStringLiteral("library/field.obf"));
    QVERIFY(editor.saveTo(obf, dir.filePath(QStringLiteral("library"))));

    const QString tmx = dir.filePath(QStringLiteral("tiled/maps/field.tmx"));
    const QStringList written = exportObfAsTmx(obf, tmx);
    // The picture goes beside the map, which names it so.
    const QString beside = dir.filePath(QStringLiteral("tiled/maps/field.png"));
    // The returned list names the files written, the map first and the picture second.
    QCOMPARE(written, (QStringList{tmx, beside}));
    QVERIFY(fileBytes(tmx).contains("source=\"field.png\""));
    // The picture is passed on byte for byte; saving it anew could change the PNG even with equal
    // pixels.
    QCOMPARE(fileBytes(beside), fileBytes(dir.filePath(QStringLiteral("library/field.png"))));
    importTmx(tmx, dir.filePath(QStringLiteral("back/field.obf")));
    // Both objects are called field, so even the picture name inside must agree.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("back/field.obf"))), fileBytes(obf));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("back/field.png"))), fileBytes(dir.filePath(QStringLiteral("library/field.png"))));
}

void TmxMapsTest::roundTripKeepsTheTmxCells()
{
    QTemporaryDir dir;
    importTmx(fixture(QStringLiteral("base64_zlib.tmx")), dir.filePath(QStringLiteral("m.obf")));
    exportObfAsTmx(dir.filePath(QStringLiteral("m.obf")), dir.filePath(QStringLiteral("m.tmx")));
    // The two maps are compared as read and not as bytes, since the export is free to store the
    // cells in another encoding.
    const TmxMap original = readTmx(fixture(QStringLiteral("base64_zlib.tmx")));
    const TmxMap back = readTmx(dir.filePath(QStringLiteral("m.tmx")));
    QCOMPARE(back.layers.size(), size_t(1));
    // Comparing the gids themselves means that no cell may be renumbered on its way through the
    // .obf.
    QCOMPARE(back.layers[0].gids, original.layers[0].gids);
    QCOMPARE(back.columns, original.columns);
    QCOMPARE(back.rows, original.rows);
    QCOMPARE(back.tileWidth, original.tileWidth);
    QCOMPARE(back.tileHeight, original.tileHeight);
}

void TmxMapsTest::exportRefuses_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("fragment"); // put into the first cell
    QTest::addColumn<QString>("reason");
    // 47 / 2 rounds to 24: the second fragment runs a pixel past the edge,
    // and Tiled cuts only one tile of 24.
    QTest::newRow("fragments past the edge") << QSize(47, 20) << 2 << 1 << "выходят за его край";
    // The picture divides evenly here (40 / 2 = 20), so only the fragment number can be the reason
    // to refuse.
    QTest::newRow("fragment the picture lacks") << QSize(40, 20) << 2 << 7 << "фрагмент 7, а рисунок разрезан только на 2";
}

void TmxMapsTest::exportRefuses()
{
    QFETCH(QSize, pictureSize);
    QFETCH(int, across);
    QFETCH(int, fragment);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    BackgroundEditor editor;
    editor.loadPicture(savePicture(piecesPicture(pictureSize.width(), pictureSize.height(), across, 1),
                                   dir.filePath(QStringLiteral("p.png")), "PNG"));
    editor.setFramesAcross(across);
    editor.setFramesDown(1);
    editor.setMapSize(2, 2);
    // The editor is given the cell as it is, and the refusal is expected from the export below.
    editor.setCell(0, 0, fragment);
    const QString tmx = dir.filePath(QStringLiteral("m.tmx"));
    try {
        exportTmx(editor, tmx);
        QFAIL("the map was exported");
    } catch (const KarventoError& error) {
        // Only a part of the message is compared, enough to tell which of the two checks refused.
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    // A refused export must leave no map behind.
    QVERIFY(!QFile::exists(tmx));
}

void TmxMapsTest::tiledDrawsTheExportLikeUs_data()
{
    // The same columns and rows serve here, so a size added for the round trip is checked against
    // Tiled too.
    roundTripKeepsTheObf_data();
}

void TmxMapsTest::tiledDrawsTheExportLikeUs()
{
    // This local variable hides the helper function of the same name inside the method.
    const QString rasterizer = QStandardPaths::findExecutable(QStringLiteral("tmxrasterizer"));
    if (rasterizer.isEmpty())
        QSKIP("tmxrasterizer (Debian package tiled) is not installed: exported maps are not checked against Tiled.");
    QFETCH(QSize, pictureSize);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QSize, mapSize);
    QTemporaryDir dir;
    // The see-through sheet is used so that a loss of alpha on the way to Tiled changes the
    // result.
    const QString picture = savePicture(seeThroughPicture(pictureSize.width(), pictureSize.height(), across, down),
                                        dir.filePath(QStringLiteral("sheet.png")), "PNG");
    BackgroundEditor editor;
    paintMap(editor, picture, across, down, mapSize.width(), mapSize.height());
    QVERIFY(editor.saveTo(dir.filePath(QStringLiteral("field.obf")), dir.path()));
    exportObfAsTmx(dir.filePath(QStringLiteral("field.obf")), dir.filePath(QStringLiteral("field.tmx")));

    QProcess tiled;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tiled.setProcessEnvironment(env);
    tiled.start(rasterizer, {dir.filePath(QStringLiteral("field.tmx")), dir.filePath(QStringLiteral("tiled.png"))});
    QVERIFY(tiled.waitForFinished(60000));
    QVERIFY2(tiled.exitStatus() == QProcess::NormalExit && tiled.exitCode() == 0, tiled.readAllStandardError().constData());

    const QImage theirs = QImage(dir.filePath(QStringLiteral("tiled.png"))).convertToFormat(QImage::Format_ARGB32);
    // A new editor reads the saved object back, so our picture is drawn from the same files that
    // the export was made from.
    BackgroundEditor opened;
    QVERIFY(opened.openFile(dir.filePath(QStringLiteral("field.obf")), dir.path()));
    const QImage ours = renderMapPicture(opened.picture(), opened.fragmentSources(), opened.toObf(QString()))
                            .convertToFormat(QImage::Format_ARGB32);
    // Comes before the loops, which read both pictures at the same positions.
    QCOMPARE(theirs.size(), ours.size());
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = theirs.pixel(x, y);
            // Fully transparent pixels may differ in their invisible colour.
            if (a != b && (qAlpha(a) != 0 || qAlpha(b) != 0))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): ours %3, Tiled's %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(a, 8, 16, QLatin1Char('0'))
                                     .arg(b, 8, 16, QLatin1Char('0'))));
        }
    }
}

// Maps as people make them, imported, each object exported again, and the
// export rendered by Tiled exactly as Tiled renders the original: the whole
// map for one layer or merged layers, else each layer on its own.
void TmxMapsTest::importedMapsDrawAsTiledDraws_data()
{
    // TMX keeps the flips in the top bits of a gid, so they are combined with the tile number by a
    // bitwise or: 1 | H is tile 1 mirrored left to right.
    constexpr quint32 H = tmx_flag::horizontal, V = tmx_flag::vertical, D = tmx_flag::diagonal;
    QTest::addColumn<QByteArray>("tmx");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QStringList>("leftOut");
    // The zeros and the transparent tile corners in the upper layers let the lower ones show, so a
    // wrong layer order or a lost alpha changes the merged picture.
    const QByteArray threeLayers = mapXml(tilesetXml(1, "tight") + layerXml("ground", {1, 2, 3, 4, 5, 6, 7, 8})
                                          + layerXml("fringe", {0, 3, 0, 3, 6, 0, 8, 1}) + layerXml("top", {2, 0, 0, 4, 0, 0, 6, 6}));
    // Separate layers add their names to the file name; a map that gives one object keeps the
    // plain name m.obf.
    QTest::newRow("three layers") << threeLayers << false
                                  << QStringList{"m_ground.obf", "m_fringe.obf", "m_top.obf"} << QStringList();
    QTest::newRow("three layers merged") << threeLayers << true << QStringList{"m.obf"} << QStringList();
    // With first gids 1 and 20, gid 8 is the last tile of the tight sheet, 20 the first of the
    // spaced one and 27 its eighth. One map picture has to take tiles from both.
    QTest::newRow("two tilesets, one from a .tsx with margin and spacing")
        << mapXml(tilesetXml(1, "tight") + " <tileset firstgid=\"20\" source=\"spaced.tsx\"/>\n"
                  + layerXml("ground", {1, 20, 27, 0, 8, 21, 2, 22}))
        << false << QStringList{"m.obf"} << QStringList();
    // The same layout as in the .tsx, this time given by attributes of a tileset inside the map.
    QTest::newRow("margin and spacing") << mapXml(tilesetXml(1, "spaced", " margin=\"2\" spacing=\"1\"")
                                                  + layerXml("ground", {8, 7, 6, 5, 4, 3, 2, 1}))
                                        << false << QStringList{"m.obf"} << QStringList();
    // The replacement adds the key colour to the image element, after the file name. ff00ff is the
    // magenta that keyedSheet paints.
    QTest::newRow("colour key") << mapXml(tilesetXml(1, "keyed").replace("keyed.png\"", "keyed.png\" trans=\"ff00ff\"")
                                          + layerXml("ground", {1, 2, 3, 0, 5, 6, 7, 8}))
                                << false << QStringList{"m.obf"} << QStringList();
    // The eight cells cover each combination of the three flags, the plain tile included. Tile 7
    // appears turned and plain, which must not be taken for the same fragment.
    QTest::newRow("flipped and turned tiles")
        << mapXml(tilesetXml(1, "tight") + layerXml("ground", {1 | H, 2 | V, 3 | D, 4 | H | V, 5 | H | D, 6 | V | D, 7 | H | V | D, 7}))
        << false << QStringList{"m.obf"} << QStringList();
    // A turned tile has its clear corner elsewhere, so the tile below must show through at the
    // turned place. Tile 5 lies once turned and once plain in the top layer.
    QTest::newRow("turned tiles over others, merged")
        << mapXml(tilesetXml(1, "tight") + layerXml("ground", {1, 1, 2, 2, 3, 3, 4, 4})
                  + layerXml("top", {5 | D, 5, 0, 6 | H, 6 | H, 0, 1 | V, 1 | V}))
        << true << QStringList{"m.obf"} << QStringList();
    // The import goes on without these layers but has to report each by kind and name. The one
    // visible tile layer left gives the plain file name.
    QTest::newRow("hidden and object layers left out")
        << mapXml(tilesetXml(1, "tight") + layerXml("ground", {1, 2, 3, 4, 5, 6, 7, 8})
                  + layerXml("notes", {8, 8, 8, 8, 8, 8, 8, 8}, " visible=\"0\"") + " <objectgroup name=\"coins\"/>\n")
        << false << QStringList{"m.obf"} << QStringList{"скрытый слой «notes»", "слой объектов «coins»"};
}

void TmxMapsTest::importedMapsDrawAsTiledDraws()
{
    if (rasterizer().isEmpty())
        QSKIP("tmxrasterizer (Debian package tiled) is not installed: imported maps are not checked against Tiled.");
    QFETCH(QByteArray, tmx);
    QFETCH(bool, merge);
    QFETCH(QStringList, objects);
    QFETCH(QStringList, leftOut);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("objects"));
    QDir(dir.path()).mkpath(QStringLiteral("back"));
    // All three sheets hold the same 8 tiles of 8 × 8, and every row gets all of them on disk,
    // whichever it uses.
    const QImage tight = tileSheet(4, 2);
    QVERIFY(tight.save(dir.filePath(QStringLiteral("tight.png"))));
    QVERIFY(spacedSheet(tight, 4, 2).save(dir.filePath(QStringLiteral("spaced.png"))));
    QVERIFY(keyedSheet(tight).save(dir.filePath(QStringLiteral("keyed.png"))));
    // Written beside the map, since the map names it by a bare file name.
    writeBytes(dir.filePath(QStringLiteral("spaced.tsx")),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<tileset name=\"spaced\" tilewidth=\"8\" tileheight=\"8\" margin=\"2\" spacing=\"1\">\n"
               " <image source=\"spaced.png\"/>\n</tileset>\n");
    const QString original = dir.filePath(QStringLiteral("m.tmx"));
    writeBytes(original, tmx);

    const TmxImport imported = importTmx(original, dir.filePath(QStringLiteral("objects/m.obf")),
                                         merge ? TmxLayers::Merged : TmxLayers::Separate);
    QStringList names;
    for (const QString& obf : imported.objects)
        names << QFileInfo(obf).fileName();
    // The order counts as well: the loop below pairs object i with layer i of the map.
    QCOMPARE(names, objects);
    QCOMPARE(imported.leftOut, leftOut);
    // Three files for each object: the .obf, the PNG and the BMP.
    QCOMPARE(imported.written.size(), objects.size() * 3);
    for (const QString& file : imported.written)
        QVERIFY2(QFile::exists(file), qPrintable(file));

    const TmxMap map = readTmx(original);
    for (int i = 0; i < objects.size(); ++i) {
        const QString back = dir.filePath(QStringLiteral("back/%1.tmx").arg(i));
        exportObfAsTmx(imported.objects[i], back);
        // With several objects each is compared with its layer alone. An empty name makes Tiled
        // draw the whole map, which suits a single or merged object.
        const QString layer = objects.size() > 1 ? map.layers[size_t(i)].name : QString();
        const QImage theirs = tiledRender(original, dir.filePath(QStringLiteral("theirs%1.png").arg(i)), layer);
        const QImage ours = tiledRender(back, dir.filePath(QStringLiteral("ours%1.png").arg(i)));
        // Two null images have equal sizes and no pixels, so without this check two failed
        // renderings would pass as alike.
        QVERIFY(!theirs.isNull() && !ours.isNull());
        const QString difference = firstDifference(ours, theirs);
        // The message names the object and the first pixel that differs, because one row may
        // compare several.
        QVERIFY2(difference.isEmpty(), qPrintable(objects[i] + QStringLiteral(": ") + difference));
    }
}

// 21 × 20 different tiles, one more row than a map picture's 20 × 20
// fragments: refused with the limit named, nothing written.
void TmxMapsTest::tooManyTilesAreRefused()
{
    QTemporaryDir dir;
    QVERIFY(tileSheet(21, 20).save(dir.filePath(QStringLiteral("big.png"))));
    // 21 × 20 = 420 cells with gids 1 to 420, each used once, so no two cells can share a
    // fragment.
    std::vector<quint32> gids(420);
    for (size_t i = 0; i < gids.size(); ++i)
        gids[i] = quint32(i + 1);
    QByteArray csv;
    for (size_t i = 0; i < gids.size(); ++i)
        csv += QByteArray::number(gids[i]) + (i + 1 < gids.size() ? "," : "");
    // The map text is put together here because mapXml and layerXml are fixed at 4 × 2 cells.
    writeBytes(dir.filePath(QStringLiteral("m.tmx")),
               "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"21\" height=\"20\" tilewidth=\"8\" "
               "tileheight=\"8\">" + tilesetXml(1, "big") + "<layer name=\"a\" width=\"21\" height=\"20\"><data encoding=\"csv\">"
                   + csv + "</data></layer></map>");
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    try {
        importTmx(dir.filePath(QStringLiteral("m.tmx")), dir.filePath(QStringLiteral("out/m.obf")));
        QFAIL("imported");
    } catch (const KarventoError& error) {
        // The message must give both the number needed and the limit, so that the user knows how
        // far to cut the map down.
        QVERIFY2(error.message().contains(QStringLiteral("нужно 420 разных фрагментов")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("не больше 400: до 20 × 20 фрагментов")), qPrintable(error.message()));
    }
    // The folder was made beforehand and must still hold no file, not even a picture written
    // before the count was checked.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList());
}

// The picture goes beside the map; another file there is not overwritten
// unless asked, and a map written beside its own picture names it.
void TmxMapsTest::exportPutsThePictureBesideTheMap()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("lib"));
    QDir(dir.path()).mkpath(QStringLiteral("maps"));
    BackgroundEditor editor;
    // A 32 × 16 picture cut 4 × 2 gives 8 fragments of 8 × 8, painted on a 3 × 3 map.
    paintMap(editor, savePicture(piecesPicture(32, 16, 4, 2), dir.filePath(QStringLiteral("sheet.png")), "PNG"), 4, 2, 3, 3);
    const QString obf = dir.filePath(QStringLiteral("lib/meadow.obf"));
    QVERIFY(editor.saveTo(obf, dir.filePath(QStringLiteral("lib"))));

    const QString taken = dir.filePath(QStringLiteral("maps/level.png"));
    // The content isn't a picture at all; what matters is that it differs from the map's own PNG.
    writeBytes(taken, "someone else's picture");
    const QString tmx = dir.filePath(QStringLiteral("maps/level.tmx"));
    try {
        exportObfAsTmx(obf, tmx);
        QFAIL("exported over another picture");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("уже есть другой рисунок")), qPrintable(error.message()));
    }
    // The refusal has to come before the map is written, or a .tmx would be left that names a
    // foreign picture.
    QVERIFY(!QFile::exists(tmx));
    QCOMPARE(fileBytes(taken), QByteArray("someone else's picture"));
    // The third argument allows the file in the way to be replaced, and the picture is then listed
    // as written.
    QCOMPARE(exportObfAsTmx(obf, tmx, true), (QStringList{tmx, taken}));
    QCOMPARE(fileBytes(taken), fileBytes(dir.filePath(QStringLiteral("lib/meadow.png"))));
    // The same again: the picture there is the map's own now.
    QCOMPARE(exportObfAsTmx(obf, tmx), (QStringList{tmx, taken}));

    const QString besideObf = dir.filePath(QStringLiteral("lib/meadow.tmx"));
    // The .tmx goes into the folder that already holds meadow.png, so no copy is made and the list
    // names the map alone.
    QCOMPARE(exportObfAsTmx(obf, besideObf), QStringList{besideObf});
    QVERIFY(fileBytes(besideObf).contains("source=\"meadow.png\""));
}

// Runs on a QCoreApplication: QImage needs no window system, and only the tmxrasterizer process is
// given a platform setting.
QTEST_GUILESS_MAIN(TmxMapsTest)
#include "tmx_maps.moc"
