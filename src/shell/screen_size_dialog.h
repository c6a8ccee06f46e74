// The screen-size dialog ("fmDisplay") of the game properties.
#pragma once

#include "model/screen_size.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace karvento {

class ScreenSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScreenSizeDialog(QWidget* parent = nullptr);

    int chosenWidth() const { return width_; }
    int chosenHeight() const { return height_; }

    QRadioButton* choice128x128() const { return small_; }
    QRadioButton* choice128x176() const { return tall_; }
    QRadioButton* choiceTyped() const { return typed_; }
    QLineEdit* widthEdit() const { return widthEdit_; }
    QLineEdit* heightEdit() const { return heightEdit_; }

public slots:
    // "Да": stores the choice and closes, or keeps the dialog open when a typed
    // value is not a number. Returns whether the dialog closed.
    bool confirm();

private:
    QRadioButton* small_;
    QRadioButton* tall_;
    QRadioButton* typed_;
    QLineEdit* widthEdit_;
    QLineEdit* heightEdit_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace karvento
