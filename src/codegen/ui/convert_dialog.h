// The dialog shown after a successful conversion; a click anywhere closes it.
// Notices of the conversion (a kept template older than the current one) are
// shown under the message.
#pragma once

#include <QDialog>

class QLabel;

namespace karvento {

class ConvertDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConvertDialog(QWidget* parent = nullptr, const QStringList& notices = QStringList());

    QLabel* label() const { return label_; }
    QLabel* noticeLabel() const { return notices_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
    QLabel* notices_ = nullptr;
};

} // namespace karvento
