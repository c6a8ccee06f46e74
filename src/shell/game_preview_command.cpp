#include "shell/game_preview_command.h"

#include "codegen/converter.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/screen_size.h"
#include "preview/game_build.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>

namespace karvento {

void runGamePreview(QWidget*, Project& project, const ProgramFolder& folder)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    convertProject(project, folder);
    compileGame(project.projectDir, folder);
    const QString java = findJavaTool(QStringLiteral("java"));
    if (java.isEmpty())
        throw KarventoError(QStringLiteral("Не найдена виртуальная машина Java (java). Установите JDK 17."));
    const ScreenSize screen = screenSizeOrDefault(project.screenWidth, project.screenHeight);
    if (!QProcess::startDetached(java, previewArguments(project.projectDir, folder, screen.width, screen.height),
                                 project.projectDir))
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(java));
}

} // namespace karvento
