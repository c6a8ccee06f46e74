// One program instance for bench/toolchain.sh: reads commands on standard
// input, one a line, and answers each with one line once it is done, so that
// the script times from outside what the window's commands do.
//
//   open PROJECT.prg   reads the project (as «Файл» > «Открыть»)
//   build              converts and builds for the phone; answers once the JAR is on disk
//   build-separate     the same with ecj and ProGuard each a process of its own (the old way)
//   preview            converts and shows the game in the kept preview window; answers at its first frame
//   edit               moves the first sprite of level 1 by 16 points (a one-level edit)
//   quit
//
// Answers: "ok ..." or "error MESSAGE" (the message on one line).
// The program folder is KARVENTO_HOME (the script sets it to build/program).
#include "codegen/converter.h"
#include "files/program_folder.h"
#include "formats/project_settings.h"
#include "model/build_control.h"
#include "game_build/desktop_preview.h"
#include "game_build/phone_build.h"
#include "game_build/preview_host.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/screen_size.h"
#include "persistence/project_open_save.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <iostream>
#include <memory>
#include <string>

using namespace karvento;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ProgramFolder folder = ProgramFolder::locate(QCoreApplication::applicationDirPath());
    auto project = std::make_unique<Project>();
    PreviewHost preview;
    int shift = 16;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        QString answer = QStringLiteral("ok");
        try {
            if (command.startsWith(QLatin1String("open "))) {
                project = std::make_unique<Project>();
                readProject(*project, folder, command.mid(5).trimmed());
            } else if (command == QLatin1String("build") || command == QLatin1String("build-separate")) {
                PhoneBuildOptions options;
                options.warmToolchain = command == QLatin1String("build");
                const ProjectSettings settings = readProjectSettings(project->projectDir);
                QElapsedTimer clock;
                clock.start();
                const ConversionResult conversion = convertGame(*project, folder, settings);
                BuildControl control;
                // Where the time goes, for whoever reads standard error.
                control.onStage = [&clock](const QString& stage) {
                    std::cerr << clock.elapsed() << " ms: " << stage.toStdString() << std::endl;
                };
                const PhoneBuild build = buildPhoneGame(project->projectDir, folder, settings, conversion.game, &control,
                                                        options);
                std::cerr << clock.elapsed() << " ms: JAR" << std::endl;
                answer += QStringLiteral(" %1 %2").arg(build.jar).arg(build.jarSize);
            } else if (command == QLatin1String("preview")) {
                // The kept window takes the new game, as the program's does.
                const ProjectSettings settings = readProjectSettings(project->projectDir);
                const ConversionResult conversion = convertGame(*project, folder, settings);
                const ScreenSize screen = screenSizeOrDefault(settings.screen.width, settings.screen.height);
                preview.play(project->projectDir, folder, conversion.game.sources, screen.width, screen.height);
            } else if (command == QLatin1String("edit")) {
                if (project->activeState[1].placedCount < 1)
                    throw KarventoError(QStringLiteral("На уровне 1 нет спрайтов."));
                project->activePlaced[1][1].x += shift;
                shift = -shift;
            } else if (command == QLatin1String("quit")) {
                break;
            } else {
                answer = QStringLiteral("error unknown command");
            }
        } catch (const KarventoError& error) {
            answer = QStringLiteral("error ") + error.message().simplified();
        }
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}
