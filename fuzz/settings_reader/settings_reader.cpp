// The three settings files of a received project (project.ini, interface.ini,
// variables.ini) from arbitrary bytes: each is read over the settings a
// project starts with, and the values must come out as the program takes
// them (a screen size, a layout, a variable list), or a KarventoError.
#include "formats/project_settings.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the file.
    static const SettingsFile kinds[] = {SettingsFile::Project, SettingsFile::Interface, SettingsFile::Variables};
    const SettingsFile kind = kinds[data[0] % 3];
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    ProjectSettings settings = defaultProjectSettings(QStringLiteral("/fuzz/игра"));
    try {
        readSettingsBytes(settings, kind, bytes, QStringLiteral("fuzz.ini"));
    } catch (const KarventoError&) {
        return 0;
    }
    // What the rest of the program relies on.
    if (settings.screen.width <= 0 || settings.screen.height <= 0)
        __builtin_trap();
    return 0;
}
