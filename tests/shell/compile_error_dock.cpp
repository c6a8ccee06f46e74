// The error list under the editors: a phone build that does not compile
// fills it with every problem's place, a double click on one opens its
// level in the event editor with its row selected, and «Вид» brings the list
// back after it was closed.
#include "codegen/ui/compile_error_list.h"
#include "events/ui/events_editor_pane.h"
#include "files/program_folder.h"
#include "formats/project_format.h"
#include "formats/project_settings.h"
#include "model/project.h"
#include "persistence/project_open_save.h"
#include "shell/main_window.h"

#include <QAction>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class CompileErrorDockTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void failedBuildListsProblemsAndOpensTheRow()
    {
        const QString api = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/phone-api.jar";
        if (QStandardPaths::findExecutable("ecj").isEmpty() || QStandardPaths::findExecutable("proguard").isEmpty()
            || !QFile::exists(api))
            QSKIP("no ecj, proguard or phone-api.jar: the phone build is not available");
        QTemporaryDir home;
        const ProgramFolder folder(home.path());
        folder.ensureFolders();
        QVERIFY(QDir().mkpath(home.filePath("midp")));
        QVERIFY(QFile::copy(api, home.filePath("midp/phone-api.jar")));
        const QDir templates(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft");
        for (const QString& name : templates.entryList({"*.java"}, QDir::Files))
            QVERIFY(QFile::copy(templates.filePath(name), folder.draftFile(name)));

        // Level 1: a good row, then four rows whose second action calls what no game has.
        QTemporaryDir place;
        const QString file = place.filePath("луг/project.prg");
        QVERIFY(QDir().mkpath(place.filePath("луг")));
        {
            Project project;
            createNewProject(project, file);
            writeProjectSettings(project.projectDir, defaultProjectSettings(project.projectDir));
            for (int row = 1; row <= 5; ++row) {
                EventRow& r = project.events[1][row];
                r.kind = QStringLiteral("event");
                r.conditionText = QStringLiteral("всегда");
                r.conditionCode = QStringLiteral("(obtime>=0)");
                r.actionText[1] = QStringLiteral("счёт + 1");
                r.actionCode[1] = QStringLiteral("score=score+1;");
            }
            for (int row = 2; row <= 5; ++row) {
                project.events[1][row].actionText[2] = QStringLiteral("сломанное действие");
                project.events[1][row].actionCode[2] = QStringLiteral("noSuchMethod();");
            }
            project.rowCount[1] = 5;
            project.eventCount[1] = 5;
            project.actionCount[1] = 9;
            writeProjectFile(project, file, savedProjectHeader);
        }

        MainWindow window(folder, home.filePath("user/karvento.ini"));
        window.setForeignCodeQuestion([](QWidget*, const QString&) { return true; });
        QString notice;
        window.setNotice([&notice](QWidget*, const QString&, const QString& text) { notice = text; });
        window.openProjectFile(file);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dock = window.findChild<QDockWidget*>("compileErrorDock");
        QVERIFY(dock);
        QVERIFY(!dock->isVisible());

        window.action("Собрать для телефона")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.buildRunning(), 120000);
        QVERIFY2(dock->isVisible(), qPrintable(window.messageBar()->currentMessage() + notice));
        QListWidget* list = window.errorList()->list();
        QListWidgetItem* broken = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains(QStringLiteral("уровень 1, событие 2")))
                broken = list->item(i);
        QVERIFY2(broken, qPrintable(list->count() ? list->item(0)->text() : QStringLiteral("the list is empty")));
        QVERIFY2(broken->text().contains(QStringLiteral("действие 2 («сломанное действие»)")), qPrintable(broken->text()));
        QVERIFY2(broken->text().contains(QStringLiteral("noSuchMethod")), qPrintable(broken->text()));
        // Every broken row is listed, not only the first few.
        for (int row = 3; row <= 5; ++row)
            QVERIFY2(!list->findItems(QStringLiteral("уровень 1, событие %1").arg(row), Qt::MatchContains).isEmpty(),
                     qPrintable(QString::number(row)));

        list->scrollToItem(broken);
        // The dock has just been shown: its list is laid out on the next turns of the loop.
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(broken).center()));
        // A double click is a press, a release and the double click itself: the
        // view acts only on the item the press was on.
        const QPoint at = list->visualItemRect(broken).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(window.visibleEditor(), window.eventsEditor());
        QCOMPARE(window.eventsEditor()->level(), 1);
        QCOMPARE(window.eventsEditor()->selectedRow(), 2);

        // Closed, the list comes back from «Вид» with the same problems.
        dock->close();
        QVERIFY(!dock->isVisible());
        QAction* toggle = nullptr;
        for (QAction* a : window.menu(QStringLiteral("Вид"))->actions())
            if (a->text() == QStringLiteral("Ошибки компиляции"))
                toggle = a;
        QVERIFY(toggle);
        toggle->trigger();
        QVERIFY(dock->isVisible());
        QCOMPARE(list->count() > 0, true);

        // The rows mended, the next build compiles: the list empties and goes.
        Project& project = window.session().project();
        for (int row = 2; row <= 5; ++row) {
            project.events[1][row].actionText[2].clear();
            project.events[1][row].actionCode[2].clear();
        }
        project.actionCount[1] = 5;
        window.action("Собрать для телефона")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.buildRunning(), 120000);
        QVERIFY2(notice.contains(QStringLiteral("собрана")), qPrintable(notice));
        QCOMPARE(list->count(), 0);
        QVERIFY(!dock->isVisible());
    }
};

QTEST_MAIN(CompileErrorDockTest)
#include "compile_error_dock.moc"
