// HudLayout.java: the layout of the game's display (model/interface_layout.h)
// as constants the canvas draws by. Written on every conversion, so a canvas
// made before the layout existed and one made after both compile.
#pragma once

#include "model/interface_layout.h"

#include <QByteArray>
#include <QString>

namespace karvento {

inline const QString hudLayoutFileName = QStringLiteral("HudLayout.java");

// The class's source, CR LF lines.
QByteArray hudLayoutClass(const InterfaceLayout& layout);

} // namespace karvento
