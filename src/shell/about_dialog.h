// The About box ("О нас").
#pragma once

#include <QDialog>

namespace karvento {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace karvento
