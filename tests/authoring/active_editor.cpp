// The active editor's rules: frame width, slots per direction and kind, the
// frame table, the first-frame picture and the .oba written beside it.
#include "authoring/active_editor.h"
#include "model/errors.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> fileLines(const QString& path)
{
    QList<QByteArray> lines = fileBytes(path).split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1); // CR
    return lines;
}

} // namespace

class ActiveEditorTest : public QObject {
    Q_OBJECT

private slots:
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

private:
    QString stripPath(int w = 160, int h = 32, int frames = 16);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProgramFolder> folder_;
};

void ActiveEditorTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    QDir(dir_->path()).mkpath(QStringLiteral("images"));
}

QString ActiveEditorTest::stripPath(int w, int h, int frames)
{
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
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(e.frames().text(s, 4, 4), QStringLiteral("0"));
    // Without a picture a pick only moves the line.
    QVERIFY(e.pickDirection(QPoint(80, 10)));
    QCOMPARE(e.direction(), direction::up);
}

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
    e.loadPicture(stripPath(width, 32, 4));
    e.setFrameCount(count);
    QCOMPARE(e.frameWidth(), fw);
    QCOMPARE(e.frameHeight(), 32);
    QCOMPARE(e.frameSource(3), QRect(2 * fw, 0, fw, 32));
}

void ActiveEditorTest::frameTable()
{
    FrameTable t;
    t.setNumber(3, direction::left, 3, 5);
    QCOMPARE(t.text(3, direction::left, 3), QStringLiteral("5"));
    QCOMPARE(t.toAnim()(3, 3, 3), 5);
    t.setText(1, 1, 1, QStringLiteral(" 7 "));
    QCOMPARE(t.number(1, 1, 1), 7);
    t.setText(1, 1, 2, QStringLiteral("2.5"));
    QCOMPARE(t.number(1, 1, 2), 2);
    t.setText(1, 1, 3, QStringLiteral("abc"));
    QCOMPARE(t.number(1, 1, 3), 0);
    QVERIFY_THROWS_EXCEPTION(KarventoError, t.text(7, 1, 1));
    QCOMPARE(animationKindTexts().at(2), QStringLiteral("Атака"));
}

void ActiveEditorTest::slotsFollowDirectionAndKind()
{
    ActiveEditor e;
    e.loadPicture(stripPath());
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
    QCOMPARE(e.slotFrame(3), 5);
}

void ActiveEditorTest::slotPictures()
{
    ActiveEditor e;
    e.loadPicture(stripPath());
    e.setSlotFrame(1, 3);
    e.setSlotFrame(2, 0);   // the dialog closed without a change
    e.setSlotFrame(3, 17);  // above the frame count
    e.setSlotFrame(4, -2);
    const QImage frame = e.slotImage(1);
    QCOMPARE(frame.size(), QSize(57, 57));
    QCOMPARE(frame.pixelColor(0, 0), pieceColour(3));
    QCOMPARE(frame.pixelColor(56, 56), pieceColour(3));
    const QImage empty = emptySlotImage(57);
    for (int s : {2, 3, 4}) {
        QCOMPARE(e.slotImage(s), empty);
        QCOMPARE(empty.pixelColor(0, 30), QColor(Qt::black));
        QCOMPARE(empty.pixelColor(30, 30), QColor(Qt::white));
    }
    QCOMPARE(e.frames().text(3, 1, 1), QStringLiteral("17")); // stored as typed

    const QImage first = e.firstFrameImage();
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

    QDir(dir_->path()).mkpath(QStringLiteral("elsewhere"));
    const QString obaPath = dir_->filePath(QStringLiteral("elsewhere/Атака.oba"));
    QVERIFY(e.saveTo(obaPath, *folder_));
    const QList<QByteArray> lines = fileLines(obaPath);
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.at(0), QByteArray("active"));
    QCOMPARE(lines.at(1), QByteArray("\xC0\xF2\xE0\xEA\xE0.png"));
    QCOMPARE(lines.at(2), QByteArray("16"));
    QCOMPARE(lines.at(3), QByteArray("10"));
    QCOMPARE(lines.at(4), QByteArray("32"));
    QCOMPARE(lines.at(47), QByteArray("5")); // line 48
    QCOMPARE(lines.count(QByteArray("0")), 95);

    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("Атака.png"))), fileBytes(e.picturePath()));
    QImage bmp(folder_->objectFile(QStringLiteral("Атака.bmp")), "BMP");
    QCOMPARE(bmp.size(), QSize(10, 32));
    QCOMPARE(bmp.pixelColor(5, 5), pieceColour(1));
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("elsewhere/Атака.bmp"))));
}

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
    QCOMPARE(e.frameCount(), 16);
    e.setFrameCount(1);
    QCOMPARE(e.frameCount(), 1);
}

QTEST_GUILESS_MAIN(ActiveEditorTest)
#include "active_editor.moc"
