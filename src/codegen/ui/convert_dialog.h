// The dialog shown after a successful conversion; a click anywhere closes it.
#pragma once

#include <QDialog>

class QLabel;

class TfmConvert : public QDialog {
    Q_OBJECT

public:
    explicit TfmConvert(QWidget* parent = nullptr);

    QLabel* label() const { return label_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
};
