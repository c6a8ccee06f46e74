// The background editor's rules: split, palette, painting toggles, map size,
// save with its three files, and "Открыть".
#include "authoring/background_editor.h"
#include "authoring/map_preview.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// Empty bytes stand for a file that cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Runs BackgroundEditor against a temporary program folder. Fragments are numbered from 1 and 0 is
// an empty map cell; cells are addressed by column and then row, both from 0.
class BackgroundEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void newEditorState();
    void splitAndPalette();
    void paintingToggles();
    void shrinkingKeepsCells();
    void clearMapClearsEverything();
    void saveWritesThreeFiles();
    void saveWithoutPictureDoesNothing();
    void saveTwiceGivesSameFiles();
    void openRestoresTheMap();
    void openIgnoresOtherKinds_data();
    void openIgnoresOtherKinds();
    void failuresKeepTheState_data();
    void failuresKeepTheState();

private:
    // The defaults split 5 × 5 into fragments of 20 × 12, the same division a new editor starts
    // with.
    QString picturePath(int w = 100, int h = 60);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProgramFolder> folder_;
};

void BackgroundEditorTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    // The objects folder is made up front because some tests put files into it themselves.
    QDir(dir_->path()).mkpath(QStringLiteral("objects"));
    QDir(dir_->path()).mkpath(QStringLiteral("images"));
}

QString BackgroundEditorTest::picturePath(int w, int h)
{
    return savePicture(piecesPicture(w, h, 5, 5), folder_->imageFile(QStringLiteral("tiles.png")), "PNG");
}

void BackgroundEditorTest::newEditorState()
{
    BackgroundEditor e;
    QVERIFY(!e.hasPicture());
    QCOMPARE(e.framesAcross(), 5);
    QCOMPARE(e.framesDown(), 5);
    QCOMPARE(e.mapColumns(), 1);
    QCOMPARE(e.mapRows(), 1);
    // Without a picture there is no fragment to take the size from, so a map cell falls back to 10
    // × 10.
    QCOMPARE(e.mapCellSize(), QSize(10, 10));
    QCOMPARE(e.brush(), 0);
    QCOMPARE(e.fragmentCount(), 0);
    e.split(); // without a picture: nothing to cut
    QCOMPARE(e.fragmentCount(), 0);
}

void BackgroundEditorTest::splitAndPalette()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    QCOMPARE(e.fragmentWidth(), 20);
    QCOMPARE(e.fragmentHeight(), 12);
    QCOMPARE(e.mapCellSize(), QSize(20, 12));
    QCOMPARE(e.fragmentCount(), 25);
    // Fragments are counted along the rows: with five across, 7 is the second in the second row,
    // at x 20 and y 12. Number 26 of 25 gives an empty rectangle.
    QCOMPARE(e.fragmentSource(7), QRect(20, 12, 20, 12));
    QCOMPARE(e.fragmentSource(26), QRect());

    // Changing either count cuts the picture anew without a call of split: 100 / 20 = 5 and 60 /
    // 20 = 3.
    e.setFramesAcross(20);
    e.setFramesDown(20);
    QCOMPARE(e.fragmentCount(), 400);
    QCOMPARE(e.fragmentWidth(), 5);
    QCOMPARE(e.fragmentHeight(), 3);
    // The palette fills columns of 15 from the top: 400 fragments need 26 full columns and a part
    // of one more.
    QCOMPARE(e.paletteColumns(), 27);
    // The second column starts after 15 fragments, at 16. By the same rule cell (26, 9) is 26 × 15
    // + 9 + 1 = 400.
    QCOMPARE(e.paletteFragment(1, 0), 16);
    e.choosePaletteCell(26, 9);
    QCOMPARE(e.brush(), 400);

    // Values outside 1 to 20 are brought to the nearest bound, not refused.
    e.setFramesAcross(25); // the field's bounds
    QCOMPARE(e.framesAcross(), 20);
    e.setFramesDown(0);
    QCOMPARE(e.framesDown(), 1);
}

void BackgroundEditorTest::paintingToggles()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(3, 2);
    e.choosePaletteCell(0, 6); // fragment 7
    QCOMPARE(e.brush(), 7);
    e.paintCell(1, 1);
    QCOMPARE(e.mapCell(1, 1), 7);
    // Painting a filled cell empties it, so calling paintCell twice is not harmless: a drag that
    // reports a cell twice would undo itself.
    e.paintCell(1, 1);
    QCOMPARE(e.mapCell(1, 1), 0);

    // A painted cell with another brush: the first click clears, the second paints.
    e.paintCell(2, 0);
    e.choosePaletteCell(0, 2);
    e.paintCell(2, 0);
    QCOMPARE(e.mapCell(2, 0), 0);
    e.paintCell(2, 0);
    QCOMPARE(e.mapCell(2, 0), 3);

    // A palette cell that shows no fragment: the brush is 0, an empty cell stays empty.
    e.choosePaletteCell(4, 14);
    // Cell (4, 14) would be fragment 75 of 25. The brush becomes 0 and does not stay at 3.
    QCOMPARE(e.brush(), 0);
    e.paintCell(0, 0);
    QCOMPARE(e.mapCell(0, 0), 0);

    // Outside the map nothing happens.
    e.paintCell(3, 0);
    // Columns run from 0 to 2 here. Reading outside the map gives 0, like an empty cell.
    QCOMPARE(e.mapCell(3, 0), 0);

    // A new split keeps the numbers.
    e.setFramesAcross(2);
    // Now there are 2 × 5 = 10 fragments and number 3 shows another part of the picture; the map
    // holds numbers, not pictures.
    QCOMPARE(e.mapCell(2, 0), 3);
}

void BackgroundEditorTest::shrinkingKeepsCells()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(4, 4);
    e.choosePaletteCell(0, 0);
    e.paintCell(3, 3);
    e.setMapSize(2, 2);
    // The cell is still stored but hidden by the smaller size, and reads as 0 until the map grows
    // back over it.
    QCOMPARE(e.mapCell(3, 3), 0);
    // What is saved is the visible 2 × 2 part, so hidden cells never reach a file.
    QCOMPARE(e.toObf(QStringLiteral("x.png")).cells.size(), size_t(4));
    e.setMapSize(4, 4);
    QCOMPARE(e.mapCell(3, 3), 1);
    // Map sides are held to 1 to 100, again without an error.
    e.setMapSize(500, 0);
    QCOMPARE(e.mapColumns(), 100);
    QCOMPARE(e.mapRows(), 1);
}

void BackgroundEditorTest::clearMapClearsEverything()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(4, 4);
    e.choosePaletteCell(0, 0);
    e.paintCell(0, 0);
    e.paintCell(3, 3);
    e.setMapSize(2, 2);
    // Clears while the map is 2 × 2, so cell (3, 3) is hidden at that moment. It must be emptied
    // too, or it would come back when the map grows.
    e.clearMap();
    QCOMPARE(e.mapCell(0, 0), 0);
    e.setMapSize(4, 4);
    QCOMPARE(e.mapCell(3, 3), 0);
}

void BackgroundEditorTest::saveWritesThreeFiles()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(3, 2);
    e.choosePaletteCell(0, 6);
    e.paintCell(0, 0);
    e.paintCell(2, 1);

    // Saved into another folder: the .obf goes there, the pictures into the library.
    QDir(dir_->path()).mkpath(QStringLiteral("elsewhere"));
    const QString obfPath = dir_->filePath(QStringLiteral("elsewhere/лес.obf"));
    QVERIFY(e.saveTo(obfPath, *folder_));
    // After the kind and the picture name come fragment width and height, map columns and rows,
    // then one line per cell. The painted corners (0, 0) and (2, 1) are the first and the last of
    // the six.
    const QByteArray expected("fon\r\n\xEB\xE5\xF1.png\r\n20\r\n12\r\n3\r\n2\r\n7\r\n0\r\n0\r\n0\r\n0\r\n7\r\n");
    QCOMPARE(fileBytes(obfPath), expected);
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("лес.png"))), fileBytes(e.picturePath()));
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("elsewhere/лес.png"))));

    QImage bmp(folder_->objectFile(QStringLiteral("лес.bmp")), "BMP");
    // The preview has a fixed size whatever the map's is.
    QCOMPARE(bmp.size(), QSize(137, 129));
    // 60 × 24 map: width decides, drawing 137 × 55; cell (0,0) shows fragment 7.
    QCOMPARE(bmp.pixelColor(10, 10), pieceColour(7));
    // One map cell is drawn about 137 / 3 ≈ 46 points wide, so x 60 falls into the empty second
    // cell and shows the preview's background.
    QCOMPARE(bmp.pixelColor(60, 10), preview::background());
    // The drawing ends near y 55; below it the preview is white, not background.
    QCOMPARE(bmp.pixelColor(60, 80), QColor(Qt::white));
}

void BackgroundEditorTest::saveWithoutPictureDoesNothing()
{
    BackgroundEditor e;
    const QString obfPath = dir_->filePath(QStringLiteral("none.obf"));
    QVERIFY(!e.saveTo(obfPath, *folder_));
    // Neither the .obf nor a preview may appear when saving answers false.
    QVERIFY(!QFile::exists(obfPath));
    QVERIFY(!QFile::exists(folder_->objectFile(QStringLiteral("none.bmp"))));
}

void BackgroundEditorTest::saveTwiceGivesSameFiles()
{
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.choosePaletteCell(0, 1);
    e.paintCell(0, 0);
    const QString obfPath = folder_->objectFile(QStringLiteral("twice.obf"));
    QVERIFY(e.saveTo(obfPath, *folder_));
    const QByteArray obf = fileBytes(obfPath);
    const QByteArray bmp = fileBytes(folder_->objectFile(QStringLiteral("twice.bmp")));
    // Saves over its own files; the bytes must not depend on what was there before.
    QVERIFY(e.saveTo(obfPath, *folder_));
    QCOMPARE(fileBytes(obfPath), obf);
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("twice.bmp"))), bmp);
}

void BackgroundEditorTest::openRestoresTheMap()
{
    BackgroundEditor e;
    // 45 does not divide by 2: the fragment width is 22.5 cut to 22, so the split has to be
    // recovered from an inexact width.
    e.loadPicture(picturePath(45, 30));
    e.setFramesAcross(2);
    e.setFramesDown(3);
    e.setMapSize(4, 3);
    e.choosePaletteCell(0, 4);
    e.paintCell(0, 0);
    e.paintCell(3, 2);
    const QString obfPath = folder_->objectFile(QStringLiteral("map.obf"));
    QVERIFY(e.saveTo(obfPath, *folder_));

    BackgroundEditor other;
    QVERIFY(other.openFile(obfPath, *folder_));
    QVERIFY(other.hasPicture());
    QCOMPARE(other.picture().size(), QSize(45, 30));
    // The .obf stores the fragment size but not the counts, so opening works them out from the
    // picture: 45 / 22 gives 2 across and 30 / 10 gives 3 down.
    QCOMPARE(other.framesAcross(), 2); // 45 / 22 = 2.04
    QCOMPARE(other.framesDown(), 3);
    QCOMPARE(other.fragmentWidth(), 22);
    QCOMPARE(other.mapColumns(), 4);
    QCOMPARE(other.mapRows(), 3);
    QCOMPARE(other.mapCell(0, 0), 5);
    QCOMPARE(other.mapCell(3, 2), 5);
    QCOMPARE(other.mapCell(1, 1), 0);
    // Compares all 12 cells, including those the checks above do not name.
    QCOMPARE(other.toObf(QStringLiteral("map.png")).cells, e.toObf(QStringLiteral("map.png")).cells);
}

void BackgroundEditorTest::openIgnoresOtherKinds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("active") << QByteArray("active\r\nx.png\r\n16\r\n10\r\n32\r\n");
    // The kind is matched with its case: "Fon" is not "fon", though the rest of this file is well
    // formed.
    QTest::newRow("Fon") << QByteArray("Fon\r\nx.png\r\n20\r\n12\r\n1\r\n1\r\n0\r\n");
    QTest::newRow("empty") << QByteArray();
}

void BackgroundEditorTest::openIgnoresOtherKinds()
{
    QFETCH(QByteArray, bytes);
    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(2, 2);
    e.choosePaletteCell(0, 0);
    e.paintCell(1, 1);
    const ObfFile before = e.toObf(QString());
    const QString path = dir_->filePath(QStringLiteral("other.obf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // A file of another kind is answered with false and raises nothing; a broken file of the right
    // kind raises an error, as failuresKeepTheState checks.
    QVERIFY(!e.openFile(path, *folder_));
    QCOMPARE(e.toObf(QString()).cells, before.cells);
    QCOMPARE(e.mapColumns(), 2);
    QCOMPARE(e.picture().size(), QSize(100, 60));
}

// Each row has the file's bytes and a part of the message it must raise, so a row cannot pass by
// failing for another reason.
void BackgroundEditorTest::failuresKeepTheState_data()
{
    QTest::addColumn<QByteArray>("obf");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("picture missing from the library") << QByteArray("fon\r\nabsent.png\r\n20\r\n12\r\n1\r\n1\r\n0\r\n") << "absent.png";
    QTest::newRow("picture name with a folder") << QByteArray("fon\r\n../tiles.png\r\n20\r\n12\r\n1\r\n1\r\n0\r\n") << "без папки";
    // One column above the limit of 100, with all 101 cells present, so nothing but the size is
    // wrong.
    QTest::newRow("map too large") << QByteArray("fon\r\ntiles.png\r\n20\r\n12\r\n101\r\n1\r\n") + QByteArray("0\r\n").repeated(101) << "101";
    // Announces 2 × 2 cells and brings one.
    QTest::newRow("cut short") << QByteArray("fon\r\ntiles.png\r\n20\r\n12\r\n2\r\n2\r\n1\r\n") << "оборвался";
    QTest::newRow("not a picture") << QByteArray("fon\r\nbroken.png\r\n20\r\n12\r\n1\r\n1\r\n0\r\n") << "broken.png";
    // "-" is not file content but a mark for the test to write no file at all.
    QTest::newRow("no file") << QByteArray("-") << "Не удалось открыть";
}

void BackgroundEditorTest::failuresKeepTheState()
{
    QFETCH(QByteArray, obf);
    QFETCH(QString, mentions);
    // Has a picture's name but not its content. It serves the "not a picture" row and the
    // loadPicture check at the end.
    QFile broken(folder_->objectFile(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("no picture here");
    broken.close();

    BackgroundEditor e;
    e.loadPicture(picturePath());
    e.setMapSize(2, 2);
    e.choosePaletteCell(0, 0);
    e.paintCell(1, 1);
    const QString path = dir_->filePath(QStringLiteral("bad.obf"));
    if (obf != "-") {
        // The inner scope closes the file and so writes it out before openFile reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obf);
    }
    // A plain try block, because the message itself has to be looked at. QFAIL leaves the test
    // when nothing is thrown.
    try {
        e.openFile(path, *folder_);
        QFAIL("no error raised");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains(mentions), qPrintable(error.message()));
    }
    QCOMPARE(e.mapColumns(), 2);
    QCOMPARE(e.mapCell(1, 1), 1);
    QCOMPARE(e.picture().size(), QSize(100, 60));

    // A picture that cannot be loaded leaves the editor's picture as it was.
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.loadPicture(folder_->objectFile(QStringLiteral("broken.png"))));
    QCOMPARE(e.picture().size(), QSize(100, 60));
    // The split is untouched as well: 5 × 5 fragments of the old picture.
    QCOMPARE(e.fragmentCount(), 25);
}

// No window is opened, so a core application is enough.
QTEST_GUILESS_MAIN(BackgroundEditorTest)
#include "background_editor.moc"
