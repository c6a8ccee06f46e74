#include "example_projects.h"

#include "levels/behaviour_settings.h"
#include "model/errors.h"
#include "files/safe_save.h"
#include "files/project_folder.h"
#include "formats/interface_layout_file.h"
#include "formats/project_settings.h"
#include "persistence/project_open_save.h"
#include "persistence/sound_import.h"
#include "project_script.h"
#include "more_examples.h"

#include <QDir>
#include <QSettings>
#include <QPoint>

namespace karvento {

namespace {

// ---- beetles: a two-level game (examples/README.md) ----

// Active types in import order: object 1 the player, 2 the beetle, 3 the coin.
// Object columns of the sheet are 7 + object.
constexpr int hero = 1, beetle = 2, coin = 3;
constexpr int objectColumn(int object) { return 7 + object; }

struct ActionChoice {
    int column;
    QStringList path;
    QString typed; // the value dialog
    int g = 0;     // the object number dialog
};

struct RowChoice {
    ConditionMenu menu;
    QStringList path;
    ConditionParams params;
    std::vector<ActionChoice> actions;
};

struct BeetlesLevel {
    std::vector<std::pair<int, QPoint>> placements; // active type, position
    std::vector<RowChoice> rows;
};

std::vector<BeetlesLevel> beetlesLevels()
{
    const QStringList levelStart{"Начало уровня"};
    const QStringList collision{"столкновение", "с активным объектом"};
    const QStringList every{"Каждую..."};
    const QStringList keyPress{"Нажатие на клавишу..."};
    const QStringList noLives{"Когда число жизней игрока равно нулю"};
    const ConditionMenu objects = ConditionMenu::Object;
    const ActionChoice loseLife{6, {"число жизней", "добавить"}, "-1"};
    const ActionChoice hideBeetle{objectColumn(beetle), {"видимость", "невидимый"}, {}};
    const ActionChoice showBeetle{objectColumn(beetle), {"видимость", "видимый"}, {}};
    const ActionChoice nextLevel{3, {"следующий уровень"}, {}};
    // A collected coin leaves the level; the last level's coin wins the game.
    const ActionChoice takeCoin{objectColumn(coin), {"уничтожить"}, {}};
    const ActionChoice win{3, {"победа"}, {}};
    const ActionChoice gameOver{3, {"конец игры"}, {}};
    // Sounds of the library (sounds/), under the note picture.
    const ActionChoice coinSound{2, {"звук", "проиграть"}, "coin.wav"};
    const ActionChoice hitSound{2, {"звук", "проиграть"}, "hit.wav"};
    const ActionChoice speedUp{6, {"скорость", "добавить"}, "1"};
    // The score: ten points a coin, shown at the top right (beetlesSettings).
    const ActionChoice coinPoints{1, {"Переменные", "добавить"}, "очки:10"};
    return {
        {
            {{hero, {32, 32}}, {beetle, {112, 32}}, {coin, {192, 32}}},
            {
                {ConditionMenu::Script, levelStart, {}, {{1, {"сообщение"}, "Найди монету!"}, {6, {"число жизней", "установить"}, "3"}}},
                {objects, collision, collisionParams(hero, beetle), {hitSound, loseLife, hideBeetle}},
                {objects, collision, collisionParams(hero, coin), {coinSound, coinPoints, nextLevel, takeCoin}},
                {ConditionMenu::Timer, every, timerParams("0", "3", "0"), {showBeetle}},
                {ConditionMenu::Control, keyPress, keyPressParams("5"), {speedUp}},
                {ConditionMenu::Player, noLives, {}, {gameOver}},
            },
        },
        {
            {{hero, {32, 32}}, {beetle, {192, 96}}, {beetle, {32, 256}}, {coin, {192, 272}}},
            {
                {ConditionMenu::Script, levelStart, {}, {{1, {"сообщение"}, "Жуки идут за тобой!"}, {objectColumn(beetle), {"режим", "преследование"}, {}, hero}}},
                {objects, collision, collisionParams(hero, beetle), {hitSound, loseLife, hideBeetle}},
                {objects, collision, collisionParams(hero, coin), {coinSound, coinPoints, win, takeCoin}},
                {ConditionMenu::Timer, every, timerParams("0", "4", "0"), {showBeetle}},
                {ConditionMenu::Control, keyPress, keyPressParams("5"), {speedUp}},
                {ConditionMenu::Player, noLives, {}, {gameOver}},
            },
        },
    };
}

void buildBeetles(Project& project, const ProgramFolder& library)
{
    const std::vector<BeetlesLevel> levels = beetlesLevels();
    for (const char* sound : {"coin.wav", "hit.wav"})
        importSound(project.projectDir, joinPath(library.sounds(), QLatin1String(sound)));
    EventSheet sheet(project);
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        if (level > project.levelCount)
            project.addLevel();
        // Both levels import the same objects in the same order: backgrounds
        // 1 and 2, active types 1..3 (object ids 1..5).
        for (const char* file : {"meadow.obf", "walls.obf", "hero.oba", "beetle.oba", "coin.oba"})
            importLibraryObject(project, level, library, QString::fromLatin1(file));
        makeObstacle(project, level, 2);
        chooseMoveKind(project, level, hero, movement::eightDirections);
        chooseMoveKind(project, level, beetle, movement::planned);
        chooseMoveKind(project, level, coin, movement::staticObject);
        // Each map covers the screen from the top left corner.
        placeBackground(project, level, 1, 0, 0);
        placeBackground(project, level, 2, 0, 0);
        for (const auto& [type, at] : levels[level - 1].placements)
            placeActive(project, level, type, at.x(), at.y());

        for (const RowChoice& r : levels[level - 1].rows) {
            const int row = addConditionRow(sheet, level, enabledCondition(r.menu, r.path), r.params);
            for (const ActionChoice& a : r.actions)
                placeActionInCell(sheet, level, row, a.column, placeableAction(a.column, a.path), a.typed, a.g);
        }
    }
}

// The score at the top right, white over the bricks.
void beetlesLayout(InterfaceLayout& layout)
{
    layout.score = {true, 190, 2, qRgb(0xFF, 0xFF, 0xFF)};
}

void writeKeep(const QString& folder)
{
    writeFileAtomically(joinPath(folder, QStringLiteral(".keep")), QByteArray());
}

} // namespace

const std::vector<ExampleProject>& exampleProjects()
{
    static const std::vector<ExampleProject> examples{
        // The name keeps the JAR bin/Zhuki.jar, as it was before the shell.
        // A beetle that comes back onto a standing player would take two
        // lives at once: after a hit the player is untouchable for a while.
        {"beetles", buildBeetles, beetlesLayout, "Жуки", untouchableForNewProjects},
        {"maze", buildMaze},
        {"dodge", buildDodge}};
    return examples;
}

void writeExample(const ExampleProject& example, const ProgramFolder& library, const QString& projectDir,
                  Project& project)
{
    QDir dir(projectDir);
    if (dir.exists() && !dir.removeRecursively())
        throw KarventoError(QStringLiteral("Не удалось удалить папку «%1».").arg(projectDir));
    createNewProject(project, ProjectFolder(projectDir).projectFile());
    for (const char* sub : {"res", "src"})
        writeKeep(joinPath(projectDir, QLatin1String(sub)));
    example.build(project, library);
    saveProject(project);
    if (example.shellGameName) {
        ProjectSettings settings = defaultProjectSettings(projectDir);
        settings.gameName = QString::fromUtf8(example.shellGameName);
        settings.gameShell = true;
        settings.untouchableMs = example.untouchableMs;
        writeProjectSettings(projectDir, settings);
    }
    if (example.layout) {
        InterfaceLayout layout;
        example.layout(layout);
        QSettings ini(ProjectFolder(projectDir).interfaceFile(), QSettings::IniFormat);
        writeInterfaceLayout(ini, layout);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw KarventoError(QStringLiteral("Не удалось записать «%1».").arg(ini.fileName()));
    }
}

} // namespace karvento
