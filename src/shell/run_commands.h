// The "Запуск" menu: «Конвертировать», «Просмотр», «Собрать для телефона»,
// «Установить на телефон» and «Собрать для компьютера».
// Builds run beside the editor over copies of the project (the document's
// RunningBuild); their results reach only the project that started them.
// Code from elsewhere runs only after the user's yes.
#pragma once

#include <QObject>

#include <functional>

class QStatusBar;
class QWidget;

namespace karvento {

class CompileErrorDock;
class ProjectDocument;
class Project;
struct PhoneBuild;
struct WindowSeams;

class RunCommands : public QObject {
    Q_OBJECT
public:
    RunCommands(ProjectDocument& document, const WindowSeams& seams, CompileErrorDock& errors, QStatusBar& status,
                QWidget* window);

    void convert();
    void preview();
    void buildPhoneGame();
    // The phone build, then the window that serves it to phones on the network.
    void installOnPhone();
    // The phone build and its copy for a computer, bin/<name>-pc.jar.
    void buildComputerGame();

private:
    // True when the game may be compiled and run: the project holds no code
    // from elsewhere, or the user said yes to it once since it was opened.
    bool foreignCodeAllowed();
    // One build at a time: a second request is refused with a message.
    bool refusedWhileBuilding();
    // A build's error in the error box; a cancelled build only in the status bar.
    void buildFailed(const QString& message);
    // A preview's or phone build's error: compile problems traced in project
    // (the copy it built) go to the error list, anything else to buildFailed.
    void compileFailed(const Project& project, const QString& message);
    // The phone build on the build thread; done gets what it wrote, on the
    // window's thread and only while the project that started it is open.
    void startPhoneBuild(const std::function<void(const PhoneBuild&)>& done);
    // Another project came: the old one's errors and game are not its own.
    void forgetResults();

    ProjectDocument& document_;
    const WindowSeams& seams_;
    CompileErrorDock& errors_;
    QStatusBar& status_;
    QWidget* window_;
};

} // namespace karvento
