// Karvento: the window, or the command line when asked for one.
#include "authoring/ui/file_dialogs.h"
#include "cli/command_line.h"
#include "cli/program_start.h"
#include "model/errors.h"
#include "formats/picture_reading.h"
#include "model/project.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>

#include <optional>

using namespace karvento;

int main(int argc, char** argv)
{
    silenceImageLibraryWarnings();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartRequest request = classifyArguments(arguments);
    // The command line needs no display, so it must not create a QApplication;
    // an unknown argument gets the usage there, never a window.
    if (request.kind == StartRequest::CommandLine)
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvento"));
    QApplication::setApplicationVersion(QStringLiteral(KARVENTO_VERSION));
    // Russian texts and formats; numbers in files never go through the locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Qt's own dialogs in Russian too; without the file they stay English.
    installQtTranslations(app);

    // The first start copies the shipped data into the user's folder; a copy
    // that fails (a full disk) stops here with its reason. The first start of
    // a new package brings the program's own files up to it; a failure there
    // leaves the old ones working and is told in the status bar.
    std::optional<ProgramStart> start;
    try {
        start = startProgram(QApplication::applicationDirPath());
    } catch (const KarventoError& error) {
        showError(nullptr, error);
        return 1;
    }
    MainWindow window(start->folder);
    if (const QString message = folderUpdateMessage(start->update); !message.isEmpty())
        window.messageBar()->showMessage(message);
    // Without a window manager "maximised" means nothing: start at the size
    // of the screen anyway.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    if (request.kind == StartRequest::ProjectFile) {
        const QString file = QFileInfo(request.projectFile).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, file] { window.openProjectFromCommandLine(file); });
    }
    return app.exec();
}
