// interface.ini beside project.prg: the layout of the game's display
// (model/interface_layout.h), UTF-8 "key=value" lines read with QSettings.
// A project without the file has the default layout.
#pragma once

#include "model/interface_layout.h"

class QSettings;

namespace karvento {

// The layout's keys ("lives/shown", "score/x", "time/colour" …, the array
// "variables") in ini's current group. A missing or unusable value leaves that
// value of layout as it is; a missing array shows no variable.
void readInterfaceLayout(QSettings& ini, InterfaceLayout& layout);
void writeInterfaceLayout(QSettings& ini, const InterfaceLayout& layout);

} // namespace karvento
