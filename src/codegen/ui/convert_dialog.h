// The dialog shown after a successful conversion; a click anywhere closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace karvento {

class ConvertDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConvertDialog(QWidget* parent = nullptr);

    QLabel* label() const { return label_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
};

} // namespace karvento
