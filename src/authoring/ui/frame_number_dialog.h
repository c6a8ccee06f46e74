// The frame-number dialog of the active editor (TfmNumberCadre).
#pragma once

#include <QDialog>

class QSpinBox;

class TfmNumberCadre : public QDialog {
    Q_OBJECT

public:
    explicit TfmNumberCadre(QWidget* parent = nullptr);
    // Whatever the field holds, however the dialog was closed.
    int number() const;
    QSpinBox* numberField() const { return field_; }

private:
    QSpinBox* field_ = nullptr;
};

// Shows a fresh dialog modally and returns its number.
int askFrameNumber(QWidget* parent);
