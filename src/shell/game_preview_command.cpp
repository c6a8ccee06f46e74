#include "shell/game_preview_command.h"

#include "codegen/compile_errors.h"
#include "codegen/converter.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/screen_size.h"
#include "persistence/project_settings.h"
#include "preview/game_build.h"
#include "preview/phone_build.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QProcess>

namespace karvento {

namespace {
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString sizeText(qint64 bytes)
{
    return QStringLiteral("%1 байт (%2 КБ)").arg(bytes).arg(QLocale(QLocale::Russian).toString(bytes / 1024.0, 'f', 1));
}
} // namespace

PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings)
{
    WaitCursor wait;
    const ConversionResult conversion = convertGame(project, folder, settings.layout);
    try {
        return buildPhoneGame(project.projectDir, folder, settings);
    } catch (const KarventoError& error) {
        // The compiler's text alone does not tell a user where to look; an
        // older kept template may be why.
        QStringList message{explainCompileFailure(project, folder, error.message())};
        message << conversion.notices;
        throw KarventoError(message.join(QStringLiteral("\n\n")));
    }
}

QString phoneBuildReport(const PhoneBuild& build)
{
    return QStringLiteral("Игра для телефона собрана.\n\n"
                          "%1\n    %2 (без сжатия было бы %5)\n%3\n    %4\n\n"
                          "Скопируйте оба файла на телефон (по кабелю, Bluetooth или на карту памяти) и откройте "
                          "файл .jad, либо положите их рядом на сайт и откройте адрес .jad в браузере телефона.")
        .arg(build.jar, sizeText(build.jarSize), build.jad, sizeText(build.jadSize), sizeText(build.unshrunkJarSize));
}

void runGamePreview(QWidget*, Project& project, const ProgramFolder& folder, const ProjectSettings& settings)
{
    const PhoneBuild build = buildForPhone(project, folder, settings);
    const QString java = findJavaTool(QStringLiteral("java"));
    if (java.isEmpty())
        throw KarventoError(QStringLiteral("Не найдена виртуальная машина Java (java). Установите JDK 17."));
    const ScreenSize screen = screenSizeOrDefault(project.screenWidth, project.screenHeight);
    if (!QProcess::startDetached(java, previewArguments(build.jar, folder, screen.width, screen.height),
                                 project.projectDir))
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(java));
}

} // namespace karvento
