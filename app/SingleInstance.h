#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

// One window per user. The first start listens on a local socket named for
// the user; a later start connects, hands over the files named on its
// command line and ends, so that only one process ever writes the list file.
// A crashed first start leaves at most a socket file that nobody listens on,
// which the next start removes.
class SingleInstance final : public QObject {
public:
    explicit SingleInstance(QObject *parent = nullptr);

    // The socket's path: in $XDG_RUNTIME_DIR where it is set, else in the
    // temporary folder with the user id in its name.
    static QString ServerName();

    // Hands the paths to a running window; true when one took them.
    bool HandOver(const QStringList &paths);

    // Listens for later starts; false (with a warning) when it cannot.
    bool Listen();

    // Files handed over are passed to the receiver; those that came before a
    // receiver was set are passed to it at once.
    void SetReceiver(std::function<void(const QStringList &)> receiver);

private:
    void acceptConnections();
    void deliver(const QStringList &paths);

    QLocalServer *Server = nullptr;
    std::function<void(const QStringList &)> Receiver;
    QList<QStringList> Pending;
};
