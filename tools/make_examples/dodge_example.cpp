// The example "dodge": cross a field where rocks roll to and fro, pick up the
// gems on the way (each gives a life) and reach the door at the top before
// the level's time runs out. A rock that hits the player costs a life and
// vanishes for up to two seconds; the end of the level's time costs a life.
#include "more_examples.h"

#include "example_sheet.h"
#include "levels/behaviour_settings.h"

#include <QPoint>

namespace karvento {

namespace {

using examples::Action;
using examples::objectColumn;
using examples::Row;

// Active types in import order; backgrounds come first: the sand, the fence.
constexpr int hero = 1, rock = 2, gem = 3, door = 4;
constexpr int startX = 112, startY = 288; // the player starts at the bottom

struct DodgeLevel {
    std::vector<QPoint> rocks, gems;
    const char* seconds; // the level's time
    Action leave;        // what the door does
};

std::vector<DodgeLevel> dodgeLevels()
{
    const Action nextLevel{examples::levelColumn, {"следующий уровень"}, {}};
    const Action backToFirst{examples::levelColumn, {"переход на уровень"}, "1"};
    return {
        {{{32, 240}, {176, 176}, {64, 112}}, {{112, 208}, {112, 144}}, "20", nextLevel},
        {{{32, 240}, {192, 208}, {96, 176}, {176, 112}, {32, 80}}, {{112, 224}, {112, 144}, {112, 96}}, "15",
         backToFirst},
    };
}

std::vector<Row> dodgeRows(int level, const DodgeLevel& d)
{
    const QStringList collision{"столкновение", "с активным объектом"};
    const ConditionMenu objects = ConditionMenu::Object;
    const Action loseLife{examples::playerColumn, {"число жизней", "добавить"}, "-1"};
    const Action gainLife{examples::playerColumn, {"число жизней", "добавить"}, "1"};
    const Action hideRock{objectColumn(rock), {"видимость", "невидимый"}, {}};
    const Action showRock{objectColumn(rock), {"видимость", "видимый"}, {}};
    const Action hideGem{objectColumn(gem), {"видимость", "невидимый"}, {}};

    std::vector<Row> rows;
    if (level == 1)
        rows.push_back({ConditionMenu::Script, {"Начало уровня"}, {},
                        {{examples::playerColumn, {"число жизней", "установить"}, "3"}}});
    rows.insert(rows.end(), {
        {objects, collision, collisionParams(hero, rock), {loseLife, hideRock}},
        {ConditionMenu::Timer, {"Каждую..."}, timerParams("0", "2", "0"), {showRock}},
        {objects, collision, collisionParams(hero, gem), {gainLife, hideGem}},
        {objects, collision, collisionParams(hero, door), {d.leave}},
        // When the level's time is up, a life goes.
        {ConditionMenu::Timer, {"Таймер равен значению..."}, timerParams("0", d.seconds, "0"), {loseLife}},
        {ConditionMenu::Player, {"Когда число жизней игрока равно нулю"}, {},
         {{examples::levelColumn, {"переход на уровень"}, "1"}}},
    });
    return rows;
}

} // namespace

void buildDodge(Project& project, const ProgramFolder& library)
{
    const std::vector<DodgeLevel> levels = dodgeLevels();
    EventSheet sheet(project);
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        const DodgeLevel& d = levels[level - 1];
        if (level > project.levelCount)
            project.addLevel();
        for (const char* file : {"sand.obf", "fence.obf", "hero.oba", "rock.oba", "gem.oba", "door.oba"})
            importLibraryObject(project, level, library, QString::fromLatin1(file));
        makeObstacle(project, level, 2);
        chooseMoveKind(project, level, hero, movement::eightDirections);
        chooseMoveKind(project, level, rock, movement::planned);
        chooseMoveKind(project, level, gem, movement::staticObject);
        chooseMoveKind(project, level, door, movement::staticObject);
        placeBackground(project, level, 1, 0, 0);
        placeBackground(project, level, 2, 0, 0);
        placeActive(project, level, hero, startX, startY);
        for (const QPoint& at : d.rocks)
            placeActive(project, level, rock, at.x(), at.y());
        for (const QPoint& at : d.gems)
            placeActive(project, level, gem, at.x(), at.y());
        placeActive(project, level, door, startX, 16);
        examples::addRows(sheet, level, dodgeRows(level, d));
    }
}

} // namespace karvento
