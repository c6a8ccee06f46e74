// «Объекты» > «Импорт карты Tiled (.tmx)…»: the map lands in the object
// library, a name already taken there is asked about, a refused map leaves
// the library as it was.
#include "model/errors.h"
#include "shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// KARVENTO_TEST_SOURCE_DIR must name the root of the source tree; the fixtures are read in place
// and not copied.
QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

// A file that cannot be opened reads as empty, so two missing files would compare equal. The
// import test therefore checks that the picture exists before comparing bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The window's dialogs are replaced by callbacks: a test sets the path and answers in the members,
// calls importTiledMap(), then reads back the recorded questions, the notice and the library
// folder.
class TiledMapImportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; standard paths then point at test locations, away from the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // row starts with a new library.
    void init();
    void cleanup();
    void importsIntoTheLibrary();
    void takenNameIsAskedAbout_data();
    void takenNameIsAskedAbout();
    void refusedMapWritesNothing();
    void layersAreAskedAbout_data();
    void layersAreAskedAbout();

private:
    QString chosen_;
    FileRequest request_;
    QStringList questions_;
    // init() does not reset the two answers: after the last row of takenNameIsAskedAbout this one
    // stays Cancel. A test that depends on an answer must set it.
    Answer answer_ = Answer::Yes;
    QStringList layerQuestions_;
    Answer layerAnswer_ = Answer::Yes;
    QString notice_;
    QTemporaryDir* home_ = nullptr;
    MainWindow* window_ = nullptr;
    std::unique_ptr<ProgramFolder> folder_;
};

void TiledMapImportTest::init()
{
    home_ = new QTemporaryDir;
    // The old ProgramFolder is replaced only here, after cleanup() has deleted the window that was
    // built on it.
    folder_ = std::make_unique<ProgramFolder>(home_->path());
    folder_->ensureFolders();
    window_ = new MainWindow(*folder_, home_->filePath("user/karvento.ini"));
    window_->setFileChooser([this](QWidget*, const FileRequest& r) {
        request_ = r;
        return chosen_;
    });
    window_->setYesNoCancelQuestion([this](QWidget*, const QString& q) {
        questions_ << q;
        return answer_;
    });
    window_->setNotice([this](QWidget*, const QString&, const QString& text) { notice_ = text; });
    window_->setLayerMergeQuestion([this](QWidget*, const QString& q) {
        layerQuestions_ << q;
        return layerAnswer_;
    });
    // One test object serves all rows, so records left from the row before would break the checks
    // for exactly one question.
    layerQuestions_.clear();
    questions_.clear();
    notice_.clear();
}

void TiledMapImportTest::cleanup()
{
    // The window goes first, because deleting the QTemporaryDir removes the folder it works in.
    delete window_;
    delete home_;
}

void TiledMapImportTest::importsIntoTheLibrary()
{
    // Only the menu entry is checked here; the import below is called directly.
    QVERIFY(window_->menu(QStringLiteral("Объекты"))->actions().contains(window_->action(QStringLiteral("Импорт карты Tiled (.tmx)…"))));
    chosen_ = fixture(QStringLiteral("external_tsx.tmx"));
    window_->importTiledMap();
    QCOMPARE(request_.kind, FileRequest::Open);
    QCOMPARE(request_.filter, QStringLiteral("карта Tiled (*.tmx)"));
    for (const char* name : {"external_tsx.obf", "external_tsx.png", "external_tsx.bmp"})
        QVERIFY2(QFile::exists(folder_->objectFile(QLatin1String(name))), name);
    // The tileset picture is copied byte for byte but takes the map's name: tiles.png becomes
    // external_tsx.png.
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("external_tsx.png"))), fileBytes(fixture(QStringLiteral("tiles.png"))));
    QVERIFY(questions_.isEmpty());
    QVERIFY2(notice_.contains(QStringLiteral("«external_tsx.obf»")), qPrintable(notice_));
}

void TiledMapImportTest::takenNameIsAskedAbout_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Да") << Answer::Yes << true;
    QTest::newRow("Нет") << Answer::No << false;
    QTest::newRow("Отмена") << Answer::Cancel << false;
}

void TiledMapImportTest::takenNameIsAskedAbout()
{
    QFETCH(Answer, answer);
    QFETCH(bool, replaced);
    // Only the picture is taken: a sprite of the same name would lose it.
    QFile taken(folder_->objectFile(QStringLiteral("csv.png")));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's picture");
    taken.close();
    chosen_ = fixture(QStringLiteral("csv.tmx"));
    answer_ = answer;
    window_->importTiledMap();
    QCOMPARE(questions_.size(), 1);
    QVERIFY2(questions_.first().contains(QStringLiteral("csv.png")), qPrintable(questions_.first()));
    // The import is all or nothing: with «Нет» csv.obf is not written either, though its own name
    // was free.
    QCOMPARE(QFile::exists(folder_->objectFile(QStringLiteral("csv.obf"))), replaced);
    QCOMPARE(fileBytes(folder_->objectFile(QStringLiteral("csv.png"))) == "someone else's picture", !replaced);
}

void TiledMapImportTest::refusedMapWritesNothing()
{
    chosen_ = fixture(QStringLiteral("image_collection.tmx"));
    // The error leaves importTiledMap() as an exception, so reporting it is up to the caller.
    QVERIFY_THROWS_EXCEPTION(KarventoError, window_->importTiledMap());
    QCOMPARE(QDir(folder_->objects()).entryList(QDir::Files), QStringList());
    QVERIFY(notice_.isEmpty());
}

// A map of two tile layers: «Отдельными объектами» makes one object a layer,
// «Слить слои» one object, «Отмена» nothing.
void TiledMapImportTest::layersAreAskedAbout_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("objects");
    // An object's name is the map's, then the layer's with spaces turned to underscores: "Tile
    // Layer 1" gives two_layers_Tile_Layer_1.obf. The list stands in name order, as entryList()
    // returns it.
    QTest::newRow("Отдельными объектами") << Answer::Yes
                                          << QStringList{"two_layers_Tile_Layer_1.obf", "two_layers_Tile_Layer_2.obf"};
    QTest::newRow("Слить слои") << Answer::No << QStringList{"two_layers.obf"};
    QTest::newRow("Отмена") << Answer::Cancel << QStringList();
}

void TiledMapImportTest::layersAreAskedAbout()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, objects);
    chosen_ = fixture(QStringLiteral("two_layers.tmx"));
    layerAnswer_ = answer;
    window_->importTiledMap();
    QCOMPARE(layerQuestions_.size(), 1);
    QVERIFY2(layerQuestions_.first().contains(QStringLiteral("«Tile Layer 1», «Tile Layer 2»")), qPrintable(layerQuestions_.first()));
    QCOMPARE(QDir(folder_->objects()).entryList({QStringLiteral("*.obf")}, QDir::Files), objects);
    for (const QString& obf : objects)
        QVERIFY2(notice_.contains(QStringLiteral("«%1»").arg(obf)), qPrintable(notice_));
    // After «Отмена» the loop above checks nothing; this line demands that no notice came.
    QCOMPARE(notice_.isEmpty(), objects.isEmpty());
}

QTEST_MAIN(TiledMapImportTest)
#include "tiled_map_import.moc"
