// A project made by a program the way a user makes it in the editor, for the
// tools that build projects (catalogue_project, make_examples) and their
// tests: object files imported from the library, placed on a level, event
// rows stored through the event sheet from entries of the catalogues, just as
// the catalogue window and the column menus store them. Every step goes
// through the core; a step the program would refuse raises KarventoError.
#pragma once

#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QString>
#include <QStringList>

namespace karvento {

// ---- the level editor ----

// "Загрузить объект" with file from the library into level of project.
void importLibraryObject(Project& project, int level, const ProgramFolder& library, const QString& file);
// A placement of background type `type` (or active type `type`) of level at
// (x, y), as large as one tile (one frame) of the type.
PlacedBackground& placeBackground(Project& project, int level, int type, int x, int y);
PlacedActive& placeActive(Project& project, int level, int type, int x, int y);
// The movement dialog's choice (movement::...) given to active type `type` of level.
void chooseMoveKind(Project& project, int level, int type, int kind);
// "Да" on "препятствие?" for background type `type` of level.
void makeObstacle(Project& project, int level, int type);

// ---- the event editor ----

// The enabled entry of the condition catalogue with that menu and path, or KarventoError.
const ConditionEntry& enabledCondition(ConditionMenu menu, const QStringList& path);
// The entry with that path in the menu of column, if it can be placed; else KarventoError.
const ActionEntry& placeableAction(int column, const QStringList& path);

// What the condition dialogs hand over: the key pad's key with that token, the
// timer's three fields, the object under the pointer (n) with the object
// number typed in the collision dialog (m).
ConditionParams keyPressParams(const char* token);
ConditionParams timerParams(const char* minutes, const char* seconds, const char* hundredths);
ConditionParams collisionParams(int n, int m);

// The catalogue window's choice: a new row on level with that condition; the
// level number comes from the sheet, as the window gives it. Returns the row.
int addConditionRow(EventSheet& sheet, int level, const ConditionEntry& entry, ConditionParams params);
// A column menu's choice in row and column of level: typed is what the value
// dialog gets ("NAME:VALUE" for the variable dialog: the variable chosen and
// the value typed; the message's text, shown 2 s in the centre, for the
// message dialog), g what the object number dialog gets.
void placeActionInCell(EventSheet& sheet, int level, int row, int column, const ActionEntry& entry,
                       const QString& typed = QString(), int g = 0);

} // namespace karvento
