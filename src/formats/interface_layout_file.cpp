#include "formats/interface_layout_file.h"

#include <QColor>
#include <QSettings>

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

} // namespace

void readInterfaceLayout(const QSettings& ini, InterfaceLayout& layout)
{
    readFlag(ini, QStringLiteral("lives/shown"), layout.livesShown);
    readFlag(ini, QStringLiteral("lives/placed"), layout.livesPlaced);
    readInt(ini, QStringLiteral("lives/x"), layout.livesX);
    readInt(ini, QStringLiteral("lives/y"), layout.livesY);
    readNumber(ini, QStringLiteral("score"), layout.score);
    readNumber(ini, QStringLiteral("time"), layout.time);
}

void writeInterfaceLayout(QSettings& ini, const InterfaceLayout& layout)
{
    ini.setValue(QStringLiteral("lives/shown"), layout.livesShown);
    ini.setValue(QStringLiteral("lives/placed"), layout.livesPlaced);
    ini.setValue(QStringLiteral("lives/x"), layout.livesX);
    ini.setValue(QStringLiteral("lives/y"), layout.livesY);
    writeNumber(ini, QStringLiteral("score"), layout.score);
    writeNumber(ini, QStringLiteral("time"), layout.time);
}

} // namespace karvento
