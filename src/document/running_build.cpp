/*
 * Runs one job at a time on its own thread and brings its stages and outcome back to this object's
 * thread. start sets up fresh shared state and launches the thread; whenFinished tears it down and
 * calls done or failed. A non-null thread_ is what counts as running.
 */
#include "document/running_build.h"

#include "model/build_control.h"
#include "model/errors.h"

#include <QPointer>
#include <QThread>

namespace karvento {

RunningBuild::RunningBuild(QObject* parent)
    : QObject(parent)
{
}

RunningBuild::~RunningBuild()
{
    stopAndWait();
}

bool RunningBuild::start(const QString& firstStage, std::function<void(const BuildControl&)> work,
                         std::function<void()> done, std::function<void(const QString&)> failed)
{
    if (thread_)
        return false;
    control_ = std::make_shared<BuildControl>();
    error_ = std::make_shared<QString>();
    done_ = std::move(done);
    failed_ = std::move(failed);
    // Stages come from the build's thread; they are told on ours.
    QPointer<RunningBuild> self(this);
    control_->onStage = [self](const QString& stage) {
        QMetaObject::invokeMethod(
            self.data(), [self, stage] { if (self) self->showStage(stage); }, Qt::QueuedConnection);
    };
    // The thread's function holds its own shares of the control and the error text, so both stay
    // alive as long as it may use them.
    auto control = control_;
    auto error = error_;
    thread_ = QThread::create([work = std::move(work), control, error] {
        try {
            control->throwIfCancelled();
            work(*control);
        } catch (const KarventoError& e) {
            *error = e.message();
        } catch (const std::exception& e) {
            *error = QStringLiteral("Сборка прервалась: %1").arg(QString::fromLocal8Bit(e.what()));
        }
    });
    connect(thread_, &QThread::finished, this, &RunningBuild::whenFinished, Qt::QueuedConnection);
    emit started();
    showStage(firstStage);
    thread_->start();
    return true;
}

void RunningBuild::cancel()
{
    if (!thread_ || control_->cancelled())
        return;
    control_->requestCancel();
    emit cancelling();
}

void RunningBuild::stopAndWait()
{
    if (!thread_)
        return;
    cancel();
    // whenFinished is called directly below, so the thread's signal is not needed. With the
    // callbacks cleared too, finished() is still emitted but no result is reported.
    thread_->disconnect(this);
    thread_->wait();
    done_ = nullptr;
    failed_ = nullptr;
    whenFinished();
}

void RunningBuild::showStage(const QString& stage)
{
    if (!thread_)
        return;
    stage_ = stage;
    emit stageChanged(stage);
}

void RunningBuild::whenFinished()
{
    if (!thread_)
        return;
    // The finished signal is sent from the ending thread itself, so it is waited for before the
    // delete and before its error text is read.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    stage_.clear();
    const QString error = *error_;
    // The callbacks move into locals and the members are emptied first, so that a callback may
    // start the next build without having its state overwritten here.
    auto done = std::move(done_);
    auto failed = std::move(failed_);
    done_ = nullptr;
    failed_ = nullptr;
    emit finished();
    if (error.isEmpty()) {
        if (done)
            done();
    } else if (failed) {
        failed(error);
    }
}

} // namespace karvento
