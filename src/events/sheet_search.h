// Finding text in the event sheet as the user reads it: the conditions'
// labels and the actions' texts of the rows the sheet shows. Case does not
// matter, nor ё against е.
#pragma once

#include "model/project.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace karvento {

// A condition (column 0) or an action cell that holds the text.
struct SheetMatch {
    int row = 0;
    int column = 0;
    bool operator==(const SheetMatch& o) const { return row == o.row && column == o.column; }
};

// Every cell of level's shown rows whose text holds text, row by row and in
// each row the condition first, then the actions by column. Blank text finds nothing.
QVector<SheetMatch> findInSheet(const Project& project, int level, const QString& text);

// The part of the sheet's surface a match stands for: the condition cell
// right of the row's number, or the action's cell.
QRect sheetMatchRect(const SheetMatch& match);

// The search of the event editor: the text sought, what it finds on the
// sheet as it is now, and which of the matches is current (F3, Shift+F3).
class SheetSearch {
public:
    const QString& text() const { return text_; }
    const QVector<SheetMatch>& matches() const { return matches_; }
    // The current match's place in matches(), -1 when there is none.
    int currentIndex() const { return current_; }
    const SheetMatch* current() const;

    // A new text: the first match becomes current.
    void find(const Project& project, int level, const QString& text);
    // The sheet changed (an edit, an undo, another level): the same text is
    // sought again, and the current match stays where it was as far as it can.
    void refresh(const Project& project, int level);
    // To the next or the previous match, round past either end.
    void next();
    void previous();
    void clear();

private:
    QString text_;
    QVector<SheetMatch> matches_;
    int current_ = -1;
};

} // namespace karvento
