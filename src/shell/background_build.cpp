/*
 * Runs one piece of work at a time on its own thread and reports on it in the status bar. start
 * hands the thread a shared BuildControl and a shared error text; stages come back as queued calls
 * to showStage, and the thread's finished signal leads to whenFinished, which cleans up and calls
 * done or failed. A non-null thread_ marks a build as running, and the widgets and callbacks are
 * touched only on this object's thread.
 */
#include "shell/background_build.h"

#include "game_build/build_control.h"
#include "model/errors.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>

namespace karvento {

BackgroundBuild::BackgroundBuild(QStatusBar* bar, QObject* parent)
    : QObject(parent)
    , bar_(bar)
{
    stage_ = new QLabel(bar_);
    busy_ = new QProgressBar(bar_);
    busy_->setRange(0, 0); // no measure of how far: a busy bar
    busy_->setMaximumWidth(120);
    busy_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), bar_);
    cancel_->setObjectName(QStringLiteral("cancelBuild"));
    cancel_->setToolTip(QStringLiteral("Остановить сборку; файлы игры останутся прежними"));
    connect(cancel_, &QPushButton::clicked, this, &BackgroundBuild::cancel);
    for (QWidget* w : {static_cast<QWidget*>(stage_), static_cast<QWidget*>(busy_), static_cast<QWidget*>(cancel_)}) {
        bar_->addPermanentWidget(w);
        w->hide();
    }
}

BackgroundBuild::~BackgroundBuild()
{
    // Cancelling only asks, so the wait lasts until the work notices. The disconnect keeps
    // whenFinished, and with it the callbacks, from running on an object being destroyed.
    if (thread_) {
        control_->requestCancel();
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

bool BackgroundBuild::start(const QString& firstStage, std::function<void(const BuildControl&)> work,
                            std::function<void()> done, std::function<void(const QString&)> failed)
{
    if (thread_)
        return false;
    control_ = std::make_shared<BuildControl>();
    error_ = std::make_shared<QString>();
    done_ = std::move(done);
    failed_ = std::move(failed);
    // Stages come from the build's thread; the label is changed on ours.
    QPointer<BackgroundBuild> self(this);
    control_->onStage = [self](const QString& stage) {
        QMetaObject::invokeMethod(
            self.data(), [self, stage] { if (self) self->showStage(stage); }, Qt::QueuedConnection);
    };
    // The thread's function holds its own shares of both objects and does not reach into this
    // one's members.
    auto control = control_;
    auto error = error_;
    thread_ = QThread::create([work = std::move(work), control, error] {
        // An exception must not leave the thread's function, so it is turned into text here; an
        // empty text means success.
        try {
            // Catches a cancel that came before the work began.
            control->throwIfCancelled();
            work(*control);
        } catch (const KarventoError& e) {
            *error = e.message();
        } catch (const std::exception& e) {
            *error = QStringLiteral("Сборка прервалась: %1").arg(QString::fromLocal8Bit(e.what()));
        }
    });
    // Queued, because finished is emitted on the build's thread while whenFinished changes
    // widgets.
    connect(thread_, &QThread::finished, this, &BackgroundBuild::whenFinished, Qt::QueuedConnection);
    showStage(firstStage);
    busy_->show();
    cancel_->show();
    cancel_->setEnabled(true);
    thread_->start();
    return true;
}

void BackgroundBuild::cancel()
{
    if (!thread_)
        return;
    control_->requestCancel();
    // One request is enough; start enables the button again for the next build.
    cancel_->setEnabled(false);
    stage_->setText(QStringLiteral("Отмена…"));
}

void BackgroundBuild::showStage(const QString& stage)
{
    stage_->setText(stage);
    stage_->show();
}

void BackgroundBuild::whenFinished()
{
    // The signal comes slightly before the thread has really ended, and a running QThread must not
    // be deleted. After the wait, error_ can be read without a lock.
    thread_->wait();
    delete thread_;
    // Cleared before the callbacks, so that done or failed may start another build.
    thread_ = nullptr;
    stage_->hide();
    busy_->hide();
    cancel_->hide();
    // The error and both callbacks are taken out of the members first, since a start from within a
    // callback would replace them.
    const QString error = *error_;
    auto done = std::move(done_);
    auto failed = std::move(failed_);
    if (error.isEmpty()) {
        if (done)
            done();
    } else if (failed) {
        failed(error);
    }
    emit finished();
}

} // namespace karvento
