#pragma once

// How Qt's strings read in a failed assertion: GoogleTest finds these by
// argument-dependent lookup, so every test that compares them sees the text.

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Bytes as C would write them, so that a difference in a line ending shows.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    static const char Hex[] = "0123456789abcdef";
    *os << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            *os << "\\n";
        else if (c == '\r')
            *os << "\\r";
        else if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\')
            *os << "\\x" << Hex[byte >> 4] << Hex[byte & 0xf];
        else
            *os << c;
    }
    *os << '"';
}
