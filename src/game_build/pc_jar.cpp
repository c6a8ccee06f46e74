/*
 * Merges the MIDP library's JAR and a finished phone JAR into one desktop JAR. buildPcJar checks
 * the library and the target path, reads both archives into memory, has pcJarBytes join their
 * entries, and writes the result last, so a missing, unreadable or oversized input raises
 * KarventoError before the target is touched. The phone JAR must therefore already be built. No
 * state is kept between calls.
 */
#include "game_build/pc_jar.h"

#include "files/capped_read.h"
#include "files/output_links.h"
#include "files/program_folder.h"
#include "files/safe_save.h"
#include "game_build/desktop_preview.h"
#include "model/errors.h"

#include <QFile>
#include <QFileInfo>

namespace karvento {

namespace {

constexpr qint64 maxJarBytes = 64 * 1024 * 1024;

QByteArray readJar(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось прочитать «%1»: %2.").arg(path, file.errorString()));
    const QByteArray bytes = readAtMost(file, maxJarBytes);
    // Exactly 64 MiB still passes.
    if (bytes.size() > maxJarBytes)
        throw KarventoError(QStringLiteral("Файл «%1» слишком велик для игры.").arg(path));
    return bytes;
}

// A value of a Java properties file in ASCII: \uXXXX for the rest, and the
// characters the format gives a meaning escaped.
QByteArray propertyValue(const QString& value)
{
    QByteArray out;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e)
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        else if (QByteArray("\\=:#! ").contains(char(u)))
            out += '\\' + QByteArray(1, char(u));
        else
            out += char(u);
    }
    return out;
}

bool isManifest(const QString& name)
{
    return name.compare(QLatin1String("META-INF/MANIFEST.MF"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString pcJarPath(const QString& phoneJarPath)
{
    const QFileInfo jar(phoneJarPath);
    // Only the last suffix is dropped: "my.game.jar" gives "my.game-pc.jar".
    return jar.dir().filePath(jar.completeBaseName() + QStringLiteral("-pc.jar"));
}

QByteArray pcJarBytes(const std::vector<JarEntry>& midp, const std::vector<JarEntry>& game, const QString& name,
                      int width, int height, const QString& store)
{
    std::vector<JarEntry> entries;
    entries.push_back({QStringLiteral("META-INF/MANIFEST.MF"),
                       "Manifest-Version: 1.0\r\nMain-Class: karvento.runner.PcGame\r\nCreated-By: Karvento\r\n\r\n"});
    // Copying the library's manifest would put a second entry of that name beside the one above.
    for (const JarEntry& e : midp)
        if (!isManifest(e.name))
            entries.push_back(e);
    // The prefix keeps game files from colliding with library files of the same name.
    for (const JarEntry& e : game)
        entries.push_back({QStringLiteral("game/") + e.name, e.data});
    entries.push_back({QStringLiteral("karvento-pc.properties"),
                       "name=" + propertyValue(name) + "\nsize=" + QByteArray::number(width) + 'x'
                           + QByteArray::number(height) + "\nstore=" + propertyValue(store) + '\n'});
    return jarArchive(entries);
}

PcBuild buildPcJar(const ProgramFolder& folder, const QString& phoneJar, const QString& name, int width, int height)
{
    const QString midp = midpJar(folder);
    if (!QFileInfo::exists(midp))
        throw KarventoError(QStringLiteral("Не найдена библиотека для компьютера «%1».").arg(midp));
    const QString target = pcJarPath(phoneJar);
    refuseLinkedOutputs({target});
    // For bin/game.jar, store is "game", without the "-pc" of the target.
    const QByteArray bytes = pcJarBytes(jarEntries(readJar(midp), midp), jarEntries(readJar(phoneJar), phoneJar), name,
                                        width, height, QFileInfo(phoneJar).completeBaseName());
    writeFileAtomically(target, bytes);
    return {target, bytes.size()};
}

} // namespace karvento
