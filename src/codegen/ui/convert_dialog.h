// The dialog shown after a successful conversion: the message, where the
// sources and pictures went, and «OK»; a click anywhere closes it too.
// Notices of the conversion (a kept template older than the current one) are
// shown under the message.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace karvento {

// Where a conversion put the game's files, and how many there are.
struct ConvertedFiles {
    QString sources;  // the project's src
    QString pictures; // the project's res
    int files = 0;
};

class ConvertDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConvertDialog(QWidget* parent = nullptr, const QStringList& notices = QStringList(),
                           const ConvertedFiles& files = ConvertedFiles());

    QLabel* label() const { return label_; }
    QLabel* placesLabel() const { return places_; }
    QLabel* noticeLabel() const { return notices_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
    QLabel* places_ = nullptr;
    QLabel* notices_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace karvento
