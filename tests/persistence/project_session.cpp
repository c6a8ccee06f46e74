// The open project's session without a window: opening, creating, saving,
// the recovery offer and the consent to foreign code, and above all that a
// refused open or new never touches the session that is open.
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "formats/project_settings.h"
#include "model/errors.h"
#include "persistence/project_session.h"
#include "persistence/recovery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace karvento;

namespace {

// A file that cannot be opened reads as empty bytes, so comparing two reads cannot tell a missing
// file from an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content but makes no folders, so callers run mkpath first. A failure ends
// the whole run through qFatal, since a test without its input file would prove nothing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

} // namespace

class ProjectSessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createdProjectOpensAgainAsSaved();
    void failedOpenLeavesTheOpenSessionAsItWas_data();
    void failedOpenLeavesTheOpenSessionAsItWas();
    void failedNewLeavesTheOpenSessionAsItWas();
    void typedNameReachesProjectIni();
    void takeOverKeepsTheProjectObject();
    void saveAsWritesACopyAndStaysPut();
    void recoveryIsOfferedAndRestored_data();
    void recoveryIsOfferedAndRestored();
    void consentLastsForTheOpenProjectOnly();
    void testsNeverReachTheUsersSettings();

private:
    // Built anew on each call from home_, so all sessions of one test share the same program
    // folder and settings file. Call it only between init() and cleanup(), while home_ is set.
    SessionPlaces places() const { return {ProgramFolder(home_->path()), home_->filePath("user/karvento.ini")}; }
    // A saved project of two levels and a 176 x 208 screen, open in a session.
    ProjectSession openTwoLevelProject();

    // Held by pointer so that each test function, and each data row, gets a fresh folder in place
    // of the last one.
    std::unique_ptr<QTemporaryDir> home_;
    QString projectFile_;
};

// Sets only the path of the project; no file exists there until a test creates one. If the check
// on the folder fails, Qt Test skips the test function itself.
void ProjectSessionTest::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    projectFile_ = home_->filePath("game/project.prg");
}

// Destroying the temporary folder deletes everything in it. The sessions are locals of the test
// functions, so they are gone by this point.
void ProjectSessionTest::cleanup()
{
    home_.reset();
}

// A new project has one level, so a single addLevel() makes the two that the tests count on. The
// result is read back from disk by a second session, which therefore starts with nothing unsaved;
// without save() it would see one level and the default screen.
ProjectSession ProjectSessionTest::openTwoLevelProject()
{
    ProjectSession created = ProjectSession::create(places(), projectFile_);
    created.project().addLevel();
    created.setScreenSize({176, 208});
    created.save();
    return ProjectSession::open(places(), projectFile_, false);
}

void ProjectSessionTest::createdProjectOpensAgainAsSaved()
{
    ProjectSession created = ProjectSession::create(places(), projectFile_);
    // Both sides go through cleanPath so that a trailing or doubled slash does not fail the
    // comparison.
    QCOMPARE(QDir::cleanPath(created.projectDir()), QDir::cleanPath(home_->filePath("game")));
    for (const char* folder : {"objects", "res", "src"})
        QVERIFY(QFileInfo(home_->filePath(QStringLiteral("game/") + folder)).isDir());
    // A new project gets the shell, the untouchable time and the score on
    // screen; an old one without their keys does not.
    ProjectSettings expected = defaultProjectSettings(created.projectDir());
    expected.gameShell = true;
    expected.untouchableMs = untouchableForNewProjects;
    // The score's x is counted back from the right edge: a screen 176 wide would give 136.
    // Starting from the defaults and changing just these fields means that any other difference in
    // a new project fails the comparison.
    expected.layout.score = {true, expected.screen.width - 40, 2, qRgb(0xFF, 0xFF, 0xFF)};
    QCOMPARE(created.settings(), expected);
    QVERIFY(QFile::exists(projectSettingsPath(created.projectDir())));
    QVERIFY(!created.hasUnsavedChanges());

    // One change to the project and one to the settings, so that save() has to write both for the
    // checks after reopening to hold.
    created.project().addLevel();
    created.setScreenSize({128, 160});
    QVERIFY(created.hasUnsavedChanges());
    created.save();
    QVERIFY(!created.hasUnsavedChanges());

    const ProjectSession opened = ProjectSession::open(places(), projectFile_, false);
    QCOMPARE(opened.project().levelCount, 2);
    QCOMPARE(opened.screenSize(), (ScreenSize{128, 160}));
    QCOMPARE(opened.currentLevel(), 1);
    QVERIFY(!opened.hasUnsavedChanges());
    // value(0) gives an empty string for an empty list, so a project missing from the list fails
    // the comparison instead of stopping the run on a bad index.
    QCOMPARE(opened.recentProjects().value(0), QFileInfo(projectFile_).absoluteFilePath());
}

void ProjectSessionTest::failedOpenLeavesTheOpenSessionAsItWas_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("cut short") << QByteArray("proekt\r\nnumb_level\r\n2\r\n0\r\n");
    QTest::newRow("garbled") << QByteArray("proekt\r\nnumb_level\r\nдва\r\n");
    // Empty bytes mark the case with no file at all: the test then skips writing, and open gets a
    // path where nothing exists.
    QTest::newRow("missing") << QByteArray();
}

void ProjectSessionTest::failedOpenLeavesTheOpenSessionAsItWas()
{
    QFETCH(QByteArray, damaged);
    ProjectSession session(places());
    session.takeOver(openTwoLevelProject());
    session.project().addLevel(); // an unsaved change
    session.setCurrentLevel(3);
    // The added level is still only in memory, so these bytes hold the two-level project.
    const QByteArray saved = readFile(projectFile_);

    const QString other = home_->filePath("other/project.prg");
    QDir().mkpath(home_->filePath("other"));
    if (!damaged.isEmpty())
        writeFile(other, damaged);
    // The argument is evaluated first, so open throws before takeOver is entered and the session
    // has nothing to undo.
    QVERIFY_THROWS_EXCEPTION(KarventoError, session.takeOver(ProjectSession::open(places(), other, false)));

    // Two saved levels plus the unsaved one; falling back to the file would give 2.
    QCOMPARE(session.project().levelCount, 3);
    QCOMPARE(session.currentLevel(), 3);
    QCOMPARE(session.screenSize(), (ScreenSize{176, 208}));
    QCOMPARE(QDir::cleanPath(session.projectDir()), QDir::cleanPath(home_->filePath("game")));
    QVERIFY(session.hasUnsavedChanges());
    QCOMPARE(readFile(projectFile_), saved);
    // Saving after the refusal writes the open project, not an empty one.
    session.save();
    QCOMPARE(ProjectSession::open(places(), projectFile_, false).project().levelCount, 3);
}

void ProjectSessionTest::failedNewLeavesTheOpenSessionAsItWas()
{
    ProjectSession session(places());
    session.takeOver(openTwoLevelProject());
    const QByteArray saved = readFile(projectFile_);
    QDir().mkpath(home_->filePath("blocked"));
    // The project's own folder cannot be made: a file has its name.
    writeFile(home_->filePath("blocked/x"), "not a folder");

    QVERIFY_THROWS_EXCEPTION(KarventoError,
                             session.takeOver(ProjectSession::create(places(), home_->filePath("blocked/x.prg"))));

    QCOMPARE(QDir::cleanPath(session.projectDir()), QDir::cleanPath(home_->filePath("game")));
    QCOMPARE(session.project().levelCount, 2);
    QVERIFY(!session.hasUnsavedChanges());
    session.save();
    // With nothing changed, saving must give back the same bytes, so a session altered by the
    // refused call would show up here.
    QCOMPARE(readFile(projectFile_), saved);
}

// "Новый" with "mygame" typed in the program's проект folder: a folder
// mygame there, and the game called mygame in project.ini.
void ProjectSessionTest::typedNameReachesProjectIni()
{
    const ProgramFolder folder = places().folder;
    QVERIFY(QDir().mkpath(folder.projects()));
    const ProjectSession created = ProjectSession::create(places(), joinPath(folder.projects(), "mygame.prg"));
    QCOMPARE(QDir::cleanPath(created.projectDir()), QDir::cleanPath(joinPath(folder.projects(), "mygame")));
    QCOMPARE(created.settings().gameName, QStringLiteral("mygame"));
    QVERIFY(!created.hasUnsavedChanges());
    // Read straight from disk, so a name kept only in the session's memory would not pass.
    QCOMPARE(readProjectSettings(created.projectDir()).gameName, QStringLiteral("mygame"));
    QCOMPARE(ProjectSession::open(places(), ProjectFolder(created.projectDir()).projectFile(), false).settings().gameName,
             QStringLiteral("mygame"));
}

void ProjectSessionTest::takeOverKeepsTheProjectObject()
{
    // The editors hold a reference to the project: it must stay the same object.
    ProjectSession session(places());
    // The address is taken before takeOver, which has to move the new content into the existing
    // Project rather than replace the object.
    const Project* held = &session.project();
    session.takeOver(openTwoLevelProject());
    QCOMPARE(&session.project(), held);
    QCOMPARE(session.project().levelCount, 2);
}

void ProjectSessionTest::saveAsWritesACopyAndStaysPut()
{
    ProjectSession session = openTwoLevelProject();
    const QString copy = home_->filePath("copy/game.prg");
    QDir().mkpath(home_->filePath("copy"));
    session.saveAs(copy);
    QVERIFY(QFile::exists(copy));
    // The settings land in the folder of the copy, beside the file that was named.
    QCOMPARE(readProjectSettings(home_->filePath("copy")).screen, (ScreenSize{176, 208}));
    QCOMPARE(QDir::cleanPath(session.projectDir()), QDir::cleanPath(home_->filePath("game")));
}

void ProjectSessionTest::recoveryIsOfferedAndRestored_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
}

void ProjectSessionTest::recoveryIsOfferedAndRestored()
{
    // The inner block destroys the session without saving, which leaves the recovery file behind
    // as an interrupted run would.
    QFETCH(bool, restore);
    {
        ProjectSession session = openTwoLevelProject();
        QVERIFY(session.writeRecoveryNow().isEmpty()); // nothing unsaved, nothing written
        session.project().addLevel();
        session.setScreenSize({128, 128});
        QCOMPARE(session.writeRecoveryNow(), recoveryFilePath(session.projectDir()));
    }
    QVERIFY(ProjectSession::offersRecovery(projectFile_));

    const ProjectSession opened = ProjectSession::open(places(), projectFile_, restore);
    QCOMPARE(opened.project().levelCount, restore ? 3 : 2);
    QCOMPARE(opened.screenSize(), restore ? (ScreenSize{128, 128}) : (ScreenSize{176, 208}));
    // Restored content counts as unsaved, because the project file still holds two levels, and the
    // offer stands. Declining gives the saved state and withdraws the offer.
    QCOMPARE(opened.hasUnsavedChanges(), restore);
    QCOMPARE(ProjectSession::offersRecovery(projectFile_), restore);
}

void ProjectSessionTest::consentLastsForTheOpenProjectOnly()
{
    ProjectSession session(places());
    session.takeOver(openTwoLevelProject());
    QVERIFY(!session.foreignCodeAccepted());
    session.acceptForeignCode();
    session.save();
    QVERIFY(session.foreignCodeAccepted());
    // The same file is opened again after a save, so consent that was stored on disk or tied to
    // the path would be caught here.
    session.takeOver(ProjectSession::open(places(), projectFile_, false));
    QVERIFY(!session.foreignCodeAccepted());
}

// The recent list of a real user must never show the suite's temporary
// projects: every test runs with a home and configuration of its own.
void ProjectSessionTest::testsNeverReachTheUsersSettings()
{
    const QString home = qEnvironmentVariable("HOME");
    QVERIFY2(home.contains(QLatin1String("/test-homes/")), qPrintable(home));
    // The account database gives the real home folder even when HOME has been redirected, which
    // makes it an independent value to compare with.
    const passwd* user = getpwuid(getuid());
    QVERIFY(user);
    const QString realHome = QString::fromLocal8Bit(user->pw_dir);
    QVERIFY(!userSettingsFile().startsWith(realHome + QLatin1String("/.config")));
    QVERIFY(userSettingsFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

// Runs without a window system, as none of these tests needs one.
QTEST_GUILESS_MAIN(ProjectSessionTest)
#include "project_session.moc"
