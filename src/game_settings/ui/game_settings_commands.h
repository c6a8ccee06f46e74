// «Настройки игры», «Интерфейс игры...» and «Переменные игры…»: the dialogs
// of the project's settings, each accepted change one undo step of the document.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace karvento {

class ProjectDocument;
struct ScreenSize;

class GameSettingsCommands : public QObject {
    Q_OBJECT
public:
    // Asks for the game's icon, a PNG file; empty when cancelled.
    using IconChooser = std::function<QString(QWidget* parent, const QString& folder)>;

    GameSettingsCommands(ProjectDocument& document, QWidget* window, IconChooser chooseIcon);

    void gameProperties();
    void interfaceLayout();
    void gameVariables();
    // The screen size chosen in «Настройки игры», without the dialog.
    void setScreenSize(const ScreenSize& size);

private:
    ProjectDocument& document_;
    QWidget* window_;
    IconChooser chooseIcon_;
};

} // namespace karvento
