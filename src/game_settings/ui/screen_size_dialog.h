// The screen-size dialog of the game properties: two common sizes or one
// typed, opening on the size the game has now.
#pragma once

#include "model/screen_size.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace karvento {

class ScreenSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScreenSizeDialog(const ScreenSize& current = defaultScreenSize, QWidget* parent = nullptr);

    int chosenWidth() const { return width_; }
    int chosenHeight() const { return height_; }

    QRadioButton* choice128x128() const { return small_; }
    QRadioButton* choice128x176() const { return tall_; }
    QRadioButton* choiceTyped() const { return typed_; }
    QLineEdit* widthEdit() const { return widthEdit_; }
    QLineEdit* heightEdit() const { return heightEdit_; }

public slots:
    // "Да": stores the choice and closes, or keeps the dialog open when a typed
    // value is not a number or lies outside screenSideMin..screenSideMax.
    // Returns whether the dialog closed.
    bool confirm();

private:
    QRadioButton* small_;
    QRadioButton* tall_;
    QRadioButton* typed_;
    QLineEdit* widthEdit_;
    QLineEdit* heightEdit_;
    int width_;
    int height_;
};

} // namespace karvento
