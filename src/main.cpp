// Karvento: the window, or the command line when asked for one.
#include "cli/command_line.h"
#include "model/picture_reading.h"
#include "model/program_folder.h"
#include "model/project.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

using namespace karvento;

int main(int argc, char** argv)
{
    silenceImageLibraryWarnings();
    // The command line needs no display, so it must not create a QApplication.
    if (isCommandLineRequest(argc, argv))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvento"));
    QApplication::setApplicationVersion(QStringLiteral(KARVENTO_VERSION));
    // Russian texts and formats; numbers in files never go through the locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    Project project;
    MainWindow window(project, ProgramFolder::locate(QApplication::applicationDirPath()));
    // Without a window manager "maximised" means nothing: start at the size
    // of the screen anyway.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
