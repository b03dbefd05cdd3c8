#pragma once

#include <QString>

// The temporary directory, always ending in '/'.
QString GetTempDir();
// A full path at which nothing exists at the moment of the call: Name itself
// (placed in the temporary directory when it holds no '/'), or Name with an
// eight-digit hexadecimal counter before its extension. Throws
// std::runtime_error when no free name is found.
QString GetUniqueFileName(const QString &name);
