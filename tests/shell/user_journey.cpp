// One user's way through the main window: a new project, two objects imported
// from the library, both placed, a row in the event sheet, save, open again,
// convert. Checks that the menu commands reach the parts and the parts reach
// the files.
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "levels/level_canvas.h"
#include "levels/ui/level_editor_pane.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace karvento;

namespace {
// A failed QVERIFY returns from this helper only: the test is marked failed, yet its caller goes
// on.
void picture(const QString& path, int w, int h, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 60));
    QVERIFY(image.save(path, format));
}

// QFile::copy does not overwrite, so the draft folder must not hold these templates yet.
void copyTemplates(const ProgramFolder& folder)
{
    const QDir source(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft");
    for (const QString& name : source.entryList({"*.java"}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), folder.draftFile(name)));
}

// Closes the next dialog once it shows (builds run beside the window, so it
// may come a while later).
void closeNextDialog(QString* caption)
{
    // A modal dialog runs its own event loop, in which this timer still fires. Call the function
    // before the command that opens the dialog, and keep the caption string alive until then.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [caption, poll] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            *caption = dialog->windowTitle();
            // The timer is deleted later because this code runs inside its own signal, and stopped
            // before accept() so that it cannot close a second dialog.
            poll->deleteLater();
            poll->stop();
            dialog->accept();
        }
    });
    poll->start();
}
}

// The journey is one long test because each step works on what the step before left in the project
// and on disk.
class UserJourneyTest : public QObject {
    Q_OBJECT
private slots:
    void newImportPlaceSaveOpenConvert();
};

void UserJourneyTest::newImportPlaceSaveOpenConvert()
{
    // Declared first, so it is destroyed last, after the window that works in it.
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    folder.ensureFolders();
    copyTemplates(folder);

    // The library is filled by hand with two objects, each a description, a PNG and a BMP. The six
    // cells of meadow are its 3 columns by 2 rows.
    ObfFile meadow;
    meadow.picture = "meadow.png";
    meadow.tileWidth = meadow.tileHeight = 16;
    meadow.columns = 3;
    meadow.rows = 2;
    meadow.cells = {1, 1, 1, 1, 0, 1};
    writeObf(folder.objectFile("meadow.obf"), meadow);
    picture(folder.objectFile("meadow.png"), 16, 16, "PNG");
    picture(folder.objectFile("meadow.bmp"), 137, 91, "BMP");
    ObaFile hero;
    hero.picture = "hero.png";
    hero.frameCount = 2;
    hero.frameWidth = 16;
    hero.frameHeight = 16;
    hero.anim(1, 1, 1) = 1;
    writeOba(folder.objectFile("hero.oba"), hero);
    // Two frames of 16 by 16 side by side make the strip 32 wide.
    picture(folder.objectFile("hero.png"), 32, 16, "PNG");
    picture(folder.objectFile("hero.bmp"), 16, 16, "BMP");

    MainWindow window(folder, QDir(folder.projects()).filePath("user.ini"));
    // The checks after "Открыть" read through this same reference, so opening has to fill this
    // Project and not put another in its place.
    Project& project = window.session().project();
    window.levelEditor()->setProblemBoxesShown(false);
    const QString projectDir = QDir(folder.projects()).filePath("игра");
    QVERIFY(QDir().mkpath(projectDir));
    // The chooser captures this by reference and reads it when called, so each step sets it just
    // before its command.
    QString next;
    window.setFileChooser([&](QWidget*, const FileRequest&) { return next; });

    next = QDir(projectDir).filePath("project.prg");
    window.action("Новый")->trigger();
    QVERIFY(window.action("Сохранить")->isEnabled());

    // The dialog's folder does not matter: the import takes the bare name.
    next = "/somewhere/else/meadow.obf";
    window.action("Загрузить")->trigger();
    next = folder.objectFile("hero.oba");
    window.action("Загрузить")->trigger();
    // Both kinds of object, .obf and .oba, raise the same counter.
    QCOMPARE(project.objectCounter[1], 2);
    // The import copies the picture into the project's own objects folder.
    QVERIFY(QFile::exists(QDir(projectDir).filePath("objects/hero.png")));

    window.action("Редактор уровня")->trigger();
    LevelCanvas& canvas = window.levelEditor()->canvasModel();
    // Slot 1 is taken from the palette at y 20 and put at (100, 60), slot 2 at y 70 and put at
    // (200, 120). The last move takes the mouse 300 away from the spot before the next pick.
    for (int slot : {1, 2}) {
        canvas.paletteMove(20, 50 * (slot - 1) + 20);
        canvas.paletteRelease();
        canvas.mouseMove(100 * slot, 60 * slot);
        canvas.click();
        canvas.mouseUp(100 * slot, 60 * slot);
        canvas.mouseMove(100 * slot + 300, 60 * slot + 300);
    }
    // The .obf object went to the background list and the .oba one to the active list, one
    // placement in each.
    QCOMPARE(project.backgroundState[1].placedCount, 1);
    QCOMPARE(project.activeState[1].placedCount, 1);

    // The row is written straight into the model, without the event sheet's window, so its three
    // counters are set by hand below. Levels and rows count from 1 here.
    EventRow& row = project.events[1][1];
    row.kind = "event";
    row.conditionText = "Начало уровня";
    row.conditionCode = "((obtime>=0)&(obtime<10))";
    row.actionText[6] = "жизни = 5";
    row.actionCode[6] = "{life=5;}";
    project.rowCount[1] = project.eventCount[1] = project.actionCount[1] = 1;

    window.action("Сохранить")->trigger();
    // The file closes when the lambda returns, before "Открыть" reads it. It is opened without the
    // Text flag, so the CRLF checked below is seen as written.
    const QByteArray saved = [&] {
        QFile f(QDir(projectDir).filePath("project.prg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(saved.startsWith("fdgdf\r\n"));

    next = QDir(projectDir).filePath("project.prg");
    window.action("Открыть")->trigger();
    QCOMPARE(project.projectDir, QDir::toNativeSeparators(projectDir));
    QCOMPARE(project.activeState[1].placedCount, 1);
    // The background object was slot 1, so x is 100 * 1; the active one was slot 2, so y is 60 *
    // 2.
    QCOMPARE(project.backgroundPlaced[1][1].x, 100);
    QCOMPARE(project.activePlaced[1][1].y, 120);
    QCOMPARE(project.events[1][1].actionCode[6], QStringLiteral("{life=5;}"));

    QString shown;
    // Must come before the trigger, which may not return until its dialog is closed.
    closeNextDialog(&shown);
    window.action("Конвертировать")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringLiteral("Конвертирование проекта"), 60000);
    for (const char* name : {"src/Etap0data.java", "src/Etap0.java", "src/qorn.java", "src/MyGameCanvas.java",
                             "res/meadow.png", "res/hero.png"})
        QVERIFY2(QFile::exists(QDir(projectDir).filePath(name)), name);

    // "Собрать для телефона" writes the JAR and JAD into bin and says where.
    const QString api = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/phone-api.jar";
    // A skip ends the whole function, so the computer build below is left out too; the checks
    // above have already run.
    if (QStandardPaths::findExecutable("ecj").isEmpty() || QStandardPaths::findExecutable("proguard").isEmpty()
        || !QFile::exists(api))
        QSKIP("no ecj, proguard or phone-api.jar: the phone build is not available");
    // The program folder of this test is the temporary home, so the API jar is put under its midp
    // folder before building.
    QVERIFY(QDir().mkpath(home.filePath("midp")));
    QVERIFY(QFile::copy(api, home.filePath("midp/phone-api.jar")));
    QString noticeTitle;
    QString noticeText;
    window.setNotice([&](QWidget*, const QString& title, const QString& text) {
        noticeTitle = title;
        noticeText = text;
    });
    window.action("Собрать для телефона")->trigger();
    // The callback sets title and text together, so once the title matches, the text is there to
    // check.
    QTRY_COMPARE_WITH_TIMEOUT(noticeTitle, QStringLiteral("Собрать для телефона"), 120000);
    // The game «игра» is in files of an ASCII name.
    for (const QString& suffix : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
        const QString path = QDir(projectDir).filePath("bin/igra" + suffix);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(noticeText.contains(QDir::toNativeSeparators(path)), qPrintable(noticeText));
        // The notice must give the file's real size, read here from the disk.
        QVERIFY2(noticeText.contains(QStringLiteral("%1 байт").arg(QFileInfo(path).size())), qPrintable(noticeText));
    }

    // "Собрать для компьютера" adds the copy for a computer beside them, made
    // with the program folder's MIDP layer, and says where.
    const QString midp = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/midp.jar";
    if (!QFile::exists(midp))
        QSKIP("no midp.jar: the copy for a computer is not available");
    QVERIFY(QFile::copy(midp, home.filePath("midp/midp.jar")));
    noticeTitle.clear();
    window.action("Собрать для компьютера")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(noticeTitle, QStringLiteral("Собрать для компьютера"), 120000);
    const QString pc = QDir(projectDir).filePath("bin/igra-pc.jar");
    // The copy must carry a good part of the MIDP layer: with a midp.jar of 1000 bytes it has to
    // exceed 500. A missing file has size 0 and fails as well.
    QVERIFY2(QFileInfo(pc).size() > QFileInfo(midp).size() / 2, qPrintable(pc));
    QVERIFY2(noticeText.contains(QDir::toNativeSeparators(pc)), qPrintable(noticeText));
}

QTEST_MAIN(UserJourneyTest)
#include "user_journey.moc"
