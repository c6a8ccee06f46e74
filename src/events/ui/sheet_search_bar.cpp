/*
 * Turns typing, clicks and keys in the bar into signals and leaves the search itself to the
 * listener. A text change emits textChanged, while the arrow buttons and Enter share nextRequested
 * and previousRequested. The result comes back through showCount(), which only changes the label.
 */
#include "events/ui/sheet_search_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace karvento {

SheetSearchBar::SheetSearchBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sheet search"));
    auto* caption = new QLabel(QStringLiteral("Найти:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("sheet search text"));
    field_->setPlaceholderText(QStringLiteral("текст условия или действия"));
    field_->setClearButtonEnabled(true);
    // The focused field gets key presses first, so Enter and Esc have to be caught before it
    // handles them.
    field_->installEventFilter(this);
    caption->setBuddy(field_);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("sheet search count"));
    previous_ = new QToolButton(this);
    previous_->setText(QStringLiteral("▲"));
    previous_->setToolTip(QStringLiteral("Предыдущее совпадение (Shift+F3)"));
    next_ = new QToolButton(this);
    next_->setText(QStringLiteral("▼"));
    next_->setToolTip(QStringLiteral("Следующее совпадение (F3 или Enter)"));
    close_ = new QToolButton(this);
    close_->setText(QStringLiteral("✕"));
    close_->setToolTip(QStringLiteral("Закрыть поиск (Esc)"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(caption);
    layout->addWidget(field_, 1);
    layout->addWidget(count_);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    layout->addWidget(close_);

    connect(field_, &QLineEdit::textChanged, this, &SheetSearchBar::textChanged);
    connect(previous_, &QToolButton::clicked, this, &SheetSearchBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &SheetSearchBar::nextRequested);
    // Only this button and Esc emit closed(); a plain hide() from outside doesn't.
    connect(close_, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

void SheetSearchBar::open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    // The previous text stays, selected: typing replaces it, while Enter goes on with it. No text
    // changes here, so textChanged isn't emitted on opening.
    field_->selectAll();
}

void SheetSearchBar::showCount(int current, int total)
{
    // Tested first, so that a field of spaces shows no count even when total is 0. Otherwise
    // current is printed as given, so the caller has to count from 1.
    if (field_->text().trimmed().isEmpty())
        count_->clear();
    else if (total == 0)
        count_->setText(QStringLiteral("Не найдено"));
    else
        count_->setText(QStringLiteral("%1 из %2").arg(current).arg(total));
}

bool SheetSearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main key as Return and the one on the number pad as Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                emit previousRequested();
            else
                emit nextRequested();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            emit closed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace karvento
