// Parameter dialogs of the condition catalogue: TimerSetupDialog,
// DetectionSetupDialog and CollisionObjectDialog, and the action catalogue's
// TargetObjectDialog. Their results are read by the caller after they close.
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace karvento {

class ObjectTypePicker;
class Project;

class TimerSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimerSetupDialog(QWidget* parent = nullptr);
    QString partText;
    int timerValue = 0;
    QLineEdit* minutesEdit() const { return minutes_; }
    QLineEdit* secondsEdit() const { return seconds_; }
    QLineEdit* hundredthsEdit() const { return hundredths_; }

private:
    void confirm();
    QLineEdit* minutes_ = nullptr;
    QLineEdit* seconds_ = nullptr;
    QLineEdit* hundredths_ = nullptr;
};

// The dialogs that ask for an object show the active types of project's
// level by picture and name (ObjectTypePicker); without a project, the
// number field alone.
class DetectionSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit DetectionSetupDialog(QWidget* parent = nullptr, const Project* project = nullptr, int level = 0);
    QString partText; // "обнаружение от " MIN " до " MAX after "Да"
    int minRadius() const;
    int maxRadius() const;
    int objectNumber() const;
    QSpinBox* minEdit() const { return min_; }
    QSpinBox* maxEdit() const { return max_; }
    QSpinBox* objectEdit() const;
    ObjectTypePicker* picker() const { return object_; }

private:
    QSpinBox* min_ = nullptr;
    QSpinBox* max_ = nullptr;
    ObjectTypePicker* object_ = nullptr;
};

// The collision's second object: partText and partCode are the number.
class CollisionObjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit CollisionObjectDialog(QWidget* parent = nullptr, const Project* project = nullptr, int level = 0);
    QString partText;
    QString partCode;
    int number() const;
    QSpinBox* numberEdit() const;
    ObjectTypePicker* picker() const { return picker_; }

private:
    ObjectTypePicker* picker_ = nullptr;
};

// The second object G of the pursuit and attack actions.
class TargetObjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit TargetObjectDialog(QWidget* parent = nullptr, const Project* project = nullptr, int level = 0);
    int G = 0;
    QSpinBox* numberEdit() const;
    ObjectTypePicker* picker() const { return picker_; }

private:
    ObjectTypePicker* picker_ = nullptr;
};

// A number field without bounds, starting at 0.
// An object number: 0 (the field's start) up to the last active type. A
// negative number would make a loop variable such as "kr-1", and one past the
// types would index past the game's object tables.
QSpinBox* objectNumberField(QWidget* parent);
// A detection radius: never negative, since "<-" followed by a negative
// number does not compile.
QSpinBox* radiusField(QWidget* parent);

} // namespace karvento
