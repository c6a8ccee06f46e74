// Rows the sheet tests type, built from the real catalogues, and the typing
// itself: a sheet changed in place is compared with the same rows typed
// afresh. A spec names a recipe ("B") and may change it: "B/D" has D's
// condition, "B-8" lacks its action in column 8, "A~6" has the action of
// column 6 replaced by «жизни = 7».
#pragma once

#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace sheet_recipes {

using namespace karvento;

struct RowRecipe {
    BuiltCondition condition;
    QList<QPair<int, BuiltAction>> actions; // by column, in typing order
};

inline BuiltAction lives(const char* value)
{
    ActionParams p;
    p.v = QString::fromUtf8(value);
    p.w = p.v;
    return assembleAction(*findAction(ColumnMenu::Player, {"число жизней", "установить"}), p);
}

inline RowRecipe recipe(QChar name)
{
    RowRecipe r;
    ConditionParams c;
    switch (name.unicode()) {
    case 'A': // always; lives in the player's column
        r.condition = assembleCondition(*findCondition(ConditionMenu::Special, {"Всегда"}), c);
        r.actions.append({6, lives("5")});
        break;
    case 'B': { // two values compared (one more eventCount); object 1 shown, next level
        c.partText = QStringLiteral("скорость<=5");
        c.partCode = QStringLiteral("speed<=5");
        r.condition = assembleCondition(*findCondition(ConditionMenu::Special, {"Сравнение двух значений"}), c);
        ActionParams o;
        o.o = 1;
        r.actions.append({8, assembleAction(*findAction(ColumnMenu::Object, {"видимость", "видимый"}), o)});
        r.actions.append({3, assembleAction(*findAction(ColumnMenu::Script, {"следующий уровень"}), {})});
        break;
    }
    case 'C': { // objects 1 and 2 collide; object 2 chases object 1
        c.n = 1;
        c.m = 2;
        c.partText = QStringLiteral("столкновение 1 с 2");
        r.condition = assembleCondition(*findCondition(ConditionMenu::Object, {"столкновение", "с активным объектом"}), c);
        ActionParams o;
        o.o = 2;
        o.g = 1;
        r.actions.append({9, assembleAction(*findAction(ColumnMenu::Object, {"режим", "преследование"}), o)});
        break;
    }
    default: // 'D': a timer with no actions
        c.partText = QStringLiteral("0/1/0");
        c.timerValue = 1000;
        r.condition = assembleCondition(*findCondition(ConditionMenu::Timer, {"Каждую..."}), c);
        break;
    }
    return r;
}

inline RowRecipe fromSpec(const QString& spec)
{
    RowRecipe r = recipe(spec.at(0));
    for (int i = 1; i < spec.size();) {
        const QChar op = spec.at(i++);
        if (op == QLatin1Char('/')) {
            r.condition = recipe(spec.at(i++)).condition;
            continue;
        }
        int end = i;
        while (end < spec.size() && spec.at(end).isDigit())
            ++end;
        const int column = spec.mid(i, end - i).toInt();
        i = end;
        for (int k = 0; k < r.actions.size(); ++k)
            if (r.actions[k].first == column) {
                if (op == QLatin1Char('-'))
                    r.actions.removeAt(k);
                else
                    r.actions[k].second = lives("7");
                break;
            }
    }
    return r;
}

// Types the rows into the sheet's level, as the editor would: a new row with
// its condition, then its actions cell by cell.
inline void typeRows(EventSheet& sheet, const QStringList& specs)
{
    for (const QString& spec : specs) {
        const RowRecipe r = fromSpec(spec);
        const int row = sheet.beginNewRow();
        sheet.finishNewRow(r.condition);
        for (const auto& [column, action] : r.actions) {
            sheet.setCurrentCell(SheetCell{column, row});
            sheet.putAction(action);
        }
    }
}

} // namespace sheet_recipes
