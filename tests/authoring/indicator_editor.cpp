// The indicator editor: the .obl lines by orientation and the BMP beside it.
#include "authoring/indicator_editor.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

// Saves, reopens and fails to open indicators through IndicatorEditor, then compares the written
// bytes, the picture size and the editor's state. The .obl goes where the caller says while its
// BMP goes into the program folder under the same base name, so the tests build a ProgramFolder on
// a temporary directory and look in both places. A picture has to be loaded before a save can
// succeed. The orientation enum is declared as a metatype because it travels through QTest data
// columns.
Q_DECLARE_METATYPE(IndicatorOrientation)

namespace {
// A file that can't be opened reads as an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class IndicatorEditorTest : public QObject {
    Q_OBJECT

private slots:
    void saveByOrientation_data();
    void saveByOrientation();
    void withoutPictureNothingIsWritten();
    void badPictureKeepsTheOldOne();
    void reopenedStripSavesTheSameBytes_data();
    void reopenedStripSavesTheSameBytes();
    void failedOpenKeepsTheEditor();
};

void IndicatorEditorTest::saveByOrientation_data()
{
    QTest::addColumn<IndicatorOrientation>("orientation");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("горизонтальное") << IndicatorOrientation::Horizontal << QByteArray("gor");
    QTest::newRow("вертикальное") << IndicatorOrientation::Vertical << QByteArray("vert");
    // With no orientation chosen the file still gets a word, the horizontal one.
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
    // The 64 × 16 strip holds 4 pieces of 16 × 16, each in one solid colour.
    const QString bmp = savePicture(piecesPicture(64, 16, 4, 1), folder.imageFile(QStringLiteral("h.bmp")), "BMP");

    IndicatorEditor e;
    e.loadPicture(bmp);
    e.setOrientation(orientation);
    const QString oblPath = dir.filePath(QStringLiteral("elsewhere/heart.obl"));
    QVERIFY(e.saveTo(oblPath, folder));
    QFile f(oblPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The whole file is compared, which fixes the order of the four lines, their CRLF endings and
    // the line end after the last one.
    QCOMPARE(f.readAll(), QByteArray("lives\r\n64\r\n16\r\n") + word + "\r\n");
    const QImage written(folder.objectFile(QStringLiteral("heart.bmp")), "BMP");
    QCOMPARE(written.size(), QSize(64, 16));
    // Column 40 lies in the third 16-pixel piece (40 / 16 = 2, counted from 0), hence colour 3.
    QCOMPARE(written.pixelColor(40, 8), pieceColour(3));
    // The picture belongs at the folder's objectFile path, so none may appear beside the .obl.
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
    // The content is PNG whatever the name says, so only a look at the bytes can turn it down.
    const QString png = savePicture(piecesPicture(8, 8, 1, 1), dir.filePath(QStringLiteral("fake.bmp")), "PNG");
    IndicatorEditor e;
    e.loadPicture(good);
    try {
        e.loadPicture(png);
        QFAIL("a PNG under a .bmp name was taken");
    } catch (const KarventoError& error) {
        QVERIFY(error.message().contains(png));
    }
    // A size of 8 × 8 here would mean the failed load had replaced the good picture.
    QCOMPARE(e.picture().size(), QSize(64, 16));
}

void IndicatorEditorTest::reopenedStripSavesTheSameBytes_data()
{
    QTest::addColumn<IndicatorOrientation>("orientation");
    QTest::newRow("vert") << IndicatorOrientation::Vertical;
    QTest::newRow("gor") << IndicatorOrientation::Horizontal;
}

void IndicatorEditorTest::reopenedStripSavesTheSameBytes()
{
    QFETCH(IndicatorOrientation, orientation);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    IndicatorEditor e;
    e.loadPicture(savePicture(piecesPicture(30, 10, 3, 1), folder.imageFile(QStringLiteral("hearts.bmp")), "BMP"));
    e.setOrientation(orientation);
    const QString obl = folder.objectFile(QStringLiteral("lives.obl"));
    QVERIFY(e.saveTo(obl, folder));
    const QByteArray oblBefore = fileBytes(obl);
    const QByteArray bmpBefore = fileBytes(folder.objectFile(QStringLiteral("lives.bmp")));

    IndicatorEditor reopened;
    reopened.openFile(obl, folder);
    QCOMPARE(reopened.orientation(), orientation);
    QCOMPARE(reopened.picture().size(), QSize(30, 10));
    QVERIFY(reopened.saveTo(obl, folder));
    QCOMPARE(fileBytes(obl), oblBefore);
    QCOMPARE(fileBytes(folder.objectFile(QStringLiteral("lives.bmp"))), bmpBefore);
}

void IndicatorEditorTest::failedOpenKeepsTheEditor()
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("objects"));
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    IndicatorEditor e;
    e.loadPicture(savePicture(piecesPicture(30, 10, 3, 1), folder.imageFile(QStringLiteral("hearts.bmp")), "BMP"));
    // Vertical differs from the gor in the file below, so an openFile that took the orientation
    // before checking the picture would be noticed.
    e.setOrientation(IndicatorOrientation::Vertical);
    // The .obl says 40 × 10, its picture is 30 × 10.
    QFile file(folder.objectFile(QStringLiteral("lives.obl")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("lives\r\n40\r\n10\r\ngor\r\n");
    file.close();
    QVERIFY(piecesPicture(30, 10, 3, 1).save(folder.objectFile(QStringLiteral("lives.bmp")), "BMP"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.openFile(file.fileName(), folder));
    QCOMPARE(e.orientation(), IndicatorOrientation::Vertical);
    QCOMPARE(e.picturePath(), folder.imageFile(QStringLiteral("hearts.bmp")));
    QFile::remove(folder.objectFile(QStringLiteral("lives.bmp")));
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.openFile(file.fileName(), folder)); // no picture at all
    QCOMPARE(e.orientation(), IndicatorOrientation::Vertical);
}

// The Q_OBJECT class is in a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(IndicatorEditorTest)
#include "indicator_editor.moc"
