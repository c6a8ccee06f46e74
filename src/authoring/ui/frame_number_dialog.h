// The frame-number dialog of the active editor (FrameNumberDialog).
#pragma once

#include <QDialog>

class QSpinBox;

namespace karvento {

class FrameNumberDialog : public QDialog {
    Q_OBJECT

public:
    explicit FrameNumberDialog(QWidget* parent = nullptr);
    // Whatever the field holds, however the dialog was closed.
    int number() const;
    QSpinBox* numberField() const { return field_; }

private:
    QSpinBox* field_ = nullptr;
};

// Shows a fresh dialog modally and returns its number.
int askFrameNumber(QWidget* parent);

} // namespace karvento
