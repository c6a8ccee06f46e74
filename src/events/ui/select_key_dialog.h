// SelectKeyDialog: the phone keypad as 19 small buttons; a press returns the
// key's token and code and closes the window.
#pragma once

#include <QDialog>

class QAbstractButton;

namespace karvento {

class SelectKeyDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectKeyDialog(QWidget* parent = nullptr);
    QString keyToken; // empty until a key is pressed
    QString keyCode;
    // The button with that object name ("key5", "keyLeftSoft"; see key_pad.cpp), for tests.
    QAbstractButton* button(const QString& name) const;
};

} // namespace karvento
