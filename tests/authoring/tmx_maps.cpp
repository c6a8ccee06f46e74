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

QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A map painted in the editor: a picture cut across × down, every fragment
// somewhere on a columns × rows map, some cells empty.
void paintMap(BackgroundEditor& editor, const QString& picture, int across, int down, int columns, int rows)
{
    editor.loadPicture(picture);
    editor.setFramesAcross(across);
    editor.setFramesDown(down);
    editor.setMapSize(columns, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            editor.setCell(c, r, (r * columns + c) % 3 == 1 ? 0 : (r * 7 + c * 3) % editor.fragmentCount() + 1);
}

// A picture with transparent and half-transparent pixels, so the renderers
// are compared on alpha as well.
QImage seeThroughPicture(int width, int height, int across, int down)
{
    QImage image = piecesPicture(width, height, across, down).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 4)
            image.setPixelColor(x, y, (x + y) % 2 ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 128));
    return image;
}

} // namespace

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
};

void TmxMapsTest::importWritesWhatTheEditorSaves_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    QTest::newRow("csv") << "csv.tmx" << "tiles.png";
    QTest::newRow("base64 + gzip") << "base64_gzip.tmx" << "tiles.png";
    QTest::newRow("external tsx, firstgid 3") << "external_tsx.tmx" << "tiles.png";
    QTest::newRow("picture with a spare strip") << "embedded_strip.tmx" << "tiles_strip.png";
}

void TmxMapsTest::importWritesWhatTheEditorSaves()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    QTemporaryDir imported;
    QTemporaryDir painted;
    importTmx(fixture(file), imported.filePath(QStringLiteral("meadow.obf")));

    BackgroundEditor editor;
    editor.loadPicture(fixture(picture));
    editor.setFramesAcross(4);
    editor.setFramesDown(2);
    editor.setMapSize(3, 2);
    const int cells[] = {1, 0, 8, 3, 5, 2};
    for (int i = 0; i < 6; ++i)
        editor.setCell(i % 3, i / 3, cells[i]);
    QVERIFY(editor.saveTo(painted.filePath(QStringLiteral("meadow.obf")), painted.path()));

    for (const char* name : {"meadow.obf", "meadow.png", "meadow.bmp"}) {
        const QByteArray expected = fileBytes(painted.filePath(QLatin1String(name)));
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
    QTest::newRow("spare pixels at the edges") << QSize(45, 31) << 2 << 3 << QSize(10, 3);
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
    exportObfAsTmx(obf, tmx);
    // The tileset names the picture relative to the map, as Tiled writes it.
    QVERIFY(fileBytes(tmx).contains("source=\"../../library/field.png\""));
    importTmx(tmx, dir.filePath(QStringLiteral("back/field.obf")));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("back/field.obf"))), fileBytes(obf));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("back/field.png"))), fileBytes(dir.filePath(QStringLiteral("library/field.png"))));
}

void TmxMapsTest::roundTripKeepsTheTmxCells()
{
    QTemporaryDir dir;
    importTmx(fixture(QStringLiteral("base64_zlib.tmx")), dir.filePath(QStringLiteral("m.obf")));
    exportObfAsTmx(dir.filePath(QStringLiteral("m.obf")), dir.filePath(QStringLiteral("m.tmx")));
    const TmxMap original = readTmx(fixture(QStringLiteral("base64_zlib.tmx")));
    const TmxMap back = readTmx(dir.filePath(QStringLiteral("m.tmx")));
    QCOMPARE(back.cells, original.cells);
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
    editor.setCell(0, 0, fragment);
    const QString tmx = dir.filePath(QStringLiteral("m.tmx"));
    try {
        exportTmx(editor, tmx);
        QFAIL("the map was exported");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(tmx));
}

void TmxMapsTest::tiledDrawsTheExportLikeUs_data()
{
    roundTripKeepsTheObf_data();
}

void TmxMapsTest::tiledDrawsTheExportLikeUs()
{
    const QString rasterizer = QStandardPaths::findExecutable(QStringLiteral("tmxrasterizer"));
    if (rasterizer.isEmpty())
        QSKIP("tmxrasterizer (Debian package tiled) is not installed: exported maps are not checked against Tiled.");
    QFETCH(QSize, pictureSize);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QSize, mapSize);
    QTemporaryDir dir;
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
    BackgroundEditor opened;
    QVERIFY(opened.openFile(dir.filePath(QStringLiteral("field.obf")), dir.path()));
    const QImage ours = renderMapPicture(opened.picture(), opened.fragmentSources(), opened.toObf(QString()))
                            .convertToFormat(QImage::Format_ARGB32);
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

QTEST_GUILESS_MAIN(TmxMapsTest)
#include "tmx_maps.moc"
