#pragma once
// The servers a connection may use, in the order it tries them: the one its
// HostName, Port and Socket parameters name, then each entry of the
// "Servers" parameter, separated by ";" or ",": "host", "host:port",
// "[IPv6 address]:port" or a socket's absolute path. A firm on a cluster of
// several servers lists its nodes there, so a station reaches the database
// while any node answers.

#include <QString>
#include <QStringList>
#include <vector>

struct TServerAddress {
    QString Host;
    unsigned Port = 0;
    QString Socket;

    // How messages name the server: the socket's path, or host[:port].
    QString Text() const;
    bool operator==(const TServerAddress &o) const = default;
};

std::vector<TServerAddress> ConnectionServers(const QStringList &Params);
