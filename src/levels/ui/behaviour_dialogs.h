// The behaviour dialogs of placed objects: the movement type of an active
// type (MovementTypeDialog) and the obstacle flag of a background type (BackgroundPropertiesDialog).
#pragma once

#include "levels/behaviour_settings.h"
#include "model/project.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace karvento {

// "Выбор типа движения": each kind button sets the level's moveKind and
// closes; "Отмена" and the close box change nothing.
class MovementTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit MovementTypeDialog(ActiveLevelState& levelState, QWidget* parent = nullptr);

    QPushButton* sbContrKlav = nullptr;
    QPushButton* sbContrWay = nullptr;
    QPushButton* sbContrStatic = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    void choose(int kind);
    ActiveLevelState& state_;
};

// "Настройка фонового объекта": "Да" sets or clears the obstacle flag of the
// type when one of the two options is chosen; with none chosen it changes nothing.
class BackgroundPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundPropertiesDialog(BackgroundType& type, QWidget* parent = nullptr);

    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    BackgroundType& type_;
};

} // namespace karvento
