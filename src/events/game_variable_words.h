// The game's variables as the event editor knows them: the names a value may
// use (value_translation), the rule a new name follows, and a change of the
// list carried into the rows that use it.
#pragma once

#include "events/token_lists.h"
#include "model/game_variables.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace karvento {

class Project;

// The open project's variables, which the window hands over whenever they
// change; until then the score alone. The translation of values reads them.
void setKnownVariables(const GameVariables& variables);
// Their names in order, «очки» first.
const QStringList& knownVariableNames();
// The Java of the known variable name ("score", "per[2]"); an unknown name
// raises KarventoError.
QString knownVariableJava(const QString& name);

// The expression constructor's tab «Переменные»: the known names.
TokenList variablesTokenList();

// A Java name a variable may have in stored code: what recognition accepts.
QString variableJavaPattern();

// Why name cannot be a variable's next to others (the other variables'
// names), in the words of the variables dialog; empty when it can.
QString variableNameProblem(const QString& name, const QStringList& others);

// One line of the variables dialog: the variable as it is to be, and which
// variable of the old list it was (-1 for a new one).
struct EditedVariable {
    GameVariable variable;
    int original = -1;
};

// Makes edited the project's variables: every name checked, a variable
// a row still uses never dropped, renames carried into the rows' texts and
// new places of the variables into the rows' code. Anything refused raises
// KarventoError and changes nothing.
void changeGameVariables(Project& project, GameVariables& variables, const std::vector<EditedVariable>& edited);

// The name each variable of before has in edited, by its old name; one that
// edited dropped is not there.
QHash<QString, QString> newVariableNames(const GameVariables& before, const std::vector<EditedVariable>& edited);

} // namespace karvento
