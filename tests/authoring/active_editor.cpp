// The active editor's rules: frame width, slots per direction and kind, the
// frame table, the first-frame picture and the .oba written beside it.
#include "authoring/active_editor.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// A file that cannot be opened gives empty bytes and no test failure of its own, so tests check
// existence separately where it matters.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cuts a CR LF text into lines without their ends: "active\r\n16\r\n" gives "active" and "16".
// Every line has to end in CR LF, as one byte is cut from each without a look at it.
QList<QByteArray> fileLines(const QString& path)
{
    QList<QByteArray> lines = fileBytes(path).split('\n');
    // The text ends in a line end, so the split leaves an empty piece after the last one; chop
    // would otherwise have nothing to cut there and the line count would be one too high.
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1); // CR
    return lines;
}

} // namespace

// Drives ActiveEditor without a window, in a temporary program folder. The pictures are strips of
// coloured pieces, so one pixel tells which frame was drawn.
class ActiveEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so no test sees another's
    // files.
    void init();
    void newEditorState();
    void frameWidths_data();
    void frameWidths();
    void frameTable();
    void slotsFollowDirectionAndKind();
    void slotPictures();
    void saveWritesThreeFiles();
    void saveWithoutPictureDoesNothing();
    void saveTwiceGivesSameFiles();
    void frameCountBelowOneIsRefused();
    void frameCountsNoReaderTakesAreNotSaved();
    void animationAndFramesPastStrip();
    void reopenedObjectSavesTheSameBytes();
    void failedOpenKeepsTheEditor_data();
    void failedOpenKeepsTheEditor();

private:
    // The defaults give 16 pieces of 10 × 32, which matches the 16 frames a new editor starts
    // with: frame n is then piece n.
    QString stripPath(int w = 160, int h = 32, int frames = 16);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProgramFolder> folder_;
};

void ActiveEditorTest::init()
{
    // Replacing the pointer deletes the previous test's folder from the disk, so folder_ must be
    // rebuilt on the new path right after it.
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    // The objects folder is not made here; the tests that save show that saving works without it.
    QDir(dir_->path()).mkpath(QStringLiteral("images"));
}

QString ActiveEditorTest::stripPath(int w, int h, int frames)
{
    // The file name is the same for every size, so a second call in a test overwrites the first
    // strip.
    return savePicture(piecesPicture(w, h, frames, 1), folder_->imageFile(QStringLiteral("strip.png")), "PNG");
}

void ActiveEditorTest::newEditorState()
{
    ActiveEditor e;
    QVERIFY(!e.hasPicture());
    QCOMPARE(e.frameCount(), 16);
    QCOMPARE(e.direction(), direction::right);
    QCOMPARE(e.kind(), 1);
    QVERIFY(e.slotImage(1).isNull());
    // The arguments are slot, direction and kind. The six slots of an unused direction and kind
    // read as "0", the value of an empty slot.
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(e.frames().text(s, 4, 4), QStringLiteral("0"));
    // Without a picture a pick only moves the line.
    QVERIFY(e.pickDirection(QPoint(80, 10)));
    QCOMPARE(e.direction(), direction::up);
}

// Width divided by frame count, with the exact halves 12.5 and 22.5 both giving the lower number.
// A change of rounding would shift every frame cut from such strips.
void ActiveEditorTest::frameWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fw");
    QTest::newRow("160/16 -> 10") << 160 << 16 << 10;
    QTest::newRow("100/8 -> 12") << 100 << 8 << 12;
    QTest::newRow("90/4 -> 22") << 90 << 4 << 22;
}

void ActiveEditorTest::frameWidths()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(int, fw);
    ActiveEditor e;
    // The strip has four pieces whatever the count is: the frame width comes from the picture's
    // width and the count, not from what is drawn.
    e.loadPicture(stripPath(width, 32, 4));
    e.setFrameCount(count);
    QCOMPARE(e.frameWidth(), fw);
    QCOMPARE(e.frameHeight(), 32);
    // Frames are numbered from 1, so frame 3 starts two widths in: x is 20 for 160/16 and 44 for
    // 90/4.
    QCOMPARE(e.frameSource(3), QRect(2 * fw, 0, fw, 32));
}

void ActiveEditorTest::frameTable()
{
    FrameTable t;
    // Arguments are slot, direction, kind and then the frame. The next two checks read the cell
    // back as text and through the array, where left is index 3.
    t.setNumber(3, direction::left, 3, 5);
    QCOMPARE(t.text(3, direction::left, 3), QStringLiteral("5"));
    QCOMPARE(t.toAnim()(3, 3, 3), 5);
    // Typed text is read leniently: spaces around a number are dropped, a fraction is cut to its
    // whole part and a word counts as 0, with no error raised.
    t.setText(1, 1, 1, QStringLiteral(" 7 "));
    QCOMPARE(t.number(1, 1, 1), 7);
    t.setText(1, 1, 2, QStringLiteral("2.5"));
    QCOMPARE(t.number(1, 1, 2), 2);
    t.setText(1, 1, 3, QStringLiteral("abc"));
    QCOMPARE(t.number(1, 1, 3), 0);
    // There are six slots; a seventh is an error, not an empty text.
    QVERIFY_THROWS_EXCEPTION(KarventoError, t.text(7, 1, 1));
    // Kinds count from 1 and this list from 0, so index 2 is the name of kind 3.
    QCOMPARE(animationKindTexts().at(2), QStringLiteral("Атака"));
}

void ActiveEditorTest::slotsFollowDirectionAndKind()
{
    ActiveEditor e;
    e.loadPicture(stripPath());
    // Each pair of direction and kind has six slots of its own. The test writes slot 1 under kinds
    // 1 and 3, then turns left, and checks that no value shows through from another pair.
    e.setSlotFrame(1, 4);
    e.setKind(3);
    QCOMPARE(e.slotFrame(1), 0); // another kind shows its own slots at once
    e.setSlotFrame(1, 9);
    e.setKind(1);
    QCOMPARE(e.slotFrame(1), 4); // and switching back shows the earlier ones
    e.pickDirection(QPoint(10, 60)); // left
    QCOMPARE(e.slotFrame(1), 0);
    e.setKind(3);
    e.setSlotFrame(3, 5);
    QCOMPARE(e.frames().text(3, direction::left, 3), QStringLiteral("5"));
    QCOMPARE(e.frames().text(1, direction::right, 3), QStringLiteral("9"));

    // Loading another strip keeps the table.
    e.loadPicture(stripPath(320, 20, 16));
    // Still left and kind 3, as loading a picture resets neither the table nor the selection.
    QCOMPARE(e.slotFrame(3), 5);
}

void ActiveEditorTest::slotPictures()
{
    // Slot 1 holds a real frame; slots 2, 3 and 4 hold 0, a number above 16 and a negative one.
    // All three must be drawn as an empty slot and not raise an error.
    ActiveEditor e;
    e.loadPicture(stripPath());
    e.setSlotFrame(1, 3);
    e.setSlotFrame(2, 0);   // the dialog closed without a change
    e.setSlotFrame(3, 17);  // above the frame count
    e.setSlotFrame(4, -2);
    const QImage frame = e.slotImage(1);
    // The 10 × 32 frame is stretched over the whole 57 × 57 slot without keeping its proportions,
    // so both far corners show its colour.
    QCOMPARE(frame.size(), QSize(57, 57));
    QCOMPARE(frame.pixelColor(0, 0), pieceColour(3));
    QCOMPARE(frame.pixelColor(56, 56), pieceColour(3));
    const QImage empty = emptySlotImage(57);
    for (int s : {2, 3, 4}) {
        QCOMPARE(e.slotImage(s), empty);
        // The empty image has a black left edge and a white middle.
        QCOMPARE(empty.pixelColor(0, 30), QColor(Qt::black));
        QCOMPARE(empty.pixelColor(30, 30), QColor(Qt::white));
    }
    QCOMPARE(e.frames().text(3, 1, 1), QStringLiteral("17")); // stored as typed

    const QImage first = e.firstFrameImage();
    // Unlike a slot picture, the first frame keeps its own size, 160 / 16 = 10 by 32; the last
    // pixel proves that piece 2 does not leak in.
    QCOMPARE(first.size(), QSize(10, 32));
    QCOMPARE(first.pixelColor(9, 31), pieceColour(1));
}

void ActiveEditorTest::saveWritesThreeFiles()
{
    ActiveEditor e;
    e.loadPicture(stripPath());
    e.pickDirection(QPoint(10, 60));
    e.setKind(3);
    e.setSlotFrame(3, 5);

    // The .oba goes to the folder the user chose while both pictures go to the library, so the
    // test needs a folder other than the library's to tell them apart.
    QDir(dir_->path()).mkpath(QStringLiteral("elsewhere"));
    const QString obaPath = dir_->filePath(QStringLiteral("elsewhere/Атака.oba"));
    QVERIFY(e.saveTo(obaPath, *folder_));
    const QList<QByteArray> lines = fileLines(obaPath);
    // Five header lines and 6 slots × 4 directions × 4 kinds = 96 cells.
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.at(0), QByteArray("active"));
    // The picture is named after the saved object, not after strip.png. Five Cyrillic letters take
    // five bytes, so the text is not UTF-8.
    QCOMPARE(lines.at(1), QByteArray("\xC0\xF2\xE0\xEA\xE0.png"));
    QCOMPARE(lines.at(2), QByteArray("16"));
    QCOMPARE(lines.at(3), QByteArray("10"));
    QCOMPARE(lines.at(4), QByteArray("32"));
    QCOMPARE(lines.at(47), QByteArray("5")); // line 48
    // All cells but the one set; no header line is "0" here.
    QCOMPARE(lines.count(QByteArray("0")), 95);

    // The strip is copied byte for byte, not encoded again.
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("Атака.png"))), fileBytes(e.picturePath()));
    QImage bmp(folder_->objectFile(QStringLiteral("Атака.bmp")), "BMP");
    QCOMPARE(bmp.size(), QSize(10, 32));
    QCOMPARE(bmp.pixelColor(5, 5), pieceColour(1));
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("elsewhere/Атака.bmp"))));
}

// Having no picture is answered with false and not with an error, and no .oba is left behind.
void ActiveEditorTest::saveWithoutPictureDoesNothing()
{
    ActiveEditor e;
    const QString obaPath = dir_->filePath(QStringLiteral("none.oba"));
    QVERIFY(!e.saveTo(obaPath, *folder_));
    QVERIFY(!QFile::exists(obaPath));
}

void ActiveEditorTest::saveTwiceGivesSameFiles()
{
    ActiveEditor e;
    e.loadPicture(stripPath());
    e.setSlotFrame(2, 2);
    const QString obaPath = dir_->filePath(QStringLiteral("hero.oba"));
    QVERIFY(e.saveTo(obaPath, *folder_));
    const QByteArray oba = fileBytes(obaPath);
    const QByteArray bmp = fileBytes(folder_->objectFile(QStringLiteral("hero.bmp")));
    // The second save meets its own files and has to replace them with equal bytes.
    QVERIFY(e.saveTo(obaPath, *folder_));
    QCOMPARE(fileBytes(obaPath), oba);
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("hero.bmp"))), bmp);
    QCOMPARE(readOba(obaPath).anim(2, 1, 1), 2);
}

void ActiveEditorTest::frameCountBelowOneIsRefused()
{
    ActiveEditor e;
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.setFrameCount(0));
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.setFrameCount(-3));
    // A refused count leaves the old one in force.
    QCOMPARE(e.frameCount(), 16);
    e.setFrameCount(1);
    QCOMPARE(e.frameCount(), 1);
}

// A count the reader would refuse never reaches a file: over what any picture
// holds it is refused at once, over the loaded strip's width at saving.
void ActiveEditorTest::frameCountsNoReaderTakesAreNotSaved()
{
    ActiveEditor e;
    // The upper bound holds before any picture is loaded, so this is refused in setFrameCount
    // itself.
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.setFrameCount(capacity::pictureSide + 1));
    e.loadPicture(stripPath());
    const int width = QImage(stripPath()).width();
    // Frame widths are rounded: twice as many frames as points rounds to 0.
    e.setFrameCount(2 * width);
    const QString obaPath = dir_->filePath(QStringLiteral("narrow.oba"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.saveTo(obaPath, *folder_));
    // The width is checked before the .oba is created, so the refusal leaves no half-made object.
    QVERIFY(!QFile::exists(obaPath));
    // 160 frames on 160 points give frames one point wide, the narrowest that can be saved and
    // read back.
    e.setFrameCount(width);
    QVERIFY(e.saveTo(obaPath, *folder_));
    QCOMPARE(readOba(obaPath).frameWidth, 1);
}

void ActiveEditorTest::animationAndFramesPastStrip()
{
    ActiveEditor e;
    e.loadPicture(stripPath(160, 32, 16));
    e.setFrameCount(8); // 20-pixel frames
    e.setKind(2);
    e.setDirection(direction::left);
    // With 8 frames on the strip: 3, 4 and 8 can be played, 0 is an empty slot, 9 and -1 name
    // frames that do not exist.
    const std::vector<int> slotValues{3, 0, 9, 4, -1, 8};
    for (int s = 1; s <= 6; ++s)
        e.setSlotFrame(s, slotValues[static_cast<size_t>(s - 1)]);
    // The game plays the slots in order and leaves out 0 and frames it lacks.
    QCOMPARE(e.animationFrames(), (std::vector<int>{3, 4, 8}));
    QVERIFY(!e.slotPastStrip(1));
    QVERIFY(!e.slotPastStrip(2)); // empty
    QVERIFY(e.slotPastStrip(3));
    QVERIFY(e.slotPastStrip(5));
    // The texts name kind, direction, slot and frame. The empty slot 2 is not listed, while a
    // negative number is.
    QCOMPARE(e.slotsPastStrip(), (QStringList{"«Перемещение», влево, ячейка 3: кадр 9",
                                              "«Перемещение», влево, ячейка 5: кадр -1"}));
    QCOMPARE(e.frameImage(8).size(), QSize(20, 32));
    QCOMPARE(e.frameImage(8).pixelColor(5, 5), pieceColour(15)); // 20-pixel frame 8 covers pieces 15 and 16
    // A frame past the strip gives a null image; a caller has to test for it before drawing.
    QVERIFY(e.frameImage(9).isNull());
    e.setFrameCount(9);
    // With nine frames the 9 in slot 3 becomes valid, so just -1 is left over. Whether a slot is
    // past the strip is judged by the current count, not stored.
    QCOMPARE(e.slotsPastStrip().size(), 1);
    QCOMPARE(e.animationFrames(), (std::vector<int>{3, 9, 4, 8}));
    e.clearSlotsPastStrip();
    QVERIFY(e.slotsPastStrip().isEmpty());
    // Clearing sets the bad slot to 0 and leaves the valid 9 in slot 3 alone.
    QCOMPARE(e.slotFrame(5), 0);
    QCOMPARE(e.slotFrame(3), 9);
    e.setDirection(direction::right); // another direction: its own slots, all empty
    QVERIFY(e.animationFrames().empty());
}

void ActiveEditorTest::reopenedObjectSavesTheSameBytes()
{
    ActiveEditor e;
    e.loadPicture(stripPath(160, 32, 16));
    e.setFrameCount(10);
    e.setSlotFrame(1, 2);
    e.setKind(4);
    e.setDirection(direction::down);
    // Frame 10 is the last of ten, and slot 6 of kind 4 lies far from slot 1 of kind 1, so a
    // shifted table would show up.
    e.setSlotFrame(6, 10);
    const QString oba = folder_->objectFile(QStringLiteral("hero.oba"));
    QVERIFY(e.saveTo(oba, *folder_));
    const QStringList names{"hero.oba", "hero.png", "hero.bmp"};
    QList<QByteArray> before;
    for (const QString& name : names)
        before << fileBytes(folder_->objectFile(name));

    ActiveEditor reopened;
    // The editor now takes hero.png from the library, and the next save writes to that same name,
    // so saving must cope with source and target being one file.
    reopened.openFile(oba, *folder_);
    QCOMPARE(reopened.frameCount(), 10);
    QCOMPARE(reopened.frames(), e.frames());
    QVERIFY(reopened.saveTo(oba, *folder_));
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(fileBytes(folder_->objectFile(names[i])) == before[i], qPrintable(names[i]));
}

void ActiveEditorTest::failedOpenKeepsTheEditor_data()
{
    QTest::addColumn<QByteArray>("oba");
    QTest::addColumn<bool>("withPicture");
    // One 10 × 10 frame and 96 empty cells: a complete object, which the rows below spoil in one
    // way at a time.
    const QByteArray good = "active\r\nhero.png\r\n1\r\n10\r\n10\r\n" + QByteArray("0\r\n").repeated(96);
    QTest::newRow("its picture is missing") << good << false;
    QTest::newRow("another kind of object") << QByteArray("fon\r\nhero.png\r\n") << true;
    // The header takes 29 bytes, so 30 leave it whole and end inside the first cell.
    QTest::newRow("cut short") << good.left(30) << true;
    // Works on a copy because replace edits in place and good is shared by the rows.
    QTest::newRow("picture in another folder") << QByteArray(good).replace("hero.png", "../hero.png") << true;
}

void ActiveEditorTest::failedOpenKeepsTheEditor()
{
    QFETCH(QByteArray, oba);
    QFETCH(bool, withPicture);
    QDir(dir_->path()).mkpath(QStringLiteral("objects"));
    if (withPicture)
        QVERIFY(piecesPicture(10, 10, 1, 1).save(folder_->objectFile(QStringLiteral("hero.png")), "PNG"));
    QFile file(folder_->objectFile(QStringLiteral("x.oba")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(oba);
    // Closing writes the buffered bytes out; openFile reads the file by name.
    file.close();

    ActiveEditor e;
    e.loadPicture(stripPath());
    e.setSlotFrame(2, 5);
    // The whole state is compared as file bytes under a fixed picture name, which covers frame
    // count, sizes and all cells in one check.
    const QByteArray before = obaBytes(e.toOba(QStringLiteral("p.png")));
    QVERIFY_THROWS_EXCEPTION(KarventoError, e.openFile(file.fileName(), *folder_));
    QCOMPARE(obaBytes(e.toOba(QStringLiteral("p.png"))), before);
    // The picture path is not part of those bytes, so it is checked apart.
    QCOMPARE(e.picturePath(), folder_->imageFile(QStringLiteral("strip.png")));
}

// The tests need no display: QImage works without a GUI application. The .moc has to be included
// after this because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(ActiveEditorTest)
#include "active_editor.moc"
