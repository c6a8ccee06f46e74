#include "events/condition_catalogue.h"

#include "events/key_pad.h"
#include "model/rounding.h"

namespace karvento {

namespace {

using D = ConditionDialog;
using R = RecordedObjects;

Pieces cat(std::initializer_list<Pieces> parts)
{
    Pieces out;
    for (const Pieces& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// "[gr_obj[" N "][kr" N "]]": the current instance of object N.
Pieces instance(Slot object)
{
    return {lit("[gr_obj["), val(object), lit("][kr"), val(object), lit("]]")};
}

// Pieces 1..9 of the detection expression, A and B the sprites of N and M.
Pieces detection()
{
    const Pieces A = cat({{lit("obj")}, instance(Slot::N)});
    const Pieces B = cat({{lit("obj")}, instance(Slot::M)});
    const Pieces dx = cat({A, {lit(".getX()-")}, B, {lit(".getX()")}});
    const Pieces dy = cat({A, {lit(".getY()-")}, B, {lit(".getY()")}});
    const Piece max = val(Slot::MaxRadius);
    const Piece min = val(Slot::MinRadius);
    return cat({
        {lit("((")}, dx, {lit("<"), max},
        {lit(")&(")}, dx, {lit(">-"), max},
        {lit(")&(")}, dy, {lit("<"), max},
        {lit(")&(")}, dy, {lit(">-"), max},
        {lit(")&((")}, dx, {lit(">"), min},
        {lit(")|(")}, dx, {lit("<-"), min},
        {lit(")|(")}, dy, {lit(">"), min},
        {lit(")|(")}, dy, {lit("<-"), min},
        {lit(")))&(objtip")}, instance(Slot::N), {lit("!=5)")},
    });
}

ConditionEntry entry(int menu, QStringList path, D dialog, Pieces text, Pieces code, R objects = R::None)
{
    ConditionEntry e;
    e.menu = menu;
    e.menuPath = std::move(path);
    e.dialog = dialog;
    e.text = std::move(text);
    e.code = std::move(code);
    e.objects = objects;
    return e;
}

ConditionEntry disabled(int menu, QStringList path)
{
    ConditionEntry e;
    e.menu = menu;
    e.menuPath = std::move(path);
    e.enabled = false;
    return e;
}

// "(objtip[...]==state)" for the mode entries, and their texts.
ConditionEntry mode(const char* caption, const char* word, const char* state)
{
    return entry(objectConditionMenu, {"режим", caption}, D::None, {lit(word), val(Slot::N)},
                 cat({{lit("(objtip")}, instance(Slot::N), {lit("=="), lit(state), lit(")")}}), R::First);
}

std::vector<ConditionEntry> buildCatalogue()
{
    const int O = objectConditionMenu;
    const Piece N = val(Slot::N), M = val(Slot::M), P = val(Slot::PartText), C = val(Slot::PartCode);
    const Piece T = val(Slot::Timer);
    std::vector<ConditionEntry> t;

    t.push_back(entry(1, {"Всегда"}, D::None, {lit("Всегда")}, {lit("(obtime>0)")}));
    t.push_back(entry(1, {"Сравнение двух значений"}, D::TwoValueComparison, {P}, {lit("("), C, lit(")")}));
    t.back().countsExtraEvent = true;
    t.push_back(disabled(2, {"---------"}));
    t.push_back(entry(3, {"Начало уровня"}, D::None, {lit("Начало уровня")}, {lit("((obtime>=0)&(obtime<10))")}));
    t.push_back(entry(3, {"Конец уровня"}, D::None, {lit("Конец уровня")}, {lit("(etap_level==\"end\")")}));
    t.push_back(entry(3, {"Конец игры"}, D::None, {lit("Конец игры")}, {lit("(etap_game==\"end\")")}));
    t.push_back(entry(4, {"Сравнение общего число объектов со значением..."}, D::SingleValueComparison,
                      {lit("кол-во объектов "), P}, {lit("(nobject"), C, lit(")")}));
    t.push_back(entry(5, {"Нажатие на клавишу..."}, D::KeySelection, {lit("нажатие клавиши "), val(Slot::KeyToken)},
                      {lit("(etap"), val(Slot::GameLevel), lit("data.keyCode1=="), val(Slot::KeyCode), lit(")")}));
    t.push_back(entry(5, {"Двойное нажатие на клавишу..."}, D::KeySelection,
                      {lit("дв. нажатие клавиши "), val(Slot::KeyToken)},
                      {lit("(dbkey=="), val(Slot::KeyTokenJava), lit(")")}));
    t.push_back(entry(5, {"Нажатие на любую клавишу"}, D::None, {lit("Любая клавиша")}, {lit("(anykey==true)")}));
    t.push_back(entry(6, {"Сравнение скорости игрока со значением..."}, D::SingleValueComparison,
                      {lit("скорость "), P}, {lit("(speed"), C, lit(")")}));
    t.push_back(entry(6, {"Сравнение числа жизней игрока со значением.."}, D::SingleValueComparison,
                      {lit("жизни "), P}, {lit("(life"), C, lit(")")}));
    t.push_back(entry(6, {"Когда число жизней игрока равно нулю"}, D::None, {lit("Число жизней равно 0")},
                      {lit("(life==0)")}));
    t.push_back(entry(7, {"Каждую..."}, D::Timer, {lit("каждые "), P},
                      {lit("(obtime-(obtime/"), T, lit(")*"), T, lit("==0)")}));
    t.push_back(entry(7, {"Таймер равен значению..."}, D::Timer, {lit("Таймер равен "), P},
                      {lit("((obtime>="), T, lit(")&(obtime<"), T, lit("+10))")}));
    t.push_back(entry(7, {"Таймер больше значения..."}, D::Timer, {lit("Таймер больше "), P},
                      {lit("(obtime>"), T, lit(")")}));
    t.push_back(entry(7, {"Таймер меньше значения..."}, D::Timer, {lit("Таймер меньше "), P},
                      {lit("(obtime<"), T, lit(")")}));

    t.push_back(entry(O, {"обнаружение объекта"}, D::Detection, {P}, detection(), R::FirstAndSecond));
    t.back().countsExtraEvent = true;
    t.push_back(disabled(O, {"столкновение", "с любым фоновым объектом"}));
    t.push_back(entry(O, {"столкновение", "с активным объектом"}, D::ObjectNumber,
                      {lit("столкновение "), N, lit(" с "), M},
                      cat({{lit("(obj")}, instance(Slot::N), {lit(".collidesWith(obj")}, instance(Slot::M),
                           {lit(",false))")}}),
                      R::FirstAndSecond));
    t.push_back(mode("спокойствие", "спокойствие объекта ", "1"));
    t.push_back(mode("перемещение", "перемещение объекта ", "2"));
    t.push_back(mode("атака", "атака объекта ", "3"));
    t.push_back(mode("смерть", "смерть объекта ", "5"));
    // Cyrillic Ha in the X entry, Latin Y in the Y entry.
    t.push_back(entry(O, {"координаты", "сравнение Х-координаты объекта со значением"}, D::SingleValueComparison,
                      {lit("Х-координата объекта"), N, lit(" "), P},
                      cat({{lit("(obj")}, instance(Slot::N), {lit(".getX()"), C, lit(")")}}), R::First));
    t.push_back(entry(O, {"координаты", "сравнение Y-координаты объекта со значением"}, D::SingleValueComparison,
                      {lit("Y-координата объекта"), N, lit(" "), P},
                      cat({{lit("(obj")}, instance(Slot::N), {lit(".getY()"), C, lit(")")}}), R::First));
    t.push_back(entry(O, {"видимость", "если объект видимый"}, D::None, {lit("объект "), N, lit(" видимый")},
                      cat({{lit("(vis_obj")}, instance(Slot::N), {lit("==true)")}}), R::First));
    t.push_back(entry(O, {"видимость", "если объект невидимый"}, D::None, {lit("объект "), N, lit(" невидимый")},
                      cat({{lit("(vis_obj")}, instance(Slot::N), {lit("==false)")}}), R::First));
    t.push_back(disabled(O, {"анимация", "какая анимация проигрывается?"}));
    t.push_back(entry(O, {"анимация", "сравнение текущего кадра со значением..."}, D::SingleValueComparison,
                      {lit("номер кадра"), N, lit(" "), P},
                      cat({{lit("(obj")}, instance(Slot::N), {lit(".getFrame()"), C, lit(")")}}), R::First));
    return t;
}

} // namespace

const std::vector<ConditionEntry>& conditionCatalogue()
{
    static const std::vector<ConditionEntry> table = buildCatalogue();
    return table;
}

const ConditionEntry* findCondition(int menu, const QStringList& path)
{
    for (const ConditionEntry& e : conditionCatalogue())
        if (e.menu == menu && e.menuPath == path)
            return &e;
    return nullptr;
}

BuiltCondition assembleCondition(const ConditionEntry& entry, const ConditionParams& params)
{
    PieceValues v;
    v[Slot::N] = plainNumber(params.n);
    v[Slot::M] = plainNumber(params.m);
    v[Slot::GameLevel] = plainNumber(params.level - 1);
    v[Slot::PartText] = params.partText;
    v[Slot::PartCode] = params.partCode;
    v[Slot::Timer] = plainNumber(params.timerValue);
    v[Slot::KeyToken] = params.keyToken;
    v[Slot::KeyTokenJava] = keyTokenInJava(params.keyToken);
    v[Slot::KeyCode] = params.keyCode;
    v[Slot::MinRadius] = plainNumber(params.minRadius);
    v[Slot::MaxRadius] = plainNumber(params.maxRadius);

    BuiltCondition built{assemble(entry.text, v), assemble(entry.code, v), {}, entry.countsExtraEvent};
    if (entry.objects != RecordedObjects::None)
        built.objects << v[Slot::N];
    if (entry.objects == RecordedObjects::FirstAndSecond)
        built.objects << v[Slot::M];
    return built;
}

} // namespace karvento
