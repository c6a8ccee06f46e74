// The object-kind chooser (NewObjectDialog) behind "Объекты" > "Создать": each
// button closes it and opens a fresh editor of that kind modally.
#pragma once

#include "files/program_folder.h"

#include <QDialog>

class QPushButton;

namespace karvento {

class NewObjectDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Background, Active, Indicator };

    NewObjectDialog(const ProgramFolder& folder, QWidget* parent = nullptr);

    // Hides the chooser, shows a new editor of the kind modally, and finishes
    // closing the chooser when the editor closes.
    void openEditor(Kind kind);
    QPushButton* button(Kind kind) const;

private:
    ProgramFolder folder_;
    QPushButton* background_ = nullptr;
    QPushButton* active_ = nullptr;
    QPushButton* indicator_ = nullptr;
};

} // namespace karvento
