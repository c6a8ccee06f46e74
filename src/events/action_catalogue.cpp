#include "events/action_catalogue.h"

#include "model/rounding.h"

namespace karvento {

namespace {

using D = ActionDialog;
using R = RecordedObjects;
using Menu = ColumnMenu;

ActionEntry entry(Menu menu, QStringList path, D dialog, Pieces text, Pieces code, R objects = R::None)
{
    ActionEntry e;
    e.menu = menu;
    e.menuPath = std::move(path);
    e.dialog = dialog;
    e.text = std::move(text);
    e.code = std::move(code);
    e.objects = objects;
    return e;
}

ActionEntry disabled(Menu menu, QStringList path)
{
    ActionEntry e;
    e.menu = menu;
    e.menuPath = std::move(path);
    e.enabled = false;
    e.handled = false;
    return e;
}

ActionEntry inert(Menu menu, QStringList path)
{
    ActionEntry e = disabled(menu, std::move(path));
    e.enabled = true;
    return e;
}

std::vector<ActionEntry> buildCatalogue()
{
    const Piece O = val(Slot::O), G = val(Slot::G), V = val(Slot::V), W = val(Slot::W);
    // "[gr_obj[" O "][kr" O "]]": the current instance of the column's object.
    auto inst = [&](const char* before, const char* after) {
        return Pieces{lit(before), lit("[gr_obj["), O, lit("][kr"), O, lit("]]"), lit(after)};
    };
    std::vector<ActionEntry> t;

    t.push_back(inert(Menu::PopupMenu2, {"Добавить условие"}));

    t.push_back(entry(Menu::pmSpecial, {"установка края экрана", "верхняя сторона"}, D::Value,
                      {lit("верхний край экрана = "), V}, {lit("{delraspy="), W, lit(";}")}));
    t.push_back(entry(Menu::pmSpecial, {"установка края экрана", "левая сторона"}, D::Value,
                      {lit("левый край экрана = "), V}, {lit("{delraspx="), W, lit(";}")}));

    t.push_back(inert(Menu::pmSound, {"-----"}));

    t.push_back(entry(Menu::pmScript, {"следующий уровень"}, D::None, {lit("уровень+1")}, {lit("{etap=etap+1;}")}));
    t.push_back(entry(Menu::pmScript, {"предыдущий уровень"}, D::None, {lit("уровень-1")}, {lit("{etap=etap-1;}")}));
    t.push_back(entry(Menu::pmScript, {"переход на уровень"}, D::Value, {lit("уровень = "), V},
                      {lit("{etap="), W, lit("-1;}")}));
    t.push_back(disabled(Menu::pmScript, {"перезапуск текущего уровня"}));
    t.push_back(disabled(Menu::pmScript, {"перезапуск игры"}));
    t.push_back(disabled(Menu::pmScript, {"конец игры"}));

    t.push_back(disabled(Menu::pmObject, {"создать объект"}));

    t.push_back(entry(Menu::pmControl, {"управление игроком", "игнорировать"}, D::None,
                      {lit("управление: игнорировать")}, {lit("{control=false;}")}));
    t.push_back(entry(Menu::pmControl, {"управление игроком", "вернуть"}, D::None,
                      {lit("управление: возобновить")}, {lit("{control=true;}")}));

    t.push_back(entry(Menu::pmPlayer, {"число жизней", "установить"}, D::Value, {lit("жизни = "), V},
                      {lit("{life="), W, lit(";}")}));
    t.push_back(entry(Menu::pmPlayer, {"число жизней", "добавить"}, D::Value, {lit("увеличение жизней = "), V},
                      {lit("{life=life+"), W, lit(";}")}));
    // The player's speed is "speed", the variable the conditions test.
    t.push_back(entry(Menu::pmPlayer, {"скорость", "установить"}, D::Value, {lit("скорость = "), V},
                      {lit("{speed="), W, lit(";}")}));
    t.push_back(entry(Menu::pmPlayer, {"скорость", "добавить"}, D::Value, {lit("увеличение скорости = "), W},
                      {lit("{speed=speed+"), W, lit(";}")}));

    const Menu ob = Menu::pmObjects;
    t.push_back(disabled(ob, {"уничтожить"}));
    // Cyrillic Ha in "задать Х" and "Х=".
    t.push_back(entry(ob, {"позиция", "задать Х"}, D::Value, {lit("Х="), W},
                      {lit("{raspxobd[gr_obj["), O, lit("][kr"), O, lit("]]="), W, lit(";}")}, R::First));
    t.push_back(entry(ob, {"позиция", "задать Y"}, D::Value, {lit("Y="), W},
                      {lit("{raspyobd[gr_obj["), O, lit("][kr"), O, lit("]]="), W, lit(";}")}, R::First));
    t.push_back(disabled(ob, {"анимация", "изменить", "тип анимации"}));
    t.push_back(disabled(ob, {"анимация", "изменить", "скорость анимации"}));
    t.push_back(entry(ob, {"анимация", "изменить", "номер кадра", "следующий"}, D::None,
                      {lit("кадр анимации: следующий")}, inst("{obj", ".nextFrame();}"), R::First));
    t.push_back(entry(ob, {"анимация", "изменить", "номер кадра", "предыдущий"}, D::None,
                      {lit("кадр анимации: предыдущий")}, inst("{obj", ".prevFrame();}"), R::First));
    t.push_back(disabled(ob, {"анимация", "изменить", "номер кадра", "установить"}));
    t.push_back(disabled(ob, {"анимация", "остановить"}));
    t.push_back(disabled(ob, {"анимация", "начать"}));
    t.push_back(entry(ob, {"видимость", "видимый"}, D::None, {lit("видимый")}, inst("{vis_obj", "=true;}"),
                      R::First));
    t.push_back(entry(ob, {"видимость", "невидимый"}, D::None, {lit("невидимый")}, inst("{vis_obj", "=false;}"),
                      R::First));
    t.push_back(entry(ob, {"видимость", "изменить"}, D::None, {lit("изменение видимости")},
                      {lit("{if(vis_obj[gr_obj["), O, lit("][kr"), O, lit("]]==false){vis_obj[gr_obj["), O,
                       lit("][kr"), O, lit("]]=true;}else{vis_obj[gr_obj["), O, lit("][kr"), O,
                       lit("]]=false;}}")},
                      R::First));
    t.push_back(entry(ob, {"режим", "спокойствие"}, D::None, {lit("режим: спокойствие")}, inst("{objtip", "=1;}"),
                      R::First));
    t.push_back(entry(ob, {"режим", "преследование"}, D::ObjectNumber, {lit("режим: преследование")},
                      {lit("{objtip[gr_obj["), O, lit("][kr"), O, lit("]]=2;kd=kr"), G, lit(";}")},
                      R::FirstAndSecond));
    t.push_back(disabled(ob, {"режим", "избегание"}));
    t.push_back(entry(ob, {"режим", "атака"}, D::ObjectNumber, {lit("режим: атака")},
                      {lit("{objtip[gr_obj["), O, lit("][kr"), O, lit("]]=3;kd=kr"), G, lit(";}")},
                      R::FirstAndSecond));
    t.push_back(entry(ob, {"режим", "смерть"}, D::None, {lit("режим: смерть")}, inst("{objtip", "=5;}"), R::First));
    return t;
}

} // namespace

const std::vector<ActionEntry>& actionCatalogue()
{
    static const std::vector<ActionEntry> table = buildCatalogue();
    return table;
}

const ActionEntry* findAction(ColumnMenu menu, const QStringList& path)
{
    for (const ActionEntry& e : actionCatalogue())
        if (e.menu == menu && e.menuPath == path)
            return &e;
    return nullptr;
}

BuiltAction assembleAction(const ActionEntry& entry, const ActionParams& params)
{
    PieceValues v;
    v[Slot::O] = plainNumber(params.o);
    v[Slot::G] = plainNumber(params.g);
    v[Slot::V] = params.v;
    v[Slot::W] = params.w;
    BuiltAction built{assemble(entry.text, v), assemble(entry.code, v), {}};
    if (entry.objects != RecordedObjects::None)
        built.objects << v[Slot::O];
    if (entry.objects == RecordedObjects::FirstAndSecond)
        built.objects << v[Slot::G];
    return built;
}

void placeAction(EventSheet& sheet, const ActionEntry& entry, ActionParams params)
{
    if (!entry.handled || !sheet.currentCellIsAction())
        return;
    if (entry.objects != RecordedObjects::None)
        params.o = sheet::objectOfColumn(sheet.currentCell().column);
    sheet.putAction(assembleAction(entry, params));
}

} // namespace karvento
