/*
 * Searches the conditions and actions of one level's sheet and steps through the cells found.
 * Matches come in row order and, within a row, by column with the condition first as column 0;
 * refresh relies on that order. The search keeps its text, its matches and a current index, which
 * is -1 whenever there are no matches.
 */
#include "events/sheet_search.h"

#include "events/object_words.h"
#include "events/sheet_geometry.h"

#include <algorithm>

namespace karvento {

namespace {

// Russian text is often typed without ё: the two letters count as one.
QString folded(const QString& text)
{
    // Case folding comes first and turns Ё into ё, so one replacement covers both: «Ёлка» and
    // «елка» fold alike.
    QString f = text.toCaseFolded();
    f.replace(QChar(0x0451), QChar(0x0435)); // ё → е
    return f;
}

} // namespace

QVector<SheetMatch> findInSheet(const Project& project, int level, const QString& text)
{
    QVector<SheetMatch> found;
    const QString sought = folded(text.trimmed());
    // An empty string is contained in every text, so a blank search would otherwise match every
    // cell.
    if (sought.isEmpty() || level < 1 || level > capacity::counterTableLevels)
        return found;
    // Rows the sheet does not show are left out, so a match always has a place on it.
    const int rows = std::min(sheet::shownRows(project.rowCount[level]), capacity::eventRowsStored);
    for (int r = 1; r <= rows; ++r) {
        const EventRow& row = project.events[level][r];
        // The sheet shows objects by name as well as by number: either finds them.
        if (folded(row.conditionText).contains(sought) || folded(conditionInWords(project, level, row)).contains(sought))
            found.append({r, 0});
        for (int c = 1; c <= sheet::columns; ++c)
            if (folded(row.actionText[c]).contains(sought)
                || (!row.actionText[c].isEmpty() && folded(actionInWords(project, level, row, c)).contains(sought)))
                found.append({r, c});
    }
    return found;
}

// For the condition the rectangle leaves out the row's number button: row 2 gives x = 33, y = 66,
// 168 wide and 33 high.
QRect sheetMatchRect(const SheetMatch& match)
{
    if (match.column == 0)
        return QRect(sheet::cellSize, sheet::cellSize * match.row, sheet::conditionAreaWidth - sheet::cellSize,
                     sheet::cellSize);
    return QRect(sheet::headerCell(match.column).left(), sheet::cellSize * match.row, sheet::cellSize, sheet::cellSize);
}

// The pointer leads into matches_, so it must not be kept across find, refresh or clear.
const SheetMatch* SheetSearch::current() const
{
    return current_ >= 0 && current_ < matches_.size() ? &matches_[current_] : nullptr;
}

void SheetSearch::find(const Project& project, int level, const QString& text)
{
    text_ = text;
    matches_ = findInSheet(project, level, text);
    current_ = matches_.isEmpty() ? -1 : 0;
}

void SheetSearch::refresh(const Project& project, int level)
{
    const SheetMatch* was = current();
    // Copied before matches_ is replaced, because the pointer would then no longer be valid.
    const SheetMatch before = was ? *was : SheetMatch();
    matches_ = findInSheet(project, level, text_);
    if (matches_.isEmpty()) {
        current_ = -1;
        return;
    }
    // The first match at or after the old current one, else the last.
    current_ = static_cast<int>(matches_.size()) - 1;
    // With matches (1,0), (2,3) and (5,1), an old place (2,1) moves on to (2,3), while (6,2) finds
    // nothing later and stays with the last.
    for (int i = 0; i < matches_.size(); ++i) {
        const SheetMatch& m = matches_[i];
        if (m.row > before.row || (m.row == before.row && m.column >= before.column)) {
            current_ = i;
            break;
        }
    }
}

void SheetSearch::next()
{
    if (!matches_.isEmpty())
        current_ = (current_ + 1) % static_cast<int>(matches_.size());
}

void SheetSearch::previous()
{
    if (!matches_.isEmpty()) {
        const int n = static_cast<int>(matches_.size());
        // Adding n keeps the remainder from going negative: from 0 of 4 matches, (0 - 1 + 4) % 4 =
        // 3, the last.
        current_ = (current_ - 1 + n) % n;
    }
}

// The text goes too, so a later refresh finds nothing instead of bringing the old search back.
void SheetSearch::clear()
{
    text_.clear();
    matches_.clear();
    current_ = -1;
}

} // namespace karvento
