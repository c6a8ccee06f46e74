// The example game holds nothing a user could not make: its project opens from
// its own folder, and its event rows are exactly what the event editor stores
// when the same conditions and actions are chosen in the catalogues.
#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "events/value_translation.h"
#include "model/errors.h"
#include "model/program_folder.h"
#include "model/project.h"
#include "persistence/project_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace karvento;

namespace {

struct ConditionChoice {
    int menu;
    QStringList path;
    ConditionParams params;
};

struct ActionChoice {
    int column;
    QStringList path;
    QString typed; // the value typed in the value dialog
    int g = 0;     // the object number dialog
};

struct RowChoice {
    ConditionChoice condition;
    std::vector<ActionChoice> actions;
};

ConditionParams collision(int n, int m)
{
    ConditionParams p;
    p.n = n;
    p.m = m;
    p.partText = p.partCode = QString::number(m);
    return p;
}

ConditionParams every(const QString& text, int milliseconds)
{
    ConditionParams p;
    p.partText = text;
    p.timerValue = milliseconds;
    return p;
}

ConditionParams key(const QString& token, const QString& code)
{
    ConditionParams p;
    p.keyToken = token;
    p.keyCode = code;
    return p;
}

const QStringList levelStart{"Начало уровня"};
const QStringList collisionWith{"столкновение", "с активным объектом"};
const QStringList everyTime{"Каждую..."};
const QStringList keyPress{"Нажатие на клавишу..."};
const QStringList noLives{"Когда число жизней игрока равно нулю"};

// The example's levels as a user scripts them: object 1 the player, 2 the
// beetle, 3 the coin; object columns are 7 + object.
std::vector<std::vector<RowChoice>> scriptedLevels()
{
    const int objects = objectConditionMenu;
    return {
        {
            {{3, levelStart, {}}, {{6, {"число жизней", "установить"}, "3"}}},
            {{objects, collisionWith, collision(1, 2)},
             {{6, {"число жизней", "добавить"}, "-1"}, {9, {"видимость", "невидимый"}, {}}}},
            {{objects, collisionWith, collision(1, 3)},
             {{3, {"следующий уровень"}, {}}, {10, {"видимость", "невидимый"}, {}}}},
            {{7, everyTime, every("0/3/0", 3000)}, {{9, {"видимость", "видимый"}, {}}}},
            {{5, keyPress, key("5", "53")}, {{6, {"скорость", "добавить"}, "1"}}},
            {{6, noLives, {}}, {{5, {"управление игроком", "игнорировать"}, {}}}},
        },
        {
            {{3, levelStart, {}}, {{9, {"режим", "преследование"}, {}, 1}}},
            {{objects, collisionWith, collision(1, 2)},
             {{6, {"число жизней", "добавить"}, "-1"}, {9, {"видимость", "невидимый"}, {}}}},
            {{objects, collisionWith, collision(1, 3)},
             {{3, {"следующий уровень"}, {}}, {10, {"видимость", "невидимый"}, {}}}},
            {{7, everyTime, every("0/4/0", 4000)}, {{9, {"видимость", "видимый"}, {}}}},
            {{5, keyPress, key("5", "53")}, {{6, {"скорость", "добавить"}, "1"}}},
            {{6, noLives, {}}, {{3, {"переход на уровень"}, "1"}}},
        },
    };
}

QString sourceDir()
{
    const QString dir = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(KARVENTO_SOURCE_DIR) : dir;
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + info.fileName();
        if (info.isDir() ? !copyFolder(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class ExampleRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typesAndPlacements();
    void savesUnchanged();
    void counters_data();
    void counters();
    void rows_data();
    void rows();

private:
    QTemporaryDir dir;
    QByteArray fileBytes;
    std::unique_ptr<Project> example;  // read from the example's folder
    std::unique_ptr<Project> scripted; // made through the catalogues
};

void ExampleRowsTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // An empty object library: every object has to come from the project's own folder.
    const ProgramFolder emptyLibrary(dir.path() + "/program");
    QVERIFY(QDir().mkpath(emptyLibrary.objects()));
    const QString copy = dir.path() + "/beetles";
    QVERIFY(copyFolder(sourceDir() + "/examples/beetles", copy));
    QFile file(copy + "/project.prg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    fileBytes = file.readAll();
    example = std::make_unique<Project>();
    try {
        readProject(*example, emptyLibrary, copy + "/project.prg");
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }

    scripted = std::make_unique<Project>();
    EventSheet sheet(*scripted);
    const auto levels = scriptedLevels();
    while (scripted->levelCount < static_cast<int>(levels.size()))
        scripted->addLevel();
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        scripted->currentLevel = level;
        for (const RowChoice& row : levels[level - 1]) {
            const ConditionEntry* condition = findCondition(row.condition.menu, row.condition.path);
            QVERIFY2(condition, qPrintable(row.condition.path.join(" > ")));
            ConditionParams params = row.condition.params;
            params.level = level;
            const int r = sheet.beginNewRow();
            QVERIFY(sheet.finishNewRow(assembleCondition(*condition, params)));
            for (const ActionChoice& choice : row.actions) {
                const ActionEntry* action = findAction(columnMenu(choice.column), choice.path);
                QVERIFY2(action, qPrintable(choice.path.join(" > ")));
                sheet.setCurrentCell(SheetCell{choice.column, r});
                ActionParams p;
                p.v = choice.typed;
                p.w = translateValue(choice.typed);
                p.g = choice.g;
                placeAction(sheet, *action, p);
            }
        }
    }
}

void ExampleRowsTest::typesAndPlacements()
{
    QCOMPARE(example->levelCount, 2);
    for (int level = 1; level <= 2; ++level) {
        QCOMPARE(example->backgroundState[level].typeCount, 2);
        QCOMPARE(example->backgroundTypes[level][1].fileName, QString("meadow.obf"));
        QCOMPARE(example->backgroundTypes[level][1].obstacle, 0);
        QCOMPARE(example->backgroundTypes[level][2].fileName, QString("walls.obf"));
        QCOMPARE(example->backgroundTypes[level][2].obstacle, 1);
        QCOMPARE(example->backgroundTypes[level][2].columns, 15);
        QCOMPARE(example->backgroundTypes[level][2].rows, 20);
        QCOMPARE(example->activeState[level].typeCount, 3);
        const QStringList names{"hero.oba", "beetle.oba", "coin.oba"};
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(example->activeTypes[level][t].fileName, names[t - 1]);
            QCOMPARE(example->activeTypes[level][t].objectId, t + 2);
            QCOMPARE(example->activeTypes[level][t].frameWidth, 16);
            // the player, the phone's course, static
            QCOMPARE(example->activeState[level].typeMoveKind[t], t);
        }
        QCOMPARE(example->objectCounter[level], 5);
    }
    QCOMPARE(example->activeState[1].placedCount, 3);
    QCOMPARE(example->activeState[2].placedCount, 4);
    QCOMPARE(example->activePlaced[2][3].typeIndex, 2); // the second beetle
}

// "Сохранить" right after opening writes the example's file again, byte for byte.
void ExampleRowsTest::savesUnchanged()
{
    QCOMPARE(projectFileBytes(*example, QStringLiteral("fdgdf")), fileBytes);
}

void ExampleRowsTest::counters_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("level 1") << 1;
    QTest::newRow("level 2") << 2;
}

void ExampleRowsTest::counters()
{
    QFETCH(int, level);
    QCOMPARE(example->eventCount[level], scripted->eventCount[level]);
    QCOMPARE(example->rowCount[level], scripted->rowCount[level]);
    QCOMPARE(example->actionCount[level], scripted->actionCount[level]);
}

void ExampleRowsTest::rows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("row");
    const auto levels = scriptedLevels();
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level)
        for (int row = 1; row <= static_cast<int>(levels[level - 1].size()); ++row)
            QTest::addRow("level %d row %d", level, row) << level << row;
}

void ExampleRowsTest::rows()
{
    QFETCH(int, level);
    QFETCH(int, row);
    const EventRow& got = example->events[level][row];
    const EventRow& want = scripted->events[level][row];
    QCOMPARE(got.kind, QString("event"));
    QCOMPARE(got.conditionText, want.conditionText);
    QCOMPARE(got.conditionCode, want.conditionCode);
    for (int slot = 1; slot <= 5; ++slot)
        QCOMPARE(got.conditionObjects[slot], want.conditionObjects[slot]);
    for (int c = 1; c <= 20; ++c) {
        QCOMPARE(got.actionText[c], want.actionText[c]);
        QCOMPARE(got.actionCode[c], want.actionCode[c]);
        // The file keeps no object lists; reading rebuilds them from the fragments.
        for (int slot = 1; slot <= 5; ++slot)
            QCOMPARE(got.actionObjects[c][slot], want.actionObjects[c][slot]);
    }
}

QTEST_GUILESS_MAIN(ExampleRowsTest)
#include "example_rows.moc"
