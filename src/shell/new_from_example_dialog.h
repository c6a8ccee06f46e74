// «Файл» > «Новый из примера…»: the example projects shipped in the program
// folder's examples/, and a copy of one as a new project in a folder of the
// user's choice.
#pragma once

#include "files/program_folder.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace karvento {

struct ShippedExample {
    QString folder; // the folder's name under examples/
    QString title;  // what the list shows
    QString about;  // one line on what kind of game it is
};

// Every examples/<name> that holds a project.prg, in the order of the known
// examples first (beetles, maze, dodge), then by folder name.
QVector<ShippedExample> shippedExamples(const ProgramFolder& folder);

// Copies the example's folder into target, which must not exist or be empty
// (KarventoError otherwise, and when a file cannot be copied); returns the
// new project file.
QString copyExample(const ProgramFolder& folder, const QString& example, const QString& target);

class NewFromExampleDialog : public QDialog {
    Q_OBJECT
public:
    NewFromExampleDialog(const ProgramFolder& folder, QWidget* parent = nullptr);

    // The chosen example's folder name; empty when there are none.
    QString example() const;
    // The folder the copy goes to.
    QString target() const;
    void setTarget(const QString& folder);

private:
    void chooseTarget();
    void exampleChanged();

    const ProgramFolder& folder_;
    QVector<ShippedExample> examples_;
    QListWidget* list_;
    QLabel* about_;
    QLineEdit* target_;
    // The target as the dialog proposed it: following the example chosen
    // until the user types or picks another.
    QString proposed_;
};

} // namespace karvento
