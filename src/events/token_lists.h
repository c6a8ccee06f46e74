// The token lists of the expression constructor: text files in the program
// folder's lists/, one token a line, optionally a tab and a short explanation.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karvento {

struct ListToken {
    QString token;
    QString explanation; // empty when the line has none
};

struct TokenList {
    QString fileName; // e.g. "values.txt"
    QString title;    // the tab's caption
    QList<ListToken> tokens;
};

// Reads one list (Windows-1251, CR LF). Blank lines are skipped; blanks around
// the token and the explanation are dropped. An unreadable file raises
// KarventoError naming it.
TokenList readTokenList(const QString& path, const QString& title);

struct TokenLists {
    QList<TokenList> lists;
    // One Russian sentence per list that could not be read, naming its file.
    QStringList problems;
};

// The shipped lists in their fixed order (values, objects, operators, the
// user's own), then any further *.txt the user put in the folder, by name. A
// missing or unreadable list is a problem, not a failure: the rest still opens.
TokenLists readTokenLists(const QString& folder);

// The shipped list files and their captions, in tab order.
struct ShippedList {
    const char* fileName;
    const char* title;
};
const QList<ShippedList>& shippedTokenLists();

} // namespace karvento
