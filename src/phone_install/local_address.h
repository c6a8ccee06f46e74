// The address of this computer that a phone on the same network can reach.
#pragma once

#include <QStringList>

namespace karvento {

// The IPv4 addresses of interfaces that are up, not loopback, private
// networks (Wi-Fi at home) first.
QStringList localNetworkAddresses();

// The first of them; raises KarventoError when the computer is on no network.
QString localNetworkAddress();

} // namespace karvento
