// Makes a project that uses every enabled condition and every enabled action of
// the catalogues, the way a user would make it: object files written by the
// editors' writers, imported, placed on the level, rows stored through the event
// sheet (the steps of tools/project_script), saved as project.prg.
//
// Usage: catalogue_project PROGRAM_DIR PROJECT_DIR [EVENTS_DIR]
//   PROGRAM_DIR gets the object library (objects/), PROJECT_DIR the project.
//   EVENTS_DIR gets Etap<K>.events: the event code of each level class as the
//   converter makes it from the project in memory, before saving; the
//   conversion of the saved and reopened project must end with the same bytes.
// Prints one line per stored condition and action (where it went), so that a
// compiler message about a level class can be traced back to its entry.
//
// A few rows are scripted so that the game does something a test can check
// (see tests/pipeline/expect.txt); every other entry of the catalogues is
// placed by rule, so an entry added to a catalogue is covered without a change
// here.
#include "codegen/level_class.h"
#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "events/key_pad.h"
#include "events/sheet_geometry.h"
#include "events/value_dialogs.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/sound_format.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "files/project_folder.h"
#include "persistence/project_open_save.h"
#include "persistence/sound_import.h"
#include "project_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <set>
#include <vector>

using namespace karvento;

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Object numbers: the active types in import order.
constexpr int player = 1;
constexpr int enemy = 2;
constexpr int collectible = 3;
// Column of an object in the sheet: column 8 is object 1.
constexpr int objectColumn(int object) { return sheet::columnOfObject(object); }

// ---- the object library ----

void savePicture(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        throw KarventoError(QStringLiteral("Не удалось записать картинку «%1».").arg(path));
}

// A strip of two 16 x 16 frames in one colour, the second darker, so frames differ.
void writeActiveObject(const QString& objects, const QString& name, QColor colour)
{
    QImage strip(32, 16, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.fillRect(2, 2, 12, 12, colour);
    painter.fillRect(18, 2, 12, 12, colour.darker(150));
    painter.end();
    savePicture(strip, objects + "/" + name + ".png");

    ObaFile oba;
    oba.picture = name + ".png";
    oba.frameCount = 2;
    oba.frameWidth = 16;
    oba.frameHeight = 16;
    // Both frames in every direction and kind of animation.
    for (int d = 1; d <= capacity::directions; ++d)
        for (int k = 1; k <= capacity::animKinds; ++k) {
            oba.anim(1, d, k) = 1;
            oba.anim(2, d, k) = 2;
        }
    writeOba(objects + "/" + name + ".oba", oba);
}

// A row of three brick tiles.
// The sound library: two short WAVs and a MIDI tune of one note.
void writeSounds(const QString& folder)
{
    QDir().mkpath(folder);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder + "/" + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw KarventoError(QStringLiteral("Не удалось записать «%1».").arg(file.fileName()));
    };
    QByteArray samples;
    for (int i = 0; i < 800; ++i)
        samples.append(char(i % 20 < 10 ? 160 : 96));
    write("coin.wav", writeWav(WavSound{1, 8000, 8, samples}));
    write("hit.wav", writeWav(WavSound{1, 8000, 8, samples.left(400)}));
    write("tune.mid", QByteArray("MThd") + QByteArray::fromHex("00000006" "0000" "0001" "0060") + QByteArray("MTrk")
                          + QByteArray::fromHex("0000000c" "00903c60" "60803c00" "00ff2f00"));
}

void writeBackgroundObject(const QString& objects, const QString& name)
{
    QImage tile(16, 16, QImage::Format_ARGB32);
    tile.fill(QColor(0xD2, 0xC8, 0xB4));
    savePicture(tile, objects + "/" + name + ".png");
    ObfFile obf;
    obf.picture = name + ".png";
    obf.tileWidth = 16;
    obf.tileHeight = 16;
    obf.columns = 3;
    obf.rows = 1;
    obf.cells = {1, 1, 1};
    writeObf(objects + "/" + name + ".obf", obf);
}

// The level as the level editor leaves it: the wall (an obstacle) at the bottom,
// the player, the enemy and the collectible placed once each.
void buildLevel(Project& project, const ProgramFolder& folder, int level)
{
    importLibraryObject(project, level, folder, "wall.obf");
    makeObstacle(project, level, 1);
    placeBackground(project, level, 1, 0, 288);

    struct Placement {
        const char* file;
        int moveKind; // 1 player, 2 the phone's course, 3 static
        int x, y;
    };
    const Placement placements[] = {{"player.oba", 1, 32, 32}, {"enemy.oba", 3, 112, 32}, {"coin.oba", 3, 200, 200}};
    for (const Placement& p : placements) {
        importLibraryObject(project, level, folder, p.file);
        const int type = project.activeState[level].typeCount;
        chooseMoveKind(project, level, type, p.moveKind);
        placeActive(project, level, type, p.x, p.y);
    }
}

// ---- sample parameters, as the dialogs hand them over ----

// The level comes from the sheet when the row is stored.
ConditionParams sampleCondition(const ConditionEntry& entry)
{
    // The object under the pointer; the second object typed in the dialogs.
    ConditionParams p;
    p.n = enemy;
    p.m = player;
    switch (entry.dialog) {
    case ConditionDialog::None:
        break;
    case ConditionDialog::TwoValueComparison: {
        const ComparisonParts parts = compareTwo("жизни", ">=", "скорость - 100");
        p.partText = parts.partText;
        p.partCode = parts.partCode;
        break;
    }
    case ConditionDialog::SingleValueComparison: {
        const ComparisonParts parts = compareOne(">=", "0");
        p.partText = parts.partText;
        p.partCode = parts.partCode;
        break;
    }
    case ConditionDialog::VariableComparison: {
        const ComparisonParts parts = compareOne(">=", "0");
        p.variable = QStringLiteral("очки");
        p.partText = parts.partText;
        p.partCode = parts.partCode;
        break;
    }
    case ConditionDialog::KeySelection: {
        // "*" is no Java name: the double press must write it as star.
        const ConditionParams key = keyPressParams("*");
        p.keyToken = key.keyToken;
        p.keyCode = key.keyCode;
        break;
    }
    case ConditionDialog::Timer: {
        const ConditionParams timer = timerParams("0", "0", "50");
        p.partText = timer.partText;
        p.timerValue = timer.timerValue;
        break;
    }
    case ConditionDialog::Detection:
        p.minRadius = 0;
        p.maxRadius = 40;
        p.partText = detectionPartText(p.minRadius, p.maxRadius);
        break;
    case ConditionDialog::ObjectNumber:
        p.partText = p.partCode = QString::number(p.m);
        break;
    case ConditionDialog::AnimationType:
        p.animation = 1;
        break;
    }
    return p;
}

ConditionParams timer(const char* seconds, const char* hundredths) { return timerParams("0", seconds, hundredths); }

// ---- the sheet ----

struct ActionChoice {
    int column;
    QStringList path;
    QString typed; // the value dialog's field
    int g = 0;     // the object number dialog
};

struct ScriptedRow {
    int level;
    ConditionMenu menu;
    QStringList path;
    ConditionParams params;
    std::vector<ActionChoice> actions;
};

class SheetBuilder {
public:
    explicit SheetBuilder(Project& project) : project_(project), sheet_(project) {}

    // Stores a row with that condition on level; returns the row.
    int addRow(int level, const ConditionEntry& entry, const ConditionParams& params)
    {
        const int row = addConditionRow(sheet_, level, entry, params);
        usedConditions_.insert(&entry);
        out() << "level " << level << " row " << row << " condition " << entry.menuPath.join(" > ") << " : "
              << project_.events[level][row].conditionCode << "\n";
        return row;
    }

    void place(int level, int row, int column, const ActionEntry& entry, const QString& typed = QString(), int g = 0)
    {
        placeActionInCell(sheet_, level, row, column, entry, typed, g);
        usedActions_.insert(&entry);
        out() << "level " << level << " row " << row << " column " << column << " action "
              << entry.menuPath.join(" > ") << " : " << project_.events[level][row].actionCode[column] << "\n";
    }

    bool rowFull(int level) const { return project_.rowCount[level] >= sheet::rowSlots; }
    // The first level from `from` with a free row slot, adding levels as needed.
    int levelWithRoom(int from)
    {
        int level = from;
        while (level <= project_.levelCount && rowFull(level))
            ++level;
        while (project_.levelCount < level)
            project_.addLevel();
        return level;
    }

    bool used(const ConditionEntry& e) const { return usedConditions_.count(&e) != 0; }
    bool used(const ActionEntry& e) const { return usedActions_.count(&e) != 0; }
    const QString& cell(int level, int row, int column) const
    {
        return project_.events[level][row].actionText[column];
    }

private:
    Project& project_;
    EventSheet sheet_;
    std::set<const ConditionEntry*> usedConditions_;
    std::set<const ActionEntry*> usedActions_;
};

const ConditionEntry& condition(ConditionMenu menu, const QStringList& path) { return enabledCondition(menu, path); }
const ActionEntry& action(int column, const QStringList& path) { return placeableAction(column, path); }

// Rows whose effects tests/pipeline/expect.txt checks. Levels are the editor's
// (1-based); the game counts from 0.
std::vector<ScriptedRow> scriptedRows()
{
    const QStringList start{"Начало уровня"};
    const QStringList timerEquals{"Таймер равен значению..."};
    const int p = objectColumn(player), e = objectColumn(enemy), c = objectColumn(collectible);
    return {
        {1, ConditionMenu::Script, start, {}, {
            {1, {"установка края экрана", "верхняя сторона"}, "0"},
            {2, {"музыка", "включить"}, "tune.mid"},
            {5, {"управление игроком", "игнорировать"}, {}},
            {6, {"число жизней", "установить"}, "7"},
            {e, {"режим", "спокойствие"}, {}},
            {c, {"видимость", "невидимый"}, {}},
        }},
        {1, ConditionMenu::Control, {"Нажатие на клавишу..."}, keyPressParams("5"), {
            // Cyrillic, quotes and a backslash reach the phone intact.
            {1, {"сообщение"}, "Найди «ключ»: \"5\" \\"},
            {2, {"звук", "проиграть"}, "coin.wav"},
            {5, {"управление игроком", "вернуть"}, {}},
            {6, {"скорость", "установить"}, "9"},
            {c, {"видимость", "видимый"}, {}},
        }},
        {1, ConditionMenu::Timer, timerEquals, timer("1", "0"), {
            // The score first gets the lives as they stand, plus one: 8.
            {1, {"Переменные", "добавить"}, "очки:жизни + 1"},
            {2, {"тон"}, "72,150,80"},
            {6, {"число жизней", "добавить"}, "1"},
            {p, {"позиция", "задать Х"}, "Х[объект1] + 8"},
        }},
        {1, ConditionMenu::Timer, {"Таймер больше значения..."}, timer("2", "0"), {
            {3, {"следующий уровень"}, {}},
        }},
        // Objects 4..9 have no type on this level: their loops run no
        // instance, and "object 9" in a value is the game's stand-in.
        {1, ConditionMenu::Timer, timerEquals, timer("1", "50"), {
            // Every word a value may hold, evaluated; the lives stay as they are.
            {6, {"число жизней", "установить"},
             "жизни + 0 * (часы + минуты + секунды + сотые + скорость + жизни + высота + ширина + сум_объекты "
             "+ уровень + число + Х[объект1] + Y[объект2] + Xn[объект3] + Yn[объект4] + Х[объект9] - Yn[объект7])"},
            {objectColumn(5), {"режим", "преследование"}, {}, 9},
            {objectColumn(9), {"видимость", "невидимый"}, {}},
        }},
        {2, ConditionMenu::Script, start, {}, {
            {1, {"установка края экрана", "левая сторона"}, "0"},
            {6, {"скорость", "добавить"}, "1"},
            {p, {"анимация", "изменить", "номер кадра", "следующий"}, {}},
            {e, {"позиция", "задать Y"}, "120"},
        }},
        {2, ConditionMenu::Timer, timerEquals, timer("0", "50"), {
            {e, {"режим", "преследование"}, {}, player},
            {c, {"видимость", "изменить"}, {}},
        }},
        {2, ConditionMenu::Timer, timerEquals, timer("1", "0"), {
            {e, {"режим", "атака"}, {}, player},
        }},
        {2, ConditionMenu::Timer, timerEquals, timer("1", "50"), {
            {e, {"режим", "смерть"}, {}},
        }},
        {2, ConditionMenu::Timer, timerEquals, timer("2", "0"), {
            {3, {"переход на уровень"}, "1"},
        }},
        // Key 5 on level 2 is compared with level 2's own key code.
        {2, ConditionMenu::Control, {"Нажатие на клавишу..."}, keyPressParams("5"), {
            {3, {"предыдущий уровень"}, {}},
        }},
    };
}

// The columns an entry of that menu may go into.
std::vector<int> columnsOf(ColumnMenu menu)
{
    std::vector<int> columns;
    for (int c = 1; c <= sheet::columns; ++c)
        if (columnMenu(c) == menu)
            columns.push_back(c);
    return columns;
}

void fillSheet(Project& project)
{
    SheetBuilder sheet(project);
    for (const ScriptedRow& s : scriptedRows()) {
        while (project.levelCount < s.level)
            project.addLevel();
        const int row = sheet.addRow(s.level, condition(s.menu, s.path), s.params);
        for (const ActionChoice& a : s.actions)
            sheet.place(s.level, row, a.column, action(a.column, a.path), a.typed, a.g);
    }

    // Every other condition gets a row whose action shows nothing the checks
    // look at: the collectible's previous animation frame.
    const ActionEntry& quiet = action(objectColumn(collectible), {"анимация", "изменить", "номер кадра", "предыдущий"});
    for (const ConditionEntry& entry : conditionCatalogue()) {
        if (!entry.enabled || sheet.used(entry))
            continue;
        const int level = sheet.levelWithRoom(1);
        const int row = sheet.addRow(level, entry, sampleCondition(entry));
        sheet.place(level, row, objectColumn(collectible), quiet);
    }

    // The double press writes its key as a Java name: every key of the pad,
    // on a level of its own that the game never reaches.
    const ConditionEntry& doublePress = condition(ConditionMenu::Control, {"Двойное нажатие на клавишу..."});
    const int keyLevel = project.addLevel();
    for (const KeyPadButton& b : keyPadButtons()) {
        const int level = sheet.levelWithRoom(keyLevel);
        const int row = sheet.addRow(level, doublePress, keyPressParams(b.token));
        sheet.place(level, row, objectColumn(collectible), quiet);
    }

    // Every other action goes under "Конец игры", which this game never
    // reaches (no level switch leads past the last level): compiled, not run.
    const ConditionEntry& never = condition(ConditionMenu::Script, {"Конец игры"});
    int neverLevel = 0, neverRow = 0;
    for (const ActionEntry& entry : actionCatalogue()) {
        if (!entry.enabled || !entry.handled || sheet.used(entry))
            continue;
        int column = 0;
        for (int c : columnsOf(entry.menu))
            if (neverRow && sheet.cell(neverLevel, neverRow, c).isEmpty() && c != objectColumn(collectible)) {
                column = c;
                break;
            }
        if (!column) {
            neverLevel = sheet.levelWithRoom(1);
            neverRow = sheet.addRow(neverLevel, never, sampleCondition(never));
            for (int c : columnsOf(entry.menu))
                if (c != objectColumn(collectible)) {
                    column = c;
                    break;
                }
        }
        if (!column)
            throw KarventoError(QStringLiteral("Действию «%1» нет столбца.").arg(entry.menuPath.join(" > ")));
        sheet.place(neverLevel, neverRow, column, entry, "5", player);
    }

    for (const ConditionEntry& entry : conditionCatalogue())
        if (!entry.enabled)
            out() << "not offered (disabled) condition " << entry.menuPath.join(" > ") << "\n";
    for (const ActionEntry& entry : actionCatalogue())
        if (!entry.enabled || !entry.handled)
            out() << "not placeable (" << (entry.enabled ? "no handler" : "disabled") << ") action "
                  << columnMenuName(entry.menu) << " " << entry.menuPath.join(" > ") << "\n";
}

void writeEventCode(const Project& project, const QString& eventsDir)
{
    if (!QDir().mkpath(eventsDir))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(eventsDir));
    for (int level = 1; level <= project.levelCount; ++level) {
        QFile file(eventsDir + "/Etap" + QString::number(level - 1) + ".events");
        const QByteArray bytes = levelEventCode(project, level);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw KarventoError(QStringLiteral("Не удалось записать «%1».").arg(file.fileName()));
    }
}

void make(const QString& programDir, const QString& projectDir, const QString& eventsDir)
{
    const ProgramFolder folder(programDir);
    folder.ensureFolders();
    writeBackgroundObject(folder.objects(), "wall");
    writeActiveObject(folder.objects(), "player", QColor(0x28, 0x5A, 0xC8));
    writeActiveObject(folder.objects(), "enemy", QColor(0xC8, 0x28, 0x28));
    writeActiveObject(folder.objects(), "coin", QColor(0xE6, 0xC8, 0x00));

    writeSounds(folder.sounds());

    Project project;
    createNewProject(project, ProjectFolder(projectDir).projectFile());
    // The project has a sound no level plays: the phone's JAR must leave it out.
    for (const char* name : {"coin.wav", "tune.mid", "hit.wav"})
        importSound(projectDir, folder.sounds() + "/" + name);
    // The sheet may need more than one level; each level gets the same scene.
    fillSheet(project);
    for (int level = 1; level <= project.levelCount; ++level)
        buildLevel(project, folder, level);
    saveProject(project);
    if (!eventsDir.isEmpty())
        writeEventCode(project, eventsDir);
    out() << "levels " << project.levelCount << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        QTextStream(stderr) << "Использование: catalogue_project ПАПКА_ПРОГРАММЫ ПАПКА_ПРОЕКТА [ПАПКА_КОДА_СОБЫТИЙ]\n";
        return 2;
    }
    try {
        make(QDir(args[1]).absolutePath(), QDir(args[2]).absolutePath(),
             args.size() == 4 ? QDir(args[3]).absolutePath() : QString());
    } catch (const KarventoError& e) {
        out().flush();
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return 0;
}
