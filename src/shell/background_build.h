// A conversion or a phone build running beside the editor: the window keeps
// answering, the status bar shows the stage with a busy bar and «Отмена», and
// one build runs at a time. The work runs on a thread of its own over copies
// of the project and its settings, so editing meanwhile is safe.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;

namespace karvento {

class BuildControl;

class BackgroundBuild : public QObject {
    Q_OBJECT
public:
    // The stage, the busy bar and «Отмена» go into bar, hidden while idle.
    explicit BackgroundBuild(QStatusBar* bar, QObject* parent = nullptr);
    // A build still running is cancelled and waited for.
    ~BackgroundBuild() override;

    bool running() const { return thread_ != nullptr; }
    // Runs work; afterwards, on this object's thread, done() when it returned,
    // failed(message) when it raised KarventoError (also when cancelled).
    // False, and nothing started, while another build runs.
    bool start(const QString& firstStage, std::function<void(const BuildControl&)> work,
               std::function<void()> done, std::function<void(const QString& message)> failed);
    // «Отмена»: the build stops at its next check; its outputs stay as they were.
    void cancel();

signals:
    void finished();

private:
    void showStage(const QString& stage);
    void whenFinished();

    QStatusBar* bar_;
    QLabel* stage_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QThread* thread_ = nullptr;
    std::shared_ptr<BuildControl> control_;
    std::shared_ptr<QString> error_;
    std::function<void()> done_;
    std::function<void(const QString&)> failed_;
};

} // namespace karvento
