// The dialogs in which values and comparisons are typed: SingleValueComparisonDialog,
// TwoValueComparisonDialog and ValueEntryDialog. Each checks its fields through the core on
// «OK» and stays open, saying what is wrong, when they cannot be translated.
// Beside every value field, «Конструктор…» builds the value from the token lists.
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace karvento {

// The six relations as radio buttons, "равно" selected.
class RelationGroup {
public:
    QGroupBox* build(QWidget* parent);
    QString sign() const;
    QButtonGroup* buttons() const { return group_; }

private:
    QButtonGroup* group_ = nullptr;
};

class SingleValueComparisonDialog : public QDialog {
    Q_OBJECT
public:
    explicit SingleValueComparisonDialog(QWidget* parent = nullptr);
    QString partText;
    QString partCode;
    QLineEdit* valueEdit() const { return value_; }
    RelationGroup& relation() { return relation_; }

private:
    void confirm();
    RelationGroup relation_;
    QLineEdit* value_ = nullptr;
};

class TwoValueComparisonDialog : public QDialog {
    Q_OBJECT
public:
    explicit TwoValueComparisonDialog(QWidget* parent = nullptr);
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

class ValueEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValueEntryDialog(QWidget* parent = nullptr);
    QString V; // as typed
    QString W; // translated
    QLineEdit* valueEdit() const { return value_; }

private:
    void confirm();
    QLineEdit* value_ = nullptr;
};

// A value field under caption with its «Конструктор…» button; edit receives the field.
QGroupBox* fieldGroup(QWidget* parent, const QString& caption, QLineEdit*& edit);

// Shared by the event dialogs: the title, with the dialog made wide enough
// for the title bar to show it whole; the window manager cuts what does not
// fit in the middle («Номер…ъекта»).
void setFittingTitle(QDialog* dialog, const QString& title);
// The error box of a refused field.
void showFieldError(QWidget* parent, const QString& message);
// "Да" and a second button (or none) in a row at the bottom right. Whatever
// they read, the buttons are named "yes" and "no"; the first is the default,
// so Enter presses it, and the second rejects, as Escape does.
QWidget* yesNoButtons(QDialog* dialog, const QString& noCaption, const std::function<void()>& onYes);
// The same row as «OK» and «Отмена», for the value and comparison dialogs
// above: they ask no question that «Да» or «Нет» would answer.
QWidget* okCancelButtons(QDialog* dialog, const std::function<void()>& onOk);

} // namespace karvento
