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
    auto* dock = new QDockWidget(QStringLiteral("Ошибки компиляции"), this);
    dock->setObjectName(QStringLiteral("compileErrorDock"));
    dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    errorList_ = new CompileErrorList(dock);
    dock->setWidget(errorList_);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();
    connect(errorList_, &CompileErrorList::rowRequested, this, &MainWindow::showCompileProblem);
}

void MainWindow::compileFailed(const Project& project, const QString& message)
{
    if (message == BuildControl::cancelledMessage() || !errorList_->showFailure(project, session_.folder(), message)) {
        buildFailed(message);
        return;
    }
    // The list says it all and points at each place; a box on top would only hide it.
    if (auto* dock = qobject_cast<QDockWidget*>(errorList_->parentWidget())) {
        dock->show();
        dock->raise();
    }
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
