// The error list under the editors: where a failed preview or phone build
// puts its compile problems, and where a double click leads back to the row.
#include "shell/main_window.h"

#include "codegen/ui/compile_error_list.h"
#include "events/ui/events_editor_pane.h"
#include "game_build/build_control.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/ui/error_box.h"

#include <QDockWidget>
#include <QStatusBar>

namespace karvento {

void MainWindow::addCompileErrorDock()
{
    errorDock_ = new QDockWidget(QStringLiteral("Ошибки компиляции"), this);
    errorDock_->setObjectName(QStringLiteral("compileErrorDock"));
    errorDock_->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    errorDock_->toggleViewAction()->setToolTip(
        QStringLiteral("Показать или скрыть список ошибок последней сборки или просмотра"));
    errorList_ = new CompileErrorList(errorDock_);
    errorDock_->setWidget(errorList_);
    addDockWidget(Qt::BottomDockWidgetArea, errorDock_);
    errorDock_->hide();
    connect(errorList_, &CompileErrorList::rowRequested, this, &MainWindow::showCompileProblem);
}

void MainWindow::compileFailed(const Project& project, const QString& message)
{
    if (message == BuildControl::cancelledMessage() || !errorList_->showFailure(project, session_.folder(), message)) {
        buildFailed(message);
        return;
    }
    // The list says it all and points at each place; a box on top would only hide it.
    errorDock_->show();
    errorDock_->raise();
    status_->showMessage(QStringLiteral("Игра не скомпилировалась: ошибки перечислены в списке «Ошибки компиляции»."),
                         15000);
}

void MainWindow::showCompileProblem(int level, int row)
{
    if (level > session_.project().levelCount)
        return;
    if (level != session_.currentLevel())
        scriptEditor_->selectLevelRow(level);
    runShowingErrors(this, [&] {
        showEventsEditor();
        if (row > 0 && row <= session_.project().rowCount[level])
            eventsEditor_->selectRow(row);
    });
}

} // namespace karvento
