// Telling the event code the editors make from code written elsewhere. The
// level classes copy each row's condition and actions as they are stored, so
// a project from someone else could carry any Java; the editors only ever
// store a catalogue entry's fragment with its values filled in, and that is
// what is recognised here, from the same catalogue data the menus use.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace karvento {

class Project;

// Whether code is what some condition (action) entry of the catalogue gives
// for some values the dialogs can return. An empty code is recognised: it
// stands for an empty cell.
bool isCatalogueCondition(const QString& code);
bool isCatalogueAction(const QString& code);

// One stored piece of code that no catalogue entry gives.
struct ForeignCode {
    int level = 0;
    int row = 0;
    int column = 0; // 0: the row's condition; 1..: the action column
    QString code;   // as stored
};

// Every condition, action and object number of the project's event sheets
// that the editors could not have made, by level, row and column.
std::vector<ForeignCode> foreignEventCode(const Project& project);

// "Уровень 1, строка 2, условие: «…»", the code cut to its first 80 characters.
QString describe(const ForeignCode& foreign);
// «Проект содержит код, созданный не в редакторе:» and a line for each, as
// the window and the command line show it; then a line for each game template
// file of the project ("src/MyGameCanvas.java") that no Karvento wrote, and one
// for each other source of src ("Evil.java") that no conversion writes.
QString foreignCodeList(const std::vector<ForeignCode>& found, const QStringList& foreignFiles = {},
                        const QStringList& foreignSources = {});

} // namespace karvento
