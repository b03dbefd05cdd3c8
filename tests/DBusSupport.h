#pragma once

// What the tests of our session-bus services share: gdbus started as a
// desktop's client would start it, and waiting for the bus without blocking
// it. The services answer from this thread, so every wait runs the event
// loop; the time limits only keep a broken service from hanging the suite.

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/QtPrinters.h"

namespace qmtest {

constexpr int BusPatienceMs = 60000;

struct GdbusResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs gdbus with args on the session bus of the test.
inline GdbusResult Gdbus(const QStringList &args)
{
    QProcess gdbus;
    QEventLoop loop;
    QObject::connect(&gdbus, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&gdbus, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(BusPatienceMs, &loop, &QEventLoop::quit);
    gdbus.start(QStringLiteral(GDBUS), args);
    loop.exec();
    if (gdbus.state() != QProcess::NotRunning) {
        gdbus.kill();
        gdbus.waitForFinished();
        ADD_FAILURE() << "gdbus did not end: " << args.join(' ').toStdString();
    }
    return {gdbus.exitStatus() == QProcess::NormalExit ? gdbus.exitCode() : -1,
            QString::fromUtf8(gdbus.readAllStandardOutput()), QString::fromUtf8(gdbus.readAllStandardError())};
}

// Runs the event loop until done() holds; false if it never did.
template <typename Predicate>
bool WaitUntil(Predicate done)
{
    const QDeadlineTimer deadline(BusPatienceMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A connection of its own to the test's bus, on which the test plays the
// desktop's side of a service: what the object exports is what it offers.
class ServiceConnection {
public:
    ServiceConnection(const QString &connectionName, const char *service, const char *path)
        : Name(connectionName), Service(QString::fromLatin1(service)), Path(QString::fromLatin1(path)),
          Bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
    }
    ~ServiceConnection()
    {
        Bus.unregisterService(Service);
        QDBusConnection::disconnectFromBus(Name);
    }
    ServiceConnection(const ServiceConnection &) = delete;
    ServiceConnection &operator=(const ServiceConnection &) = delete;

    bool Start(QObject *object)
    {
        return Bus.registerObject(Path, object, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && Bus.registerService(Service);
    }

private:
    const QString Name, Service, Path;
    QDBusConnection Bus;
};

} // namespace qmtest
