// Where the game draws its display over the level: the lives it always drew,
// and the score and the level's time as numbers. A project without a layout
// of its own has the default one, which is exactly the display games had
// before the layout could be chosen.
#pragma once

#include <QHash>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

#include <vector>

namespace karvento {

struct ScreenSize;

// Where every level draws its lives unless the layout places them (the level
// data's lives_xt, lives_yt), and the size of one life's mark.
inline constexpr QPoint levelLivesPosition{11, 19};
inline constexpr QSize lifeMarkSize{14, 5};

// A number the game draws in the phone's font, top left at (x, y).
struct HudNumber {
    bool shown = false;
    int x = 0;
    int y = 0;
    QRgb colour = 0xFF000000; // opaque; the game takes the RGB part
    bool operator==(const HudNumber& other) const;
    bool operator!=(const HudNumber& other) const { return !(*this == other); }
};

// A game variable other than the score drawn as a number. It is named as the
// variables list names it: a new order of the list leaves it as it is, and a
// rename is carried into it (renameShownVariables).
struct ShownVariable {
    QString name;
    int x = 0;
    int y = 0;
    QRgb colour = 0xFF000000;
    bool operator==(const ShownVariable& other) const;
    bool operator!=(const ShownVariable& other) const { return !(*this == other); }
};

struct InterfaceLayout {
    bool livesShown = true;
    // Off: each level draws its lives where its level editor put the
    // indicator. On: every level draws them at (livesX, livesY).
    bool livesPlaced = false;
    int livesX = 0;
    int livesY = 0;
    HudNumber score{false, 2, 2, 0xFF000000};
    HudNumber time{false, 2, 16, 0xFF000000};
    // In the order they were added; each name at most once.
    std::vector<ShownVariable> variables;

    bool operator==(const InterfaceLayout& other) const;
    bool operator!=(const InterfaceLayout& other) const { return !(*this == other); }
};

enum class HudElement { Lives, Score, Time };

// The top-left corner at which an element of size size stays whole on the
// screen when its corner is put at wanted (a bigger element keeps the top left).
QPoint keepOnScreen(QPoint wanted, QSize size, const ScreenSize& screen);

// Puts element's top left at position, kept on the screen; moving the lives
// puts them at one place on every level.
void moveElement(InterfaceLayout& layout, HudElement element, QPoint position, QSize size, const ScreenSize& screen);

// Where a variable the layout begins to show stands: at the left, on the first
// line from the top clear of what the layout already shows.
QPoint newShownVariablePosition(const InterfaceLayout& layout, const ScreenSize& screen);

// Carries a change of the variables list into the layout: each shown variable
// takes the name newNames gives its old one; one newNames does not know was
// removed, and is shown no more.
void renameShownVariables(InterfaceLayout& layout, const QHash<QString, QString>& newNames);

// The level's time as the game shows it: minutes, a colon, two digits of seconds.
QString timeText(int milliseconds);

} // namespace karvento
