// A change of the game's variables as the window makes it: one undo step over
// the list and the rows it rewrote, seen through what saving writes
// (project.prg and variables.ini), the «*» and the recovery copy.
#include "events/action_catalogue.h"
#include "events/game_variable_words.h"
#include "events/value_translation.h"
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

struct VariablesAndRows {
    ProjectSettings settings;
    decltype(Project::events) events;
    bool operator==(const VariablesAndRows& other) const { return settings == other.settings && events == other.events; }
};

SnapshotAccess<VariablesAndRows> accessOf(ProjectSession& session)
{
    SnapshotAccess<VariablesAndRows> access;
    access.capture = [&session] { return VariablesAndRows{session.settings(), session.project().events}; };
    access.apply = [&session](const VariablesAndRows& state) {
        session.project().events = state.events;
        session.setSettings(state.settings);
        setKnownVariables(state.settings.variables);
    };
    return access;
}

void change(ProjectSession& session, QUndoStack& undo, const std::vector<EditedVariable>& edited)
{
    recordChange(&undo, QStringLiteral("переменные игры"), accessOf(session), [&] {
        ProjectSettings next = session.settings();
        changeGameVariables(session.project(), next.variables, edited);
        session.setSettings(next);
    });
}

} // namespace

class VariableChangesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setKnownVariables(defaultGameVariables()); }
    void renameAndUndoBySavedBytes();
    void variablesReachTheRecoveryCopy();
};

void VariableChangesTest::renameAndUndoBySavedBytes()
{
    QTemporaryDir home;
    const SessionPlaces places{ProgramFolder(home.path()), home.filePath("user/karvento.ini")};
    ProjectSession session = ProjectSession::create(places, home.filePath("game/project.prg"));
    const ProjectFolder folder(session.projectDir());
    QUndoStack undo;

    // A new project has the score alone, and no file for it.
    QVERIFY(!QFile::exists(folder.variablesFile()));
    change(session, undo, {{session.settings().variables[0], 0}, {{QStringLiteral("монеты"), 3, false}, -1}});
    QVERIFY(session.hasUnsavedChanges());
    // A row that adds to it, as the column menu places it.
    session.project().levelCount = 1;
    EventSheet sheet(session.project(), 1);
    sheet.beginNewRow();
    sheet.finishNewRow(BuiltCondition{QStringLiteral("Всегда"), QStringLiteral("(obtime>0)"), {}, false});
    sheet.setCurrentCell(SheetCell{1, 1});
    ActionParams add;
    add.variable = QStringLiteral("монеты");
    add.v = QStringLiteral("1");
    add.w = QStringLiteral("1");
    placeAction(sheet, *findAction(ColumnMenu::Special, {"Переменные", "добавить"}), add);
    session.save();
    const QByteArray projectBefore = fileBytes(folder.projectFile());
    const QByteArray variablesBefore = fileBytes(folder.variablesFile());
    QVERIFY2(variablesBefore.contains(QStringLiteral("монеты").toUtf8()), variablesBefore.constData());

    // The rename reaches the saved row; the Java stays.
    change(session, undo, {{session.settings().variables[0], 0}, {{QStringLiteral("золото"), 3, true}, 1}});
    QVERIFY(session.hasUnsavedChanges());
    session.save();
    const QByteArray projectRenamed = fileBytes(folder.projectFile());
    QVERIFY(projectRenamed != projectBefore);
    QVERIFY(projectRenamed.contains(QByteArray("\xE7\xEE\xEB\xEE\xF2\xEE + 1"))); // "золото + 1" in Windows-1251
    QVERIFY(projectRenamed.contains("{per[1]=per[1]+(1);}"));

    // Undone: the same bytes as before the rename, and nothing unsaved once saved.
    undo.undo();
    QCOMPARE(translateValue(QStringLiteral("монеты")), QStringLiteral("per[1]"));
    QVERIFY(session.hasUnsavedChanges());
    session.save();
    QCOMPARE(fileBytes(folder.projectFile()), projectBefore);
    QCOMPARE(fileBytes(folder.variablesFile()), variablesBefore);
    undo.redo();
    session.save();
    QCOMPARE(fileBytes(folder.projectFile()), projectRenamed);

    // Opened again, the list is what was saved.
    const ProjectSession reopened = ProjectSession::open(places, folder.projectFile(), false);
    QCOMPARE(reopened.settings().variables, session.settings().variables);
}

void VariableChangesTest::variablesReachTheRecoveryCopy()
{
    QTemporaryDir home;
    const SessionPlaces places{ProgramFolder(home.path()), home.filePath("user/karvento.ini")};
    ProjectSession session = ProjectSession::create(places, home.filePath("game/project.prg"));
    QUndoStack undo;
    change(session, undo, {{session.settings().variables[0], 0}, {{QStringLiteral("ключи"), -4, true}, -1}});
    QVERIFY(!session.writeRecoveryNow().isEmpty());
    const QString file = ProjectFolder(session.projectDir()).projectFile();
    QVERIFY(ProjectSession::offersRecovery(file));
    const ProjectSession restored = ProjectSession::open(places, file, true);
    QCOMPARE(restored.settings().variables, session.settings().variables);
    // Not restored: the saved project has the score alone.
    QCOMPARE(ProjectSession::open(places, file, false).settings().variables, defaultGameVariables());
}

QTEST_APPLESS_MAIN(VariableChangesTest)
#include "variable_changes.moc"
