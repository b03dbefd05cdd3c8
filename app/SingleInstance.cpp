#include "app/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

constexpr int ConnectTimeout = 2000;    // ms; a listening window answers at once
constexpr int HandOverTimeout = 10000;  // ms for the running window to take the files
constexpr char Taken = '1';

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

QString SingleInstance::ServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir(runtime).filePath(QStringLiteral("quavermill.socket"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("quavermill-%1.socket").arg(getuid()));
}

bool SingleInstance::HandOver(const QStringList &paths)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(ConnectTimeout))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    socket.write(message);
    // Wait for the window to confirm, so that nothing is lost when this
    // process ends at once.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(HandOverTimeout)) {
            qWarning("The running Quavermill did not answer: %s", qPrintable(socket.errorString()));
            return false;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken;
}

bool SingleInstance::Listen()
{
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ServerName();
    if (!Server->listen(name)) {
        // Nobody answered on it (HandOver came first), so it is left over
        // from a start that crashed.
        QLocalServer::removeServer(name);
        if (!Server->listen(name)) {
            qWarning("Another start of Quavermill cannot find this one: %s", qPrintable(Server->errorString()));
            return false;
        }
    }
    connect(Server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList paths;
            in >> paths;
            if (!in.commitTransaction())
                return;   // the rest is still on its way
            socket->putChar(Taken);
            socket->flush();
            deliver(paths);
        });
    }
}

void SingleInstance::SetReceiver(std::function<void(const QStringList &)> receiver)
{
    Receiver = std::move(receiver);
    const QList<QStringList> pending = std::exchange(Pending, {});
    for (const QStringList &paths : pending)
        deliver(paths);
}

void SingleInstance::deliver(const QStringList &paths)
{
    if (Receiver)
        Receiver(paths);
    else
        Pending << paths;
}
