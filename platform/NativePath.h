#pragma once

#include <QFile>
#include <QString>

#include <string>

// Paths cross into the platform layer as the bytes the file system uses; the
// one piece of Qt in this folder, for the areas that hold paths as QString.
inline std::string NativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromNativePath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
