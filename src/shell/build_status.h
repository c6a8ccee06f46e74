// The running build in the status bar: its stage, a busy bar and «Отмена»,
// hidden while no build runs.
#pragma once

#include <QObject>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace karvento {

class RunningBuild;

class BuildStatus : public QObject {
    Q_OBJECT
public:
    BuildStatus(RunningBuild& build, QStatusBar* bar);

private:
    void showRunning(bool running);

    QLabel* stage_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace karvento
