// The game-properties dialog («Настройки игры»): the game's screen size, and
// the name, vendor, version and icon that the phone build writes into the
// JAR's manifest and the JAD.
#pragma once

#include "model/game_variables.h"
#include "model/interface_layout.h"
#include "model/screen_size.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace karvento {

struct ProjectSettings;

class GamePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit GamePropertiesDialog(QWidget* parent = nullptr);

    int chosenWidth() const { return width_; }
    int chosenHeight() const { return height_; }
    QPushButton* sizeButton() const { return sizeButton_; }
    QPushButton* yesButton() const { return yesButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* vendorEdit() const { return vendorEdit_; }
    QLineEdit* versionEdit() const { return versionEdit_; }
    QLineEdit* iconEdit() const { return iconEdit_; }
    QPushButton* iconButton() const { return iconButton_; }
    QPushButton* noIconButton() const { return noIconButton_; }
    QCheckBox* shellBox() const { return shellBox_; }
    QDoubleSpinBox* untouchableEdit() const { return untouchableEdit_; }
    QPushButton* interfaceButton() const { return interfaceButton_; }

    // Stores a screen size as the screen-size dialog does and shows it; the
    // dialog starts with the settings' size (setGameProperties).
    void setChosenSize(int width, int height);

    // Shows the screen size, name, vendor, version and icon of settings, and
    // keeps its interface layout for «Интерфейс...».
    void setGameProperties(const ProjectSettings& settings);
    // settings with the name, vendor, version and interface layout chosen here. The icon is what
    // iconEdit shows: the settings' name of a picture in res, or the path of
    // a PNG chosen now (the window copies it into res).
    void applyGameProperties(ProjectSettings& settings) const;

    // Asks for the icon's PNG; returns the path or an empty string. Tests replace it.
    void setIconChooser(std::function<QString(QWidget*)> chooser) { chooseIcon_ = std::move(chooser); }

public slots:
    // " Да": closes when the name, vendor and version suit a phone; otherwise
    // an error box says what to mend and the dialog stays. Returns whether it closed.
    bool confirm();

signals:
    void chooseSize();

private:
    QPushButton* sizeButton_;
    QPushButton* interfaceButton_;
    InterfaceLayout layout_;
    // What «Интерфейс игры» may show; the variables are changed elsewhere.
    GameVariables variables_ = defaultGameVariables();
    QPushButton* yesButton_;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameEdit_;
    QLineEdit* vendorEdit_;
    QLineEdit* versionEdit_;
    QLineEdit* iconEdit_;
    QPushButton* iconButton_;
    QPushButton* noIconButton_;
    QCheckBox* shellBox_;
    QDoubleSpinBox* untouchableEdit_ = nullptr;
    std::function<QString(QWidget*)> chooseIcon_;
    int width_ = defaultScreenSize.width;
    int height_ = defaultScreenSize.height;
};

} // namespace karvento
