// The example "maze": three levels of a maze with a key, a door and ghosts
// that pursue the player. The door stays hidden (and so lets nothing through
// it and cannot be touched) until the key is taken; touching the shown door
// leads on. A ghost that catches the player costs a life and vanishes for
// three seconds.
#include "more_examples.h"

#include "example_sheet.h"
#include "levels/behaviour_settings.h"

#include <QPoint>

namespace karvento {

namespace {

using examples::Action;
using examples::objectColumn;
using examples::Row;

// Active types in import order; backgrounds come first: the floor, the maze.
constexpr int hero = 1, ghost = 2, key = 3, door = 4;

struct MazeLevel {
    const char* maze;                               // the walls' object file
    QPoint start, keyAt, doorAt;                    // level pixels
    std::vector<QPoint> ghosts;
    Action leave;                                   // what the shown door does
};

std::vector<MazeLevel> mazeLevels()
{
    const Action nextLevel{examples::levelColumn, {"следующий уровень"}, {}};
    const Action backToFirst{examples::levelColumn, {"переход на уровень"}, "1"};
    // Tiles are 16 pixels: (column, row) of the map times 16.
    return {
        {"maze_a.obf", {16, 16}, {176, 16}, {208, 288}, {{80, 144}}, nextLevel},
        {"maze_b.obf", {16, 288}, {16, 48}, {208, 16}, {{144, 144}}, nextLevel},
        {"maze_a.obf", {16, 16}, {176, 16}, {208, 288}, {{80, 144}, {208, 176}}, backToFirst},
    };
}

std::vector<Row> mazeRows(int level, const MazeLevel& m)
{
    const QStringList collision{"столкновение", "с активным объектом"};
    const ConditionMenu objects = ConditionMenu::Object;
    const Action hideGhost{objectColumn(ghost), {"видимость", "невидимый"}, {}};
    const Action showGhost{objectColumn(ghost), {"видимость", "видимый"}, {}};
    const Action hideDoor{objectColumn(door), {"видимость", "невидимый"}, {}};
    const Action showDoor{objectColumn(door), {"видимость", "видимый"}, {}};
    const Action hideKey{objectColumn(key), {"видимость", "невидимый"}, {}};
    const Action pursue{objectColumn(ghost), {"режим", "преследование"}, {}, hero};
    const Action loseLife{examples::playerColumn, {"число жизней", "добавить"}, "-1"};

    std::vector<Action> start{hideDoor, pursue};
    if (level == 1)
        start.insert(start.begin(), {examples::playerColumn, {"число жизней", "установить"}, "3"});
    return {
        {ConditionMenu::Script, {"Начало уровня"}, {}, start},
        {objects, collision, collisionParams(hero, key), {hideKey, showDoor}},
        {objects, collision, collisionParams(hero, door), {m.leave, hideDoor}},
        {objects, collision, collisionParams(hero, ghost), {loseLife, hideGhost}},
        {ConditionMenu::Timer, {"Каждую..."}, timerParams("0", "3", "0"), {showGhost}},
        {ConditionMenu::Player, {"Когда число жизней игрока равно нулю"}, {},
         {{examples::levelColumn, {"переход на уровень"}, "1"}}},
    };
}

} // namespace

void buildMaze(Project& project, const ProgramFolder& library)
{
    const std::vector<MazeLevel> levels = mazeLevels();
    EventSheet sheet(project);
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        const MazeLevel& m = levels[level - 1];
        if (level > project.levelCount)
            project.addLevel();
        for (const char* file : {"floor.obf", m.maze, "hero.oba", "ghost.oba", "key.oba", "door.oba"})
            importLibraryObject(project, level, library, QString::fromLatin1(file));
        makeObstacle(project, level, 2);
        chooseMoveKind(project, level, hero, movement::eightDirections);
        chooseMoveKind(project, level, ghost, movement::planned);
        chooseMoveKind(project, level, key, movement::staticObject);
        chooseMoveKind(project, level, door, movement::staticObject);
        placeBackground(project, level, 1, 0, 0);
        placeBackground(project, level, 2, 0, 0);
        placeActive(project, level, hero, m.start.x(), m.start.y());
        for (const QPoint& at : m.ghosts)
            placeActive(project, level, ghost, at.x(), at.y());
        placeActive(project, level, key, m.keyAt.x(), m.keyAt.y());
        placeActive(project, level, door, m.doorAt.x(), m.doorAt.y());
        examples::addRows(sheet, level, mazeRows(level, m));
    }
}

} // namespace karvento
