/*
 * Converts a project and then either builds the phone's files or plays the game in the preview.
 * Both paths run convertGame first, add the sources the user consented to and hand the whole set
 * on, to buildPhoneGame or to the PreviewHost. A failure after the conversion is rethrown with an
 * explanation and the conversion's notices, while a cancelled build passes through unchanged.
 * phoneBuildReport turns a finished build into the text for the user.
 */
#include "shell/game_preview_command.h"

#include "codegen/compile_errors.h"
#include "codegen/converter.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/screen_size.h"
#include "formats/project_settings.h"
#include "game_build/build_control.h"
#include "game_build/desktop_preview.h"
#include "game_build/jar_size_note.h"
#include "game_build/phone_build.h"
#include "game_build/preview_host.h"

#include <QLocale>

namespace karvento {

namespace {
// Gives both units: 65536 bytes read "65536 байт (64,0 КБ)", with the decimal comma of the Russian
// locale.
QString sizeText(qint64 bytes)
{
    return QStringLiteral("%1 байт (%2 КБ)").arg(bytes).arg(QLocale(QLocale::Russian).toString(bytes / 1024.0, 'f', 1));
}
} // namespace

PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const QStringList& consentedSources, const BuildControl* control)
{
    // Stands outside the try, so an error of the conversion itself reaches the caller with its own
    // text.
    const ConversionResult conversion = convertGame(project, folder, settings.layout, DataClassLimits(), settings.variables, settings.gameShell,
                                                           settings.gameName);
    GameFiles game = conversion.game;
    game.sources += consentedSources;
    try {
        return buildPhoneGame(project.projectDir, folder, settings, game, control);
    } catch (const KarventoError& error) {
        // A stop must keep its own text: MainWindow::buildFailed, for one, knows a cancel only by
        // comparing the message.
        if (control && control->cancelled())
            throw;
        // The compiler's text alone does not tell a user where to look; an
        // older kept template may be why.
        QStringList message{explainCompileFailure(project, folder, error.message())};
        message << conversion.notices;
        // Explanation first, then each notice, with a blank line between them: two notices make
        // three paragraphs.
        throw KarventoError(message.join(QStringLiteral("\n\n")));
    }
}

QString phoneBuildReport(const PhoneBuild& build)
{
    // One arg call fills all five places in a single pass, so a path that happens to contain "%2"
    // is not filled in again.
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

void startGamePreview(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                      const QStringList& consentedSources, const BuildControl* control, PreviewHost& host)
{
    const ConversionResult conversion = convertGame(project, folder, settings.layout, DataClassLimits(), settings.variables, settings.gameShell,
                                                           settings.gameName);
    const QStringList sources = conversion.game.sources + consentedSources;
    // control may be null; then the preview runs without stages and cannot be told to stop.
    if (control)
        control->enterStage(QStringLiteral("Компиляция"));
    const ScreenSize screen = screenSizeOrDefault(settings.screen.width, settings.screen.height);
    try {
        host.play(project.projectDir, folder, sources, screen.width, screen.height, control);
    } catch (const KarventoError& error) {
        if (control && control->cancelled())
            throw;
        QStringList message{explainCompileFailure(project, folder, error.message())};
        message << conversion.notices;
        throw KarventoError(message.join(QStringLiteral("\n\n")));
    }
}

} // namespace karvento
