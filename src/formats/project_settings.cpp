/*
 * Loads and saves project settings as INI text, letting QSettings touch only scratch copies. On
 * reading, capped bytes are copied to a scratch folder, parsed, and handed to a callback that
 * fills a ProjectSettings. On writing, a callback fills a scratch draft whose finished bytes then
 * replace the target. A project folder spreads the settings over three files without extra groups,
 * while the single-file form puts the layout and the variables into two groups, so reader and
 * writer must agree on them.
 */
#include "formats/project_settings.h"

#include "model/errors.h"
#include "formats/interface_layout_file.h"
#include "formats/variables_file.h"
#include "files/project_folder.h"
#include "files/line_file.h"
#include "files/safe_save.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

#include <cerrno>
#include <sys/stat.h>

namespace karvento {

namespace {
const QString screenWidthKey = QStringLiteral("screen/width");
const QString screenHeightKey = QStringLiteral("screen/height");
const QString nameKey = QStringLiteral("game/name");
const QString vendorKey = QStringLiteral("game/vendor");
const QString versionKey = QStringLiteral("game/version");
const QString iconKey = QStringLiteral("game/icon");
const QString shellKey = QStringLiteral("game/shell");
const QString untouchableKey = QStringLiteral("game/untouchable_ms");

// The value is parsed as text, so a missing key, "", "12px", "0", "-5" or a number too big for int
// all end in fallback, while "640" gives 640.
int positiveInt(const QSettings& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

QString text(const QSettings& ini, const QString& key, const QString& fallback)
{
    return ini.contains(key) ? ini.value(key).toString() : fallback;
}

const QString interfaceGroup = QStringLiteral("interface");
const QString variablesGroup = QStringLiteral("game_variables");

// Each current value in settings is the fallback for its own key, so the caller must fill in the
// defaults first; a key the file lacks leaves its field as it was.
void readSettingsKeys(const QSettings& ini, ProjectSettings& settings)
{
    settings.screen.width = positiveInt(ini, screenWidthKey, settings.screen.width);
    settings.screen.height = positiveInt(ini, screenHeightKey, settings.screen.height);
    settings.gameName = text(ini, nameKey, settings.gameName);
    settings.vendor = text(ini, vendorKey, settings.vendor);
    settings.version = text(ini, versionKey, settings.version);
    settings.icon = text(ini, iconKey, settings.icon);
    // Once the key is there, any text but "true" switches the shell off; setValue stores a bool as
    // "true" or "false", so a saved file reads back the same.
    if (ini.contains(shellKey))
        settings.gameShell = ini.value(shellKey).toString().trimmed() == QLatin1String("true");
    // Unlike the screen size, an unusable value here gives 0 and not the previous one; a number
    // above untouchableMostMs is cut to it.
    if (ini.contains(untouchableKey))
        settings.untouchableMs = std::clamp(positiveInt(ini, untouchableKey, 0), 0, untouchableMostMs);
}

void writeSettingsKeys(QSettings& ini, const ProjectSettings& settings)
{
    ini.setValue(screenWidthKey, settings.screen.width);
    ini.setValue(screenHeightKey, settings.screen.height);
    ini.setValue(nameKey, settings.gameName);
    ini.setValue(vendorKey, settings.vendor);
    ini.setValue(versionKey, settings.version);
    ini.setValue(iconKey, settings.icon);
    ini.setValue(shellKey, settings.gameShell);
    ini.setValue(untouchableKey, settings.untouchableMs);
}

// QSettings parses a private copy of the bytes: it opens the path it is given
// with a blocking, uncapped read, which a FIFO or a device in a received
// project would turn into a hang or a flood.
void parseSettings(const QByteArray& bytes, const QString& name, const std::function<void(QSettings&)>& read)
{
    const QString unread = QStringLiteral("Файл настроек проекта «%1» не прочитан").arg(name);
    // Tested here as well because readSettingsBytes passes in bytes that did not come through the
    // capped file read.
    if (bytes.size() > maxSettingsFileBytes)
        throw KarventoError(unread + QStringLiteral(": в нём больше %1 байт.").arg(maxSettingsFileBytes));
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(unread + QStringLiteral(": нет места для временного файла."));
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    {
        // The inner block closes the file before QSettings opens it, and the checked flush turns a
        // full disk into an error instead of a shortened copy that would parse as fewer settings.
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw KarventoError(unread + QStringLiteral(": нет места для временного файла."));
    }
    QSettings ini(copy, QSettings::IniFormat);
    // QSettings loads the file while it is constructed, so damage is known before the callback
    // changes any setting.
    if (ini.status() != QSettings::NoError)
        throw KarventoError(unread + QStringLiteral(": он повреждён."));
    read(ini);
}

// A missing file reads nothing; one that exists but is no regular file, is
// over the cap or cannot be read is an error, raised before anything waits.
void readSettingsFile(const QString& path, const std::function<void(QSettings&)>& read)
{
    // Only ENOENT counts as a missing file; another failure, such as a folder that may not be
    // entered, goes on to the checked read and is not taken for a project without settings.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
        return;
    parseSettings(readCheckedFile(path, maxSettingsFileBytes, QStringLiteral("файл настроек")), path, read);
}

void writeSettingsFile(const QString& path, const std::function<void(QSettings&)>& fill)
{
    // QSettings writes the text; our own writer puts it in place, so a full
    // disk never leaves a cut settings file behind.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(QStringLiteral("Файл настроек проекта «%1» не записан: нет места для временного файла.").arg(path));
    const QString draft = scratch.filePath(QStringLiteral("settings.ini"));
    {
        QSettings ini(draft, QSettings::IniFormat);
        fill(ini);
        // setValue only changes values in memory; sync writes the draft now, so that status can
        // report a failure that the destructor would keep to itself.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw KarventoError(QStringLiteral("Файл настроек проекта «%1» не записан.").arg(path));
    }
    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Файл настроек проекта «%1» не записан.").arg(path));
    writeFileAtomically(path, written.readAll());
}
} // namespace

QString projectSettingsPath(const QString& projectDir)
{
    return ProjectFolder(projectDir).settingsFile();
}

ProjectSettings defaultProjectSettings(const QString& projectDir)
{
    ProjectSettings settings;
    // The path is cleaned first so that "/games/maze/." gives the name "maze" and not ".".
    settings.gameName = QDir(QDir::cleanPath(projectDir)).dirName();
    return settings;
}

namespace {
// The returned function holds settings by reference and must not outlive it. Project leaves the
// switch to share the final return, so every path yields a reader.
std::function<void(QSettings&)> readerOf(SettingsFile kind, ProjectSettings& settings)
{
    switch (kind) {
    case SettingsFile::Interface:
        return [&settings](QSettings& ini) { readInterfaceLayout(ini, settings.layout); };
    case SettingsFile::Variables:
        return [&settings](QSettings& ini) { settings.variables = readGameVariables(ini); };
    case SettingsFile::Project:
        break;
    }
    return [&settings](QSettings& ini) { readSettingsKeys(ini, settings); };
}
} // namespace

void readSettingsBytes(ProjectSettings& settings, SettingsFile kind, const QByteArray& bytes, const QString& name)
{
    parseSettings(bytes, name, readerOf(kind, settings));
}

ProjectSettings readProjectSettings(const QString& projectDir)
{
    // Each file fills its own part of the defaults, so a missing one leaves that part at its
    // default; an error in any of them returns no settings at all.
    ProjectSettings settings = defaultProjectSettings(projectDir);
    const ProjectFolder folder(projectDir);
    readSettingsFile(projectSettingsPath(projectDir), readerOf(SettingsFile::Project, settings));
    readSettingsFile(folder.interfaceFile(), readerOf(SettingsFile::Interface, settings));
    readSettingsFile(folder.variablesFile(), readerOf(SettingsFile::Variables, settings));
    return settings;
}

void writeProjectSettings(const QString& projectDir, const ProjectSettings& settings)
{
    writeSettingsFile(projectSettingsPath(projectDir), [&](QSettings& ini) { writeSettingsKeys(ini, settings); });
    // A project whose display was never laid out gets no file of it.
    const QString layoutFile = ProjectFolder(projectDir).interfaceFile();
    // An existing file is rewritten even when the layout is back at its default, since the old
    // contents would otherwise return with the next read.
    if (settings.layout != InterfaceLayout() || QFileInfo::exists(layoutFile))
        writeSettingsFile(layoutFile, [&](QSettings& ini) { writeInterfaceLayout(ini, settings.layout); });
    // Nor one of variables while the score is all there is.
    const QString variablesFile = ProjectFolder(projectDir).variablesFile();
    if (settings.variables != defaultGameVariables() || QFileInfo::exists(variablesFile))
        writeSettingsFile(variablesFile, [&](QSettings& ini) { writeGameVariables(ini, settings.variables); });
}

ProjectSettings readProjectSettingsFile(const QString& path, const ProjectSettings& defaults)
{
    ProjectSettings settings = defaults;
    readSettingsFile(path, [&](QSettings& ini) {
        readSettingsKeys(ini, settings);
        ini.beginGroup(interfaceGroup);
        readInterfaceLayout(ini, settings.layout);
        // Each group must be closed before the next opens: beginGroup nests, and the variables
        // would otherwise be looked up under "interface/game_variables".
        ini.endGroup();
        ini.beginGroup(variablesGroup);
        settings.variables = readGameVariables(ini);
        ini.endGroup();
    });
    return settings;
}

void writeProjectSettingsFile(const QString& path, const ProjectSettings& settings)
{
    writeSettingsFile(path, [&](QSettings& ini) {
        writeSettingsKeys(ini, settings);
        ini.beginGroup(interfaceGroup);
        writeInterfaceLayout(ini, settings.layout);
        ini.endGroup();
        ini.beginGroup(variablesGroup);
        writeGameVariables(ini, settings.variables);
        ini.endGroup();
    });
}

} // namespace karvento
