/*
 * Mirrors a RunningBuild in the status bar purely through signals. The build's started and
 * finished signals show and hide the three widgets, stageChanged feeds the label, and a click on
 * the button goes straight to the build's cancel.
 */
#include "shell/build_status.h"

#include "document/running_build.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace karvento {

// The bar is the parent of this object and of the widgets, so they go when it goes.
BuildStatus::BuildStatus(RunningBuild& build, QStatusBar* bar)
    : QObject(bar)
{
    stage_ = new QLabel(bar);
    busy_ = new QProgressBar(bar);
    busy_->setRange(0, 0); // no measure of how far: a busy bar
    busy_->setMaximumWidth(120);
    busy_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), bar);
    cancel_->setObjectName(QStringLiteral("cancelBuild"));
    cancel_->setToolTip(QStringLiteral("Остановить сборку; файлы игры в src и res останутся прежними"));
    for (QWidget* w : {static_cast<QWidget*>(stage_), static_cast<QWidget*>(busy_), static_cast<QWidget*>(cancel_)}) {
        bar->addPermanentWidget(w);
        w->hide();
    }
    connect(cancel_, &QPushButton::clicked, &build, &RunningBuild::cancel);
    connect(&build, &RunningBuild::started, this, [this] { showRunning(true); });
    connect(&build, &RunningBuild::finished, this, [this] { showRunning(false); });
    connect(&build, &RunningBuild::stageChanged, stage_, &QLabel::setText);
    // The button changes on the build's signal, not on the click, so a cancel asked for elsewhere
    // looks the same.
    connect(&build, &RunningBuild::cancelling, this, [this] {
        cancel_->setEnabled(false);
        stage_->setText(QStringLiteral("Отмена…"));
    });
}

void BuildStatus::showRunning(bool running)
{
    stage_->setVisible(running);
    busy_->setVisible(running);
    cancel_->setVisible(running);
    // Enables the button again after a cancelled build had disabled it.
    cancel_->setEnabled(running);
}

} // namespace karvento
