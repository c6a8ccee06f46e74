// The bar above the level and event editors: which level they show
// («Уровень 2 из 5») and a switcher to another one (Ctrl+PgUp, Ctrl+PgDown).
// It only tells and asks; the window moves the session's current level, so
// the script editor's selection and the bar never disagree.
#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace karvento {

class LevelBar : public QWidget {
    Q_OBJECT
public:
    explicit LevelBar(QWidget* parent = nullptr);

    // The level in view out of levelCount; announces nothing.
    void showLevel(int level, int levelCount);
    int level() const { return level_; }
    QString caption() const;
    QComboBox* switcher() const { return switcher_; }
    QAction* previousAction() const { return previous_; }
    QAction* nextAction() const { return next_; }

signals:
    // The user picked another level in the switcher or by a key.
    void levelChosen(int level);

private:
    void choose(int level);

    QLabel* caption_ = nullptr;
    QComboBox* switcher_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    int level_ = 1;
    int levelCount_ = 1;
};

} // namespace karvento
