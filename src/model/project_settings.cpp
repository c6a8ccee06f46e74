/*
 * Settings are equal when each member listed here is equal; a member added to the struct stays
 * unnoticed until it joins this list.
 */
#include "model/project_settings.h"

namespace karvento {

bool ProjectSettings::operator==(const ProjectSettings& other) const
{
    return screen == other.screen && gameName == other.gameName && vendor == other.vendor && version == other.version
        && icon == other.icon && gameShell == other.gameShell && untouchableMs == other.untouchableMs && layout == other.layout && variables == other.variables;
}

} // namespace karvento
