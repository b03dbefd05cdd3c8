#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One window per user. The window holds an exclusive lock for its whole life
// and listens on a local socket; a later start that finds the lock held
// connects, hands over the files named on its command line and ends, so that
// only one process ever writes the list file. Both live in a folder that only
// the user can enter: $XDG_RUNTIME_DIR where it is set, else
// <temporary folder>/quavermill-<uid>, made with mode 0700.
class SingleInstance final : public QObject {
public:
    enum class Outcome {
        HandedOver,   // a running window took the files; this start ends
        Alone,        // no window runs: this process becomes the window
        NotTaken,     // the running window refused the files
    };

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user's private folder for the lock and the socket, made if need
    // be; empty (with a warning) when there is none that only the user can
    // enter, and then no start can reach another.
    static QString PrivateFolder();

    // Hands the paths to the user's running window, waiting for it as long
    // as it lives: a window that is busy starting answers late. When none
    // runs, takes the lock and listens for later starts, and this process
    // becomes the window.
    Outcome Claim(const QStringList &paths);

    // Files handed over are passed to the receiver; those that came before a
    // receiver was set are passed to it at once.
    void SetReceiver(std::function<void(const QStringList &)> receiver);

private:
    enum class Answer { Taken, NoListener, Dropped, Stranger, HolderGone, Interrupted };

    Answer handOver(const QString &socketPath, const QStringList &paths);
    bool holderGone();
    void sayWhyAfterALongWait();
    void listen(const QString &socketPath);
    void acceptConnections();
    void deliver(const QStringList &paths);

    int LockFd = -1;
    QLocalServer *Server = nullptr;
    std::function<void(const QStringList &)> Receiver;
    QList<QStringList> Pending;
    // Since the claim began.
    QElapsedTimer Waiting;
    bool SaidWhy = false;
};

// A hand-over message as it arrives, read once: the list of paths as
// QDataStream writes it (a 32-bit count, then each path as a 32-bit byte
// length and UTF-16 in big-endian order). Larger messages than MaxBytes are
// refused as soon as they announce or reach that size.
class HandOverMessage {
public:
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;

    enum class State { Incomplete, Complete, TooLarge, Malformed };

    // Takes the next bytes; what follows a complete message is ignored.
    State Feed(const QByteArray &bytes);

    const QStringList &Paths() const { return Items; }

private:
    State fail(State state);

    State Current = State::Incomplete;
    QByteArray Buffer;   // bytes not yet parsed
    qint64 Received = 0;
    std::optional<quint32> Count;
    std::optional<quint32> Length;   // of the path being read
    QStringList Items;
};
