// SheetSearchBar: the search bar over the event sheet (Ctrl+F). The text is
// sought as it is typed; Enter or F3 goes to the next match, Shift+Enter or
// Shift+F3 to the previous one, Esc closes the bar.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace karvento {

class SheetSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SheetSearchBar(QWidget* parent = nullptr);

    // Shows the bar with the field focused and its text selected.
    void open();
    // «2 из 5», «Не найдено» or nothing while the field is blank.
    void showCount(int current, int total);

    QLineEdit* field() const { return field_; }
    QLabel* countLabel() const { return count_; }

signals:
    void textChanged(const QString& text);
    void nextRequested();
    void previousRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_ = nullptr;
    QLabel* count_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* close_ = nullptr;
};

} // namespace karvento
