// The project's settings and the game's variables changed as one undo step
// each: «Настройки игры», «Интерфейс игры...» and «Переменные игры…».
#pragma once

#include "model/project_settings.h"

#include <QString>

#include <vector>

namespace karvento {

class ProjectDocument;
struct EditedVariable;

// One undoable step that makes next the document's settings.
void changeSettings(ProjectDocument& document, const QString& stepName, const ProjectSettings& next);

// One undoable step with the new list of variables, the rows a rename or a
// new order rewrote, and the display's layout: a shown variable follows its
// rename and goes with its removal.
void changeVariables(ProjectDocument& document, const std::vector<EditedVariable>& edited);

} // namespace karvento
