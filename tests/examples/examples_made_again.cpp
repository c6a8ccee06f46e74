// Every shipped example is what make_examples (tools/make_examples) makes of
// the object library through the core, file for file and byte for byte: an
// example edited by hand, or a library picture changed without making the
// examples again, shows here.
#include "example_projects.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

QString sourceDir()
{
    const QString dir = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(KARVENTO_SOURCE_DIR) : dir;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

class ExamplesMadeAgainTest : public QObject {
    Q_OBJECT
private slots:
    void madeAgainByteForByte_data();
    void madeAgainByteForByte();
};

void ExamplesMadeAgainTest::madeAgainByteForByte_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < exampleProjects().size(); ++i)
        QTest::newRow(exampleProjects()[i].name) << static_cast<int>(i);
}

void ExamplesMadeAgainTest::madeAgainByteForByte()
{
    QFETCH(int, index);
    const ExampleProject& example = exampleProjects()[static_cast<size_t>(index)];
    QTemporaryDir dir;
    const QString made = dir.path() + "/" + example.name;
    Project project;
    writeExample(example, ProgramFolder(sourceDir()), made, project);
    const QString shipped = sourceDir() + "/examples/" + example.name;
    const QStringList files = filesBelow(shipped);
    QVERIFY(files.contains("project.prg"));
    QCOMPARE(filesBelow(made), files);
    for (const QString& name : files)
        QVERIFY2(readAll(made + "/" + name) == readAll(shipped + "/" + name), qPrintable(name));
}

QTEST_GUILESS_MAIN(ExamplesMadeAgainTest)
#include "examples_made_again.moc"
