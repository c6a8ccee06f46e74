/*
 * Turns scripted calls into changes of a Project, in two groups: one imports objects and fills in
 * their placements, the other writes condition rows and action cells through an EventSheet. Types
 * must be imported into a level before they are placed or configured there, because the placing
 * functions look them up by level and number. For a row, a catalogue entry is looked up first,
 * then stored with its parameters, and the row number that comes back addresses the actions.
 * Failed imports, lookups and sheet writes that are detected here end in KarventoError, so a
 * caller needs no return codes.
 */
#include "project_script.h"

#include "events/animation_types.h"
#include "events/key_pad.h"
#include "events/message_action.h"
#include "events/value_dialogs.h"
#include "levels/behaviour_settings.h"
#include "model/errors.h"
#include "model/game_variables.h"
#include "persistence/object_import.h"

namespace karvento {

void importLibraryObject(Project& project, int level, const ProgramFolder& library, const QString& file)
{
    // Only None counts as failure. Whether the file became a background or an active type is not
    // passed on, so the caller must know which of the two tables to index afterwards.
    if (importObject(project, level, library, file) == ImportedKind::None)
        throw KarventoError(QStringLiteral("Объект «%1» не загрузился.").arg(file));
}

namespace {

// One tile of a map, one frame of a sprite.
void takeSize(PlacedBackground& placed, const BackgroundType& type)
{
    placed.tileWidth = type.tileWidth;
    placed.tileHeight = type.tileHeight;
}

void takeSize(PlacedActive& placed, const ActiveType& type)
{
    placed.width = type.frameWidth;
    placed.height = type.frameHeight;
}

// What a placement of either kind takes from its type, as the level editor's click gives it.
template <typename Placed, typename Type>
Placed& placeOf(Placed& placed, const Type& type, int x, int y)
{
    // The type number is kept twice, as text and as a number, and both must name the same type.
    placed.typeText = QString::number(type.typeIndex);
    placed.typeIndex = type.typeIndex;
    placed.objectId = type.objectId;
    placed.bitmapName = type.bitmapName;
    placed.x = x;
    placed.y = y;
    takeSize(placed, type);
    placed.present = true;
    return placed;
}

} // namespace

// Type numbers belong to one level: the maze example imports its floor first and its walls second
// on every level, so there type 2 is the walls.
PlacedBackground& placeBackground(Project& project, int level, int type, int x, int y)
{
    return placeOf(project.addBackgroundPlacement(level), project.backgroundTypes[level][type], x, y);
}

PlacedActive& placeActive(Project& project, int level, int type, int x, int y)
{
    return placeOf(project.addActivePlacement(level), project.activeTypes[level][type], x, y);
}

void chooseMoveKind(Project& project, int level, int type, int kind)
{
    applyMoveKind(project, level, type, kind);
}

void makeObstacle(Project& project, int level, int type)
{
    applyObstacleChoice(project.backgroundTypes[level][type], ObstacleChoice::Obstacle);
}

ConditionParams keyPressParams(const char* token)
{
    // The token must match exactly, including case. Token and code are taken from the same button,
    // so they cannot disagree.
    for (const KeyPadButton& b : keyPadButtons())
        if (QLatin1String(b.token) == QLatin1String(token)) {
            ConditionParams p;
            p.keyToken = b.token;
            p.keyCode = b.code;
            return p;
        }
    throw KarventoError(QStringLiteral("На клавиатуре нет клавиши «%1».").arg(QLatin1String(token)));
}

ConditionParams timerParams(const char* minutes, const char* seconds, const char* hundredths)
{
    const TimerSetup t = timerSetup(minutes, seconds, hundredths);
    ConditionParams p;
    p.partText = t.partText;
    p.timerValue = t.timerValue;
    return p;
}

ConditionParams collisionParams(int n, int m)
{
    ConditionParams p;
    p.n = n;
    p.m = m;
    // Only m goes into the text and code parts; n travels in its own field. For n = 1 and m = 3
    // both parts are "3".
    p.partText = p.partCode = QString::number(m);
    return p;
}

const ConditionEntry& enabledCondition(ConditionMenu menu, const QStringList& path)
{
    const ConditionEntry* e = findCondition(menu, path);
    // The null test has to come first, since a path that is not found gives no entry to read.
    if (!e || !e->enabled)
        throw KarventoError(QStringLiteral("В каталоге условий нет пункта «%1».").arg(path.join(" > ")));
    return *e;
}

const ActionEntry& placeableAction(int column, const QStringList& path)
{
    const ActionEntry* e = findAction(columnMenu(column), path);
    if (!e || !e->enabled || !e->handled)
        throw KarventoError(QStringLiteral("В меню столбца %1 нет пункта «%2».").arg(column).arg(path.join(" > ")));
    return *e;
}

int addConditionRow(EventSheet& sheet, int level, const ConditionEntry& entry, ConditionParams params)
{
    sheet.setLevel(level);
    // params is a by-value copy, so setting the level here leaves the caller's parameters
    // unchanged and overrides any level they carried.
    params.level = sheet.level();
    const int row = sheet.beginNewRow();
    if (!sheet.finishNewRow(assembleCondition(entry, params)))
        throw KarventoError(QStringLiteral("Условие «%1» не сохранилось.").arg(entry.menuPath.join(" > ")));
    return row;
}

void placeActionInCell(EventSheet& sheet, int level, int row, int column, const ActionEntry& entry,
                       const QString& typed, int g)
{
    // placeAction gets no level, row or column, so the sheet must be pointed at the target cell
    // before it is called. SheetCell takes the column first.
    sheet.setLevel(level);
    sheet.setCurrentCell(SheetCell{column, row});
    ActionParams p;
    // The entry's dialog kind decides how typed is read; for a kind not named below, typed is
    // ignored.
    if (entry.dialog == ActionDialog::Value) {
        const EnteredValue value = enterValue(typed);
        p.v = value.typed;
        p.w = value.translated;
    } else if (entry.dialog == ActionDialog::Message) {
        const MessageParts parts = messageParts(typed, MessagePlace::Centre, 2);
        p.messageShown = parts.shown;
        p.messageJava = parts.java;
    } else if (entry.dialog == ActionDialog::CreateObject) {
        // One value, typed for both X and Y.
        const EnteredValue value = enterValue(typed);
        p.v = p.v2 = value.typed;
        p.w = p.w2 = value.translated;
    } else if (entry.dialog == ActionDialog::AnimationType) {
        // A type's name or its number; anything else is «движение».
        bool number = false;
        const int n = typed.toInt(&number);
        // A known name wins, then a number that has a type name, then 1. For example, a word that
        // is neither a name nor a number leaves number false and gives 1.
        p.animation = animationTypeNumber(typed).value_or(number && !animationTypeName(n).isEmpty() ? n : 1);
    } else if (entry.dialog == ActionDialog::VariableValue) {
        const qsizetype colon = typed.indexOf(QLatin1Char(':'));
        // The first colon splits the text: "монеты:5" gives the variable "монеты" and the value
        // "5". Without a colon the index is -1, so the score variable is used and mid(0) keeps the
        // whole text as the value.
        p.variable = colon < 0 ? scoreVariableName() : typed.left(colon);
        const EnteredValue value = enterValue(typed.mid(colon + 1));
        p.v = value.typed;
        p.w = value.translated;
    }
    // The sound column's dialogs give a sound file or a tone ("60,200,80").
    if (entry.dialog == ActionDialog::Sound || entry.dialog == ActionDialog::Music || entry.dialog == ActionDialog::Tone)
        p.sound = typed;
    p.g = g;
    placeAction(sheet, entry, p);
    // Success is judged by the cell itself: an action that leaves its text empty is reported as
    // not placed.
    if (sheet.project().events[level][row].actionText[column].isEmpty())
        throw KarventoError(QStringLiteral("Действие «%1» не встало в столбец %2.")
                                .arg(entry.menuPath.join(" > "))
                                .arg(column));
}

} // namespace karvento
