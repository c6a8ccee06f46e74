// The error list under the editors: each compile problem of the last
// preview or phone build on a line of its own, in Russian with its place
// (level, event row and action with their texts; a template line; the data
// class), the compiler's own English words in the line's tooltip. A double
// click on a problem in a level asks for that level in the event editor with
// the row selected; one on a template's line shows the template there, to read.
#pragma once

#include "codegen/compile_errors.h"
#include "codegen/ui/template_view_dialog.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace karvento {


class CompileErrorList : public QWidget {
    Q_OBJECT
public:
    explicit CompileErrorList(QWidget* parent = nullptr);

    // The problems of a build that failed with message, traced in project (the
    // copy the build converted); false when the message names no place of the
    // project (then the list is left empty). Event rows are quoted as quoting reads them.
    bool showFailure(const Project& project, const ProgramFolder& folder, const QString& message,
                     const RowQuoting& quoting = {});
    void showProblems(const std::vector<CompileProblem>& problems);
    void clear();

    QListWidget* list() const { return list_; }
    // The template last opened from the list, null before.
    TemplateViewDialog* templateView() const { return templateView_; }

signals:
    // row 0: the level's code outside the event rows.
    void rowRequested(int level, int row);

private:
    void open(QListWidgetItem* item);

    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    QPointer<TemplateViewDialog> templateView_;
};

} // namespace karvento
