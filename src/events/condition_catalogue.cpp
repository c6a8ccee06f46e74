/*
 * Keeps the conditions a user can choose as a table of templates and turns a chosen one into a
 * finished label and Java expression. An entry pairs a menu path and a parameter dialog with two
 * lists of pieces, one for the label and one for the expression, with slots where the parameters
 * go. A caller finds an entry by menu and path, gathers the parameters, and passes both to the
 * assembling function, which fills the slots and has the pieces joined. The helpers at the top
 * only shape pieces, so no object number is fixed until assembly.
 */
#include "events/condition_catalogue.h"

#include "events/animation_types.h"
#include "events/game_variable_words.h"
#include "events/key_pad.h"
#include "model/rounding.h"

namespace karvento {

namespace {

using D = ConditionDialog;
using R = RecordedObjects;
using Menu = ConditionMenu;

// The detection expression, A and B the sprites of N and M.
Pieces detection()
{
    // Strict comparisons cut a square ring around M. With radii 20 and 100, dx=50, dy=0 passes;
    // dx=10, dy=-15 lies in the inner square and fails; dx=100 fails already. One axis beyond the
    // inner radius is enough, hence | in the second group where the first has &.
    const Pieces A = pieces("obj", instanceOf(Slot::FirstObject));
    const Pieces B = pieces("obj", instanceOf(Slot::SecondObject));
    // The differences need no brackets of their own in the comparisons, because Java's minus binds
    // tighter than < and >.
    const Pieces dx = pieces(A, ".getX()-", B, ".getX()");
    const Pieces dy = pieces(A, ".getY()-", B, ".getY()");
    const Piece max = val(Slot::MaxRadius);
    const Piece min = val(Slot::MinRadius);
    // Within the outer square, outside the inner one, and N not dead.
    return pieces("((", dx, "<", max,
                  ")&(", dx, ">-", max,
                  ")&(", dy, "<", max,
                  ")&(", dy, ">-", max,
                  ")&((", dx, ">", min,
                  ")|(", dx, "<-", min,
                  ")|(", dy, ">", min,
                  ")|(", dy, "<-", min,
                  ")))&(objtip", instanceOf(Slot::FirstObject), "!=5)");
}

// "(" before, the instance of N, after ")": an expression on object N.
Pieces onN(const char* before, const Pieces& after)
{
    // The index follows before directly, so before must end in the name of a game array such as
    // obj, objtip or vis_obj, and after carries the rest of the test.
    return pieces("(", before, instanceOf(Slot::FirstObject), after, ")");
}

// "(" before, the slot of the instance of N, after ")": a question to the game about object N.
Pieces onCopyN(const char* before, const Pieces& after)
{
    // Here before ends with an opened call such as "onGround(", so after has to begin with the
    // bracket that closes it.
    return pieces("(", before, copyOf(Slot::FirstObject), after, ")");
}

ConditionEntry countingExtraEvent(ConditionEntry e)
{
    // The inherited constructor knows nothing of this flag, so it is set on a copy of the finished
    // entry. EventSheet later reads it to count the row twice in eventCount.
    e.countsExtraEvent = true;
    return e;
}

// The mode entries: "(objtip[...]==state)".
ConditionEntry mode(const char* caption, const char* word, const char* state)
{
    // word has to end with a blank, as the object number is joined straight onto it. The state "5"
    // given for death is the same objtip value that detection() excludes.
    return {Menu::Object, {"режим", caption}, D::None, pieces(word, val(Slot::FirstObject)),
            onN("objtip", pieces("==", state)), R::First};
}

} // namespace

// Built on the first call and constant afterwards, so references to it and the pointers from
// findCondition stay valid while the program runs.
const std::vector<ConditionEntry>& conditionCatalogue()
{
    const Menu O = Menu::Object;
    // The table is made once; so are its named values.
    static const Piece N = val(Slot::FirstObject);  // the object under the pointer
    static const Piece M = val(Slot::SecondObject); // the object typed in the dialog
    // Like N and M, these must be initialised before the table, whose initialiser reads them.
    static const Piece P = val(Slot::PartText), C = val(Slot::PartCode), T = val(Slot::Timer);
    // Where C follows a name, partCode has to bring its own operator: ">5" turns "(speed", C, ")"
    // into "(speed>5)". "Каждую..." tests for a zero remainder through integer division: with
    // T=300 and obtime=900, 900-(900/300)*300 is 0. "Таймер равен" accepts a span of ten, 300 to
    // 309 for T=300, and the start of a level likewise covers 0 to 9.
    static const std::vector<ConditionEntry> table = {
        {Menu::Special, {"Всегда"}, D::None, pieces("Всегда"), pieces("(obtime>0)")},
        countingExtraEvent(
            {Menu::Special, {"Сравнение двух значений"}, D::TwoValueComparison, pieces(P), pieces("(", C, ")")}),
        {Menu::Special, {"Сравнение переменной со значением..."}, D::VariableComparison,
         pieces(val(Slot::Variable), " ", P), pieces("(", val(Slot::VariableJava), C, ")")},
        // The game's Sounds class answers; a game whose sound is off or failed hears nothing playing.
        {Menu::Sound, {"звук играет?"}, D::None, pieces("звук играет"), pieces("(Sounds.playing())")},
        {Menu::Script, {"Начало уровня"}, D::None, pieces("Начало уровня"), pieces("((obtime>=0)&(obtime<10))")},
        {Menu::Script, {"Конец уровня"}, D::None, pieces("Конец уровня"), pieces("(etap_level==\"end\")")},
        {Menu::Script, {"Конец игры"}, D::None, pieces("Конец игры"), pieces("(etap_game==\"end\")")},
        {Menu::ObjectCategory, {"Сравнение общего число объектов со значением..."}, D::SingleValueComparison,
         pieces("кол-во объектов ", P), pieces("(nobject", C, ")")},
        {Menu::Control, {"Нажатие на клавишу..."}, D::KeySelection, pieces("нажатие клавиши ", val(Slot::KeyToken)),
         pieces("(etap", val(Slot::GameLevel), "data.keyCode1==", val(Slot::KeyCode), ")")},
        {Menu::Control, {"Двойное нажатие на клавишу..."}, D::KeySelection,
         pieces("дв. нажатие клавиши ", val(Slot::KeyToken)), pieces("(dbkey==", val(Slot::KeyTokenJava), ")")},
        {Menu::Control, {"Нажатие на любую клавишу"}, D::None, pieces("Любая клавиша"), pieces("(anykey==true)")},
        {Menu::Player, {"Сравнение скорости игрока со значением..."}, D::SingleValueComparison, pieces("скорость ", P),
         pieces("(speed", C, ")")},
        {Menu::Player, {"Сравнение числа жизней игрока со значением.."}, D::SingleValueComparison, pieces("жизни ", P),
         pieces("(life", C, ")")},
        {Menu::Player, {"Когда число жизней игрока равно нулю"}, D::None, pieces("Число жизней равно 0"),
         pieces("(life==0)")},
        {Menu::Timer, {"Каждую..."}, D::Timer, pieces("каждые ", P), pieces("(obtime-(obtime/", T, ")*", T, "==0)")},
        {Menu::Timer, {"Таймер равен значению..."}, D::Timer, pieces("Таймер равен ", P),
         pieces("((obtime>=", T, ")&(obtime<", T, "+10))")},
        {Menu::Timer, {"Таймер больше значения..."}, D::Timer, pieces("Таймер больше ", P), pieces("(obtime>", T, ")")},
        {Menu::Timer, {"Таймер меньше значения..."}, D::Timer, pieces("Таймер меньше ", P), pieces("(obtime<", T, ")")},

        countingExtraEvent({O, {"обнаружение объекта"}, D::Detection, pieces(P), detection(), R::FirstAndSecond}),
        {O, {"столкновение", "с любым фоновым объектом"}, D::None, pieces("столкновение ", N, " с фоном"),
         onCopyN("hitsAnyMap(", pieces(")")), R::First},
        {O, {"платформер", "на земле?"}, D::None, pieces("объект ", N, " на земле"), onCopyN("onGround(", pieces(")")),
         R::First},
        {O, {"платформер", "в прыжке?"}, D::None, pieces("объект ", N, " в прыжке"), onCopyN("inJump(", pieces(")")),
         R::First},
        {O, {"платформер", "падает?"}, D::None, pieces("объект ", N, " падает"), onCopyN("falling(", pieces(")")),
         R::First},
        {O, {"столкновение", "с активным объектом"}, D::ObjectNumber, pieces("столкновение ", N, " с ", M),
         onN("obj", pieces(".collidesWith(obj", instanceOf(Slot::SecondObject), ",false)")), R::FirstAndSecond},
        mode("спокойствие", "спокойствие объекта ", "1"),
        mode("перемещение", "перемещение объекта ", "2"),
        mode("атака", "атака объекта ", "3"),
        mode("избегание", "избегание объекта ", "4"),
        mode("смерть", "смерть объекта ", "5"),
        // Cyrillic Ha in the X entry, Latin Y in the Y entry.
        {O, {"координаты", "сравнение Х-координаты объекта со значением"}, D::SingleValueComparison,
         pieces("Х-координата объекта", N, " ", P), onN("obj", pieces(".getX()", C)), R::First},
        {O, {"координаты", "сравнение Y-координаты объекта со значением"}, D::SingleValueComparison,
         pieces("Y-координата объекта", N, " ", P), onN("obj", pieces(".getY()", C)), R::First},
        {O, {"видимость", "если объект видимый"}, D::None, pieces("объект ", N, " видимый"),
         onN("vis_obj", pieces("==true")), R::First},
        {O, {"видимость", "если объект невидимый"}, D::None, pieces("объект ", N, " невидимый"),
         onN("vis_obj", pieces("==false")), R::First},
        {O, {"анимация", "какая анимация проигрывается?"}, D::AnimationType,
         pieces("анимация ", N, ": ", val(Slot::AnimationName)),
         onCopyN("animationOf(", pieces(")==", val(Slot::AnimationType))), R::First},
        {O, {"анимация", "сравнение текущего кадра со значением..."}, D::SingleValueComparison,
         pieces("номер кадра", N, " ", P), onN("obj", pieces(".getFrame()", C)), R::First},
    };
    return table;
}

const ConditionEntry* findCondition(ConditionMenu menu, const QStringList& path)
{
    return findEntry(conditionCatalogue(), menu, path);
}

BuiltCondition assembleCondition(const ConditionEntry& entry, const ConditionParams& params)
{
    // Every slot is filled whichever entry was chosen; the entry's pieces decide which values show
    // up in the result.
    PieceValues v = objectValues(params.n, params.m);
    // Levels count from 1 in the editor but from 0 in the generated names: level 1 gives
    // "etap0data.keyCode1".
    v[Slot::GameLevel] = plainNumber(params.level - 1);
    v[Slot::PartText] = params.partText;
    v[Slot::PartCode] = params.partCode;
    v[Slot::Timer] = plainNumber(params.timerValue);
    v[Slot::KeyToken] = params.keyToken;
    // The label shows the token as it stands, while the expression needs its Java form, so the
    // same key fills two slots.
    v[Slot::KeyTokenJava] = keyTokenInJava(params.keyToken);
    v[Slot::KeyCode] = params.keyCode;
    v[Slot::MinRadius] = plainNumber(params.minRadius);
    v[Slot::MaxRadius] = plainNumber(params.maxRadius);
    v[Slot::AnimationType] = plainNumber(params.animation);
    v[Slot::AnimationName] = animationTypeName(params.animation);
    v[Slot::Variable] = params.variable;
    // knownVariableJava throws for a name it doesn't know, the empty one included, so conditions
    // without a variable must skip it.
    if (!params.variable.isEmpty())
        v[Slot::VariableJava] = knownVariableJava(params.variable);

    // The extra-event flag comes from the entry itself, because the builder's result carries only
    // text, code and objects.
    const BuiltEntry built = buildEntry(entry, v);
    return {built.text, built.code, built.objects, entry.countsExtraEvent};
}

} // namespace karvento
