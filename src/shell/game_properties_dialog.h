// The game-properties dialog ("Свойства игры"): the game's screen size.
#pragma once

#include <QDialog>

class QPushButton;

namespace karvento {

class GamePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit GamePropertiesDialog(QWidget* parent = nullptr);

    int chosenWidth() const { return width_; }
    int chosenHeight() const { return height_; }
    QPushButton* sizeButton() const { return sizeButton_; }
    QPushButton* yesButton() const { return yesButton_; }

    // Stores a screen size as the screen-size dialog does and shows it.
    void setChosenSize(int width, int height);

signals:
    void chooseSize();

private:
    QPushButton* sizeButton_;
    QPushButton* yesButton_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace karvento
