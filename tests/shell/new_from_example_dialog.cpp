// «Новый из примера…»: which examples the dialog offers, where it proposes to
// put the copy, and the copy itself.
#include "shell/new_from_example_dialog.h"

#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// Checks how shipped examples are listed, offered in the dialog and copied, against a throwaway
// program folder on disk. Each test builds its own ExamplesFixture, which writes the example
// folders and one user's project through writeFile, so no test sees files another one left. The
// listing and the dialog read that folder, while copyExample writes a copy beside it or is
// expected to throw KarventoError. The refusal test runs once per row of its _data function.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder with two examples besides "beetles" in unsorted order,
// one folder without a project, and one project under проект/.
struct ExamplesFixture {
    // dir has to stay declared before folder: members are initialised in declaration order, and
    // folder is built from dir.path().
    QTemporaryDir dir;
    ProgramFolder folder{dir.path() + "/program"};
    ExamplesFixture()
    {
        const QString examples = dir.path() + "/program/examples/";
        writeFile(examples + "zoo/project.prg", "zoo");
        writeFile(examples + "beetles/project.prg", "beetles");
        writeFile(examples + "beetles/objects/hero.png", "picture");
        // An empty dotfile: a copy that lists folders without hidden entries would lose it on
        // Unix.
        writeFile(examples + "beetles/src/.keep", "");
        writeFile(examples + "notes/readme.txt", "no project here");
        // Takes the name beetles among the user's projects; its text differs from the example's,
        // so an overwrite would show.
        writeFile(folder.projects() + "/beetles/project.prg", "a project of the user's");
    }
    QString examples() const { return dir.path() + "/program/examples"; }
};

QStringList folders(const QVector<ShippedExample>& examples)
{
    QStringList names;
    for (const ShippedExample& e : examples)
        names << e.folder;
    return names;
}

} // namespace

class NewFromExampleDialogTest : public QObject {
    Q_OBJECT
private slots:
    void offersEveryExampleWithAProject();
    void proposesAFreeFolderThatFollowsTheChoice();
    void copiesTheWholeFolder();
    void refusesWithoutTouchingAnything_data();
    void refusesWithoutTouchingAnything();
};

void NewFromExampleDialogTest::offersEveryExampleWithAProject()
{
    ExamplesFixture f;
    const QVector<ShippedExample> found = shippedExamples(f.folder);
    // zoo was written first, so this order comes from shippedExamples; notes is left out for want
    // of project.prg. A failed comparison returns here, before found[1] could be read from a
    // shorter list.
    QCOMPARE(folders(found), (QStringList{"beetles", "zoo"}));
    QCOMPARE(found[0].title, QStringLiteral("Жуки"));
    QVERIFY(!found[0].about.isEmpty());
    QCOMPARE(found[1].title, QStringLiteral("zoo")); // not a known one: its folder's name
    NewFromExampleDialog dialog(f.folder);
    QCOMPARE(dialog.findChild<QListWidget*>("examples")->count(), 2);
    QCOMPARE(dialog.example(), QStringLiteral("beetles"));
}

void NewFromExampleDialogTest::proposesAFreeFolderThatFollowsTheChoice()
{
    ExamplesFixture f;
    NewFromExampleDialog dialog(f.folder);
    // проект/beetles is taken by a project of the user's.
    QCOMPARE(dialog.target(), joinPath(f.folder.projects(), "beetles2"));
    auto* list = dialog.findChild<QListWidget*>("examples");
    list->setCurrentRow(1);
    QCOMPARE(dialog.example(), QStringLiteral("zoo"));
    QCOMPARE(dialog.target(), joinPath(f.folder.projects(), "zoo"));
    // A folder the user typed stays whatever is chosen next.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("folder"), "x");
    list->setCurrentRow(0);
    // The typed x went after the proposed zoo; without it, row 0 would have brought back beetles2.
    QCOMPARE(dialog.target(), joinPath(f.folder.projects(), "zoox"));
}

void NewFromExampleDialogTest::copiesTheWholeFolder()
{
    ExamplesFixture f;
    // Neither mine nor game exists yet, so copyExample has to make the whole path.
    const QString target = f.dir.path() + "/mine/game";
    const QString project = copyExample(f.folder, "beetles", target);
    QCOMPARE(project, joinPath(target, "project.prg"));
    for (const char* file : {"project.prg", "objects/hero.png", "src/.keep"}) {
        QFile original(f.examples() + "/beetles/" + file), copy(target + "/" + file);
        // Both must open: reading two unopened files gives two empty arrays, which would compare
        // equal.
        QVERIFY2(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly), file);
        QCOMPARE(copy.readAll(), original.readAll());
    }
    // An empty folder that exists will do too.
    QDir().mkpath(f.dir.path() + "/empty");
    QVERIFY(QFileInfo::exists(copyExample(f.folder, "zoo", f.dir.path() + "/empty")));
}

void NewFromExampleDialogTest::refusesWithoutTouchingAnything_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("target"); // under the temporary folder
    QTest::addColumn<QString>("message");
    QTest::newRow("folder not empty") << "beetles" << "program/проект/beetles" << "не пуста";
    QTest::newRow("no such example") << "ants" << "new" << "нет в папке программы";
    QTest::newRow("a folder without a project") << "notes" << "new" << "нет в папке программы";
    // From examples/ this leads back to the real beetles folder, so it is refused for its form and
    // not because nothing is there.
    QTest::newRow("a path, not a name") << "../examples/beetles" << "new" << "нет в папке программы";
}

void NewFromExampleDialogTest::refusesWithoutTouchingAnything()
{
    QFETCH(QString, example);
    QFETCH(QString, target);
    QFETCH(QString, message);
    ExamplesFixture f;
    const QString to = f.dir.path() + "/" + target;
    // True only for the first row. In the others a target folder made before the example was
    // checked would fail the comparison below.
    const bool existed = QFileInfo::exists(to);
    try {
        copyExample(f.folder, example, to);
        QFAIL("copied");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(QFileInfo::exists(to), existed);
    QFile kept(f.folder.projects() + "/beetles/project.prg");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("a project of the user's"));
}

QTEST_MAIN(NewFromExampleDialogTest)
#include "new_from_example_dialog.moc"
