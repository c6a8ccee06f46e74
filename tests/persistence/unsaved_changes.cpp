// Knowing unsaved changes, and the recovery file that keeps them after a crash.
#include "model/project.h"
#include "formats/project_format.h"
#include "files/project_folder.h"
#include "persistence/project_open_save.h"
#include "formats/project_settings.h"
#include "persistence/recovery.h"
#include "persistence/unsaved_changes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace karvento;

using Change = std::function<void(Project&, ProjectSettings&)>;
// Test data columns hold their values through Qt's meta-type system, so the function type has to
// be declared to it before addColumn and QFETCH can use it. The rows can then carry code that
// makes a change.
Q_DECLARE_METATYPE(Change)

class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    void changesAreKnown_data();
    void changesAreKnown();
    void nothingIsUnsavedWithoutAProject();
    void recoveryKeepsChangesBesideTheProject();
    void recoveryEqualToTheProjectIsNotOffered();
};

void UnsavedChangesTest::changesAreKnown_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("unsaved");
    // The baseline: with no change made, a comparison that reported one by itself would fail here.
    QTest::newRow("nothing") << Change([](Project&, ProjectSettings&) {}) << false;
    QTest::newRow("a placed object") << Change([](Project& p, ProjectSettings&) {
        PlacedActive& a = p.addActivePlacement(1);
        a.typeText = QStringLiteral("hero");
        a.x = 10;
    }) << true;
    QTest::newRow("an event row") << Change([](Project& p, ProjectSettings&) {
        p.eventCount[1] = 1;
        p.events[1][1].conditionText = QStringLiteral("всегда");
    }) << true;
    QTest::newRow("a new level") << Change([](Project& p, ProjectSettings&) { p.addLevel(); }) << true;
    // Only the settings differ here, so the remembered state has to cover them as well as the
    // project.
    QTest::newRow("the screen size") << Change([](Project&, ProjectSettings& s) { s.screen = {128, 176}; }) << true;
    // The counter goes up by one and down by one, ending at its old value. What counts is the
    // content compared with the remembered one, not whether something was touched.
    QTest::newRow("changed and changed back") << Change([](Project& p, ProjectSettings&) {
        p.objectCounter[1] += 1;
        p.objectCounter[1] -= 1;
    }) << false;
}

void UnsavedChangesTest::changesAreKnown()
{
    QFETCH(Change, change);
    QFETCH(bool, unsaved);
    Project project;
    project.projectDir = QStringLiteral("/tmp/somewhere");
    ProjectSettings settings = defaultProjectSettings(project.projectDir);
    SavedProjectState saved;
    // Must come before the change, since this is the state that the later comparison is made
    // against.
    saved.remember(project, settings);
    change(project, settings);
    QCOMPARE(saved.hasUnsavedChanges(project, settings), unsaved);
    // Remembering again makes the changed state the new baseline, as after a save.
    saved.remember(project, settings);
    QVERIFY(!saved.hasUnsavedChanges(project, settings));
}

void UnsavedChangesTest::nothingIsUnsavedWithoutAProject()
{
    Project project;
    ProjectSettings settings;
    SavedProjectState saved;
    // Even a real change counts as nothing while no state has been remembered; rememberAsUnsaved
    // below turns the answer round without a further change to the project.
    project.addLevel();
    QVERIFY(!saved.hasUnsavedChanges(project, settings));
    saved.rememberAsUnsaved();
    QVERIFY(saved.hasUnsavedChanges(project, settings));
}

void UnsavedChangesTest::recoveryKeepsChangesBesideTheProject()
{
    QTemporaryDir dir;
    Project project;
    createNewProject(project, dir.filePath(QStringLiteral("project.prg")));
    // Taken before the level is added, so that project.prg can be compared later with the
    // unchanged project.
    const QByteArray savedBytes = projectFileBytes(project, newProjectHeader);
    ProjectSettings settings = defaultProjectSettings(project.projectDir);
    writeProjectSettings(project.projectDir, settings);
    QVERIFY(!hasRecovery(project.projectDir));

    // One change in the project and one in the settings, since the recovery has a file for each.
    project.addLevel();
    settings.screen = {128, 128};
    writeRecovery(project, settings);
    // project.prg and project.ini are the user's: the recovery never touches them.
    QFile prg(ProjectFolder(project.projectDir).projectFile());
    QVERIFY(prg.open(QIODevice::ReadOnly));
    QCOMPARE(prg.readAll(), savedBytes);
    QCOMPARE(readProjectSettings(project.projectDir).screen, defaultScreenSize);

    // The next start offers it; what it holds is the changed project.
    QVERIFY(hasRecovery(project.projectDir));
    QCOMPARE(readRecoverySettings(project.projectDir).screen, (ScreenSize{128, 128}));
    Project recovered;
    // The recovery file is read with the ordinary project reader, so it must stay in the project
    // format. The callback is empty because the test needs only the resulting project.
    readProjectFile(recovered, recoveryFilePath(project.projectDir), [](Project&, int, const QString&) {});
    QCOMPARE(recovered.levelCount, 2);

    // hasRecovery answering no does not prove that the files are gone: it also answers no in the
    // next test, right after a writeRecovery. Both paths are therefore checked as well.
    removeRecovery(project.projectDir);
    QVERIFY(!hasRecovery(project.projectDir));
    QVERIFY(!QFile::exists(recoveryFilePath(project.projectDir)));
    QVERIFY(!QFile::exists(recoverySettingsPath(project.projectDir)));
}

void UnsavedChangesTest::recoveryEqualToTheProjectIsNotOffered()
{
    QTemporaryDir dir;
    Project project;
    createNewProject(project, dir.filePath(QStringLiteral("project.prg")));
    // Project and settings are both on disk before the recovery is written from the same values,
    // so there is nothing in it to restore.
    saveProject(project);
    const ProjectSettings settings = defaultProjectSettings(project.projectDir);
    writeProjectSettings(project.projectDir, settings);
    writeRecovery(project, settings);
    QVERIFY(!hasRecovery(project.projectDir));
}

QTEST_GUILESS_MAIN(UnsavedChangesTest)
#include "unsaved_changes.moc"
