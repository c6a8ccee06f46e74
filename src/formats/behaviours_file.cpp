/*
 * Carries platformer rules and platform flags between a Project and the behaviours.ini beside its
 * project file. Reading resets the tables, then walks the level groups and their type and map
 * groups, so the project's move kinds must already be loaded. Writing first asks whether any level
 * has something to keep, lets QSettings compose the text in a scratch folder, and then hands the
 * bytes to the atomic writer. Both directions share the group names and the platformerKind word.
 */
#include "formats/behaviours_file.h"

#include "files/safe_save.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace karvento {

namespace {

// The writer stores this word and the reader compares against it, so changing it would make types
// in existing files be skipped.
const QString platformerKind = QStringLiteral("platformer");

// "level3", "type12": the number after the prefix, 0 when the name is not of that form.
int numberAfter(const QString& name, const QString& prefix)
{
    // "level3" gives 3. "level" and "levelx" fail the conversion and give 0, which the callers'
    // lower bound of 1 rejects, as it does a negative number.
    if (!name.startsWith(prefix))
        return 0;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok ? n : 0;
}

// A missing key reads as an empty string, which fails the conversion just as "12abc" does, so both
// end in the fallback.
int intValue(const QSettings& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Only the exact lowercase word counts: a missing key, "1" or "True" is false.
bool boolValue(const QSettings& ini, const QString& key)
{
    return ini.value(key).toString().trimmed() == QLatin1String("true");
}

// The level is a direct index into the project's tables, so callers keep it within
// 1..activeTableLevels. One platformer type or one platform background is enough.
bool levelHasAny(const Project& project, int level)
{
    for (int t = 1; t <= capacity::activeTypes; ++t)
        if (project.activeState[level].typeMoveKind[t] == platformerMoveKind)
            return true;
    for (bool platform : project.behaviours[level].platform)
        if (platform)
            return true;
    return false;
}

void fill(QSettings& ini, const Project& project)
{
    for (int level = 1; level <= capacity::activeTableLevels; ++level) {
        if (!levelHasAny(project, level))
            continue;
        ini.beginGroup(QStringLiteral("level%1").arg(level));
        for (int t = 1; t <= capacity::activeTypes; ++t) {
            // Rules left behind by a type that is no longer a platformer are not saved.
            if (project.activeState[level].typeMoveKind[t] != platformerMoveKind)
                continue;
            const PlatformerRules& r = project.behaviours[level].platformer[t];
            ini.beginGroup(QStringLiteral("type%1").arg(t));
            ini.setValue(QStringLiteral("kind"), platformerKind);
            ini.setValue(QStringLiteral("gravity"), r.gravity);
            ini.setValue(QStringLiteral("max_fall"), r.maxFall);
            ini.setValue(QStringLiteral("walk_speed"), r.walkSpeed);
            ini.setValue(QStringLiteral("jump_strength"), r.jumpStrength);
            ini.setValue(QStringLiteral("double_jump"), r.doubleJump ? QStringLiteral("true") : QStringLiteral("false"));
            ini.endGroup();
        }
        for (int b = 1; b <= capacity::backgroundTypes; ++b) {
            // Background types count from 1 but their flags are stored from 0, so type 1 is at
            // index 0. The slash in the key makes "map1" a group, which the reader finds among the
            // child groups beside "type1".
            if (project.behaviours[level].platform[static_cast<size_t>(b - 1)])
                ini.setValue(QStringLiteral("map%1/platform").arg(b), QStringLiteral("true"));
        }
        ini.endGroup();
    }
}

} // namespace

QString behavioursPath(const QString& projectFile)
{
    return QFileInfo(projectFile).dir().filePath(QStringLiteral("behaviours.ini"));
}

void readBehaviours(Project& project, const QString& projectFile)
{
    // What an earlier project left in the tables never carries over.
    project.behaviours.reset();
    const QString path = behavioursPath(projectFile);
    if (!QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw KarventoError(QStringLiteral("Файл поведений «%1» не прочитан: он повреждён или недоступен.").arg(path));
    for (const QString& levelGroup : ini.childGroups()) {
        const int level = numberAfter(levelGroup, QStringLiteral("level"));
        if (level < 1 || level > capacity::activeTableLevels)
            continue;
        ini.beginGroup(levelGroup);
        for (const QString& group : ini.childGroups()) {
            const int type = numberAfter(group, QStringLiteral("type"));
            const int map = numberAfter(group, QStringLiteral("map"));
            ini.beginGroup(group);
            // A group name fits at most one of the two prefixes, and the other number stays 0 and
            // fails its range test. The move kind must still be 1 here, so an entry cannot
            // override another kind set by the project file.
            if (type >= 1 && type <= capacity::activeTypes
                && ini.value(QStringLiteral("kind")).toString().trimmed() == platformerKind
                && project.activeState[level].typeMoveKind[type] == 1) {
                const PlatformerRules defaults;
                PlatformerRules r;
                r.gravity = intValue(ini, QStringLiteral("gravity"), defaults.gravity);
                r.maxFall = intValue(ini, QStringLiteral("max_fall"), defaults.maxFall);
                r.walkSpeed = intValue(ini, QStringLiteral("walk_speed"), defaults.walkSpeed);
                r.jumpStrength = intValue(ini, QStringLiteral("jump_strength"), defaults.jumpStrength);
                r.doubleJump = boolValue(ini, QStringLiteral("double_jump"));
                project.activeState[level].typeMoveKind[type] = platformerMoveKind;
                project.behaviours[level].platformer[type] = keptWithinLimits(r);
            }
            if (map >= 1 && map <= capacity::backgroundTypes)
                project.behaviours[level].platform[static_cast<size_t>(map - 1)] = boolValue(ini, QStringLiteral("platform"));
            ini.endGroup();
        }
        ini.endGroup();
    }
}

void writeBehaviours(const Project& project, const QString& projectFile)
{
    const QString path = behavioursPath(projectFile);
    bool any = false;
    for (int level = 1; level <= capacity::activeTableLevels && !any; ++level)
        any = levelHasAny(project, level);
    // An existing file goes on to be emptied, otherwise its old entries would come back at the
    // next read.
    if (!any && !QFileInfo::exists(path))
        return;
    // QSettings writes the text; our own writer puts it in place, so a full
    // disk never leaves a cut file behind.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(QStringLiteral("Файл поведений «%1» не записан: нет места для временного файла.").arg(path));
    const QString draft = scratch.filePath(QStringLiteral("behaviours.ini"));
    {
        // The inner block ends the QSettings object before the draft is read back. The sync comes
        // before the status test so that a failed write shows up there, while the real file is
        // still untouched.
        QSettings ini(draft, QSettings::IniFormat);
        fill(ini, project);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw KarventoError(QStringLiteral("Файл поведений «%1» не записан.").arg(path));
    }
    // With nothing to keep QSettings makes no file at all: the old one is emptied.
    QFile written(draft);
    if (!any) {
        writeFileAtomically(path, QByteArray());
        return;
    }
    if (!written.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Файл поведений «%1» не записан.").arg(path));
    writeFileAtomically(path, written.readAll());
}

} // namespace karvento
