#include "codegen/converter.h"

#include "codegen/java_text.h"
#include "codegen/level_class.h"
#include "codegen/level_fingerprint.h"
#include "codegen/level_stamps.h"
#include "codegen/hud_layout_class.h"
#include "codegen/template_versions.h"
#include "model/errors.h"
#include "model/project_folder.h"
#include "model/output_links.h"
#include "model/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "model/picture_reading.h"
#include <QSet>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace karvento {

namespace {

const QString levelTemplateName = QStringLiteral("Etap0.java");
// Copied into the project when absent; later conversions keep the project's
// copy, which the user may have edited, and replace only an unchanged copy of
// an earlier version.
QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString()));
    return bytes;
}

QString editedTemplateNotice(const QString& path, int version, int current)
{
    const QString which = version > 0 ? QStringLiteral("версии %1").arg(version) : QStringLiteral("без номера версии");
    return QStringLiteral("Файл «%1» изменён и оставлен как есть, но он сделан из шаблона %2, а эта версия Karvento "
                          "пишет уровни для шаблона версии %3. Если игра не скомпилируется, перенесите свои изменения "
                          "в новый шаблон: удалите или переименуйте файл, и следующее конвертирование запишет новый.")
        .arg(path, which)
        .arg(current);
}

void addPicture(QStringList& pictures, QSet<QString>& seen, const QString& pictureName)
{
    const QString name = gamePictureName(pictureName);
    if (!seen.contains(name)) {
        seen.insert(name);
        pictures.append(name);
    }
}

} // namespace

ConversionPlan planConversion(const Project& project, const ProgramFolder& folder)
{
    if (project.projectDir.isEmpty())
        throw KarventoError(QStringLiteral("Проект не открыт: сначала создайте или откройте проект."));
    if (project.levelCount < 1 || project.levelCount > capacity::levels) {
        throw KarventoError(QStringLiteral("Число уровней проекта (%1) вне допустимых пределов 1..%2.")
                                .arg(project.levelCount)
                                .arg(capacity::levels));
    }

    ConversionPlan plan;
    plan.templateFile = folder.draftFile(levelTemplateName);
    const ProjectFolder projectFolder(project.projectDir);
    plan.srcDir = projectFolder.src();
    plan.resDir = projectFolder.res();
    plan.objectsDir = projectFolder.objects();

    QSet<QString> seen;
    for (int level = 1; level <= project.levelCount; ++level) {
        LevelPlacements placements = levelPlacements(project, level);
        for (const GamePlacement& p : placements.active)
            addPicture(plan.pictures, seen, project.activeTypes[level][p.type].pictureName);
        for (const GamePlacement& p : placements.fon)
            addPicture(plan.pictures, seen, project.backgroundTypes[level][p.type].pictureName);
        plan.levels.push_back(std::move(placements));
    }

    QStringList missing;
    if (!QFileInfo(plan.templateFile).isFile())
        missing.append(QStringLiteral("шаблон уровня «%1»").arg(plan.templateFile));
    if (!QFileInfo(plan.srcDir).isDir())
        missing.append(QStringLiteral("папка проекта «%1»").arg(plan.srcDir));
    if (!QFileInfo(plan.resDir).isDir())
        missing.append(QStringLiteral("папка проекта «%1»").arg(plan.resDir));
    for (const QString& picture : plan.pictures) {
        const QString path = joinPath(plan.objectsDir, picture);
        plan.pictureSources.push_back(fileStamp(path));
        plan.pictureTargets.push_back(fileStamp(joinPath(plan.resDir, picture)));
        // A stamp is taken of regular files only; a link to a picture is read as before.
        if (!plan.pictureSources.back().exists() && !QFileInfo(path).isFile())
            missing.append(QStringLiteral("рисунок «%1»").arg(path));
    }
    if (!missing.isEmpty()) {
        throw KarventoError(QStringLiteral("Конвертирование невозможно, не найдено:\n") + missing.join(QLatin1Char('\n')));
    }
    return plan;
}

namespace {

// Memory the workers may hold in decoded pictures at once. A worker whose
// picture does not fit waits for the others; a picture bigger than the whole
// budget still goes through, alone.
class DecodingBudget {
public:
    explicit DecodingBudget(qint64 bytes) : limit_(bytes) {}

    void acquire(qint64 bytes)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [&] { return used_ == 0 || used_ + bytes <= limit_; });
        used_ += bytes;
    }

    void release(qint64 bytes)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            used_ -= bytes;
        }
        freed_.notify_all();
    }

private:
    const qint64 limit_;
    qint64 used_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};

void reencodePicture(const QString& source, const QString& target, StagedFileSet& staged, DecodingBudget& budget)
{
    PictureReader reader(source, "PNG");
    // The decoded picture and the encoder's working copy.
    const qint64 need = reader.decodedBytes() * 2;
    budget.acquire(need);
    struct Release {
        DecodingBudget& budget;
        qint64 bytes;
        ~Release() { budget.release(bytes); }
    } release{budget, need};
    staged.stage(target, encodeImage(reader.read(), "PNG", target));
}

} // namespace

QStringList copyPictures(const ConversionPlan& plan, StagedFileSet& staged, const PictureStamps& known)
{
    QStringList targets;
    // Only the pictures that need encoding.
    QStringList sources;
    QStringList chosenTargets;
    for (qsizetype i = 0; i < plan.pictures.size(); ++i) {
        const QString& picture = plan.pictures[i];
        const QString source = joinPath(plan.objectsDir, picture);
        const QString target = joinPath(plan.resDir, picture);
        targets.append(target);
        if (known.upToDate(picture, plan.pictureSources[size_t(i)], plan.pictureTargets[size_t(i)]))
            continue;
        sources.append(source);
        chosenTargets.append(target);
    }
    const int count = static_cast<int>(sources.size());

    // Decoding and encoding PNG is most of a big conversion, and the pictures
    // are independent of each other, so they share the processor's cores. The
    // caller still gets the finished set, or the error of the first failed
    // picture in the plan's order.
    std::vector<QString> errors(static_cast<size_t>(count));
    DecodingBudget budget(maxDecodingBytes);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                reencodePicture(sources.at(i), chosenTargets.at(i), staged, budget);
            } catch (const KarventoError& error) {
                errors[static_cast<size_t>(i)] = error.message();
                failed = true;
            } catch (const std::exception& error) {
                errors[static_cast<size_t>(i)] = QString::fromLocal8Bit(error.what());
                failed = true;
            }
        }
    };
    constexpr int picturesPerWorker = 32;
    const int workers = std::clamp(std::min(static_cast<int>(std::thread::hardware_concurrency()),
                                            count / picturesPerWorker),
                                   1, 8);
    std::vector<std::thread> helpers;
    for (int w = 1; w < workers; ++w)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();

    for (const QString& error : errors)
        if (!error.isEmpty())
            throw KarventoError(error);
    return targets;
}

ConversionResult convertGame(const Project& project, const ProgramFolder& folder, const InterfaceLayout& layout,
                             const DataClassLimits& limits)
{
    ConversionPlan plan = planConversion(project, folder);
    plan.limits = limits;
    const QByteArray levelTemplate = readWholeFile(plan.templateFile);

    // Every text is made before anything is written, so that a text the code
    // page cannot hold stops the conversion with the project's files untouched.
    struct Source {
        QString path;
        QByteArray bytes;
    };
    std::vector<Source> sources;
    // Every output of the sources' part, in order, also those of the levels
    // left as they are.
    QStringList sourcePaths;
    // A level whose fingerprint and files are as the last conversion left
    // them is not made again: its text is most of an unchanged conversion.
    LevelStamps levelStamps = LevelStamps::load(project.projectDir);
    struct MadeLevel {
        int level;
        quint64 fingerprint;
        QStringList files;
    };
    std::vector<MadeLevel> madeLevels;
    for (int level = 1; level <= project.levelCount; ++level) {
        const quint64 fingerprint = levelFingerprint(project, level, levelTemplate, plan.limits);
        if (const std::optional<QStringList> kept = levelStamps.unchangedFiles(level, fingerprint)) {
            sourcePaths.append(*kept);
            continue;
        }
        LevelData data = levelData(project, level, plan.levels[static_cast<size_t>(level - 1)], plan.limits);
        MadeLevel made{level, fingerprint, {}};
        made.files.append(joinPath(plan.srcDir, levelDataClassName(level) + QStringLiteral(".java")));
        sources.push_back({made.files.back(), std::move(data.dataClass)});
        made.files.append(joinPath(plan.srcDir, levelClassName(level) + QStringLiteral(".java")));
        sources.push_back({made.files.back(), levelClassFromTemplate(levelTemplate, level - 1)
                                                  + levelEventCode(project, level, data.levelMembers)});
        // Beside the pictures, so that a phone package has it at its root too.
        if (!data.resource.isEmpty()) {
            made.files.append(joinPath(plan.resDir, levelResourceName(level)));
            sources.push_back({made.files.back(), std::move(data.resource)});
        }
        sourcePaths.append(made.files);
        madeLevels.push_back(std::move(made));
    }
    sources.push_back({joinPath(plan.srcDir, hudLayoutFileName), hudLayoutClass(layout)});
    sourcePaths.append(sources.back().path);
    QStringList notices;
    for (const QString& name : keptTemplateNames()) {
        const QString source = folder.draftFile(name);
        const QString target = joinPath(plan.srcDir, name);
        // A link is the user's arrangement: it is never written through.
        if (QFileInfo(target).isSymLink() || !QFileInfo(source).isFile())
            continue;
        if (QFileInfo::exists(target)) {
            const QByteArray copy = readWholeFile(target);
            // What this program folder would write is current, whatever its version.
            if (QByteArray(copy).replace("\r", "") == readWholeFile(source).replace("\r", ""))
                continue;
            const TemplateCopy kind = classifyTemplateCopy(name, copy);
            if (kind == TemplateCopy::Edited) {
                const int version = templateVersion(copy);
                if (version < currentTemplateVersion(name))
                    notices.append(editedTemplateNotice(target, version, currentTemplateVersion(name)));
                continue;
            }
            // An unchanged copy of an earlier version: the level classes of
            // this Karvento are written against the current one.
            if (kind == TemplateCopy::Current)
                continue;
        }
        sources.push_back({target, readWholeFile(source)});
        sourcePaths.append(target);
    }

    QStringList outputs{plan.srcDir, plan.resDir};
    // A picture in res that has a stamp is a regular file, not a link.
    for (qsizetype i = 0; i < plan.pictures.size(); ++i)
        if (!plan.pictureTargets[size_t(i)].exists())
            outputs.append(joinPath(plan.resDir, plan.pictures[i]));
    outputs.append(sourcePaths);
    refuseLinkedOutputs(outputs);

    // The whole set is written beside its targets first and moved in only when
    // every file is there, so a failure leaves src and res as they were.
    const QString stampsFile = PictureStamps::fileIn(plan.resDir);
    PictureStamps stamps = PictureStamps::load(stampsFile);
    StagedFileSet staged;
    QStringList written = copyPictures(plan, staged, stamps);
    for (const Source& source : sources)
        staged.stage(source.path, source.bytes);
    written.append(sourcePaths);
    staged.commit();

    // Recorded after the set is in, from the files as they now are: a stamp
    // that is lost or stale only costs encoding the picture again.
    // The source stamps were taken before the pictures were read: a source
    // changed while it was read then no longer matches its stamp, and is
    // encoded again next time.
    stamps.keepOnly(plan.pictures);
    for (qsizetype i = 0; i < plan.pictures.size(); ++i) {
        const QString& picture = plan.pictures[i];
        const FileStamp& source = plan.pictureSources[size_t(i)];
        const FileStamp& target = plan.pictureTargets[size_t(i)];
        if (!stamps.upToDate(picture, source, target))
            stamps.record(picture, source, fileStamp(joinPath(plan.resDir, picture)));
    }
    for (const MadeLevel& made : madeLevels)
        levelStamps.record(made.level, made.fingerprint, made.files);
    levelStamps.keepOnly(project.levelCount);
    try {
        stamps.saveIfChanged(stampsFile);
        levelStamps.saveIfChanged();
    } catch (const KarventoError&) {
        // The game's files are all in; without the stamps the next conversion
        // makes the levels and encodes the pictures again, nothing worse.
    }
    return {written, notices};
}

QStringList convertProject(const Project& project, const ProgramFolder& folder)
{
    return convertGame(project, folder, InterfaceLayout()).written;
}

} // namespace karvento
