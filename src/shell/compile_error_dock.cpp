#include "shell/compile_error_dock.h"

#include "codegen/ui/compile_error_list.h"
#include "events/object_words.h"

#include <QAction>

namespace karvento {

CompileErrorDock::CompileErrorDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Ошибки компиляции"), parent)
{
    setObjectName(QStringLiteral("compileErrorDock"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    toggleViewAction()->setToolTip(QStringLiteral("Показать или скрыть список ошибок последней сборки или просмотра"));
    list_ = new CompileErrorList(this);
    setWidget(list_);
    connect(list_, &CompileErrorList::rowRequested, this, &CompileErrorDock::rowRequested);
}

bool CompileErrorDock::showFailure(const Project& project, const ProgramFolder& folder, const QString& message)
{
    // The list speaks of objects by name, as the sheet does.
    RowQuoting named;
    named.condition = [&project](int level, const EventRow& row) { return conditionInWords(project, level, row); };
    named.action = [&project](int level, const EventRow& row, int column) {
        return actionInWords(project, level, row, column);
    };
    if (!list_->showFailure(project, folder, message, named))
        return false;
    // The list says it all and points at each place; a box on top would only hide it.
    show();
    raise();
    return true;
}

void CompileErrorDock::clear()
{
    list_->clear();
}

void CompileErrorDock::clearAndHide()
{
    clear();
    hide();
}

} // namespace karvento
