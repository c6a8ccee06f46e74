// The settings file beside project.prg and the recent-projects list: what they
// keep, what a project without them gets, and that nothing carries over.
#include "model/errors.h"
#include "formats/project_settings.h"
#include "persistence/recovery.h"
#include "model/project.h"
#include "files/project_folder.h"
#include "persistence/recent_projects.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace karvento;

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class ProjectSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryValueInUtf8();
    void missingOrUnusableValuesGiveDefaults_data();
    void missingOrUnusableValuesGiveDefaults();
    void projectsDoNotShareSettings();
    void gameShellKey_data();
    void gameShellKey();
    void interfaceLayoutLivesBesideTheSettings();
    void shownVariablesInInterfaceFile();
    void recentProjects_data();
    void recentProjects();
    void recentProjectsSurviveInSettings();
    void settingsFileThatIsNoFileIsRefusedAtOnce_data();
    void settingsFileThatIsNoFileIsRefusedAtOnce();
};

void ProjectSettingsTest::roundTripKeepsEveryValueInUtf8()
{
    QTemporaryDir dir;
    ProjectSettings written;
    written.screen = {176, 208};
    written.gameName = QStringLiteral("Жуки на лугу");
    written.vendor = QStringLiteral("Школа № 5");
    written.version = QStringLiteral("1.2.3");
    written.icon = QStringLiteral("жук.png");
    writeProjectSettings(dir.path(), written);

    QCOMPARE(readProjectSettings(dir.path()), written);
    const QByteArray bytes = readFile(projectSettingsPath(dir.path()));
    QVERIFY2(bytes.contains(QStringLiteral("Жуки на лугу").toUtf8()), bytes.constData());
    QVERIFY(bytes.contains("width=176"));
    // Saved again over an older file: the new values replace the old ones.
    written.screen = {128, 128};
    writeProjectSettings(dir.path(), written);
    QCOMPARE(readProjectSettings(dir.path()).screen, (ScreenSize{128, 128}));
}

void ProjectSettingsTest::missingOrUnusableValuesGiveDefaults_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no settings file at all
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("name");
    QTest::newRow("no file") << QByteArray() << 240 << 320 << "луг";
    QTest::newRow("empty file") << QByteArray("\n") << 240 << 320 << "луг";
    QTest::newRow("only the width") << QByteArray("[screen]\nwidth=128\n") << 128 << 320 << "луг";
    QTest::newRow("not a number") << QByteArray("[screen]\nwidth=abc\nheight=-5\n") << 240 << 320 << "луг";
    QTest::newRow("a name") << QByteArray("[game]\nname=Жуки\n") << 240 << 320 << "Жуки";
}

void ProjectSettingsTest::missingOrUnusableValuesGiveDefaults()
{
    QFETCH(QByteArray, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("луг"));
    QVERIFY(QDir().mkpath(project));
    if (!file.isEmpty())
        writeFile(projectSettingsPath(project), file);
    const ProjectSettings read = readProjectSettings(project);
    QCOMPARE(read.screen, (ScreenSize{width, height}));
    QCOMPARE(read.gameName, name);
}

void ProjectSettingsTest::projectsDoNotShareSettings()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    ProjectSettings small = defaultProjectSettings(first);
    small.screen = {128, 128};
    writeProjectSettings(first, small);
    QCOMPARE(readProjectSettings(second).screen, defaultScreenSize);
    QCOMPARE(readProjectSettings(second).gameName, QStringLiteral("second"));
}

// A project saved before the shell existed has no key and keeps its direct
// start; the box's state is kept in project.ini and read back as saved.
void ProjectSettingsTest::gameShellKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("shell");
    QTest::newRow("no key") << QByteArray("[game]\nname=Жуки\n") << false;
    QTest::newRow("on") << QByteArray("[game]\nshell=true\n") << true;
    QTest::newRow("off") << QByteArray("[game]\nshell=false\n") << false;
    QTest::newRow("unreadable") << QByteArray("[game]\nshell=maybe\n") << false;
}

void ProjectSettingsTest::gameShellKey()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, shell);
    QTemporaryDir dir;
    writeFile(projectSettingsPath(dir.path()), file);
    ProjectSettings read = readProjectSettings(dir.path());
    QCOMPARE(read.gameShell, shell);

    // Saved with the box flipped: the bytes carry it, and reading gives it back.
    read.gameShell = !shell;
    writeProjectSettings(dir.path(), read);
    const QByteArray saved = readFile(projectSettingsPath(dir.path()));
    QVERIFY2(saved.contains(!shell ? "shell=true" : "shell=false"), saved.constData());
    QCOMPARE(readProjectSettings(dir.path()), read);
}

// The display's layout goes to interface.ini, only once it differs from the
// default; project.ini keeps its keys; the recovery copy keeps the layout too.
void ProjectSettingsTest::interfaceLayoutLivesBesideTheSettings()
{
    QTemporaryDir dir;
    const QString interfaceFile = ProjectFolder(dir.path()).interfaceFile();
    ProjectSettings settings = defaultProjectSettings(dir.path());
    writeProjectSettings(dir.path(), settings);
    QVERIFY(!QFile::exists(interfaceFile));

    settings.layout.livesPlaced = true;
    settings.layout.livesX = 150;
    settings.layout.livesY = 250;
    settings.layout.score = {true, 200, 2, qRgb(0, 0xC0, 0)};
    settings.layout.time.shown = true;
    writeProjectSettings(dir.path(), settings);
    QCOMPARE(readProjectSettings(dir.path()), settings);
    const QByteArray text = readFile(interfaceFile);
    QVERIFY2(text.contains("colour=#00c000"), text.constData());
    QVERIFY(!readFile(projectSettingsPath(dir.path())).contains("lives"));

    // Put back to the default, the file stays, saying so.
    settings.layout = InterfaceLayout();
    writeProjectSettings(dir.path(), settings);
    QVERIFY(QFile::exists(interfaceFile));
    QCOMPARE(readProjectSettings(dir.path()).layout, InterfaceLayout());

    Project project;
    project.projectDir = dir.path();
    settings.layout.score.shown = true;
    writeRecovery(project, settings);
    QCOMPARE(readRecoverySettings(dir.path()).layout, settings.layout);

    // A hand-edited file: what cannot be read keeps its default.
    writeFile(interfaceFile, "[score]\nshown=yes\nx=abc\ncolour=lilac\n[time]\nshown=true\ny=40\n");
    InterfaceLayout expected;
    expected.time.shown = true;
    expected.time.y = 40;
    QCOMPARE(readProjectSettings(dir.path()).layout, expected);
}

// The variables the display shows are new keys of interface.ini: a layout
// without them writes the file as before, and a file without them shows none.
void ProjectSettingsTest::shownVariablesInInterfaceFile()
{
    QTemporaryDir dir;
    const QString interfaceFile = ProjectFolder(dir.path()).interfaceFile();
    ProjectSettings settings = defaultProjectSettings(dir.path());
    settings.layout.score.shown = true;
    writeProjectSettings(dir.path(), settings);
    const QByteArray withoutVariables = readFile(interfaceFile);
    QVERIFY(!withoutVariables.contains("variables"));

    settings.layout.variables = {{QStringLiteral("монеты"), 100, 200, qRgb(0xC0, 0, 0xC0)},
                                 {QStringLiteral("ключи_2"), -3, 10000, qRgb(0, 0, 0)}};
    writeProjectSettings(dir.path(), settings);
    QCOMPARE(readProjectSettings(dir.path()), settings);
    const QByteArray text = readFile(interfaceFile);
    QVERIFY2(text.contains("name=" + QStringLiteral("монеты").toUtf8()), text.constData());
    QVERIFY2(text.contains("colour=#c000c0"), text.constData());

    Project project;
    project.projectDir = dir.path();
    writeRecovery(project, settings);
    QCOMPARE(readRecoverySettings(dir.path()).layout, settings.layout);

    // Removed again: the file is what it was before, and a recovery copy
    // without them does not bring back what the project had.
    settings.layout.variables.clear();
    writeProjectSettings(dir.path(), settings);
    QCOMPARE(readFile(interfaceFile), withoutVariables);
    writeRecovery(project, settings);
    QVERIFY(readRecoverySettings(dir.path()).layout.variables.empty());

    // A hand-edited file: an entry without a name or with a name seen before
    // is left out, an unusable place or colour keeps the default.
    writeFile(interfaceFile, QByteArray("[variables]\nsize=4\n1\\name=\n1\\x=5\n2\\name=")
                                 + QStringLiteral("монеты").toUtf8() + "\n2\\x=abc\n2\\colour=lilac\n2\\y=7\n3\\name="
                                 + QStringLiteral("монеты").toUtf8() + "\n3\\x=9\n");
    const std::vector<ShownVariable> read = readProjectSettings(dir.path()).layout.variables;
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0], (ShownVariable{QStringLiteral("монеты"), 0, 7, 0xFF000000}));
}

void ProjectSettingsTest::recentProjects_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first") << QStringList{} << "/a/project.prg" << QStringList{"/a/project.prg"};
    QTest::newRow("newest first") << QStringList{"/a/project.prg"} << "/b/project.prg"
                                  << QStringList{"/b/project.prg", "/a/project.prg"};
    QTest::newRow("again moves to the front, once")
        << QStringList{"/a/project.prg", "/b/project.prg"} << "/b/project.prg"
        << QStringList{"/b/project.prg", "/a/project.prg"};
    QTest::newRow("same file spelled otherwise") << QStringList{"/a/project.prg"} << "/a/../a/project.prg"
                                                 << QStringList{"/a/project.prg"};
    QTest::newRow("five kept") << QStringList{"/1/p.prg", "/2/p.prg", "/3/p.prg", "/4/p.prg", "/5/p.prg"}
                               << "/6/p.prg" << QStringList{"/6/p.prg", "/1/p.prg", "/2/p.prg", "/3/p.prg", "/4/p.prg"};
}

void ProjectSettingsTest::recentProjects()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QCOMPARE(withRecentProject(before, added), after);
}

void ProjectSettingsTest::recentProjectsSurviveInSettings()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("karvento.ini"));
    {
        QSettings settings(file, QSettings::IniFormat);
        writeRecentProjects(settings, {"/а/project.prg", "/b/project.prg"});
    }
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(readRecentProjects(settings), (QStringList{"/а/project.prg", "/b/project.prg"}));
}

// A received project whose settings file is a FIFO, a device or a flood: the
// reading stops at once with a message naming the file, before anything
// waits for a writer or reads without end.
void ProjectSettingsTest::settingsFileThatIsNoFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("это не обычный файл, а устройство, канал или сокет");
    const QString tooBig = QStringLiteral("байт, а допустимо не больше %1").arg(maxSettingsFileBytes);
    for (const char* file : {"project.ini", "interface.ini", "variables.ini"}) {
        QTest::addRow("%s: FIFO", file) << file << "fifo" << notRegular;
        QTest::addRow("%s: link to /dev/zero", file) << file << "zero" << notRegular;
        QTest::addRow("%s: over the cap", file) << file << "big" << tooBig;
    }
}

void ProjectSettingsTest::settingsFileThatIsNoFileIsRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        writeFile(path, "[game]\nname=" + QByteArray(maxSettingsFileBytes, 'x') + "\n");
    try {
        readProjectSettings(dir.path());
        QFAIL("a settings file that is no settings file was read");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("«%1»").arg(path)), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(ProjectSettingsTest)
#include "project_settings.moc"
