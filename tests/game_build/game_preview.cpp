// "Просмотр": the kept window's JVM compiles only what changed since the last
// preview into the project's preview folder, a compile error comes back with
// the compiler's file and line, and each preview plays the game anew in the
// same JVM, which comes back when it died.
#include "model/errors.h"
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "game_build/desktop_preview.h"
#include "game_build/preview_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include "virtual_display.h"

#include <algorithm>
#include <memory>

#include <csignal>
#include <sys/stat.h>

using namespace karvento;

namespace {

// The file is closed on return, so its text and its time are settled before a compiler is started.
void writeSource(const QString& dir, const QString& name, const QByteArray& text)
{
    QFile f(QDir(dir).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), text.size());
}

// Changes whenever a file is written anew, even with the same size.
qint64 writtenAt(const QString& path)
{
    // Gives the modification time in nanoseconds, or -1 when the file cannot be examined, which
    // the tests read as a class file that is gone.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The seconds are widened before the multiplication, since the product needs 64 bits: 5 s and
    // 20 ns give 5 000 000 020.
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Waits until a file written now is stamped later than `than`: file times
// follow a clock coarser than the steps of a test.
bool waitForLaterFileTimes(qint64 than)
{
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("probe"));
    // Polls until the probe's time passes the given one. qWaitFor gives up after its default
    // timeout and returns false, so the caller has to check the result.
    return QTest::qWaitFor([&] {
        QFile f(probe);
        // Nothing needs to be written: opening with truncation alone renews the file's time on
        // every attempt.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.close();
        return writtenAt(probe) > than;
    });
}

// A game that shows one white frame and waits.
const QByteArray tinyGame = "import javax.microedition.lcdui.Display;\n"
                            "import javax.microedition.lcdui.game.GameCanvas;\n"
                            "import javax.microedition.midlet.MIDlet;\n"
                            "public class qorn extends MIDlet {\n"
                            "    protected void startApp() {\n"
                            "        GameCanvas c = new GameCanvas(false) {};\n"
                            "        Display.getDisplay(this).setCurrent(c);\n"
                            "        c.flushGraphics();\n"
                            "    }\n"
                            "    protected void pauseApp() {}\n"
                            "    protected void destroyApp(boolean u) {}\n"
                            "}\n";

// A game whose screen shows Paint.RGB at its first start in a JVM and black
// at any later one: a class loaded anew starts with its statics anew.
const QByteArray countingGame = "import javax.microedition.lcdui.Display;\n"
                                "import javax.microedition.lcdui.Graphics;\n"
                                "import javax.microedition.lcdui.game.GameCanvas;\n"
                                "import javax.microedition.midlet.MIDlet;\n"
                                "public class qorn extends MIDlet {\n"
                                "    static int starts;\n"
                                "    protected void startApp() {\n"
                                "        starts++;\n"
                                "        Screen c = new Screen();\n"
                                "        Display.getDisplay(this).setCurrent(c);\n"
                                "        c.fill(starts == 1 ? Paint.RGB : 0x000000);\n"
                                "    }\n"
                                "    protected void pauseApp() {}\n"
                                "    protected void destroyApp(boolean u) {}\n"
                                "}\n"
                                "class Screen extends GameCanvas {\n"
                                "    Screen() { super(false); }\n"
                                "    void fill(int rgb) {\n"
                                "        Graphics g = getGraphics();\n"
                                "        g.setColor(rgb);\n"
                                "        g.fillRect(0, 0, getWidth(), getHeight());\n"
                                "        flushGraphics();\n"
                                "    }\n"
                                "}\n";

// The colour comes as the text of a Java literal, which makes RGB a compile-time constant. javac
// copies such a constant into every class that uses it, so a new colour shows only if the user of
// Paint is compiled again too.
QByteArray paintClass(const char* rgb)
{
    return QByteArray("class Paint { static final int RGB = ") + rgb + "; }\n";
}

// The mask drops the alpha byte: 0xFFFF0000 becomes 0xFF0000. A picture that cannot be loaded
// gives 0, the same as black, and since the tests expect red or green, a missing picture fails
// just as a black one does.
QRgb middleOf(const QString& png)
{
    const QImage shot(png);
    return shot.isNull() ? 0 : shot.pixel(shot.width() / 2, shot.height() / 2) & 0xFFFFFF;
}

} // namespace

class GamePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyWhatChangedIsCompiledAgain_data();
    void onlyWhatChangedIsCompiledAgain();
    void compileErrorNamesFileAndLine();
    void eachPreviewPlaysTheGameAnew_data();
    void eachPreviewPlaysTheGameAnew();

private:
    // Compiles project/src as the preview does, through the headless runner.
    void compileAsThePreviewDoes(const QString& project);
    // Held by pointer because the folder is known only once initTestCase() has read the
    // environment; that slot runs before the tests that dereference it.
    std::unique_ptr<ProgramFolder> folder_;
};

void GamePreviewTest::initTestCase()
{
    folder_ = std::make_unique<ProgramFolder>(qEnvironmentVariable("KARVENTO_PROGRAM_DIR"));
    // A skip in initTestCase() skips the tests of the whole class, so none of them has to look for
    // the JDK again.
    if (!QFileInfo::exists(midpJar(*folder_)) || findJavaTool(QStringLiteral("javac")).isEmpty())
        QSKIP("no JDK or no midp.jar in the program folder");
}

// Runs the runner in a JVM of its own and returns when that process has ended, so the class files
// can be examined at once. A failed check leaves only this helper, and the calling test goes on.
void GamePreviewTest::compileAsThePreviewDoes(const QString& project)
{
    // The runner stops after compiling, since these sources are no whole game.
    QProcess java;
    // Normal and error output are joined, so the closing message is found whichever stream it went
    // to.
    java.setProcessChannelMode(QProcess::MergedChannels);
    // The build folder is the project's own preview folder, so a second call finds the classes of
    // the first one there, and that is what makes partial compiling visible.
    java.start(previewJava(), {jvmHomeOption(), QStringLiteral("-Djava.awt.headless=true"), QStringLiteral("-cp"), midpJar(*folder_),
                               QStringLiteral("karvento.runner.HeadlessRunner"), QStringLiteral("--project"), project,
                               QStringLiteral("--build"), ProjectFolder(project).previewClasses()});
    QVERIFY(java.waitForFinished(120000));
    const QString output = QString::fromUtf8(java.readAll());
    // The runner is expected to end by saying that a class is missing. Getting there shows the
    // sources were compiled; any other ending is printed as the failure.
    QVERIFY2(output.contains(QStringLiteral("нет класса")), qPrintable(output));
}

// The change is the letter of the source to edit, with a minus for removing it, or empty for none.
// Classes listed in neither column must keep their file times exactly.
void GamePreviewTest::onlyWhatChangedIsCompiledAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("compiledAgain");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("nothing") << QString() << QStringList() << QStringList();
    // C's anonymous Runnable becomes C$1.class, so one edited source renews two class files.
    QTest::newRow("a class with an inner one") << "C" << QStringList{"C.class", "C$1.class"} << QStringList();
    // B holds A's constant in its own class file.
    QTest::newRow("a constant") << "A" << QStringList{"A.class", "B.class"} << QStringList();
    // No other source uses D, so removing it takes away its class and compiles nothing.
    QTest::newRow("a source removed") << "-D" << QStringList() << QStringList{"D.class"};
}

void GamePreviewTest::onlyWhatChangedIsCompiledAgain()
{
    QFETCH(QString, change);
    QFETCH(QStringList, compiledAgain);
    QFETCH(QStringList, gone);
    QTemporaryDir project;
    const QString src = ProjectFolder(project.path()).src();
    const QString classes = ProjectFolder(project.path()).previewClasses();
    QVERIFY(QDir().mkpath(src));
    QVERIFY(QDir().mkpath(ProjectFolder(project.path()).res()));
    writeSource(src, "A.java", "class A { static final int K = 1; }\n");
    // k takes the value of A.K at compile time. If A alone were compiled after K goes from 1 to 2,
    // B would still hold 1.
    writeSource(src, "B.java", "class B { int k = A.K; }\n");
    // C names A only in a comment and a string: no use of A's.
    writeSource(src, "C.java", "class C { /* A */ String a = \"A.K\"; Runnable r = new Runnable() { public void run() {} }; }\n");
    // The bytes in the comment are not valid UTF-8, so the sources cannot be read strictly as
    // UTF-8 here.
    writeSource(src, "D.java", "class D { /* \xDD\xF2\xE0\xEF */ }\n");
    compileAsThePreviewDoes(project.path());
    // Four sources give five class files, because of the anonymous class in C.
    const QStringList all{"A.class", "B.class", "C.class", "C$1.class", "D.class"};
    QMap<QString, qint64> before;
    for (const QString& name : all) {
        before[name] = writtenAt(QDir(classes).filePath(name));
        // A missing class would have the time -1 and would pass later for one that is gone.
        QVERIFY2(before[name] > 0, qPrintable(name));
    }

    // Without this wait a class compiled again could get the same time as before and look
    // untouched. The newest of the first times is the one to pass; dereferencing a QMap iterator
    // gives the value, so max_element compares times and not names.
    QVERIFY(waitForLaterFileTimes(*std::max_element(before.cbegin(), before.cend())));
    // The edited C still has one anonymous class, so both of its class files are written anew and
    // neither disappears.
    if (change == QLatin1String("C"))
        writeSource(src, "C.java", "class C { Runnable r = new Runnable() { public void run() { } }; }\n");
    else if (change == QLatin1String("A"))
        writeSource(src, "A.java", "class A { static final int K = 2; }\n");
    else if (change == QLatin1String("-D"))
        QVERIFY(QFile::remove(QDir(src).filePath("D.java")));
    compileAsThePreviewDoes(project.path());

    // Three outcomes are told apart by the time alone: -1 for gone, later for compiled again,
    // equal for left alone. Equality is the strict part, as it fails when a class is rewritten
    // with the same contents.
    for (const QString& name : all) {
        const qint64 now = writtenAt(QDir(classes).filePath(name));
        if (gone.contains(name))
            QVERIFY2(now < 0, qPrintable(name));
        else if (compiledAgain.contains(name))
            QVERIFY2(now > before[name], qPrintable(name));
        else
            QVERIFY2(now == before[name], qPrintable(name));
    }
}

void GamePreviewTest::compileErrorNamesFileAndLine()
{
    QTemporaryDir project;
    const QString src = ProjectFolder(project.path()).src();
    QVERIFY(QDir().mkpath(src));
    QVERIFY(QDir().mkpath(ProjectFolder(project.path()).res()));
    writeSource(src, "qorn.java", tinyGame);
    // The faulty line is the second one, which is the number expected in the message below.
    writeSource(src, "Etap0.java", "public class Etap0 {\n    int x = undefinedName;\n}\n");
    try {
        PreviewHost host;
        // No display is set up in this test: the compile error has to come before a window is
        // needed.
        host.play(project.path(), *folder_, {"qorn.java", "Etap0.java"}, 240, 320);
        QFAIL("a broken game was started");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Игра не скомпилировалась.")), qPrintable(e.message()));
        // Both the file and the line must survive in the message, so that the user can find the
        // place.
        QVERIFY2(e.message().contains(QStringLiteral("Etap0.java:2: error")), qPrintable(e.message()));
    }

    // Put right, the same folder compiles and nothing of the failure stays.
    writeSource(src, "Etap0.java", "public class Etap0 {\n    int x = 1;\n}\n");
    // The same project folder is used again on purpose, so anything the failed attempt left there
    // would get in the way of this one.
    compileAsThePreviewDoes(project.path());
    QVERIFY(QFileInfo::exists(QDir(ProjectFolder(project.path()).previewClasses()).filePath("Etap0.class")));
}

// The columns are what happens between two previews, the colour the second must show, and how many
// JVMs the host has started by then.
void GamePreviewTest::eachPreviewPlaysTheGameAnew_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QRgb>("shown");
    QTest::addColumn<int>("jvms");
    // Red both times is the proof of a fresh start. Were the classes kept between previews, starts
    // would be 2 and the screen black.
    QTest::newRow("nothing changed") << QString() << QRgb(0xFF0000) << 1;
    // Paint's constant lives in qorn's class file too.
    QTest::newRow("a constant changed") << "edit" << QRgb(0x00FF00) << 1;
    // Hiding the window must not end the JVM, so the count stays at 1.
    QTest::newRow("the window closed") << "close" << QRgb(0xFF0000) << 1;
    QTest::newRow("the JVM died") << "kill" << QRgb(0xFF0000) << 2;
}

void GamePreviewTest::eachPreviewPlaysTheGameAnew()
{
    QFETCH(QString, between);
    QFETCH(QRgb, shown);
    QFETCH(int, jvms);
    // The window needs an X display: the one there is, or a virtual one.
    const VirtualDisplay display;
    if (!display.available())
        QSKIP(display.skipReason());

    QTemporaryDir project;
    const QString src = ProjectFolder(project.path()).src();
    QVERIFY(QDir().mkpath(src));
    QVERIFY(QDir().mkpath(ProjectFolder(project.path()).res()));
    writeSource(src, "qorn.java", countingGame);
    writeSource(src, "Paint.java", paintClass("0xFF0000"));
    const QStringList sources{"qorn.java", "Paint.java"};
    const QString first = project.filePath("first.png");
    const QString second = project.filePath("second.png");
    // Lives outside the try blocks because both previews must go through the same host.
    PreviewHost host;
    try {
        // The picture is read right after the call, so play() has to have written it by the time
        // it returns.
        host.play(project.path(), *folder_, sources, 120, 160, nullptr, first);
    } catch (const KarventoError& e) {
        // A JDK without its window part (the headless package) cannot show one.
        if (e.message().contains(QStringLiteral("libawt_xawt")))
            QSKIP("this JDK has no window toolkit");
        QFAIL(qPrintable(e.message()));
    }
    // Red shows that this was the first start in the JVM and that Paint's first colour was
    // compiled in.
    QCOMPARE(middleOf(first), QRgb(0xFF0000));
    // Remembered now, to tell later whether the second preview ran in the same process.
    const pid_t jvm = host.processId();
    QVERIFY(jvm > 0);

    if (between == QLatin1String("edit"))
        writeSource(src, "Paint.java", paintClass("0x00FF00"));
    else if (between == QLatin1String("close"))
        host.hide();
    else if (between == QLatin1String("kill"))
        QCOMPARE(::kill(jvm, SIGKILL), 0);
    try {
        host.play(project.path(), *folder_, sources, 120, 160, nullptr, second);
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(middleOf(second), shown);
    QCOMPARE(host.starts(), jvms);
    // The process number must be unchanged exactly when one JVM was expected: after a kill jvms is
    // 2, so the numbers have to differ.
    QCOMPARE(host.processId() == jvm, jvms == 1);
}

// The test itself runs without a GUI application; only the Java window needs a display, and QImage
// works without one.
QTEST_GUILESS_MAIN(GamePreviewTest)
#include "game_preview.moc"
