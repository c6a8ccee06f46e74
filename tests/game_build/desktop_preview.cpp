/*
 * Compiles small Java sources with the machine's JDK through compileGame and checks the words
 * shown when a preview window cannot open. initTestCase prepares two temporary folders that the
 * tests share: a program folder with a midp.jar and a project with an src folder. The compile
 * tests write Etap0.java there before they call compileGame, each replacing the other's text.
 * Without a JDK the setup skips, and the message tests are skipped with it.
 */
#include "model/errors.h"
#include "files/program_folder.h"
#include "game_build/desktop_preview.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class GameBuildTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void compilesIntoTheProjectClassesFolder();
    void compileErrorReportsTheCompilerMessage();
    void missingLayerIsNamed();
    void windowFailuresSayWhatToInstall_data();
    void windowFailuresSayWhatToInstall();

private:
    void writeSource(const QString& name, const QByteArray& text);
    QTemporaryDir home_;
    QTemporaryDir project_;
};

void GameBuildTest::initTestCase()
{
    if (findJavaTool("javac").isEmpty() || findJavaTool("jar").isEmpty())
        QSKIP("no JDK on this machine");
    QDir().mkpath(home_.filePath("midp"));
    QDir().mkpath(home_.filePath("empty"));
    QFile marker(home_.filePath("empty/readme.txt"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The jar holds no Java classes, just a readme and the manifest, which is enough because the
    // sources here use nothing from it. The -J prefix hands the option to the JVM that runs the
    // tool.
    QCOMPARE(QProcess::execute(findJavaTool("jar"), {"-J" + jvmHomeOption(), "cf", home_.filePath("midp/midp.jar"), "-C", home_.filePath("empty"), "."}), 0);
    QDir().mkpath(project_.filePath("src"));
}

// Truncating matters, since the tests reuse one file name and a longer earlier source would leave
// its tail behind.
void GameBuildTest::writeSource(const QString& name, const QByteArray& text)
{
    QFile f(QDir(project_.filePath("src")).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

void GameBuildTest::compilesIntoTheProjectClassesFolder()
{
    // Windows-1251 text in a comment must not upset the compiler.
    writeSource("Etap0.java", "public class Etap0{ /* \xDD\xF2\xE0\xEF */ int x=1; }\r\n");
    const QString classes = compileGame(project_.path(), ProgramFolder(home_.path()), {"Etap0.java"});
    QVERIFY(QFile::exists(QDir(classes).filePath("Etap0.class")));
}

void GameBuildTest::compileErrorReportsTheCompilerMessage()
{
    writeSource("Etap0.java", "public class Etap0{ int x = undefinedName; }\r\n");
    try {
        compileGame(project_.path(), ProgramFolder(home_.path()), {"Etap0.java"});
        QFAIL("compiled a broken source");
    } catch (const KarventoError& e) {
        // The compiler's own text must reach the user: it names the identifier that was not found.
        QVERIFY2(e.message().contains("undefinedName"), qPrintable(e.message()));
    }
}

void GameBuildTest::missingLayerIsNamed()
{
    // This program folder has no midp.jar, unlike home_.
    QTemporaryDir emptyHome;
    QVERIFY_THROWS_EXCEPTION(KarventoError, compileGame(project_.path(), ProgramFolder(emptyHome.path()), {"Etap0.java"}));
}

void GameBuildTest::windowFailuresSayWhatToInstall_data()
{
    QTest::addColumn<QString>("javaError");
    QTest::addColumn<QString>("said");
    // The library path mentions Java 17, and the advice must name the package of that same
    // version.
    QTest::newRow("headless JDK") << "Exception in thread \"main\" java.lang.UnsatisfiedLinkError: Can't load library: "
                                     "/usr/lib/jvm/java-17-openjdk-amd64/lib/libawt_xawt.so\n\tat java.base/..."
                                  << "openjdk-17-jre";
    QTest::newRow("no display") << "java.awt.HeadlessException: \nNo X11 DISPLAY variable was set" << "DISPLAY";
    // An error that is not recognised is passed on in its own words.
    QTest::newRow("anything else") << "Ошибка игры" << "Ошибка игры";
}

void GameBuildTest::windowFailuresSayWhatToInstall()
{
    QFETCH(QString, javaError);
    QFETCH(QString, said);
    const QString message = previewFailureMessage(javaError);
    QVERIFY2(message.contains(said), qPrintable(message));
    // Stack frames start with a tab and "at"; they must not reach the user.
    QVERIFY2(!message.contains(QLatin1String("\tat ")), qPrintable(message));
}

QTEST_APPLESS_MAIN(GameBuildTest)
#include "desktop_preview.moc"
