// The animation types a sprite of the object editor stores (its frames for
// moving, standing and dying), as the sheet names them and the game numbers
// them; 0 hands the choice back to the game, which picks by the object's state.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace karvento {

struct AnimationType {
    int number;       // as GameLevel.setAnimation and animationOf take it
    const char* name; // as the sheet shows it
};

// 0 «по состоянию», then 1 «движение», 2 «покой», 3 «смерть».
const std::vector<AnimationType>& animationTypes();
// The name of number, or an empty string.
QString animationTypeName(int number);
// The number named name, or nothing.
std::optional<int> animationTypeNumber(const QString& name);

} // namespace karvento
