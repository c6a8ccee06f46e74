// ObjectTypePicker: the active types of a level to choose from, each with its
// picture and name, and the number a row stores for the one chosen. The
// number field stays for a number the level has no type for yet.
#pragma once

#include <QWidget>

class QListWidget;
class QSpinBox;

namespace karvento {

class Project;

class ObjectTypePicker : public QWidget {
    Q_OBJECT
public:
    // Without a project (or a level without active types) only the number field shows.
    ObjectTypePicker(const Project* project, int level, QWidget* parent = nullptr);

    int number() const;
    void setNumber(int number);
    QListWidget* list() const { return list_; }
    QSpinBox* numberEdit() const { return number_; }

signals:
    // A double click or Enter on a type: the choice is made.
    void chosen();

private:
    void showNumber(int number);

    QListWidget* list_ = nullptr;
    QSpinBox* number_ = nullptr;
};

} // namespace karvento
