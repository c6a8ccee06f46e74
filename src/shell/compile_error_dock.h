// The error list under the editors: where a failed preview or phone build
// puts its compile problems, and where a double click leads back to the row.
#pragma once

#include <QDockWidget>

namespace karvento {

class CompileErrorList;
class Project;
class ProgramFolder;

class CompileErrorDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CompileErrorDock(QWidget* parent = nullptr);

    CompileErrorList* list() const { return list_; }
    // The problems of message in the list, shown; false when message points
    // at nothing of the project (the caller shows it another way).
    bool showFailure(const Project& project, const ProgramFolder& folder, const QString& message);
    void clear();
    // After a build that compiled: an empty list has nothing to point at and
    // would only take the editors' room.
    void clearAndHide();

signals:
    // A row was double-clicked: that level's event sheet, that row.
    void rowRequested(int level, int row);

private:
    CompileErrorList* list_ = nullptr;
};

} // namespace karvento
