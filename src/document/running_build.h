// A conversion or a phone build running beside the editor, one at a time: the
// work runs on a thread of its own over copies of the project and its
// settings, so editing meanwhile is safe. The window shows its stage and
// «Отмена» (shell/build_status.h); the document that started it is the only
// one its results reach (ProjectDocument).
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace karvento {

class BuildControl;

class RunningBuild : public QObject {
    Q_OBJECT
public:
    explicit RunningBuild(QObject* parent = nullptr);
    // A build still running is cancelled and waited for: no build thread
    // outlives the document.
    ~RunningBuild() override;

    bool running() const { return thread_ != nullptr; }
    QString stage() const { return stage_; }
    // Runs work; afterwards, on this object's thread, done() when it returned,
    // failed(message) when it raised KarventoError (also when cancelled).
    // False, and nothing started, while another build runs.
    bool start(const QString& firstStage, std::function<void(const BuildControl&)> work,
               std::function<void()> done, std::function<void(const QString& message)> failed);
    // «Отмена»: the build stops at its next check; src and res stay as they were.
    void cancel();
    // Cancels and returns once the build's thread has ended; what it would
    // have reported is dropped. Nothing to do when no build runs.
    void stopAndWait();

signals:
    void started();
    void stageChanged(const QString& stage);
    // «Отмена» was asked for; the build ends at its next check.
    void cancelling();
    void finished();

private:
    void showStage(const QString& stage);
    void whenFinished();

    QString stage_;
    QThread* thread_ = nullptr;
    std::shared_ptr<BuildControl> control_;
    std::shared_ptr<QString> error_;
    std::function<void()> done_;
    std::function<void(const QString&)> failed_;
};

} // namespace karvento
