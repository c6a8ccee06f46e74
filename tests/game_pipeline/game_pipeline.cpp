// A build stopped at any stage leaves the game's files as they were: the
// conversion's files go in only with their old versions kept aside, and a
// stop during the compilation puts those back, bytes and time stamps alike.
#include "codegen/converter.h"
#include "codegen/project_fixture.h"
#include "game_pipeline/game_pipeline.h"
#include "model/build_control.h"
#include "model/errors.h"
#include "model/project_settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

using namespace karvento;

namespace {
// Every file under the folders, with its bytes and its time stamp.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QStringList& folders)
{
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, {readBytes(path), QFileInfo(path).lastModified()});
        }
    }
    return files;
}
} // namespace

class GamePipelineTest : public QObject {
    Q_OBJECT
private slots:
    void stoppedBuildKeepsSrcAndRes_data();
    void stoppedBuildKeepsSrcAndRes();
    void foreignCodeIsFoundInRowsAndSources();
};

void GamePipelineTest::stoppedBuildKeepsSrcAndRes_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("stopAt"); // the stage during which «Отмена» comes
    QTest::newRow("conversion, stopped at once") << "convert" << "";
    QTest::newRow("phone build, stopped while converting") << "phone" << "";
    QTest::newRow("phone build, stopped while compiling") << "phone" << "Компиляция";
}

void GamePipelineTest::stoppedBuildKeepsSrcAndRes()
{
    QFETCH(QString, build);
    QFETCH(QString, stopAt);
    ProjectFixture f;
    f.addBackground(1, "луг");
    f.placeBackground(1, 1, 0, 0);
    convertGame(*f.project, *f.folder);
    const QStringList folders{f.project->projectDir + "/src", f.project->projectDir + "/res"};
    const auto before = snapshot(folders);
    QVERIFY(before.size() > 2);

    // What the stopped build would have written differs from what is there.
    f.project->backgroundPlaced[1][1].x = 40;
    f.addActive(1, "жук");
    f.placeActive(1, 1, 8, 8);
    ProjectSettings settings;
    settings.gameName = QStringLiteral("Луг");
    BuildControl control;
    if (stopAt.isEmpty())
        control.requestCancel();
    else
        control.onStage = [&control, stopAt](const QString& stage) {
            if (stage == stopAt)
                control.requestCancel();
        };
    try {
        if (build == "convert") {
            ConversionOptions options;
            options.control = &control;
            convertGame(*f.project, *f.folder, settings, options);
        } else {
            GameBuildOptions options;
            options.control = &control;
            options.phone.shrink = false;
            options.phone.warmToolchain = false;
            buildForPhone(*f.project, *f.folder, settings, options);
        }
        QFAIL("the stopped build went on to the end");
    } catch (const KarventoError& error) {
        QCOMPARE(error.message(), BuildControl::cancelledMessage());
    }
    const auto after = snapshot(folders);
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it) {
        QVERIFY2(after[it.key()].first == it.value().first, qPrintable(it.key()));
        QCOMPARE(after[it.key()].second, it.value().second);
    }
    // Nothing of the stopped build lingers beside the files.
    for (const QString& folder : folders)
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".old").size(), 0);

    // The next build, not stopped, writes the changed game.
    convertGame(*f.project, *f.folder);
    QVERIFY(snapshot(folders) != before);
}

void GamePipelineTest::foreignCodeIsFoundInRowsAndSources()
{
    ProjectFixture f;
    QVERIFY(!findForeignCode(*f.project, *f.folder).found());
    EventRow& row = f.addEvent(1, "(obtime>=0)");
    f.setAction(row, 1, "Runtime.getRuntime().exec(\"rm\");");
    writeBytes(f.projectFile("src", "Extra.java"), "class Extra {}");
    const ForeignCodeFound found = findForeignCode(*f.project, *f.folder);
    QVERIFY(found.found());
    QVERIFY2(found.list.contains("Extra.java"), qPrintable(found.list));
    QCOMPARE(found.sources, QStringList{"Extra.java"});
}

QTEST_MAIN(GamePipelineTest)
#include "game_pipeline.moc"
