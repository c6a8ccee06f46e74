// The map editor's «Файл» > «Экспорт в Tiled (.tmx)…»: the map as it stands,
// unsaved cells included, goes out; without a picture nothing is written.
#include "authoring/ui/background_editor_window.h"
#include "authoring/ui/background_grids.h"
#include "../picture_fixtures.h"
#include "formats/tmx_format.h"
#include "model/errors.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace karvento;

class TiledExportTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemUnderFile();
    void exportsTheUnsavedMap();
    void withoutPictureNothingIsWritten();
    void menuExportNamesItselfAndSaysWhere();
};

void TiledExportTest::menuItemUnderFile()
{
    QTemporaryDir dir;
    BackgroundEditorWindow window{ProgramFolder(dir.path())};
    QStringList items;
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Файл"))
            for (QAction* a : menu->actions())
                items << a->text();
    QCOMPARE(items, (QStringList{"Открыть", "Сохранить", "Экспорт в Tiled (.tmx)…"}));
}

void TiledExportTest::exportsTheUnsavedMap()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    const ProgramFolder folder(dir.path());
    BackgroundEditorWindow window(folder);
    window.loadPicture(savePicture(piecesPicture(100, 60, 5, 5), folder.imageFile(QStringLiteral("tiles.png")), "PNG"));
    window.framesAcrossField()->setValue(5);
    window.framesDownField()->setValue(5);
    window.mapColumnsField()->setValue(3);
    window.mapRowsField()->setValue(2);
    // Fragment 25 sits in the palette's second column, tenth row.
    emit window.paletteGrid()->cellChosen(1, 9);
    emit window.mapGrid()->cellActivated(2, 1);
    const QString tmx = dir.filePath(QStringLiteral("images/map.tmx"));
    window.exportTiledMap(tmx);
    const TmxMap map = readTmx(tmx);
    QCOMPARE(map.layers.size(), size_t(1));
    QCOMPARE(map.layers[0].gids, (std::vector<quint32>{0, 0, 0, 0, 0, 25}));
    QCOMPARE(map.tileWidth, 20);
    QCOMPARE(map.tileHeight, 12);
}

void TiledExportTest::withoutPictureNothingIsWritten()
{
    QTemporaryDir dir;
    BackgroundEditorWindow window{ProgramFolder(dir.path())};
    QVERIFY_THROWS_EXCEPTION(KarventoError, window.exportTiledMap(dir.filePath(QStringLiteral("map.tmx"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("map.tmx"))));
}

// The file dialog says it exports, not «Сохранить как», and the end says
// where the map went and the picture written beside it.
void TiledExportTest::menuExportNamesItselfAndSaysWhere()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    QDir(dir.path()).mkpath(QStringLiteral("maps"));
    const ProgramFolder folder(dir.path());
    BackgroundEditorWindow window(folder);
    const QString picture = folder.imageFile(QStringLiteral("tiles.png"));
    window.loadPicture(savePicture(piecesPicture(100, 60, 5, 5), picture, "PNG"));
    window.framesAcrossField()->setValue(5);
    window.framesDownField()->setValue(5);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* exportAction = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Экспорт в Tiled (.tmx)…"))
            exportAction = a;
    QVERIFY(exportAction);

    const QString tmx = dir.filePath(QStringLiteral("maps/meadow.tmx"));
    QString dialogTitle, told;
    // Each modal window in turn as it opens: the file dialog gets the path,
    // the message is read and closed.
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && dialogTitle.isEmpty()) {
            dialogTitle = files->windowTitle();
            files->selectFile(tmx);
            static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, protected there
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            box->close();
        }
    });
    answer.start(0);
    exportAction->trigger();
    answer.stop();
    QCOMPARE(dialogTitle, QStringLiteral("Экспорт карты в Tiled (.tmx)"));
    QVERIFY(QFile::exists(tmx));
    QVERIFY2(told.contains(QDir::toNativeSeparators(tmx)), qPrintable(told));
    const QString beside = dir.filePath(QStringLiteral("maps/meadow.png"));
    QVERIFY2(told.contains(QDir::toNativeSeparators(beside)), qPrintable(told));
    QVERIFY(QFile::exists(beside));
}

QTEST_MAIN(TiledExportTest)
#include "tiled_export.moc"
