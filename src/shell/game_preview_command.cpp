#include "shell/game_preview_command.h"

#include "codegen/converter.h"
#include "model/errors.h"
#include "model/project.h"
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
    // A project without a chosen screen size previews at a common phone size.
    const int width = project.screenWidth > 0 ? project.screenWidth : 240;
    const int height = project.screenHeight > 0 ? project.screenHeight : 320;
    if (!QProcess::startDetached(java, previewArguments(project.projectDir, folder, width, height), project.projectDir))
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(java));
}

} // namespace karvento
