/*
 * Keeps a caption, a combo box and two arrow actions in step with one pair of numbers, the level
 * in view and the level count. The arrows, their keys and the combo box all end in choose(), which
 * checks the wish and emits levelChosen without changing the stored level. That number changes
 * only in showLevel(), which the owner calls once the level has really moved.
 */
#include "shell/level_bar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace karvento {

LevelBar::LevelBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("levelCaption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    layout->addWidget(caption_);
    layout->addSpacing(12);

    previous_ = new QAction(QStringLiteral("Предыдущий уровень"), this);
    previous_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    next_ = new QAction(QStringLiteral("Следующий уровень"), this);
    next_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // The keys work while the bar is in view, whichever editor has the focus.
    for (QAction* a : {previous_, next_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Takes the long text while the action still has it; further down the text shrinks to an
        // arrow, so the tool tip must be made first.
        a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), a->shortcut().toString(QKeySequence::NativeText)));
        addAction(a);
    }
    previous_->setText(QStringLiteral("◀"));
    next_->setText(QStringLiteral("▶"));
    connect(previous_, &QAction::triggered, this, [this] { choose(level_ - 1); });
    connect(next_, &QAction::triggered, this, [this] { choose(level_ + 1); });

    auto* back = new QToolButton(this);
    back->setDefaultAction(previous_);
    switcher_ = new QComboBox(this);
    switcher_->setObjectName(QStringLiteral("levelSwitcher"));
    switcher_->setToolTip(QStringLiteral("Другой уровень: Ctrl+PgUp и Ctrl+PgDown листают уровни"));
    auto* forward = new QToolButton(this);
    forward->setDefaultAction(next_);
    layout->addWidget(back);
    layout->addWidget(switcher_);
    layout->addWidget(forward);
    layout->addStretch(1);
    // activated comes from the user's picks only, not from setCurrentIndex. Rows count from 0 and
    // levels from 1, so row 2 asks for level 3.
    connect(switcher_, &QComboBox::activated, this, [this](int index) { choose(index + 1); });
    showLevel(1, 1);
}

QString LevelBar::caption() const
{
    return caption_->text();
}

void LevelBar::showLevel(int level, int levelCount)
{
    level_ = level;
    levelCount_ = levelCount;
    caption_->setText(QStringLiteral("Уровень %1 из %2").arg(level).arg(levelCount));
    const QSignalBlocker quiet(switcher_);
    // Rows come and go at the end only, so the others keep their right names: going from 5 levels
    // to 3 drops rows 5 and 4.
    while (switcher_->count() > levelCount)
        switcher_->removeItem(switcher_->count() - 1);
    while (switcher_->count() < levelCount)
        switcher_->addItem(QStringLiteral("Уровень %1").arg(switcher_->count() + 1));
    switcher_->setCurrentIndex(level - 1);
    previous_->setEnabled(level > 1);
    next_->setEnabled(level < levelCount);
}

void LevelBar::choose(int level)
{
    if (level < 1 || level > levelCount_ || level == level_) {
        // The combo box may show a choice that was not taken.
        showLevel(level_, levelCount_);
        return;
    }
    emit levelChosen(level);
}

} // namespace karvento
