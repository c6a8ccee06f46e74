/*
 * Maps animation numbers to names and back by scanning one fixed table, whose numbers must stay
 * within the [0-3] that slotPattern accepts, or isCatalogueAction would reject a fragment holding
 * the new one.
 */
#include "events/animation_types.h"

namespace karvento {

const std::vector<AnimationType>& animationTypes()
{
    static const std::vector<AnimationType> types = {
        {0, "по состоянию"}, {1, "движение"}, {2, "покой"}, {3, "смерть"}};
    return types;
}

QString animationTypeName(int number)
{
    for (const AnimationType& type : animationTypes())
        if (type.number == number)
            return QString::fromUtf8(type.name);
    return QString();
}

std::optional<int> animationTypeNumber(const QString& name)
{
    for (const AnimationType& type : animationTypes())
        if (name == QString::fromUtf8(type.name))
            return type.number;
    return std::nullopt;
}

} // namespace karvento
