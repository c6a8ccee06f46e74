// The object file formats .obf, .oba and .obl: exact bytes of small cases,
// write/read round trips, the refusals of damaged files and what the dialogs
// are told.
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/object_format.h"
#include "formats/obl_format.h"
#include "model/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

QByteArray crlfLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readRaw(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class ObjectFormatsTest : public QObject {
    Q_OBJECT

private slots:
    void obfExactBytesAndRoundTrip();
    void obaExactBytesAndRoundTrip();
    void oblExactBytesAndRoundTrip();
    void cyrillicPictureNameIsWindows1251();
    void kindWord_data();
    void kindWord();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void failedWriteKeepsOldFile();
    void dialogNameFiltersAndSuffixes();

private:
    QTemporaryDir dir_;
};

void ObjectFormatsTest::obfExactBytesAndRoundTrip()
{
    // 3 columns × 2 rows: file order is rows outer, columns inner.
    ObfFile obf;
    obf.picture = QStringLiteral("map.png");
    obf.tileWidth = 20;
    obf.tileHeight = 12;
    obf.columns = 3;
    obf.rows = 2;
    obf.cells = {1, 2, 3, 0, 25, 7};
    QCOMPARE(obf.cell(1, 3), 3);
    QCOMPARE(obf.cell(2, 1), 0);
    QCOMPARE(obf.cell(2, 3), 7);

    const QString path = dir_.filePath(QStringLiteral("map.obf"));
    writeObf(path, obf);
    QCOMPARE(readRaw(path), crlfLines({"fon", "map.png", "20", "12", "3", "2", "1", "2", "3", "0", "25", "7"}));

    const ObfFile back = readObf(path);
    QCOMPARE(back.picture, obf.picture);
    QCOMPARE(back.tileWidth, 20);
    QCOMPARE(back.tileHeight, 12);
    QCOMPARE(back.columns, 3);
    QCOMPARE(back.rows, 2);
    QCOMPARE(back.cells, obf.cells);
    QVERIFY_THROWS_EXCEPTION(KarventoError, obf.cell(3, 1));
}

void ObjectFormatsTest::obaExactBytesAndRoundTrip()
{
    ObaFile oba;
    oba.picture = QStringLiteral("hero.png");
    oba.frameCount = 16;
    oba.frameWidth = 10;
    oba.frameHeight = 32;
    oba.anim(3, 3, 3) = 5;   // slot 3, direction left, "Атака"
    oba.anim(1, 1, 1) = 1;   // line 6
    oba.anim(1, 1, 2) = 2;   // line 7
    oba.anim(1, 2, 1) = 3;   // line 10
    oba.anim(2, 1, 1) = 4;   // line 22
    oba.anim(6, 4, 4) = 16;  // line 101

    const QString path = dir_.filePath(QStringLiteral("hero.oba"));
    writeOba(path, oba);
    const QByteArray bytes = readRaw(path);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 102); // 101 lines and the empty rest after the last LF
    QVERIFY(bytes.endsWith("\r\n"));
    auto line = [&](int n) { return lines.at(n - 1); };
    QCOMPARE(line(1), QByteArray("active\r"));
    QCOMPARE(line(2), QByteArray("hero.png\r"));
    QCOMPARE(line(3), QByteArray("16\r"));
    QCOMPARE(line(4), QByteArray("10\r"));
    QCOMPARE(line(5), QByteArray("32\r"));
    QCOMPARE(line(6), QByteArray("1\r"));
    QCOMPARE(line(7), QByteArray("2\r"));
    QCOMPARE(line(10), QByteArray("3\r"));
    QCOMPARE(line(22), QByteArray("4\r"));
    QCOMPARE(line(48), QByteArray("5\r"));
    QCOMPARE(line(101), QByteArray("16\r"));
    int zeros = 0;
    for (int n = 6; n <= 101; ++n)
        zeros += line(n) == "0\r";
    QCOMPARE(zeros, 96 - 6);

    const ObaFile back = readOba(path);
    QCOMPARE(back.picture, oba.picture);
    QCOMPARE(back.frameCount, 16);
    QCOMPARE(back.frameWidth, 10);
    QCOMPARE(back.frameHeight, 32);
    QVERIFY(back.anim == oba.anim);
}

void ObjectFormatsTest::oblExactBytesAndRoundTrip()
{
    const QString path = dir_.filePath(QStringLiteral("heart.obl"));
    writeObl(path, OblFile{64, 16, QStringLiteral("gor")});
    QCOMPARE(readRaw(path), crlfLines({"lives", "64", "16", "gor"}));
    const OblFile back = readObl(path);
    QCOMPARE(back.width, 64);
    QCOMPARE(back.height, 16);
    QCOMPARE(back.orientation, QStringLiteral("gor"));
}

void ObjectFormatsTest::cyrillicPictureNameIsWindows1251()
{
    ObaFile oba;
    oba.picture = QStringLiteral("Атака.png");
    oba.frameCount = oba.frameWidth = oba.frameHeight = 1;
    const QString path = dir_.filePath(QStringLiteral("Атака.oba"));
    writeOba(path, oba);
    QVERIFY(readRaw(path).startsWith(QByteArray("active\r\n\xC0\xF2\xE0\xEA\xE0.png\r\n")));
    QCOMPARE(readOba(path).picture, QStringLiteral("Атака.png"));

    // A name the code page cannot hold is refused, and nothing is written.
    oba.picture = QStringLiteral("日本.png");
    const QString other = dir_.filePath(QStringLiteral("other.oba"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, writeOba(other, oba));
    QVERIFY(!QFile::exists(other));
}

void ObjectFormatsTest::kindWord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("word");
    QTest::newRow("fon") << QByteArray("fon\r\nx.png\r\n") << QStringLiteral("fon");
    QTest::newRow("active") << QByteArray("active\r\n") << QStringLiteral("active");
    QTest::newRow("lives without CR LF") << QByteArray("lives") << QStringLiteral("lives");
    QTest::newRow("case kept") << QByteArray("Fon\r\n") << QStringLiteral("Fon");
    QTest::newRow("blanks kept") << QByteArray("fon \r\n") << QStringLiteral("fon ");
    QTest::newRow("empty file") << QByteArray() << QString();
}

void ObjectFormatsTest::kindWord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, word);
    const QString path = dir_.filePath(QStringLiteral("kind.txt"));
    writeRaw(path, bytes);
    QCOMPARE(readObjectKindWord(path), word);
}

void ObjectFormatsTest::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("obf with active word") << "obf" << crlfLines({"active", "a.png", "1", "1", "1", "1", "0"}) << "строка 1";
    QTest::newRow("obf cut in the cells") << "obf" << crlfLines({"fon", "a.png", "10", "10", "2", "2", "1", "2", "3"}) << "оборвался";
    QTest::newRow("obf text for a number") << "obf" << crlfLines({"fon", "a.png", "десять", "10", "1", "1", "0"}) << "строка 3";
    QTest::newRow("obf negative columns") << "obf" << crlfLines({"fon", "a.png", "10", "10", "-2", "1"}) << "строка 5";
    QTest::newRow("oba cut before the table") << "oba" << crlfLines({"active", "a.png", "16", "10"}) << "оборвался";
    QTest::newRow("oba with fon word") << "oba" << crlfLines({"fon"}) << "строка 1";
    QTest::newRow("obl with no orientation") << "obl" << crlfLines({"lives", "64", "16"}) << "оборвался";
    QTest::newRow("obl text for height") << "obl" << crlfLines({"lives", "64", "x", "gor"}) << "строка 3";
    QTest::newRow("missing file") << "obl" << QByteArray("-") << "Не удалось открыть";
    // Numbers the game cannot draw, refused with the line and the range.
    QTest::newRow("obf 2000 columns, refused before the cells")
        << "obf" << crlfLines({"fon", "a.png", "10", "10", "2000", "1000"}) << "строка 5: число столбцов вне допустимых пределов 0..100";
    QTest::newRow("obf zero tile width") << "obf" << crlfLines({"fon", "a.png", "0", "10", "1", "1", "0"})
                                         << "строка 3: ширина фрагмента вне допустимых пределов 1..4096";
    QTest::newRow("obf tile height past int")
        << "obf" << crlfLines({"fon", "a.png", "10", "2147483648", "1", "1", "0"}) << "строка 4: высота фрагмента вне допустимых пределов";
    QTest::newRow("obf tile number past the grid") << "obf" << crlfLines({"fon", "a.png", "10", "10", "1", "1", "401"})
                                                   << "строка 7: номер фрагмента вне допустимых пределов 0..400";
    QTest::newRow("oba animation frame at int minimum")
        << "oba" << crlfLines({"active", "a.png", "16", "10", "10", "-2147483648"}) << "строка 6: номер кадра анимации вне допустимых пределов 0..16";
    QTest::newRow("oba animation frame past the frames")
        << "oba" << crlfLines({"active", "a.png", "2", "10", "10", "0", "3"}) << "строка 7: номер кадра анимации вне допустимых пределов 0..2";
    QTest::newRow("oba no frames") << "oba" << crlfLines({"active", "a.png", "0", "10", "10"}) << "строка 3: число кадров вне";
    QTest::newRow("oba frame wider than a picture")
        << "oba" << crlfLines({"active", "a.png", "2", "5000", "10"}) << "строка 4: ширина кадра вне допустимых пределов 1..4096";
    QTest::newRow("obl negative width") << "obl" << crlfLines({"lives", "-64", "16", "gor"}) << "строка 2: ширина полосы вне";
    QTest::newRow("obl unknown orientation") << "obl" << crlfLines({"lives", "64", "16", "diag"}) << "строка 4";
}

void ObjectFormatsTest::damagedFilesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mentions);
    QString path = dir_.filePath(QStringLiteral("damaged.") + kind);
    QFile::remove(path);
    if (bytes == "-")
        path = dir_.filePath(QStringLiteral("absent.") + kind);
    else
        writeRaw(path, bytes);
    try {
        if (kind == QLatin1String("obf"))
            readObf(path);
        else if (kind == QLatin1String("oba"))
            readOba(path);
        else
            readObl(path);
        QFAIL("no error raised");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
}

void ObjectFormatsTest::failedWriteKeepsOldFile()
{
    const QString path = dir_.filePath(QStringLiteral("keep.obf"));
    ObfFile good;
    good.picture = QStringLiteral("keep.png");
    good.columns = good.rows = 1;
    good.cells = {4};
    writeObf(path, good);
    const QByteArray before = readRaw(path);

    ObfFile bad = good;
    bad.cells = {1, 2}; // does not fit 1 × 1
    QVERIFY_THROWS_EXCEPTION(KarventoError, writeObf(path, bad));
    QCOMPARE(readRaw(path), before);

    QVERIFY_THROWS_EXCEPTION(KarventoError, writeObf(dir_.filePath(QStringLiteral("no/such/folder/x.obf")), good));
}

void ObjectFormatsTest::dialogNameFiltersAndSuffixes()
{
    QCOMPARE(obfFileFormat().nameFilter, QStringLiteral("файл фонового объекта (*.obf)"));
    QCOMPARE(obfFileFormat().suffix, QStringLiteral("obf"));
    QCOMPARE(obaFileFormat().nameFilter, QStringLiteral("файл активного объекта (*.oba)"));
    QCOMPARE(obaFileFormat().suffix, QStringLiteral("oba"));
    QCOMPARE(oblFileFormat().nameFilter, QStringLiteral("файл объекта жизней (*.obl)"));
    QCOMPARE(oblFileFormat().suffix, QStringLiteral("obl"));
    // "Загрузить" lists all three; the strip under its own label, two spaces included.
    QCOMPARE(objectFilesNameFilter(), QStringLiteral("файл фонового объекта (*.obf);;"
                                                     "файл активного объекта (*.oba);;"
                                                     "файл  объекта полосы (*.obl)"));
    QCOMPARE(obfHeaderWord, QStringLiteral("fon"));
    QCOMPARE(obaHeaderWord, QStringLiteral("active"));
    QCOMPARE(oblHeaderWord, QStringLiteral("lives"));
}

QTEST_GUILESS_MAIN(ObjectFormatsTest)
#include "object_formats.moc"
