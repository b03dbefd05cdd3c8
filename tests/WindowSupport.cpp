#include "tests/WindowSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qmtest {

QByteArray ReadBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace qmtest

// Every window test runs inside one application object, offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quavermill"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
