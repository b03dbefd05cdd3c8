#pragma once

#include <QString>

#include <optional>

// Position (from 1) of the first Sub in S at or after position From, counted
// from the start of S; 0 when there is none. From below 1 counts as 1.
int PosFrom(const QString &sub, const QString &s, int from);
// The encoder's amount written so far: the text between the first "size=" and
// the next "time=", in lower case and trimmed; nullopt when the output holds
// no such pair.
std::optional<QString> EncoderProgressText(const QString &output);
