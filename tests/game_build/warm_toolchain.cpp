// The phone build's warm JVM: the same JAR as the tools started one by one,
// a JVM that died or was cancelled is started again, and a program folder
// without the server still builds the old way.
#include "codegen/converter.h"
#include "files/program_folder.h"
#include "formats/project_settings.h"
#include "model/build_control.h"
#include "game_build/phone_build.h"
#include "game_build/warm_toolchain.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/project_open_save.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>

#include <sys/wait.h>

using namespace karvento;

namespace {

// The child has ended (its socket is closed), left unreaped for its owner:
// WNOWAIT only looks. Gone from the table already counts as ended too.
bool childHasEnded(pid_t pid)
{
    // With WNOHANG the call also returns 0 while the child is still running, so si_pid has to tell
    // the two cases apart. Zeroed beforehand, it cannot match by chance.
    siginfo_t info {};
    if (::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno == ECHILD;
    return info.si_pid == pid;
}

// Copies files and folders, empty folders too, and stops at the first failure with the earlier
// copies left in place. QFile::copy does not overwrite, so the target must not hold these files
// yet.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        // The parent folder is made for each file as well, so the copy does not depend on the
        // iterator giving a folder before its contents.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
            return false;
    }
    return true;
}

// An unreadable file gives the same empty result as an empty one, so a caller has to check for
// emptiness before comparing two results.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WarmToolchainTest : public QObject {
    Q_OBJECT

private:
    QString programDir_ = qEnvironmentVariable("KARVENTO_PROGRAM_DIR");

    bool available() const
    {
        // Both jars of the program folder and the external tools must be there; lacking any of
        // them, the tests that need a real JVM are skipped rather than failed.
        return QFileInfo::exists(programDir_ + QStringLiteral("/midp/toolchain.jar"))
            && QFileInfo::exists(programDir_ + QStringLiteral("/midp/phone-api.jar")) && !phoneToolJars().isEmpty();
    }

private slots:
    void sameJarAsSeparateTools()
    {
        if (!available())
            QSKIP("no ecj, proguard, phone-api.jar or toolchain.jar: the phone build is not available");
        QTemporaryDir scratch;
        // The example is copied first, so that the build writes into the scratch folder and not
        // into the source tree.
        const QString projectDir = scratch.filePath(QStringLiteral("жуки"));
        QVERIFY(copyTree(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + QStringLiteral("/examples/beetles"), projectDir));
        const ProgramFolder folder(programDir_);
        auto project = std::make_unique<Project>();
        readProject(*project, folder, projectDir + QStringLiteral("/project.prg"));
        const ProjectSettings settings = readProjectSettings(projectDir);
        const ConversionResult conversion = convertGame(*project, folder, settings);

        PhoneBuildOptions separate;
        // The tools started one by one give the reference that the warm builds are measured
        // against.
        separate.warmToolchain = false;
        const PhoneBuild before = buildPhoneGame(projectDir, folder, settings, conversion.game, nullptr, separate);
        const QByteArray expected = readAll(before.jar);
        // Without this check two failed reads, both empty, would compare as equal JARs.
        QVERIFY(!expected.isEmpty());
        QVERIFY(before.jarSize < before.unshrunkJarSize);

        // The first warm build runs ProGuard in the JVM, the second recalls its result.
        for (int i = 0; i < 2; ++i) {
            const PhoneBuild warm = buildPhoneGame(projectDir, folder, settings, conversion.game);
            // Equal to the byte, which also means the JAR may depend on its input alone: a build
            // time written into it would fail here.
            QCOMPARE(readAll(warm.jar), expected);
        }
        // Shows that the program's shared JVM was really started. Equal JARs alone would not,
        // since the separate tools give the same bytes.
        QVERIFY(WarmToolchain::forThisProgram().processId() > 0);

        // Without shrinking the JAR holds the classes as compiled.
        PhoneBuildOptions plain;
        plain.shrink = false;
        const PhoneBuild unshrunk = buildPhoneGame(projectDir, folder, settings, conversion.game, nullptr, plain);
        // The first build reported this size for its JAR before shrinking, so the two paths are
        // checked against each other.
        QCOMPARE(unshrunk.jarSize, before.unshrunkJarSize);
    }

    void startsAgainAfterDeathOrCancel()
    {
        if (!available())
            QSKIP("no ecj, proguard or toolchain.jar");
        const ProgramFolder folder(programDir_);
        // An instance of its own, not the program's shared one, so that starts() counts only what
        // this test causes.
        WarmToolchain toolchain;
        const QStringList version{QStringLiteral("-version")};
        std::optional<ToolRun> run = toolchain.run(WarmToolchain::Tool::Compiler, version, folder);
        // An empty result means there was no server to ask, while a tool that ran and failed still
        // gives a result with its exit code.
        QVERIFY(run);
        QCOMPARE(run->exitCode, 0);
        QVERIFY2(run->output.contains(QStringLiteral("Eclipse Compiler")), qPrintable(run->output));
        // Kept between requests.
        const pid_t first = toolchain.processId();
        QVERIFY(toolchain.run(WarmToolchain::Tool::Compiler, version, folder));
        // The same process id and a single start together show that the second request reached the
        // JVM already running.
        QCOMPARE(toolchain.processId(), first);
        QCOMPARE(toolchain.starts(), 1);

        ::kill(first, SIGKILL);
        // SIGKILL takes effect a moment later, so the test polls until the process has ended; a
        // request sent sooner could still meet the old one. Looking without reaping leaves the
        // child to the toolchain.
        QTRY_VERIFY(childHasEnded(first));
        QVERIFY(toolchain.run(WarmToolchain::Tool::Compiler, version, folder));
        QCOMPARE(toolchain.starts(), 2);

        BuildControl cancelled;
        // Cancelled before the request is made, so the outcome does not depend on how fast the
        // compiler answers.
        cancelled.requestCancel();
        QVERIFY_THROWS_EXCEPTION(KarventoError,
                                 toolchain.run(WarmToolchain::Tool::Compiler, version, folder, &cancelled));
        // A cancelled request gives up its JVM, and 0 stands for none running. The next request
        // then makes the third start, after the first one and the one that followed the kill.
        QCOMPARE(toolchain.processId(), 0);
        QVERIFY(toolchain.run(WarmToolchain::Tool::Compiler, version, folder));
        QCOMPARE(toolchain.starts(), 3);

        // A shrinker's failure comes back as its exit and message, the JVM kept.
        run = toolchain.run(WarmToolchain::Tool::Shrinker, {QStringLiteral("-injars"), QStringLiteral("/nowhere/in")}, folder);
        QVERIFY(run);
        QCOMPARE(run->exitCode, 1);
        QVERIFY2(run->output.contains(QStringLiteral("Error: Can't read")), qPrintable(run->output));
        // Still three: a tool's failure is an ordinary answer and, unlike a cancel, costs no
        // restart.
        QCOMPARE(toolchain.starts(), 3);
    }

    void noServerMeansTheOldWay()
    {
        QTemporaryDir empty;
        WarmToolchain toolchain;
        // A folder without the server gives an empty result and no exception, which leaves the
        // caller free to start the tools separately.
        QVERIFY(!toolchain.run(WarmToolchain::Tool::Compiler, {QStringLiteral("-version")}, ProgramFolder(empty.path())));
        QCOMPARE(toolchain.starts(), 0);
    }
};

// A core application is enough here, as nothing is drawn and no display is needed.
QTEST_GUILESS_MAIN(WarmToolchainTest)
#include "warm_toolchain.moc"
