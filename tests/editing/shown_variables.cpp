// The variables the display shows, as the windows change them: a step of
// «Интерфейс игры» and a change of the variables list, each one undo step,
// seen through the interface.ini that saving writes, the «*» and the recovery copy.
#include "events/game_variable_words.h"
#include "files/project_folder.h"
#include "model/snapshot_command.h"
#include "persistence/project_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What «Интерфейс игры» and «Настройки игры» record.
void changeLayout(ProjectSession& session, QUndoStack& undo, const InterfaceLayout& layout)
{
    SnapshotAccess<ProjectSettings> access;
    access.capture = [&session] { return session.settings(); };
    access.apply = [&session](const ProjectSettings& settings) { session.setSettings(settings); };
    recordChange(&undo, QStringLiteral("интерфейс игры"), access, [&] {
        ProjectSettings next = session.settings();
        next.layout = layout;
        session.setSettings(next);
    });
}

// What «Переменные игры…» records: the list, the rows and the layout.
void changeVariables(ProjectSession& session, QUndoStack& undo, const std::vector<EditedVariable>& edited)
{
    SnapshotAccess<ProjectSettings> access;
    access.capture = [&session] { return session.settings(); };
    access.apply = [&session](const ProjectSettings& settings) {
        session.setSettings(settings);
        setKnownVariables(settings.variables);
    };
    recordChange(&undo, QStringLiteral("переменные игры"), access, [&] {
        ProjectSettings next = session.settings();
        const QHash<QString, QString> names = newVariableNames(next.variables, edited);
        changeGameVariables(session.project(), next.variables, edited);
        renameShownVariables(next.layout, names);
        session.setSettings(next);
    });
}

const GameVariable coins{QStringLiteral("монеты"), 0, false};
const GameVariable keys{QStringLiteral("ключи"), 2, true};

struct Fixture {
    QTemporaryDir home;
    SessionPlaces places{ProgramFolder(home.path()), home.filePath("user/karvento.ini")};
    ProjectSession session = ProjectSession::create(places, home.filePath("game/project.prg"));
    QString interfaceFile = ProjectFolder(session.projectDir()).interfaceFile();
    QUndoStack undo;

    // The score, «монеты» and «ключи», with the score and «монеты» on the screen, saved.
    Fixture()
    {
        changeVariables(session, undo, {{session.settings().variables[0], 0}, {coins, -1}, {keys, -1}});
        InterfaceLayout layout;
        layout.score.shown = true;
        layout.variables.push_back({coins.name, 100, 200, qRgb(0xC0, 0, 0xC0)});
        changeLayout(session, undo, layout);
        session.save();
        undo.clear();
    }
};

} // namespace

class ShownVariablesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setKnownVariables(defaultGameVariables()); }

    void layoutStepUndoneBySavedBytes()
    {
        Fixture f;
        const QByteArray before = fileBytes(f.interfaceFile);
        QVERIFY2(before.contains(QStringLiteral("монеты").toUtf8()), before.constData());

        InterfaceLayout layout = f.session.settings().layout;
        layout.variables[0].y = 40;
        layout.variables.push_back({keys.name, 2, 300, qRgb(0, 0, 0xC0)});
        changeLayout(f.session, f.undo, layout);
        QVERIFY(f.session.hasUnsavedChanges());
        f.session.save();
        const QByteArray after = fileBytes(f.interfaceFile);
        QVERIFY2(after.contains(QStringLiteral("ключи").toUtf8()) && after.contains("colour=#0000c0"), after.constData());

        f.undo.undo();
        QVERIFY(f.session.hasUnsavedChanges());
        f.session.save();
        QCOMPARE(fileBytes(f.interfaceFile), before);
        f.undo.redo();
        f.session.save();
        QCOMPARE(fileBytes(f.interfaceFile), after);

        // Not saved yet, the recovery copy has it; the saved project does not.
        layout.variables.pop_back();
        changeLayout(f.session, f.undo, layout);
        QVERIFY(!f.session.writeRecoveryNow().isEmpty());
        const QString project = ProjectFolder(f.session.projectDir()).projectFile();
        QCOMPARE(ProjectSession::open(f.places, project, true).settings().layout, layout);
        QCOMPARE(ProjectSession::open(f.places, project, false).settings().layout.variables.size(), size_t(2));
    }

    // A shown variable is kept by its name: it follows a rename and a new
    // order of the list, and goes with a removal, in the same undo step.
    void followsTheVariablesList()
    {
        Fixture f;
        const QByteArray before = fileBytes(f.interfaceFile);
        const GameVariable gold{QStringLiteral("золото"), 0, false};
        const GameVariable score = f.session.settings().variables[0];

        changeVariables(f.session, f.undo, {{score, 0}, {keys, 2}, {gold, 1}});
        f.session.save();
        const QByteArray renamed = fileBytes(f.interfaceFile);
        QCOMPARE(renamed, QByteArray(before).replace(coins.name.toUtf8(), gold.name.toUtf8()));

        changeVariables(f.session, f.undo, {{score, 0}, {keys, 1}});
        QVERIFY(f.session.settings().layout.variables.empty());
        f.session.save();
        QVERIFY(!fileBytes(f.interfaceFile).contains("variables"));

        f.undo.undo();
        f.session.save();
        QCOMPARE(fileBytes(f.interfaceFile), renamed);
        f.undo.undo();
        f.session.save();
        QCOMPARE(fileBytes(f.interfaceFile), before);
    }
};

QTEST_APPLESS_MAIN(ShownVariablesTest)
#include "shown_variables.moc"
