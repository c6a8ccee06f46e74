// The dialog of the action «сообщение»: the text, where it stands and for how
// many seconds. Its result (message_action.h) is read after it closes.
#pragma once

#include "events/message_action.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace karvento {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);
    MessageParts parts;
    QLineEdit* textEdit() const { return text_; }
    QComboBox* placeBox() const { return place_; }
    QSpinBox* secondsEdit() const { return seconds_; }

private:
    void confirm();
    QLineEdit* text_ = nullptr;
    QComboBox* place_ = nullptr;
    QSpinBox* seconds_ = nullptr;
};

} // namespace karvento
