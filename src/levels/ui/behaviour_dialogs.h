// The behaviour dialogs of placed objects: the movement type of an active
// type (MovementTypeDialog) and the obstacle flag of a background type (BackgroundPropertiesDialog).
#pragma once

#include "levels/behaviour_settings.h"
#include "model/project.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace karvento {

// How the dialogs and the «Свойства» dock name a type: its object file and number.
QString typeCaption(const QString& fileName, int typeIndex);

// "Выбор типа движения": each kind button chooses its kind and closes;
// "Отмена" and the close box choose nothing. The type's present kind shows
// pressed, and a line above the buttons names it. With an object name
// (typeCaption) the title says which type the choice is for.
class MovementTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit MovementTypeDialog(int currentKind = movement::none, QWidget* parent = nullptr,
                                const QString& objectName = QString());

    // The kind chosen (movement::eightDirections, planned or staticObject),
    // movement::none when the window closed without a choice.
    int chosenKind() const { return chosenKind_; }

    QPushButton* eightDirectionsButton = nullptr;
    QPushButton* platformerButton = nullptr;
    QPushButton* plannedButton = nullptr;
    QPushButton* staticButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* currentLabel = nullptr;

private:
    void choose(int kind);
    int chosenKind_ = movement::none;
};

// "Настройка фонового объекта": opens with the type's present setting chosen;
// "Да" sets or clears the obstacle flag of the type by the option chosen, and
// the «платформа» mark by its box (platform()). With an object name
// (typeCaption) the title says which map it is for.
class BackgroundPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundPropertiesDialog(BackgroundType& type, QWidget* parent = nullptr,
                                        const QString& objectName = QString(), bool platform = false);

    // The «платформа» box as "Да" left it.
    bool platform() const;

    QRadioButton* obstacleOption = nullptr;
    QRadioButton* notObstacleOption = nullptr;
    QCheckBox* platformOption = nullptr;
    QPushButton* yesButton = nullptr;

private:
    BackgroundType& type_;
};

// The keys of a platformer, as the dialogs and the dock show them.
QString platformerKeys();

// "Платформер": the rules of a platformer type. "Да" accepts them (rules()),
// "Отмена" keeps the old ones.
class PlatformerRulesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlatformerRulesDialog(const PlatformerRules& rules, QWidget* parent = nullptr,
                                   const QString& objectName = QString());

    PlatformerRules rules() const;

    QSpinBox* gravityField = nullptr;
    QSpinBox* maxFallField = nullptr;
    QSpinBox* walkField = nullptr;
    QSpinBox* jumpField = nullptr;
    QCheckBox* doubleJumpField = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace karvento
