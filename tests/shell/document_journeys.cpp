// Journeys through the document and the window while a build runs: another
// project or closing asks «Идёт сборка. Остановить её?», «Нет» keeps both the
// project and the build, «Да» ends the build before anything else happens and
// nothing of it reaches the next project; copies of placements stay with the
// project they were copied from.
#include "codegen/ui/compile_error_list.h"
#include "document/project_document.h"
#include "files/program_folder.h"
#include "formats/project_format.h"
#include "formats/project_settings.h"
#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "model/build_control.h"
#include "model/errors.h"
#include "persistence/project_open_save.h"
#include "shell/main_window.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace karvento;

namespace {
QString makeProject(const QTemporaryDir& place, const QString& name)
{
    const QString dir = QDir(place.path()).filePath(name);
    QDir().mkpath(dir);
    Project project;
    createNewProject(project, QDir(dir).filePath("project.prg"));
    writeProjectSettings(dir, defaultProjectSettings(dir));
    return QDir(dir).filePath("project.prg");
}

// A build that writes a file into folder every few milliseconds until it is
// stopped, as a long conversion would; its results are counted.
struct EndlessBuild {
    std::atomic<int> written{0};
    int done = 0;
    int failed = 0;

    void start(ProjectDocument& document, const QString& folder)
    {
        document.build().start(
            QStringLiteral("Конвертирование"),
            [this, folder](const BuildControl& control) {
                while (!control.cancelled()) {
                    QFile file(QDir(folder).filePath(QStringLiteral("out%1.java").arg(written++)));
                    if (file.open(QIODevice::WriteOnly))
                        file.write("class A {}");
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                control.throwIfCancelled();
            },
            document.forThisProject(std::function<void()>([this] { ++done; })),
            document.forThisProject(std::function<void(const QString&)>([this](const QString&) { ++failed; })));
    }
};

QStringList filesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}
} // namespace

class DocumentJourneysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void anotherProjectWhileBuilding_data();
    void anotherProjectWhileBuilding();
    void closingWhileBuildingEndsTheBuildFirst();
    void copiedPlacementsStayWithTheirProject();

private:
    QTemporaryDir* home_ = nullptr;
    QTemporaryDir* place_ = nullptr;
    MainWindow* window_ = nullptr;
};

void DocumentJourneysTest::init()
{
    home_ = new QTemporaryDir;
    place_ = new QTemporaryDir;
    ProgramFolder(home_->path()).ensureFolders();
    window_ = new MainWindow(ProgramFolder(home_->path()), home_->filePath("user/karvento.ini"));
}

void DocumentJourneysTest::cleanup()
{
    delete window_;
    delete place_;
    delete home_;
}

void DocumentJourneysTest::anotherProjectWhileBuilding_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("stop");
    for (const char* command : {"Открыть", "Новый", "Последние проекты"}) {
        QTest::addRow("%s, Нет", command) << command << false;
        QTest::addRow("%s, Да", command) << command << true;
    }
}

void DocumentJourneysTest::anotherProjectWhileBuilding()
{
    QFETCH(QString, command);
    QFETCH(bool, stop);
    const QString first = makeProject(*place_, "луг");
    const QString second = makeProject(*place_, "лес");
    window_->openProjectFile(second); // the recent list then names it
    window_->openProjectFile(first);
    const QString firstDir = window_->session().projectDir();

    EndlessBuild build;
    build.start(window_->document(), firstDir + "/src");
    QVERIFY(window_->buildRunning());
    QStringList asked;
    window_->setStopBuildQuestion([&](QWidget*, const QString& question) {
        asked << question;
        return stop;
    });
    window_->setFileChooser([&](QWidget*, const FileRequest&) {
        return command == "Новый" ? QDir(place_->path()).filePath("поле/project.prg") : second;
    });
    if (command == "Последние проекты") {
        QMenu* recent = window_->menu(command);
        QVERIFY(recent && recent->actions().size() == 2);
        recent->actions().at(1)->trigger(); // the other project
    } else {
        window_->action(command)->trigger();
    }

    QCOMPARE(asked, QStringList{"Идёт сборка. Остановить её?"});
    if (!stop) {
        // Everything as it was: the project and its build.
        QCOMPARE(window_->session().projectDir(), firstDir);
        QVERIFY(window_->buildRunning());
        window_->document().build().stopAndWait();
    } else {
        QVERIFY(!window_->buildRunning());
        QVERIFY(window_->session().projectDir() != firstDir);
        QCOMPARE(window_->errorList()->findChild<QListWidget*>()->count(), 0);
    }
    // The build ended by the question or by the test: its result reached no one.
    QCoreApplication::processEvents();
    QCOMPARE(build.done + build.failed, 0);
}

void DocumentJourneysTest::closingWhileBuildingEndsTheBuildFirst()
{
    window_->openProjectFile(makeProject(*place_, "луг"));
    const QString out = window_->session().projectDir() + "/src";
    EndlessBuild build;
    build.start(window_->document(), out);
    QTRY_VERIFY(build.written > 0);
    int asked = 0;
    window_->setStopBuildQuestion([&](QWidget*, const QString&) { return ++asked > 1; });
    window_->show();
    // «Нет»: the window stays and so does the build.
    QVERIFY(!window_->close());
    QVERIFY(window_->buildRunning());
    // «Да»: the build has ended when the window is gone.
    QVERIFY(window_->close());
    QVERIFY(!window_->buildRunning());
    delete window_;
    window_ = nullptr;
    const QStringList written = filesIn(out);
    const int count = build.written;
    QTest::qWait(100); // a thread still writing would add files meanwhile
    QCOMPARE(filesIn(out), written);
    QCOMPARE(int(build.written), count);
    QCOMPARE(asked, 2);
}

void DocumentJourneysTest::copiedPlacementsStayWithTheirProject()
{
    window_->openProjectFile(makeProject(*place_, "луг"));
    window_->action("Редактор уровня")->trigger(); // the canvas's keys stand in «Правка» then
    PlacementClipboard& clipboard = window_->document().clipboard();
    clipboard.level = 1;
    clipboard.actives.append(PlacedActive());
    clipboard.activeFiles.append(QStringLiteral("жук.oba"));
    LevelCanvasKeys* keys = window_->levelEditor()->canvasKeys();
    keys->updateActions();
    QAction* paste = keys->editActions().at(1);
    QCOMPARE(paste->text(), QStringLiteral("Вставить"));
    QVERIFY(paste->isEnabled());

    window_->openProjectFile(makeProject(*place_, "лес"));
    QVERIFY(window_->document().clipboard().isEmpty());
    window_->action("Редактор уровня")->trigger();
    QVERIFY(paste->isVisible());
    QVERIFY(!paste->isEnabled());
}

QTEST_MAIN(DocumentJourneysTest)
#include "document_journeys.moc"
