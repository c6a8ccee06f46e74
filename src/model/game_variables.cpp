/*
 * Supplies the default variables list and turns a zero-based list index into Java: 0 gives score,
 * 3 gives per[3].
 */
#include "model/game_variables.h"

namespace karvento {

QString scoreVariableName()
{
    return QStringLiteral("очки");
}

GameVariables defaultGameVariables()
{
    return {GameVariable{scoreVariableName(), 0, true}};
}

QString variableJava(int index)
{
    return index == 0 ? QStringLiteral("score") : QStringLiteral("per[%1]").arg(index);
}

} // namespace karvento
