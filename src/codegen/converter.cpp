#include "codegen/converter.h"

#include "codegen/foreign_templates.h"

#include "codegen/java_text.h"
#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "codegen/level_fingerprint.h"
#include "codegen/level_resource.h"
#include "codegen/level_stamps.h"
#include "codegen/hud_layout_class.h"
#include "codegen/placed_indicators.h"
#include "codegen/platformer_rules_class.h"
#include "codegen/sound_resources.h"
#include "codegen/template_versions.h"
#include "model/build_control.h"
#include "model/errors.h"
#include "files/project_folder.h"
#include "files/line_file.h"
#include "files/output_links.h"
#include "files/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "formats/picture_reading.h"
#include "formats/plain_png.h"
#include <QSet>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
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
    // A template or a kept copy in the project: checked and capped, never a blocking open.
    return readCheckedFile(path, maxLineFileBytes, QStringLiteral("файл"));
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

// Runs work(0) .. work(count - 1) on two threads, each taking the next job,
// when there are at least worthIt jobs; on this thread otherwise. A thread
// costs about as much as looking at a few hundred files.
void forEachOnTwoThreads(qsizetype count, qsizetype worthIt, const std::function<void(qsizetype)>& work)
{
    if (count < worthIt) {
        for (qsizetype i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    auto run = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            work(i);
    };
    std::thread second(run);
    run();
    second.join();
}

void addPicture(ConversionPlan& plan, QSet<QString>& seen, const QString& pictureName, bool bmpWithoutPng = false)
{
    const QString name = gamePictureName(pictureName);
    if (!seen.contains(name)) {
        seen.insert(name);
        plan.pictures.append(name);
        const bool fromBmp = bmpWithoutPng && !QFileInfo(joinPath(plan.objectsDir, name)).isFile()
            && QFileInfo(joinPath(plan.objectsDir, pictureName)).isFile();
        plan.pictureFiles.append(fromBmp ? pictureName : name);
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
            addPicture(plan, seen, project.activeTypes[level][p.type].pictureName);
        for (const GamePlacement& p : placements.background)
            addPicture(plan, seen, project.backgroundTypes[level][p.type].pictureName);
        if (const IndicatorStrip* lives = placedIndicator(project, level))
            addPicture(plan, seen, lives->bitmapName, true);
        plan.levels.push_back(std::move(placements));
    }

    QStringList missing;
    if (!QFileInfo(plan.templateFile).isFile())
        missing.append(QStringLiteral("шаблон уровня «%1»").arg(plan.templateFile));
    if (!QFileInfo(plan.srcDir).isDir())
        missing.append(QStringLiteral("папка проекта «%1»").arg(plan.srcDir));
    if (!QFileInfo(plan.resDir).isDir())
        missing.append(QStringLiteral("папка проекта «%1»").arg(plan.resDir));
    plan.pictureSources.resize(size_t(plan.pictures.size()));
    plan.pictureTargets.resize(size_t(plan.pictures.size()));
    forEachOnTwoThreads(plan.pictures.size(), 256, [&plan](qsizetype i) {
        // at(): two threads read the list, neither may detach it.
        plan.pictureSources[size_t(i)] = fileStamp(joinPath(plan.objectsDir, plan.pictureFiles.at(i)));
        plan.pictureTargets[size_t(i)] = fileStamp(joinPath(plan.resDir, plan.pictures.at(i)));
    });
    for (qsizetype i = 0; i < plan.pictures.size(); ++i) {
        const QString path = joinPath(plan.objectsDir, plan.pictureFiles[i]);
        // A stamp is taken of regular files only; a link to a picture is read as before.
        if (!plan.pictureSources[size_t(i)].exists() && !QFileInfo(path).isFile())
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

void makeGamePicture(const QString& source, const QString& target, StagedFileSet& staged, DecodingBudget& budget)
{
    const QByteArray bytes = readPictureFile(source);
    PictureReader reader(bytes, source.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP", source);
    // The decoded picture and the encoder's working copy.
    const qint64 need = reader.decodedBytes() * 2;
    budget.acquire(need);
    struct Release {
        DecodingBudget& budget;
        qint64 bytes;
        ~Release() { budget.release(bytes); }
    } release{budget, need};
    // Decoded also when the file goes in as it is: a damaged picture stops
    // the conversion here rather than the game on the phone.
    const QImage image = reader.read();
    staged.stage(target, isPlainPng(bytes) ? bytes : encodeImage(image, "PNG", target));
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
        const QString source = joinPath(plan.objectsDir, plan.pictureFiles[i]);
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
                makeGamePicture(sources.at(i), chosenTargets.at(i), staged, budget);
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

namespace {

struct Source {
    QString path;
    QByteArray bytes;
};

QString dataClassPath(const ConversionPlan& plan, int level)
{
    return joinPath(plan.srcDir, levelDataClassName(level) + QStringLiteral(".java"));
}

QString levelClassPath(const ConversionPlan& plan, int level)
{
    return joinPath(plan.srcDir, levelClassName(level) + QStringLiteral(".java"));
}

// Beside the pictures, so that a phone package has it at its root too.
QString resourcePath(const ConversionPlan& plan, int level)
{
    return joinPath(plan.resDir, levelResourceName(level));
}

// A level of the conversion: left as the last conversion made it (kept), or
// to be made now.
struct LevelOutputs {
    int level = 0;
    quint64 fingerprint = 0;
    bool fingerprinted = false;
    std::optional<QStringList> kept;
    // Its data is read from its resource in res: set where the form is chosen
    // for a level made now, from the files of a kept one.
    bool bigForm = false;
    QStringList files; // of a level made now, once made
    std::vector<Source> sources;
};

// Runs copyPictures on a thread of its own while the caller makes the texts;
// the destructor waits for it, so that no exception leaves it running.
class PictureJob {
public:
    PictureJob(const ConversionPlan& plan, StagedFileSet& staged, const PictureStamps& known)
        : thread_([this, &plan, &staged, &known] {
              try {
                  targets_ = copyPictures(plan, staged, known);
              } catch (...) {
                  error_ = std::current_exception();
              }
          })
    {
    }
    ~PictureJob()
    {
        if (thread_.joinable())
            thread_.join();
    }
    QStringList finish()
    {
        thread_.join();
        if (error_)
            std::rethrow_exception(error_);
        return targets_;
    }

private:
    QStringList targets_;
    std::exception_ptr error_;
    std::thread thread_;
};

// The files of one level, with the fingerprint they are made from.
void makeLevel(LevelOutputs& level, const Project& project, const ConversionPlan& plan, const QByteArray& levelTemplate)
{
    const int n = level.level;
    if (!level.fingerprinted)
        level.fingerprint = levelFingerprint(project, n, levelTemplate, plan.limits);
    LevelData data = levelData(project, n, plan.levels[static_cast<size_t>(n - 1)], plan.limits);
    level.bigForm = data.bigForm;
    level.sources.push_back({dataClassPath(plan, n), std::move(data.dataClass)});
    level.sources.push_back({levelClassPath(plan, n),
                             levelClassFromTemplate(levelTemplate, n - 1) + levelEventCode(project, n, data.levelMembers)});
    if (level.bigForm)
        level.sources.push_back({resourcePath(plan, n), std::move(data.resource)});
}

// Every level of the project. A level whose fingerprint and files are as the
// last conversion left them is kept, not made again: its text is most of an
// unchanged conversion.
std::vector<LevelOutputs> levelsToConvert(const Project& project, const ConversionPlan& plan,
                                          const QByteArray& levelTemplate, const LevelStamps& levelStamps)
{
    std::vector<LevelOutputs> levels;
    for (int level = 1; level <= project.levelCount; ++level) {
        LevelOutputs outputs;
        outputs.level = level;
        // Without a record there is nothing to compare with: the level's
        // fingerprint is then taken while the pictures are made.
        if (levelStamps.has(level)) {
            outputs.fingerprint = levelFingerprint(project, level, levelTemplate, plan.limits);
            outputs.fingerprinted = true;
            outputs.kept = levelStamps.unchangedFiles(level, outputs.fingerprint);
        }
        if (outputs.kept) {
            const QString resource = levelResourceName(level);
            outputs.bigForm = std::any_of(outputs.kept->begin(), outputs.kept->end(),
                                          [&](const QString& file) { return QFileInfo(file).fileName() == resource; });
        }
        levels.push_back(std::move(outputs));
    }
    return levels;
}

// The kept templates to write into src: those absent there, and an unchanged
// copy of an earlier version. A copy the user edited stays; notices get a
// sentence for one older than the current template.
std::vector<Source> templatesToWrite(const ProgramFolder& folder, const ConversionPlan& plan, QStringList& notices)
{
    std::vector<Source> templates;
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
        templates.push_back({target, readWholeFile(source)});
    }
    return templates;
}

// Nothing is written through a link: every output whose name is known
// now is checked before the pictures start, a level's resource (known
// once the level is made) before the texts are staged.
void refuseLinksAmongOutputs(const ConversionPlan& plan, const std::vector<LevelOutputs>& levels,
                             const QString& hudLayoutPath, const std::vector<Source>& templates)
{
    QStringList outputs{plan.srcDir, plan.resDir};
    // A picture in res that has a stamp is a regular file, not a link.
    for (qsizetype i = 0; i < plan.pictures.size(); ++i)
        if (!plan.pictureTargets[size_t(i)].exists())
            outputs.append(joinPath(plan.resDir, plan.pictures[i]));
    for (const LevelOutputs& level : levels) {
        if (level.kept) {
            outputs.append(*level.kept);
        } else {
            outputs.append(dataClassPath(plan, level.level));
            outputs.append(levelClassPath(plan, level.level));
        }
    }
    outputs.append(hudLayoutPath);
    for (const Source& source : templates)
        outputs.append(source.path);
    refuseLinkedOutputs(outputs);
}

// Makes the levels that are not kept, two at a time. The first error in
// the levels' order is the one reported.
void makeLevels(std::vector<LevelOutputs>& levels, const Project& project, const ConversionPlan& plan,
                const QByteArray& levelTemplate)
{
    std::vector<std::exception_ptr> errors(levels.size());
    forEachOnTwoThreads(qsizetype(levels.size()), 2, [&](qsizetype i) {
        LevelOutputs& level = levels[size_t(i)];
        if (level.kept)
            return;
        try {
            makeLevel(level, project, plan, levelTemplate);
        } catch (...) {
            errors[size_t(i)] = std::current_exception();
        }
    });
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// Stages every source; returns their paths in order.
QStringList stageSources(const std::vector<Source>& sources, StagedFileSet& staged)
{
    QStringList paths;
    for (const Source& source : sources) {
        staged.stage(source.path, source.bytes);
        paths.append(source.path);
    }
    return paths;
}

// Stages the files of the levels made now, and the removal of every resource
// no level reads any more. Returns the files of all the levels, kept ones too.
QStringList stageLevels(std::vector<LevelOutputs>& levels, const ConversionPlan& plan, StagedFileSet& staged)
{
    QStringList resources;
    for (const LevelOutputs& level : levels)
        if (!level.kept && level.bigForm)
            resources.append(resourcePath(plan, level.level));
    refuseLinkedOutputs(resources);

    QStringList written;
    for (LevelOutputs& level : levels) {
        if (!level.kept)
            level.files = stageSources(level.sources, staged);
        written.append(level.kept ? *level.kept : level.files);
    }
    // A level that no longer takes the big form, or is gone, leaves no
    // resource behind. The classes of a gone level go too: the canvas loads
    // the next level by name, so a left-over Etap<K> would be played after
    // the last level (an undone "новый уровень", or one planted in a
    // received project).
    for (int n = 1; n <= capacity::levels; ++n) {
        const bool bigNow = size_t(n) <= levels.size() && levels[size_t(n - 1)].bigForm;
        if (!bigNow)
            staged.stageRemoval(resourcePath(plan, n));
        if (size_t(n) > levels.size()) {
            staged.stageRemoval(dataClassPath(plan, n));
            staged.stageRemoval(levelClassPath(plan, n));
        }
    }
    return written;
}

// Recorded after the set is in, from the files as they now are: a stamp
// that is lost or stale only costs making the file again. The source
// stamps were taken before the pictures were read: a source changed
// while it was read then no longer matches its stamp, and is encoded
// again next time.
void recordStamps(const ConversionPlan& plan, const PictureStamps& pictureStamps,
                  const std::vector<LevelOutputs>& levels, LevelStamps& levelStamps)
{
    PictureStamps newStamps = pictureStamps;
    newStamps.keepOnly(plan.pictures);
    std::vector<FileStamp> madeStamps(size_t(plan.pictures.size()));
    auto made = [&](qsizetype i) {
        return !pictureStamps.upToDate(plan.pictures.at(i), plan.pictureSources[size_t(i)],
                                       plan.pictureTargets[size_t(i)]);
    };
    forEachOnTwoThreads(plan.pictures.size(), 256, [&](qsizetype i) {
        if (made(i))
            madeStamps[size_t(i)] = fileStamp(joinPath(plan.resDir, plan.pictures.at(i)));
    });
    for (qsizetype i = 0; i < plan.pictures.size(); ++i)
        if (made(i))
            newStamps.record(plan.pictures[i], plan.pictureSources[size_t(i)], madeStamps[size_t(i)]);
    for (const LevelOutputs& level : levels)
        if (!level.kept)
            levelStamps.record(level.level, level.fingerprint, level.files);
    levelStamps.keepOnly(int(levels.size()));
    try {
        newStamps.saveIfChanged(PictureStamps::fileIn(plan.resDir));
        levelStamps.saveIfChanged();
    } catch (const KarventoError&) {
        // The game's files are all in; without the stamps the next conversion
        // makes the levels and encodes the pictures again, nothing worse.
    }
}

// What the game is made of once the set is in: the level classes, the
// layout and the kept templates in src; the pictures the levels name, the
// resources of big levels and the lives picture the data classes load in res.
GameFiles gameFilesOf(const ConversionPlan& plan, const std::vector<LevelOutputs>& levels)
{
    GameFiles game;
    for (const LevelOutputs& level : levels) {
        game.sources.append(levelDataClassName(level.level) + QStringLiteral(".java"));
        game.sources.append(levelClassName(level.level) + QStringLiteral(".java"));
    }
    game.sources.append(hudLayoutFileName);
    for (const QString& name : keptTemplateNames())
        if (QFileInfo::exists(joinPath(plan.srcDir, name)))
            game.sources.append(name);
    game.resources = plan.pictures;
    for (const LevelOutputs& level : levels)
        if (level.bigForm)
            game.resources.append(levelResourceName(level.level));
    // Not made by the conversion: the user puts it in res, and the game draws
    // the lives with it when it is there.
    if (!game.resources.contains(livesPictureName) && QFileInfo(joinPath(plan.resDir, livesPictureName)).isFile())
        game.resources.append(livesPictureName);
    return game;
}

} // namespace

struct ConversionResult::Pending {
    std::unique_ptr<StagedFileSet> staged;
    std::function<void()> recordStamps;
};

void ConversionResult::keep()
{
    if (!pending)
        return;
    pending->staged->keep();
    pending->recordStamps();
    pending.reset();
}

void ConversionResult::revert()
{
    if (!pending)
        return;
    pending->staged->revert();
    pending.reset();
}

ConversionResult convertGame(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                             const ConversionOptions& options)
{
    const InterfaceLayout& layout = settings.layout;
    const GameVariables& variables = settings.variables;
    const bool gameShell = settings.gameShell;
    const QString& gameName = settings.gameName;
    const auto checkCancel = [&options] {
        if (options.control)
            options.control->throwIfCancelled();
    };
    checkCancel();
    ConversionPlan plan = planConversion(project, folder);
    plan.limits = options.limits;
    const QByteArray levelTemplate = readWholeFile(plan.templateFile);
    LevelStamps levelStamps = LevelStamps::load(project.projectDir);
    std::vector<LevelOutputs> levels = levelsToConvert(project, plan, levelTemplate, levelStamps);
    ConversionResult result;
    const std::vector<Source> templates = templatesToWrite(folder, plan, result.notices);
    const QString hudLayoutPath = joinPath(plan.srcDir, hudLayoutFileName);
    refuseLinksAmongOutputs(plan, levels, hudLayoutPath, templates);
    const SoundOutputs sounds = soundOutputs(project, folder, plan.srcDir, plan.resDir);
    QStringList soundPaths;
    for (const auto& file : sounds.files)
        soundPaths.append(file.first);
    refuseLinkedOutputs(soundPaths);

    // The whole set is written beside its targets first and moved in only when
    // every file is there, so a failure leaves src and res as they were.
    const PictureStamps pictureStamps = PictureStamps::load(PictureStamps::fileIn(plan.resDir));
    auto stagedSet = std::make_unique<StagedFileSet>();
    StagedFileSet& staged = *stagedSet;
    checkCancel();
    {
        // Pictures and texts are independent: the pictures are encoded while
        // the texts are made. A text the code page cannot hold still stops the
        // conversion before anything is moved in, and its error comes first.
        PictureJob pictures(plan, staged, pictureStamps);
        makeLevels(levels, project, plan, levelTemplate);
        checkCancel();
        const QByteArray hudLayout = hudLayoutClass(layout, variables, placedLivesOf(project), gameShell, gameName,
                                                   sounds.writesClass, settings.untouchableMs)
            + platformerRulesClass(project);
        const QString gameShellPath = joinPath(plan.srcDir, gameShellFileName);
        result.written = pictures.finish();
        result.written += stageLevels(levels, plan, staged);
        result.written += stageSources({{hudLayoutPath, hudLayout}}, staged);
        result.written += stageSources(templates, staged);
        for (const auto& [path, bytes] : sounds.files) {
            staged.stage(path, bytes);
            result.written.append(path);
        }
        // A game that stopped making sounds leaves no Sounds class behind.
        if (!sounds.writesClass)
            staged.stageRemoval(joinPath(plan.srcDir, soundsClassFileName));
        // Nor does one without the shell keep its class.
        if (gameShell)
            result.written += stageSources({{gameShellPath, readWholeFile(folder.draftFile(gameShellFileName))}}, staged);
        else
            staged.stageRemoval(gameShellPath);
    }
    // The last moment a stop leaves src and res untouched.
    checkCancel();
    if (options.revertible) {
        staged.commitRevertibly();
        result.pending = std::make_shared<ConversionResult::Pending>();
        result.pending->staged = std::move(stagedSet);
        result.pending->recordStamps = [plan, pictureStamps, levels, levelStamps]() mutable {
            recordStamps(plan, pictureStamps, levels, levelStamps);
        };
    } else {
        staged.commit();
        recordStamps(plan, pictureStamps, levels, levelStamps);
    }
    result.game = gameFilesOf(plan, levels);
    if (sounds.writesClass)
        result.game.sources.append(soundsClassFileName);
    if (gameShell)
        result.game.sources.append(gameShellFileName);
    result.game.resources += sounds.resources;
    // Templates the user changed in the program folder outlive updates of the
    // program: a conversion that used one says so.
    QStringList draftNames{levelTemplateName};
    draftNames += keptTemplateNames();
    if (sounds.writesClass)
        draftNames.append(soundsClassFileName);
    if (gameShell)
        draftNames.append(gameShellFileName);
    result.notices += changedProgramTemplateNotices(project.projectDir, folder, draftNames);
    return result;
}

QStringList convertProject(const Project& project, const ProgramFolder& folder)
{
    return convertGame(project, folder).written;
}

} // namespace karvento
