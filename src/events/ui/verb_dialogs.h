// The dialogs of the game verbs that ask more than one value: the animation
// type (an action's and a condition's) and «создать объект» (a type and a place).
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace karvento {

// Picks one of animation_types.h; withByState adds «по состоянию», which
// only the action can set.
class AnimationTypeDialog : public QDialog {
    Q_OBJECT
public:
    AnimationTypeDialog(bool withByState, int current, QWidget* parent = nullptr);
    int chosen() const;
    QComboBox* typeBox() const { return types_; }

private:
    QComboBox* types_ = nullptr;
};

// The type of the new copy and where it appears; X and Y are values like any
// other (a number, or an object's place: «Х[объект 1]»).
class CreateObjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateObjectDialog(QWidget* parent = nullptr);
    int G = 0;
    QString X, XJava, Y, YJava; // as typed and translated
    QSpinBox* numberEdit() const { return number_; }
    QLineEdit* xEdit() const { return x_; }
    QLineEdit* yEdit() const { return y_; }

private:
    void confirm();
    QSpinBox* number_ = nullptr;
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
};

} // namespace karvento
