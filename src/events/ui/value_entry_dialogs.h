// The dialogs in which values and comparisons are typed: TfmCompare_one,
// TfmCompare1 and TfmEnter_value. Each checks its fields through the core on
// "Да" and stays open, saying what is wrong, when they cannot be translated.
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

// The six relations as radio buttons, "равно" selected.
class RelationGroup {
public:
    QGroupBox* build(QWidget* parent);
    QString sign() const;
    QButtonGroup* buttons() const { return group_; }

private:
    QButtonGroup* group_ = nullptr;
};

class TfmCompare_one : public QDialog {
    Q_OBJECT
public:
    explicit TfmCompare_one(QWidget* parent = nullptr);
    QString partText;
    QString partCode;
    QLineEdit* valueEdit() const { return value_; }
    RelationGroup& relation() { return relation_; }

private:
    void confirm();
    RelationGroup relation_;
    QLineEdit* value_ = nullptr;
};

class TfmCompare1 : public QDialog {
    Q_OBJECT
public:
    explicit TfmCompare1(QWidget* parent = nullptr);
    QString partText;
    QString partCode;
    QLineEdit* firstEdit() const { return first_; }
    QLineEdit* secondEdit() const { return second_; }
    RelationGroup& relation() { return relation_; }

private:
    void confirm();
    RelationGroup relation_;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
};

class TfmEnter_value : public QDialog {
    Q_OBJECT
public:
    explicit TfmEnter_value(QWidget* parent = nullptr);
    QString V; // as typed
    QString W; // translated
    QLineEdit* valueEdit() const { return value_; }

private:
    void confirm();
    QLineEdit* value_ = nullptr;
};

// Shared by the event dialogs: the error box of a refused field.
void showFieldError(QWidget* parent, const QString& message);
// "Да" and a second button (or none) in a row at the bottom right.
QWidget* yesNoButtons(QDialog* dialog, const QString& noCaption, const std::function<void()>& onYes);
