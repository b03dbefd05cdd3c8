#include "app/SingleInstance.h"

#include "app/Shutdown.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeout = 2000;   // ms; a listening window accepts at once
constexpr int AnswerPoll = 500;        // ms between looks at the lock while waiting
constexpr int RetryPause = 100;        // ms before connecting again
constexpr int LongWait = 10000;        // ms after which a waiting start says why
constexpr int MaxDrops = 3;            // connections closed unanswered by a live window
constexpr char Taken = '1';

const QString SocketName = QStringLiteral("quavermill.socket");
const QString LockName = QStringLiteral("quavermill.lock");

// A real folder (not a link) of this user that no one else may enter.
bool isPrivateFolder(const QString &path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// The user id of the process at the other end of a local socket.
std::optional<uid_t> peerUser(qintptr descriptor)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool isSameUser(const QLocalSocket &socket)
{
    return peerUser(socket.socketDescriptor()) == geteuid();
}

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (LockFd >= 0)
        close(LockFd);
}

QString SingleInstance::PrivateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
            return runtime;
        qWarning("XDG_RUNTIME_DIR (%s) is not a folder of this user's own; using the temporary folder",
                 qPrintable(runtime));
    }
    // In the shared temporary folder another user may have made the folder
    // first, or a link in its place: it is used only if it passes the check.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("quavermill-%1").arg(geteuid()));
    if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        qWarning("Cannot make %s: %s", qPrintable(folder), strerror(errno));
    else if (isPrivateFolder(folder))
        return folder;
    else
        qWarning("%s is not a folder of this user's own with mode 0700", qPrintable(folder));
    qWarning("Later starts of Quavermill cannot hand their files to this window");
    return {};
}

SingleInstance::Outcome SingleInstance::Claim(const QStringList &paths)
{
    const QString folder = PrivateFolder();
    if (folder.isEmpty())
        return Outcome::Alone;
    const QDir dir(folder);
    LockFd = open(QFile::encodeName(dir.filePath(LockName)).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (LockFd < 0) {
        qWarning("Cannot open the lock %s: %s; later starts cannot hand their files to this window",
                 qPrintable(dir.filePath(LockName)), strerror(errno));
        return Outcome::Alone;
    }
    const QString socketPath = dir.filePath(SocketName);
    int drops = 0;
    Waiting.start();
    SaidWhy = false;
    for (;;) {
        // The lock is free only when no window runs: whatever socket is
        // there is left over from one that crashed.
        if (flock(LockFd, LOCK_EX | LOCK_NB) == 0) {
            listen(socketPath);
            return Outcome::Alone;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            qWarning("Cannot take the lock %s: %s", qPrintable(dir.filePath(LockName)), strerror(errno));
            return Outcome::Alone;
        }
        switch (handOver(socketPath, paths)) {
        case Answer::Taken:
            return Outcome::HandedOver;
        case Answer::Stranger:
            // Only another user with power over this user's folder gets
            // here; it gets nothing, and this window keeps to itself.
            qWarning("The socket %s belongs to another user: the files are not handed over",
                     qPrintable(socketPath));
            close(std::exchange(LockFd, -1));
            return Outcome::Alone;
        case Answer::Dropped:
            if (++drops == MaxDrops) {
                qWarning("The running Quavermill did not take the files");
                return Outcome::NotTaken;
            }
            break;
        case Answer::Interrupted:
            return Outcome::NotTaken;
        case Answer::NoListener:
        case Answer::HolderGone:
            break;
        }
        if (TerminationRequested())
            return Outcome::NotTaken;
        sayWhyAfterALongWait();
        QThread::msleep(RetryPause);
    }
}

// Said once per claim, from wherever the wait is: a window that is stopped
// (by a signal, or in a debugger) takes the connection and never answers,
// and the wait for its answer is then the whole wait.
void SingleInstance::sayWhyAfterALongWait()
{
    if (!SaidWhy && Waiting.isValid() && Waiting.elapsed() > LongWait) {
        qWarning("Waiting for the running Quavermill to take the files");
        SaidWhy = true;
    }
}

// True when the window that held the lock has ended; the lock is then ours.
bool SingleInstance::holderGone()
{
    return flock(LockFd, LOCK_EX | LOCK_NB) == 0;
}

SingleInstance::Answer SingleInstance::handOver(const QString &socketPath, const QStringList &paths)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(ConnectTimeout))
        return Answer::NoListener;
    if (!isSameUser(socket))
        return Answer::Stranger;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    socket.write(message);
    // Wait for the window to confirm, so that nothing is lost when this
    // process ends at once; a busy window answers late, but answers while
    // it lives.
    while (socket.bytesAvailable() == 0) {
        if (socket.waitForReadyRead(AnswerPoll))
            continue;
        if (socket.state() != QLocalSocket::ConnectedState)
            return Answer::Dropped;
        if (holderGone())
            return Answer::HolderGone;
        if (TerminationRequested())
            return Answer::Interrupted;
        sayWhyAfterALongWait();
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken ? Answer::Taken : Answer::Dropped;
}

void SingleInstance::listen(const QString &socketPath)
{
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    if (!Server->listen(socketPath)) {
        qWarning("Another start of Quavermill cannot find this one: %s", qPrintable(Server->errorString()));
        return;
    }
    connect(Server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            qWarning("Refused a hand-over from another user");
            socket->abort();
            continue;
        }
        auto message = std::make_shared<HandOverMessage>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, message] {
            switch (message->Feed(socket->readAll())) {
            case HandOverMessage::State::Incomplete:
                return;   // the rest is still on its way
            case HandOverMessage::State::Complete:
                if (socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->putChar(Taken);
                socket->flush();
                deliver(message->Paths());
                return;
            case HandOverMessage::State::TooLarge:
                qWarning("A hand-over of more than %lld bytes was refused", HandOverMessage::MaxBytes);
                break;
            case HandOverMessage::State::Malformed:
                qWarning("A hand-over that is not a list of files was refused");
                break;
            }
            socket->abort();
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

HandOverMessage::State HandOverMessage::fail(State state)
{
    Buffer.clear();
    Items.clear();
    return Current = state;
}

HandOverMessage::State HandOverMessage::Feed(const QByteArray &bytes)
{
    if (Current != State::Incomplete)
        return Current;
    Received += bytes.size();
    if (Received > MaxBytes)
        return fail(State::TooLarge);
    Buffer += bytes;

    // Each field is parsed once, when all of its bytes are there; parsed
    // bytes are dropped in one go at the end.
    qsizetype at = 0;
    auto take32 = [&](std::optional<quint32> &field) {
        if (Buffer.size() - at < 4)
            return false;
        field = qFromBigEndian<quint32>(Buffer.constData() + at);
        at += 4;
        return true;
    };
    while (Current == State::Incomplete) {
        if (!Count) {
            if (!take32(Count))
                break;
            // Every path takes at least its 4-byte length.
            if (*Count > MaxBytes / 4)
                return fail(State::TooLarge);
        } else if (Items.size() == qsizetype(*Count)) {
            Current = State::Complete;
        } else if (!Length) {
            if (!take32(Length))
                break;
            if (*Length == 0xFFFFFFFF) {   // a null string
                Items << QString();
                Length.reset();
            } else if (*Length % 2 != 0) {
                return fail(State::Malformed);
            } else if (Received - (Buffer.size() - at) + *Length > MaxBytes) {
                return fail(State::TooLarge);
            }
        } else {
            if (Buffer.size() - at < qsizetype(*Length))
                break;
            QString path(qsizetype(*Length / 2), Qt::Uninitialized);
            qFromBigEndian<char16_t>(Buffer.constData() + at, path.size(), path.data());
            Items << path;
            at += *Length;
            Length.reset();
        }
    }
    Buffer.remove(0, at);
    return Current;
}
