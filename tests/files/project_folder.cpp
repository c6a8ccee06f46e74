#include "files/project_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class ProjectFolderTest : public QObject {
    Q_OBJECT
private slots:
    void foldersAndFilesOfTheProject();
    void containingIsTheAbsoluteFolderOfAFile();
    void emptyRootIsNoProject();
};

void ProjectFolderTest::foldersAndFilesOfTheProject()
{
    QTemporaryDir dir;
    const QString root = QDir::toNativeSeparators(dir.filePath("игра"));
    const ProjectFolder folder(root);
    auto inRoot = [&](const char* name) { return QDir::toNativeSeparators(dir.filePath(QStringLiteral("игра/") + name)); };
    QCOMPARE(folder.root(), root);
    QVERIFY(!folder.isEmpty());
    QCOMPARE(folder.objects(), inRoot("objects"));
    QCOMPARE(folder.res(), inRoot("res"));
    QCOMPARE(folder.src(), inRoot("src"));
    QCOMPARE(folder.classes(), inRoot("classes"));
    QCOMPARE(folder.bin(), inRoot("bin"));
    QCOMPARE(folder.projectFile(), inRoot("project.prg"));
    QCOMPARE(folder.settingsFile(), inRoot("project.ini"));
    QCOMPARE(folder.objectFile("wall.obf"), inRoot("objects/wall.obf"));
}

void ProjectFolderTest::containingIsTheAbsoluteFolderOfAFile()
{
    QTemporaryDir dir;
    const ProjectFolder folder = ProjectFolder::containing(dir.filePath("игра/другое.prg"));
    QCOMPARE(folder.root(), QDir::toNativeSeparators(dir.filePath("игра")));
    const ProjectFolder relative = ProjectFolder::containing(QStringLiteral("game/project.prg"));
    QCOMPARE(relative.root(), QDir::toNativeSeparators(QDir::current().filePath("game")));
}

void ProjectFolderTest::emptyRootIsNoProject()
{
    QVERIFY(ProjectFolder(QString()).isEmpty());
}

QTEST_GUILESS_MAIN(ProjectFolderTest)
#include "project_folder.moc"
