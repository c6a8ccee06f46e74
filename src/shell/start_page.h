// What the window shows before any project is open: «Новый проект», the
// shipped examples with their pictures («Открыть пример») and «Последние
// проекты». It only asks; the window opens or creates the project.
#pragma once

#include "files/program_folder.h"

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace karvento {

class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(const ProgramFolder& folder, QWidget* parent = nullptr);

    // The recent list as «Файл» > «Последние проекты» shows it.
    void showRecent(const QStringList& recent);

    QPushButton* newProjectButton() const { return newProject_; }
    QPushButton* openProjectButton() const { return openProject_; }
    QListWidget* examples() const { return examples_; }
    QListWidget* recent() const { return recent_; }

signals:
    void newProjectRequested();
    // «Открыть проект…»: a project file chosen in the file dialog.
    void openProjectRequested();
    void openRequested(const QString& projectFile);

private:
    QPushButton* newProject_ = nullptr;
    QPushButton* openProject_ = nullptr;
    QListWidget* examples_ = nullptr;
    QListWidget* recent_ = nullptr;
};

} // namespace karvento
