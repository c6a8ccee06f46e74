/*
 * Finds the IPv4 addresses under which other devices may reach this computer, by walking the
 * active network interfaces and moving private addresses to the front. The single-address function
 * takes the first of that list and turns an empty one into an error for the user.
 */
#include "phone_install/local_address.h"

#include "model/errors.h"

#include <QNetworkInterface>

#include <algorithm>

namespace karvento {

namespace {

// 10/8, 172.16/12 and 192.168/16: the networks of homes and offices.
bool isPrivateNetwork(const QHostAddress& address)
{
    // The 12-bit prefix covers 172.16 through 172.31, so an address in 172.32 is not private.
    return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
           || address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
           || address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

} // namespace

QStringList localNetworkAddresses()
{
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        // An interface can be enabled yet have no working link, such as an unplugged cable, so
        // both flags are required.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                addresses << e.ip();
    }
    // The sort is stable, so within the private group and within the rest the addresses keep the
    // order in which the system listed them.
    std::stable_sort(addresses.begin(), addresses.end(), [](const QHostAddress& a, const QHostAddress& b) {
        return isPrivateNetwork(a) && !isPrivateNetwork(b);
    });
    QStringList texts;
    for (const QHostAddress& a : addresses)
        texts << a.toString();
    return texts;
}

QString localNetworkAddress()
{
    const QStringList addresses = localNetworkAddresses();
    if (addresses.isEmpty())
        throw KarventoError(QStringLiteral("Компьютер не подключён к сети: телефону не к чему обратиться. "
                                           "Подключите компьютер и телефон к одной сети Wi-Fi."));
    return addresses.constFirst();
}

} // namespace karvento
