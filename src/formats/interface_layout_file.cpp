#include "formats/interface_layout_file.h"

#include "model/game_variables.h"

#include <QColor>
#include <QSettings>

#include <algorithm>

namespace karvento {

namespace {

void readFlag(const QSettings& ini, const QString& key, bool& value)
{
    const QString text = ini.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        value = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        value = false;
}

// Positions past any phone screen are kept as they are: the window keeps an
// element on the screen when it is moved, and the game simply draws it off screen.
void readInt(const QSettings& ini, const QString& key, int& value)
{
    bool ok = false;
    const int read = ini.value(key).toString().trimmed().toInt(&ok);
    if (ok && read >= -10000 && read <= 10000)
        value = read;
}

void readColour(const QSettings& ini, const QString& key, QRgb& value)
{
    const QColor colour = QColor::fromString(ini.value(key).toString().trimmed());
    if (colour.isValid())
        value = colour.rgb();
}

void readNumber(const QSettings& ini, const QString& group, HudNumber& number)
{
    readFlag(ini, group + QStringLiteral("/shown"), number.shown);
    readInt(ini, group + QStringLiteral("/x"), number.x);
    readInt(ini, group + QStringLiteral("/y"), number.y);
    readColour(ini, group + QStringLiteral("/colour"), number.colour);
}

void writeNumber(QSettings& ini, const QString& group, const HudNumber& number)
{
    ini.setValue(group + QStringLiteral("/shown"), number.shown);
    ini.setValue(group + QStringLiteral("/x"), number.x);
    ini.setValue(group + QStringLiteral("/y"), number.y);
    ini.setValue(group + QStringLiteral("/colour"), QColor(number.colour).name());
}

// The variables shown besides the score, as the array "variables" of
// "k/name", "k/x", "k/y", "k/colour". The name is kept as the user wrote it
// (UTF-8); an entry without a name, or with one seen before, is left out.
void readShownVariables(QSettings& ini, std::vector<ShownVariable>& variables)
{
    const int count = ini.beginReadArray(QStringLiteral("variables"));
    std::vector<ShownVariable> read;
    for (int i = 0; i < std::min(count, int(capacity::gameVariables)); ++i) {
        ini.setArrayIndex(i);
        ShownVariable shown;
        shown.name = ini.value(QStringLiteral("name")).toString().trimmed();
        const bool seen = std::any_of(read.begin(), read.end(),
                                      [&](const ShownVariable& other) { return other.name == shown.name; });
        if (shown.name.isEmpty() || seen)
            continue;
        readInt(ini, QStringLiteral("x"), shown.x);
        readInt(ini, QStringLiteral("y"), shown.y);
        readColour(ini, QStringLiteral("colour"), shown.colour);
        read.push_back(shown);
    }
    ini.endArray();
    // The writer leaves the array out when it is empty: no array is none shown
    // (an older file too), whatever the layout read into had.
    variables = read;
}

} // namespace

void readInterfaceLayout(QSettings& ini, InterfaceLayout& layout)
{
    readFlag(ini, QStringLiteral("lives/shown"), layout.livesShown);
    readFlag(ini, QStringLiteral("lives/placed"), layout.livesPlaced);
    readInt(ini, QStringLiteral("lives/x"), layout.livesX);
    readInt(ini, QStringLiteral("lives/y"), layout.livesY);
    readNumber(ini, QStringLiteral("score"), layout.score);
    readNumber(ini, QStringLiteral("time"), layout.time);
    readShownVariables(ini, layout.variables);
}

void writeInterfaceLayout(QSettings& ini, const InterfaceLayout& layout)
{
    ini.setValue(QStringLiteral("lives/shown"), layout.livesShown);
    ini.setValue(QStringLiteral("lives/placed"), layout.livesPlaced);
    ini.setValue(QStringLiteral("lives/x"), layout.livesX);
    ini.setValue(QStringLiteral("lives/y"), layout.livesY);
    writeNumber(ini, QStringLiteral("score"), layout.score);
    writeNumber(ini, QStringLiteral("time"), layout.time);
    // A layout without them writes no key, so its file stays as it was.
    if (layout.variables.empty())
        return;
    ini.beginWriteArray(QStringLiteral("variables"), int(layout.variables.size()));
    for (size_t i = 0; i < layout.variables.size(); ++i) {
        const ShownVariable& shown = layout.variables[i];
        ini.setArrayIndex(int(i));
        ini.setValue(QStringLiteral("name"), shown.name);
        ini.setValue(QStringLiteral("x"), shown.x);
        ini.setValue(QStringLiteral("y"), shown.y);
        ini.setValue(QStringLiteral("colour"), QColor(shown.colour).name());
    }
    ini.endArray();
}

} // namespace karvento
