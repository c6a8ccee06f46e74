/*
 * Turns a project into a previewed or packed game: each build converts the project first, then
 * hands the resulting source list to the preview host or the phone packer. The conversion stays
 * revertible until that second half ends, so one shared wrapper decides whether the new files are
 * kept or the old ones come back. The computer build runs on top of a finished phone build and
 * repacks its JAR. Failures leave as KarventoError with a text made for the user, and the report
 * functions word the successes.
 */
#include "game_pipeline/game_pipeline.h"

#include "codegen/compile_errors.h"
#include "codegen/converter.h"
#include "codegen/foreign_templates.h"
#include "events/code_recognition.h"
#include "game_build/desktop_preview.h"
#include "game_build/jar_size_note.h"
#include "game_build/preview_host.h"
#include "model/build_control.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/project_settings.h"
#include "model/screen_size.h"

#include <QLocale>

namespace karvento {

namespace {
QString sizeText(qint64 bytes)
{
    // Dividing by 1024.0 keeps the fraction: 1536 bytes reads "1536 байт (1,5 КБ)", with the
    // Russian decimal comma.
    return QStringLiteral("%1 байт (%2 КБ)").arg(bytes).arg(QLocale(QLocale::Russian).toString(bytes / 1024.0, 'f', 1));
}

// The conversion of a build that goes on to compile: its files go in with
// the old ones kept aside, so that a stop during the compilation can still
// put them back.
ConversionResult convertForBuild(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                                 const GameBuildOptions& options)
{
    ConversionOptions conversion;
    conversion.control = options.control;
    // Without this finishBuild would have no old files to put back after a stop.
    conversion.revertible = true;
    ConversionResult result = convertGame(project, folder, settings, conversion);
    // Told before compilation starts, so the notices are heard even if it fails; finishBuild then
    // leaves them out of its message.
    if (options.onNotices)
        options.onNotices(result.notices);
    return result;
}

// Runs the rest of a build over a conversion: a stop puts src and res back
// as they were, a failure to compile explains itself, anything else keeps
// the new files.
template <typename Work>
auto finishBuild(const Project& project, const ProgramFolder& folder, ConversionResult& conversion,
                 const GameBuildOptions& options, Work work)
{
    // The work's result passes through unchanged, so work must return a value.
    try {
        auto result = work();
        // Only after the work has succeeded: from here on the old files are given up.
        conversion.keep();
        return result;
    } catch (const KarventoError& error) {
        // The control's state decides, not the error's text: any KarventoError that arrives after
        // a cancel counts as the stop and reverts.
        if (options.control && options.control->cancelled()) {
            conversion.revert();
            throw KarventoError(BuildControl::cancelledMessage());
        }
        // The compiler's message names files and lines of the new sources, so these must stay for
        // it to make sense.
        conversion.keep();
        // Notices already told (onNotices) are not said twice.
        throw KarventoError(failedBuildMessage(project, folder, error.message(),
                                               options.onNotices ? QStringList() : conversion.notices));
    } catch (...) {
        conversion.keep();
        throw;
    }
}
} // namespace

ForeignCodeFound findForeignCode(const Project& project, const ProgramFolder& folder)
{
    ForeignCodeFound found;
    const std::vector<ForeignCode> rows = foreignEventCode(project);
    const QStringList templates = foreignTemplateCopies(project.projectDir, folder);
    found.sources = foreignSourceFiles(project.projectDir);
    // The list stays empty only when all three checks find nothing. One hand-typed row alone gives
    // found() true with sources still empty, so callers must not judge by sources.
    if (!rows.empty() || !templates.isEmpty() || !found.sources.isEmpty())
        found.list = foreignCodeList(rows, templates, found.sources);
    return found;
}

QString failedBuildMessage(const Project& project, const ProgramFolder& folder, const QString& compilerMessage,
                           const QStringList& notices)
{
    // Blank lines separate the parts; with no notices the explanation stands alone.
    QStringList message{explainCompileFailure(project, folder, compilerMessage)};
    message << notices;
    return message.join(QStringLiteral("\n\n"));
}

PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const GameBuildOptions& options)
{
    ConversionResult conversion = convertForBuild(project, folder, settings, options);
    GameFiles game = conversion.game;
    // Added to a copy, so conversion.game still holds just what the conversion made. Consented
    // sources must be named here, as the phone build compiles only the sources it is given.
    game.sources += options.consentedSources;
    return finishBuild(project, folder, conversion, options, [&] {
        return buildPhoneGame(project.projectDir, folder, settings, game, options.control, options.phone);
    });
}

void startGamePreview(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                      PreviewHost& host, const GameBuildOptions& options)
{
    ConversionResult conversion = convertForBuild(project, folder, settings, options);
    const QStringList sources = conversion.game.sources + options.consentedSources;
    const ScreenSize screen = screenSizeOrDefault(settings.screen.width, settings.screen.height);
    finishBuild(project, folder, conversion, options, [&] {
        if (options.control)
            options.control->enterStage(QStringLiteral("Компиляция"));
        // Returns once the first frame is shown, so a cancel during compilation or loading still
        // reverts the conversion.
        host.play(project.projectDir, folder, sources, screen.width, screen.height, options.control);
        // A dummy value, since finishBuild stores what the work returns and cannot store void.
        return true;
    });
}

QString phoneBuildReport(const PhoneBuild& build)
{
    // All five values go into one arg call, which substitutes in a single pass: a path containing
    // "%2" is not mistaken for a placeholder.
    QString report = QStringLiteral("Игра для телефона собрана.\n\n"
                          "%1\n    %2 (без сжатия было бы %5)\n%3\n    %4\n\n"
                          "Скопируйте оба файла на телефон (по кабелю, Bluetooth или на карту памяти) и откройте "
                          "файл .jad, либо положите их рядом на сайт и откройте адрес .jad в браузере телефона.")
        .arg(build.jar, sizeText(build.jarSize), build.jad, sizeText(build.jadSize), sizeText(build.unshrunkJarSize));
    // Past 64 KB some phones refuse the game: said under the sizes.
    if (const QString note = jarSizeNote(build.jarSize); !note.isEmpty())
        report += QStringLiteral("\n\n") + note;
    return report;
}

PcBuild buildForPc(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                   const GameBuildOptions& options)
{
    // Must finish first, because its JAR is the input of the computer's one. Its conversion is
    // already kept when the next stage begins.
    const PhoneBuild phone = buildForPhone(project, folder, settings, options);
    if (options.control)
        options.control->enterStage(QStringLiteral("Сборка для компьютера"));
    const ScreenSize screen = screenSizeOrDefault(settings.screen.width, settings.screen.height);
    return buildPcJar(folder, phone.jar, midletSuite(settings).name, screen.width, screen.height);
}

QString pcBuildReport(const PcBuild& build)
{
    return QStringLiteral("Игра для компьютера собрана.\n\n%1\n    %2\n\n"
                          "Её запускают двойным щелчком или командой «java -jar» с именем файла; на компьютере "
                          "нужна Java 17 или новее. Файл можно отправить другу: больше ничего не нужно.")
        .arg(build.jar, sizeText(build.jarSize));
}

} // namespace karvento
