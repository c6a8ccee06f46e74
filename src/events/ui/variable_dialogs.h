// The dialogs of the game's variables: the one of the actions «установить»,
// «добавить», «отнять» (a variable and a value), the one of «Сравнение
// переменной со значением...» (a variable, a relation and a value), and
// «Переменные игры…», where the list itself is made.
#pragma once

#include "events/game_variable_words.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace karvento {

// A variable, and a value for it (V as typed, W translated) after "Да". With
// a relation, also the comparison's partText and partCode.
class VariableValueDialog : public QDialog {
    Q_OBJECT
public:
    VariableValueDialog(bool withRelation, QWidget* parent = nullptr);
    QString variable;
    QString V;
    QString W;
    QString partText;
    QString partCode;
    QComboBox* variableBox() const { return variable_; }
    QComboBox* relationBox() const { return relation_; }
    QLineEdit* valueEdit() const { return value_; }

private:
    void confirm();
    QComboBox* variable_ = nullptr;
    QComboBox* relation_ = nullptr;
    QLineEdit* value_ = nullptr;
};

// «Переменные игры…»: a line per variable (name, start value, kept across
// levels); «очки» is the first line and keeps its name.
class GameVariablesDialog : public QDialog {
    Q_OBJECT
public:
    GameVariablesDialog(const GameVariables& variables, QWidget* parent = nullptr);
    // The lines as they stand, each with the variable it was.
    std::vector<EditedVariable> edited() const;
    QTableWidget* table() const { return table_; }
    void addLine();
    void removeLine();

private:
    void addRow(const GameVariable& variable, int original);
    QTableWidget* table_ = nullptr;
};

} // namespace karvento
