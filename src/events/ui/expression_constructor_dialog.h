// The expression constructor: a value built by clicking tokens of the lists,
// with its translation into Java shown as it grows.
#pragma once

#include "events/expression_builder.h"
#include "events/token_lists.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace karvento {

class ExpressionConstructorDialog : public QDialog {
    Q_OBJECT
public:
    ExpressionConstructorDialog(const TokenLists& lists, const QString& text, QWidget* parent = nullptr);

    // The expression as it stands (what "Да" hands back).
    QString expression() const;
    QLineEdit* expressionEdit() const { return edit_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* translationLabel() const { return translation_; }

    // Puts the selected token of the current tab at the cursor.
    void insertSelected();
    void insertToken(const QString& token);
    void deleteLastToken();
    void clearExpression();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    void takeEdit();
    void showState();

    ExpressionBuilder builder_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* translation_ = nullptr;
};

// Opens the constructor with field's text, the lists read from the program
// folder; "Да" puts the expression back into field.
void openExpressionConstructor(QWidget* parent, QLineEdit* field);

} // namespace karvento
