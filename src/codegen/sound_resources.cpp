/*
 * Finds the sounds a project's events use by searching their generated Java code, then collects
 * what the game needs to play them. soundsUsedByLevel picks out file names and feeds both the
 * preload line and the list of files to copy. gameUsesSound asks the wider question whether the
 * code names Sounds at all, and soundOutputs returns nothing when it does not. Files are only read
 * here; their bytes go back to the caller with the paths to write.
 */
#include "codegen/sound_resources.h"

#include "files/capped_read.h"
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/project.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace karvento {

namespace {

// Far above a phone sound; the import keeps them to a few KB.
constexpr qint64 maxSoundBytes = 4 * 1024 * 1024;

// Calls visit with the code of each filled action of the level's event rows, in row and then
// column order. A column whose text is empty is skipped even if code is still stored in it. Rows
// and columns count from 1.
template <typename Visit>
void forEachActionCode(const Project& project, int level, Visit visit)
{
    const int rows = std::min(project.rowCount[level], capacity::eventRowsStored);
    for (int r = 1; r <= rows; ++r) {
        const EventRow& row = project.events[level][r];
        if (row.kind != QLatin1String("event"))
            continue;
        for (int c = 1; c <= capacity::actionColumns; ++c)
            if (!row.actionText[c].isEmpty())
                visit(row.actionCode[c]);
    }
}

int levelsOf(const Project& project)
{
    // At least level 1 is looked at, even when levelCount is 0, and the upper bound keeps the
    // level indexes within capacity.
    return std::clamp(project.levelCount, 1, capacity::levels);
}

QByteArray readSound(const QString& path, const QString& name, int level)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Звук «%1», который проигрывает уровень %2, не найден в папке «%3»: загрузите "
                                           "его снова в действии «звук» или «музыка».")
                                .arg(name)
                                .arg(level)
                                .arg(QFileInfo(path).path()));
    QByteArray bytes = readAtMost(file, maxSoundBytes);
    // The error is checked after reading, because a read that broke off may still return some
    // bytes. A file of exactly maxSoundBytes is accepted.
    if (file.error() != QFileDevice::NoError || bytes.size() > maxSoundBytes)
        throw KarventoError(QStringLiteral("Не удалось прочитать звук «%1».").arg(path));
    return bytes;
}

} // namespace

// One action may hold several calls, so every match in it is taken. The pattern admits no slash,
// quote or backslash in a name: it can be joined to a folder path and put into a Java string
// without escaping.
QStringList soundsUsedByLevel(const Project& project, int level)
{
    // The names the sound actions write; code_recognition keeps others out.
    static const QRegularExpression played(
        QStringLiteral("Sounds\\.(?:play|music)\\(\"([A-Za-z0-9_-]{1,36}\\.(?:wav|mid))\"\\)"));
    QStringList names;
    forEachActionCode(project, level, [&](const QString& code) {
        for (QRegularExpressionMatchIterator it = played.globalMatch(code); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!names.contains(name))
                names.append(name);
        }
    });
    return names;
}

QStringList soundsUsedByGame(const Project& project)
{
    QStringList names;
    for (int level = 1; level <= levelsOf(project); ++level)
        for (const QString& name : soundsUsedByLevel(project, level))
            if (!names.contains(name))
                names.append(name);
    return names;
}

// Looks for the bare text "Sounds." instead of file names, so a game that only makes tones counts
// as well. Both loops stop at the first level that has one.
bool gameUsesSound(const Project& project)
{
    bool uses = false;
    for (int level = 1; level <= levelsOf(project) && !uses; ++level)
        forEachActionCode(project, level,
                          [&](const QString& code) { uses = uses || code.contains(QLatin1String("Sounds.")); });
    // «звук играет?» asks the Sounds class too.
    for (int level = 1; level <= levelsOf(project) && !uses; ++level)
        for (int r = 1; r <= std::min(project.rowCount[level], capacity::eventRowsStored) && !uses; ++r)
            uses = project.events[level][r].kind == QLatin1String("event")
                   && project.events[level][r].conditionCode.contains(QLatin1String("Sounds."));
    return uses;
}

QString soundPreloadLine(const Project& project, int level)
{
    const QStringList names = soundsUsedByLevel(project, level);
    if (names.isEmpty())
        return QString();
    // For a.wav and b.mid this gives if(obtime==0){Sounds.level(new String[]{"a.wav","b.mid"});},
    // which acts only while obtime is 0.
    return QStringLiteral("if(obtime==0){Sounds.level(new String[]{\"") + names.join(QStringLiteral("\",\""))
           + QStringLiteral("\"});}");
}

// Both variants declare the same three members, so code calling them compiles with or without
// sound.
QByteArray shellSoundSwitch(bool gameHasSound)
{
    if (!gameHasSound)
        return "    static final boolean GAME_SOUNDS = false;\r\n"
               "    static void sound(boolean on) {\r\n"
               "    }\r\n"
               "    static void hold(boolean held) {\r\n"
               "    }\r\n";
    // Off also stops what plays now. The pause and end screens hold the
    // sound (Sounds.hold) so that the music does not play on under them.
    return "    static final boolean GAME_SOUNDS = true;\r\n"
           "    static void sound(boolean on) {\r\n"
           "        Sounds.on = on;\r\n"
           "        if (!on) {\r\n"
           "            Sounds.silence();\r\n"
           "        }\r\n"
           "    }\r\n"
           "    static void hold(boolean held) {\r\n"
           "        Sounds.hold(held);\r\n"
           "    }\r\n";
}

SoundOutputs soundOutputs(const Project& project, const ProgramFolder& folder, const QString& srcDir,
                          const QString& resDir)
{
    SoundOutputs out;
    if (!gameUsesSound(project))
        return out;
    const ProjectFolder projectFolder(project.projectDir);
    for (int level = 1; level <= levelsOf(project); ++level) {
        for (const QString& name : soundsUsedByLevel(project, level)) {
            // The names already taken serve as the check for repeats: a sound played on levels 1
            // and 3 is read once, and an error about it names level 1.
            if (out.resources.contains(name))
                continue;
            out.files.emplace_back(joinPath(resDir, name),
                                   readSound(joinPath(projectFolder.sounds(), name), name, level));
            out.resources.append(name);
        }
    }
    // The class is added even when no sound file was found, since tones need it too.
    const QString draft = folder.draftFile(soundsClassFileName);
    QFile file(draft);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Нет шаблона «%1»: установите Karvento заново.").arg(draft));
    out.files.emplace_back(joinPath(srcDir, soundsClassFileName), file.readAll());
    out.writesClass = true;
    return out;
}

} // namespace karvento
