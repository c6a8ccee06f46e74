/*
 * Finds loop variable numbers in the code text of an event row and refills the row's object slots
 * from them. rebuildObjectLists passes the condition and each action column through
 * loopObjectNumbers, and fillSlots stores each result.
 */
#include "formats/object_lists.h"

#include "model/capacities.h"

#include <QSet>

namespace karvento {

namespace {
bool isNameCharacter(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_');
}

// Slots beyond the end of numbers are cleared, so no old entry survives a shorter list; numbers
// beyond the last slot are dropped.
template <typename Slots>
void fillSlots(Slots& entries, const QStringList& numbers)
{
    for (int i = 1; i <= capacity::objectSlots; ++i)
        entries[i] = i <= numbers.size() ? numbers.at(i - 1) : QString();
}
}

QStringList loopObjectNumbers(const QString& fragment)
{
    QStringList numbers;
    // A set beside the list: a fragment naming thousands of loop variables must
    // not cost a search of the list for each.
    QSet<QStringView> seen;
    const qsizetype n = fragment.size();
    for (qsizetype i = 0; i + 2 < n; ++i) {
        if (fragment.at(i) != QLatin1Char('k') || fragment.at(i + 1) != QLatin1Char('r'))
            continue;
        // Skips a match inside a longer name, as in "mykr1"; the test after the digits does the
        // same for "kr1a" and for a bare "kr".
        if (i > 0 && isNameCharacter(fragment.at(i - 1)))
            continue;
        qsizetype end = i + 2;
        while (end < n && fragment.at(end).isDigit() && fragment.at(end).unicode() < 128)
            ++end;
        if (end == i + 2 || (end < n && isNameCharacter(fragment.at(end))))
            continue;
        // A view into fragment, which outlives the set, so only a number seen for the first time
        // is copied.
        const QStringView number = QStringView(fragment).mid(i + 2, end - i - 2);
        if (!seen.contains(number)) {
            seen.insert(number);
            numbers.append(number.toString());
        }
        i = end - 1;
    }
    return numbers;
}

void rebuildObjectLists(EventRow& row)
{
    fillSlots(row.conditionObjects, loopObjectNumbers(row.conditionCode));
    for (int c = 1; c <= capacity::actionColumns; ++c)
        fillSlots(row.actionObjects[c], loopObjectNumbers(row.actionCode[c]));
}

} // namespace karvento
