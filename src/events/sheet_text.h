// The event sheet in words: what each column stands for (the tooltips of the
// sheet's header and of the catalogue's pictures) and a row read as sentences,
// for the panel under the sheet.
#pragma once

#include "model/project.h"

#include <QString>
#include <QStringList>

namespace karvento {

// The short name of a column (or catalogue picture) of level: «Игрок»,
// «Таймер», and for an object column the object's file name without its
// suffix («hero»), or «Объект 5» where the level has no such object.
QString columnCaption(const Project& project, int level, int column);
// The tooltip of a column's header picture or catalogue picture: the caption
// and what it holds («Игрок: жизни и скорость»), an object column its number
// and file name («Объект 1: hero.oba»).
QString columnToolTip(const Project& project, int level, int column);

// One line of a row read in words; column 0 is the condition.
struct RowLine {
    int column = 0;
    QString text;
};
// The condition's text, then each action as «column: action text» in column
// order, objects named beside their numbers (object_words.h). Empty for a
// row the level does not have.
QList<RowLine> describeRow(const Project& project, int level, int row);

} // namespace karvento
