/*
 * Serves one built game to phones for as long as the window is on screen. Showing the window calls
 * startServing and hiding it calls stopServing; picking another address in a visible window also
 * goes through startServing, which ends the previous run first. The link and the QR code are both
 * made from the URL the server reports after it has started, so they match the address in use.
 * News comes back through the server's fileSent signal, which changes only the status line.
 */
#include "phone_install/ui/install_dialog.h"

#include "model/errors.h"
#include "phone_install/qr_code.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

InstallDialog::InstallDialog(ServedGame game, QStringList addresses, QWidget* parent)
    : QDialog(parent)
    , addresses_(std::move(addresses))
    , server_(std::move(game))
    , address_(new QComboBox(this))
    , link_(new QLabel(this))
    , picture_(new QLabel(this))
    , status_(new QLabel(this))
    , stop_(new QPushButton(QStringLiteral("Стоп"), this))
{
    setWindowTitle(QStringLiteral("Установить на телефон"));
    auto* layout = new QVBoxLayout(this);
    auto* how = new QLabel(QStringLiteral("Подключите телефон к той же сети Wi-Fi, что и компьютер, и откройте ссылку "
                                          "в браузере телефона или наведите на QR-код камеру. Телефон скачает "
                                          "файл .jad и предложит установить игру."),
                           this);
    how->setWordWrap(true);
    layout->addWidget(how);

    auto* addressRow = new QHBoxLayout;
    auto* addressLabel = new QLabel(QStringLiteral("&Адрес компьютера:"), this);
    addressLabel->setBuddy(address_);
    // Filled before currentIndexChanged is connected below, so the first address becoming current
    // starts nothing.
    address_->addItems(addresses_);
    address_->setToolTip(QStringLiteral("Адрес, по которому телефон найдёт компьютер; "
                                        "другой нужен, если у компьютера несколько сетей"));
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(address_, 1);
    layout->addLayout(addressRow);

    link_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    link_->setAlignment(Qt::AlignCenter);
    QFont big = link_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    link_->setFont(big);
    layout->addWidget(link_);
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    auto* copy = buttons->addButton(QStringLiteral("&Копировать ссылку"), QDialogButtonBox::ActionRole);
    copy->setToolTip(QStringLiteral("Скопировать ссылку, чтобы отправить её на телефон сообщением"));
    stop_->setToolTip(QStringLiteral("Перестать раздавать игру и закрыть окно"));
    // The reject role turns a click into rejected, then QDialog::reject, which hides the window,
    // and hideEvent stops the server.
    buttons->addButton(stop_, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // The URL is asked for at each click, so the copy follows a change of address.
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(server_.jadUrl().toString()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // While the window is hidden a new choice is only remembered by the box; showEvent reads it
    // later.
    connect(address_, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            startServing();
    });
    // Only the ending tells the two files apart: "/game.jar" reports the finished download, and
    // another path counts as the link having been opened.
    connect(&server_, &InstallServer::fileSent, this, [this](const QByteArray& path) {
        status_->setText(path.endsWith(".jar") ? QStringLiteral("Телефон скачал игру.")
                                               : QStringLiteral("Телефон открыл ссылку: ждём, пока он скачает игру."));
    });
}

void InstallDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    startServing();
}

void InstallDialog::hideEvent(QHideEvent* event)
{
    stopServing();
    QDialog::hideEvent(event);
}

void InstallDialog::startServing()
{
    // Stopping first also clears the old link and picture, so the early return below leaves no
    // stale address on screen.
    stopServing();
    const int chosen = address_->currentIndex();
    // The box was filled from addresses_ in the same order, so its index fits the list; with no
    // addresses it is -1.
    if (chosen < 0 || chosen >= addresses_.size()) {
        status_->setText(QStringLiteral("Компьютер не подключён к сети: телефону не к чему обратиться."));
        return;
    }
    try {
        server_.start(addresses_.at(chosen));
        // The encoded URL is plain ASCII, so fromLatin1 loses nothing and the text and the QR code
        // carry the same bytes.
        const QByteArray url = server_.jadUrl().toEncoded();
        link_->setText(QString::fromLatin1(url));
        picture_->setPixmap(QPixmap::fromImage(qrCodeImage(url, 6)));
        status_->setText(QStringLiteral("Игра раздаётся, пока открыто это окно."));
    } catch (const KarventoError& e) {
        // The server may already be listening when the QR code fails, so everything is undone. The
        // message is set afterwards and stays, since stopServing leaves status_ alone.
        stopServing();
        status_->setText(e.message());
    }
}

void InstallDialog::stopServing()
{
    server_.stop();
    link_->clear();
    picture_->clear();
}

} // namespace karvento
