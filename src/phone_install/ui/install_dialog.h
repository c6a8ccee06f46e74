// «Установить на телефон»: the window that offers the built game to phones
// on the local network. Its server listens only while the window is shown,
// on the address the window names; closing it or «Стоп» ends the serving.
#pragma once

#include "phone_install/install_server.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace karvento {

class InstallDialog : public QDialog {
    Q_OBJECT
public:
    // addresses: this computer's on the network, the first chosen at start.
    InstallDialog(ServedGame game, QStringList addresses, QWidget* parent = nullptr);

    InstallServer& server() { return server_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startServing();
    void stopServing();

    QStringList addresses_;
    InstallServer server_;
    QComboBox* address_;
    QLabel* link_;
    QLabel* picture_;
    QLabel* status_;
    QPushButton* stop_;
};

} // namespace karvento
