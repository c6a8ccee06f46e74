/*
 * Holds the table of event-sheet actions and uses it in both directions. Forward, placeAction
 * takes an entry with its parameters, assembleAction fills the slots in the entry's text and code
 * pieces, and the result goes to the sheet. Backward, identifyAction recovers the parameters from
 * a stored row, assembles them again and accepts the entry when text and code both come out
 * identical. Both directions share assembleAction and the one table, so the literals in the table
 * also decide which stored rows are recognised.
 */
#include "events/action_catalogue.h"

#include "events/animation_types.h"
#include "events/game_variable_words.h"
#include "events/message_action.h"
#include "events/sheet_geometry.h"
#include "events/sound_actions.h"
#include "events/value_translation.h"
#include "model/errors.h"
#include "model/rounding.h"

#include <QRegularExpression>

namespace karvento {

namespace {

using D = ActionDialog;
using R = RecordedObjects;
using Menu = ColumnMenu;

// "{" before, the instance of O, after "}": a statement on the column's object.
Pieces onO(const char* before, const Pieces& after)
{
    // onO("vis_obj", pieces("=true;")) yields "{vis_obj", the instance, then "=true;}". The braces
    // are added here, so neither argument may bring the outer pair itself.
    return pieces("{", before, instanceOf(Slot::FirstObject), after, "}");
}

// "{" before, the slot of the instance of O, after "}": a call of the game on the column's object.
Pieces onCopy(const char* before, const Pieces& after)
{
    // onCopy("destroy(", pieces(");")) yields "{destroy(", the slot, then ");}". Further arguments
    // of the call start with their own comma inside after, as in pieces(",", W, ");").
    return pieces("{", before, copyOf(Slot::FirstObject), after, "}");
}

} // namespace

// Each entry gives the menu, the path in it, the dialog that asks for parameters, the text shown
// in the sheet, the code for the game and the recorded objects. The table is built on the first
// call and lives until the program ends, so pointers to its entries, such as the one
// identifyAction returns, stay valid.
const std::vector<ActionEntry>& actionCatalogue()
{
    using E = ActionEntry;
    const Menu ob = Menu::Object;
    // The table is made once; so are its named values.
    static const Piece G = val(Slot::SecondObject); // the object typed in the dialog
    // V is the value as typed and W its translation for the code. Text pieces mostly use V, but a
    // few show W, for instance those for the position; identifyAction has to treat the two
    // differently because the typed form cannot be read from W.
    static const Piece V = val(Slot::V), W = val(Slot::W);
    static const Piece V2 = val(Slot::SecondV), W2 = val(Slot::SecondW);
    static const Piece SoundFile = val(Slot::SoundFile);
    // Var is the variable's name for the text and VJ its form for the code; assembleAction derives
    // the second from the first.
    static const Piece Var = val(Slot::Variable), VJ = val(Slot::VariableJava);
    // Changing a literal here means rows that hold the old text or code no longer match in
    // identifyAction. The shown level number is one above the value in etap: with a W of 3, the
    // jump to a level reads "уровень = 3" and its code is "{etap=3-1;}".
    static const std::vector<ActionEntry> table = {
        inert<E>(Menu::Condition, {"Добавить условие"}),

        {Menu::Special, {"установка края экрана", "верхняя сторона"}, D::Value, pieces("верхний край экрана = ", V),
         pieces("{delraspy=", W, ";}")},
        {Menu::Special, {"установка края экрана", "левая сторона"}, D::Value, pieces("левый край экрана = ", V),
         pieces("{delraspx=", W, ";}")},

        // The game's variables; the value may name them too.
        {Menu::Special, {"Переменные", "установить"}, D::VariableValue, pieces(Var, " = ", V),
         pieces("{", VJ, "=", W, ";}")},
        {Menu::Special, {"Переменные", "добавить"}, D::VariableValue, pieces(Var, " + ", V),
         pieces("{", VJ, "=", VJ, "+(", W, ");}")},
        {Menu::Special, {"Переменные", "отнять"}, D::VariableValue, pieces(Var, " - ", V),
         pieces("{", VJ, "=", VJ, "-(", W, ");}")},

        // A newer message replaces the one on screen.
        {Menu::Special, {"сообщение"}, D::Message, pieces(val(Slot::MessageShown)),
         pieces("{message(", val(Slot::MessageJava), ");}")},

        // The game's Sounds class (draft/Sounds.java) plays them; a phone without sound stays silent.
        {Menu::Sound, {"звук", "проиграть"}, D::Sound, pieces("звук: ", SoundFile),
         pieces("{Sounds.play(\"", SoundFile, "\");}")},
        {Menu::Sound, {"музыка", "включить"}, D::Music, pieces("музыка: ", SoundFile),
         pieces("{Sounds.music(\"", SoundFile, "\");}")},
        {Menu::Sound, {"музыка", "выключить"}, D::None, pieces("музыка: выключить"), pieces("{Sounds.stopMusic();}")},
        {Menu::Sound, {"тон"}, D::Tone, pieces("тон: ", val(Slot::ToneText)), pieces("{Sounds.tone(", val(Slot::Tone), ");}")},
        {Menu::Sound, {"тишина"}, D::None, pieces("тишина"), pieces("{Sounds.silence();}")},

        {Menu::Script, {"следующий уровень"}, D::None, pieces("уровень+1"), pieces("{etap=etap+1;}")},
        {Menu::Script, {"предыдущий уровень"}, D::None, pieces("уровень-1"), pieces("{etap=etap-1;}")},
        {Menu::Script, {"переход на уровень"}, D::Value, pieces("уровень = ", V), pieces("{etap=", W, "-1;}")},
        // The play's end and new starts take effect after the step's events (draft/README.md).
        {Menu::Script, {"перезапуск текущего уровня"}, D::None, pieces("перезапуск уровня"),
         pieces("{restartLevel();}")},
        {Menu::Script, {"перезапуск игры"}, D::None, pieces("перезапуск игры"), pieces("{restartGame();}")},
        {Menu::Script, {"конец игры"}, D::None, pieces("конец игры"), pieces("{endGame(false);}")},
        {Menu::Script, {"победа"}, D::None, pieces("победа"), pieces("{endGame(true);}")},

        // G is a number in the fragment, not a recorded object: a recorded one
        // would loop the row over G's copies and make one new copy for each.
        {Menu::ObjectCategory, {"создать объект"}, D::CreateObject,
         pieces("создать объект ", G, ": Х=", V, ", Y=", V2),
         pieces("{create(", G, ",", W, ",", W2, ");}")},

        {Menu::Control, {"управление игроком", "игнорировать"}, D::None, pieces("управление: игнорировать"),
         pieces("{control=false;}")},
        {Menu::Control, {"управление игроком", "вернуть"}, D::None, pieces("управление: возобновить"),
         pieces("{control=true;}")},

        {Menu::Player, {"число жизней", "установить"}, D::Value, pieces("жизни = ", V), pieces("{life=", W, ";}")},
        {Menu::Player, {"число жизней", "добавить"}, D::Value, pieces("увеличение жизней = ", V),
         pieces("{life=life+", W, ";}")},
        // The player's speed is "speed", the variable the conditions test.
        {Menu::Player, {"скорость", "установить"}, D::Value, pieces("скорость = ", V), pieces("{speed=", W, ";}")},
        {Menu::Player, {"скорость", "добавить"}, D::Value, pieces("увеличение скорости = ", W),
         pieces("{speed=speed+", W, ";}")},

        {ob, {"уничтожить"}, D::None, pieces("уничтожить"), onCopy("destroy(", pieces(");")), R::First},
        // Cyrillic Ha in "задать Х" and "Х=".
        {ob, {"позиция", "задать Х"}, D::Value, pieces("Х=", W), onO("raspxobd", pieces("=", W, ";")), R::First},
        {ob, {"позиция", "задать Y"}, D::Value, pieces("Y=", W), onO("raspyobd", pieces("=", W, ";")), R::First},
        {ob, {"анимация", "изменить", "тип анимации"}, D::AnimationType,
         pieces("тип анимации: ", val(Slot::AnimationName)),
         onCopy("setAnimation(", pieces(",", val(Slot::AnimationType), ");")), R::First},
        {ob, {"анимация", "изменить", "скорость анимации"}, D::Value, pieces("скорость анимации = ", V),
         onCopy("setAnimationSpeed(", pieces(",", W, ");")), R::First},
        {ob, {"анимация", "изменить", "номер кадра", "следующий"}, D::None, pieces("кадр анимации: следующий"),
         onO("obj", pieces(".nextFrame();")), R::First},
        {ob, {"анимация", "изменить", "номер кадра", "предыдущий"}, D::None, pieces("кадр анимации: предыдущий"),
         onO("obj", pieces(".prevFrame();")), R::First},
        {ob, {"анимация", "изменить", "номер кадра", "установить"}, D::Value, pieces("номер кадра = ", V),
         onCopy("setFrameNumber(", pieces(",", W, ");")), R::First},
        {ob, {"анимация", "остановить"}, D::None, pieces("анимация: остановить"),
         onCopy("stopAnimation(", pieces(");")), R::First},
        {ob, {"анимация", "начать"}, D::None, pieces("анимация: начать"), onCopy("startAnimation(", pieces(");")),
         R::First},
        {ob, {"видимость", "видимый"}, D::None, pieces("видимый"), onO("vis_obj", pieces("=true;")), R::First},
        {ob, {"видимость", "невидимый"}, D::None, pieces("невидимый"), onO("vis_obj", pieces("=false;")), R::First},
        {ob, {"видимость", "изменить"}, D::None, pieces("изменение видимости"),
         onO("if(vis_obj", pieces("==false){vis_obj", instanceOf(Slot::FirstObject), "=true;}else{vis_obj",
                                  instanceOf(Slot::FirstObject), "=false;}")),
         R::First},
        {ob, {"режим", "спокойствие"}, D::None, pieces("режим: спокойствие"), onO("objtip", pieces("=1;")), R::First},
        {ob, {"режим", "преследование"}, D::ObjectNumber, pieces("режим: преследование"),
         onO("objtip", pieces("=2;kd=kr", G, ";")), R::FirstAndSecond},
        {ob, {"режим", "избегание"}, D::ObjectNumber, pieces("режим: избегание"),
         onCopy("avoid(", pieces(",", copyOf(Slot::SecondObject), ");")), R::FirstAndSecond},
        {ob, {"режим", "атака"}, D::ObjectNumber, pieces("режим: атака"), onO("objtip", pieces("=3;kd=kr", G, ";")),
         R::FirstAndSecond},
        {ob, {"режим", "смерть"}, D::None, pieces("режим: смерть"), onO("objtip", pieces("=5;")), R::First},
        // A level larger than the screen scrolls with the object; the view stops at the level's edges.
        {ob, {"камера следует за объектом"}, D::None, pieces("камера следует за объектом"),
         onCopy("follow(", pieces(");")), R::First},
        {ob, {"не выходить за край"}, D::None, pieces("не выходить за край уровня"),
         onCopy("keepInside(", pieces(");")), R::First},
        // Platformers (movement «Платформер»); for other copies they do nothing.
        {ob, {"платформер", "прыгнуть"}, D::None, pieces("прыгнуть"), onCopy("jump(", pieces(");")), R::First},
        {ob, {"платформер", "установить силу прыжка"}, D::Value, pieces("сила прыжка = ", V),
         onCopy("setJumpStrength(", pieces(",", W, ");")), R::First},
        {ob, {"платформер", "остановить"}, D::None, pieces("остановить прыжок и падение"),
         onCopy("stopMoving(", pieces(");")), R::First},
    };
    return table;
}

// Searches the same table that identifyAction walks, so an entry chosen by its path and one
// recognised in a row are the same object.
const ActionEntry* findAction(ColumnMenu menu, const QStringList& path)
{
    return findEntry(actionCatalogue(), menu, path);
}

// Fills the slots for all kinds of dialog, whatever the entry needs; the entry's own pieces decide
// which of them appear. With v and w both "5", the entry that sets the lives gives the text "жизни
// = 5" and the code "{life=5;}". Anything derived from the parameters belongs here and not in a
// caller, or placing and recognising would drift apart.
BuiltAction assembleAction(const ActionEntry& entry, const ActionParams& params)
{
    PieceValues v = objectValues(params.o, params.g);
    v[Slot::V] = params.v;
    v[Slot::W] = params.w;
    fillSoundValues(v, params.sound);
    v[Slot::Variable] = params.variable;
    // The name is empty for entries that use no variable, and the lookup of its Java form is then
    // skipped.
    if (!params.variable.isEmpty())
        v[Slot::VariableJava] = knownVariableJava(params.variable);
    v[Slot::MessageShown] = params.messageShown;
    v[Slot::MessageJava] = params.messageJava;
    v[Slot::SecondV] = params.v2;
    v[Slot::SecondW] = params.w2;
    // One parameter feeds two slots: the number goes into the code and the type's name into the
    // text.
    v[Slot::AnimationType] = plainNumber(params.animation);
    v[Slot::AnimationName] = animationTypeName(params.animation);
    const BuiltEntry built = buildEntry(entry, v);
    return {built.text, built.code, built.objects};
}

namespace {

// The value a Value entry shows in its text, cut out between the literals
// around its one value piece; which piece it was (V or W) goes to slot.
std::optional<QString> shownValue(const Pieces& text, const QString& shown, Slot& slot)
{
    // Literals before the value piece collect in prefix and those after it in suffix. For the
    // pieces "уровень = ", V and the shown text "уровень = 7", the prefix has 10 of the 11
    // characters, the suffix is empty, and "7" is cut out.
    QString prefix, suffix;
    bool seen = false;
    for (const Piece& piece : text) {
        if (piece.slot == Slot::Literal) {
            (seen ? suffix : prefix) += piece.text;
        } else if (!seen && (piece.slot == Slot::V || piece.slot == Slot::W)) {
            seen = true;
            slot = piece.slot;
        } else {
            // A second value piece or any other slot leaves no certain place to cut, so such a
            // text is refused.
            return std::nullopt;
        }
    }
    // The length test keeps prefix and suffix from sharing characters: with "ab" and "bc", the
    // text "abc" starts and ends correctly but has 3 characters where at least 4 are needed. An
    // exact fit gives an empty value, not a failure.
    if (!seen || shown.size() < prefix.size() + suffix.size() || !shown.startsWith(prefix) || !shown.endsWith(suffix))
        return std::nullopt;
    return shown.mid(prefix.size(), shown.size() - prefix.size() - suffix.size());
}

// The translation of value, or nothing where it has none.
std::optional<QString> translated(const QString& value)
{
    // While entries are being tried, an untranslatable value just means that this one does not
    // fit, so the exception becomes an empty result.
    try {
        return translateValue(value);
    } catch (const KarventoError&) {
        return std::nullopt;
    }
}

} // namespace

// Tries the entries of the column's menu in table order and returns the first that reproduces the
// cell. Reading the parameters may be lenient, because the comparison at the end decides; a
// continue means that this entry cannot have made the cell and the next one is tried. The result
// is empty when no entry fits.
std::optional<IdentifiedAction> identifyAction(const EventRow& row, int column)
{
    // Columns count from 1, and sheet::columns itself is still valid.
    if (column < 1 || column > sheet::columns)
        return std::nullopt;
    const QString& text = row.actionText[column];
    const QString& code = row.actionCode[column];
    if (text.isEmpty() && code.isEmpty())
        return std::nullopt;
    const ColumnMenu menu = columnMenu(column);
    for (const ActionEntry& entry : actionCatalogue()) {
        if (entry.menu != menu || !entry.handled)
            continue;
        ActionParams params;
        // The object is not read from the text: it follows from the column the action stands in,
        // just as placeAction sets it.
        if (entry.objects != RecordedObjects::None)
            params.o = sheet::objectOfColumn(column);
        if (entry.dialog == ActionDialog::ObjectNumber) {
            // The list holds O then G, or O alone when G was the same object.
            const QString& second = row.actionObjects[column][2];
            // In column object 4's cell, a second entry of "7" gives G = 7, and an empty one gives
            // G = 4.
            params.g = second.isEmpty() ? params.o : second.toInt();
        } else if (entry.dialog == ActionDialog::Sound || entry.dialog == ActionDialog::Music
                   || entry.dialog == ActionDialog::Tone) {
            // Recovered from the code for all three sound dialogs; the shown text is checked only
            // by the comparison at the end.
            params.sound = soundValueOfCode(code);
        } else if (entry.dialog == ActionDialog::VariableValue) {
            // The text starts with the variable's name, which has no spaces;
            // the value follows as typed.
            const QString name = text.section(QLatin1Char(' '), 0, 0);
            // An unknown first word rules the entry out before the name is used for anything else.
            if (!knownVariableNames().contains(name))
                continue;
            // Works on a copy in which the name has become a literal, since shownValue refuses
            // slots other than V and W. For a known name followed by " + 5", the adding entry has
            // the prefix name and " + " and yields "5"; the setting entry expects " = " there and
            // is passed over.
            Pieces named = entry.text;
            for (Piece& piece : named)
                if (piece.slot == Slot::Variable)
                    piece = Piece{Slot::Literal, name};
            Slot slot = Slot::V;
            const std::optional<QString> value = shownValue(named, text, slot);
            // A missing value also leaves the translation missing, so the one test below covers
            // both and *value can be read after it.
            const std::optional<QString> translation = value ? translated(*value) : std::nullopt;
            if (!translation)
                continue;
            params.variable = name;
            params.v = *value;
            params.w = *translation;
        } else if (entry.dialog == ActionDialog::Message) {
            // The settings are read back from the shown text and run through messageParts again,
            // which supplies the shown and the Java form together. Settings it rejects with
            // KarventoError rule the entry out.
            const std::optional<MessageSettings> message = messageOfShown(text);
            if (!message)
                continue;
            try {
                const MessageParts parts = messageParts(message->text, message->place, message->seconds);
                params.messageShown = parts.shown;
                params.messageJava = parts.java;
            } catch (const KarventoError&) {
                continue;
            }
        } else if (entry.dialog == ActionDialog::AnimationType) {
            // Takes everything after the first ": ", so a name that contained the same separator
            // would still arrive whole.
            const std::optional<int> type = animationTypeNumber(text.section(QStringLiteral(": "), 1));
            if (!type)
                continue;
            params.animation = *type;
        } else if (entry.dialog == ActionDialog::CreateObject) {
            static const QRegularExpression shown(
                QStringLiteral("\\Aсоздать объект ([0-9]{1,3}): \u0425=(.*?), Y=(.*)\\z"));
            const QRegularExpressionMatch match = shown.match(text);
            if (!match.hasMatch())
                continue;
            const std::optional<QString> x = translated(match.captured(2));
            const std::optional<QString> y = translated(match.captured(3));
            // Both coordinates need a translation, since the code holds W and W2.
            if (!x || !y)
                continue;
            params.g = match.captured(1).toInt();
            params.v = match.captured(2);
            params.w = *x;
            params.v2 = match.captured(3);
            params.w2 = *y;
        } else if (entry.dialog == ActionDialog::Value) {
            Slot slot = Slot::V;
            // slot reports whether the entry's text shows the typed value or its translation,
            // which decides how the parameters are filled below.
            const std::optional<QString> value = shownValue(entry.text, text, slot);
            if (!value)
                continue;
            const std::optional<QString> translation = translated(*value);
            // The text shows what was typed, so the code's form has to be obtained by translating
            // it; without a translation the entry cannot match.
            if (slot == Slot::V) {
                if (!translation)
                    continue;
                params.v = *value;
                params.w = *translation;
            } else {
                // The text already shows the translated form, which goes straight into w.
                params.w = *value;
                // What was typed is known only when the value translates to itself, as a shown
                // "100" does if its translation is "100" too. Otherwise, or when there is no
                // translation, v stays empty; the entry can still match, because its pieces use W
                // alone.
                if (translation == *value)
                    params.v = *value;
            }
        }
        // Both strings must agree: equal text with different code, or the reverse, is not this
        // action.
        const BuiltAction built = assembleAction(entry, params);
        if (built.text == text && built.code == code)
            return IdentifiedAction{&entry, params};
    }
    return std::nullopt;
}

// Does nothing when the entry is not handled or the current cell is not an action cell. params is
// taken by value because its object may be replaced before assembling.
void placeAction(EventSheet& sheet, const ActionEntry& entry, ActionParams params)
{
    if (!entry.handled || !sheet.currentCellIsAction())
        return;
    // The current cell's column overrides whatever object the caller passed, so the code addresses
    // the object the action is placed under. Entries that record no objects keep params.o
    // unchanged.
    if (entry.objects != RecordedObjects::None)
        params.o = sheet::objectOfColumn(sheet.currentCell().column);
    sheet.putAction(assembleAction(entry, params));
}

} // namespace karvento
