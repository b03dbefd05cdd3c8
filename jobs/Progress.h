#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Position (from 1) of the first Sub in S at or after position From, counted
// from the start of S; 0 when there is none. From below 1 counts as 1.
int PosFrom(const QString &sub, const QString &s, int from);
// The encoder's amount written so far: the text between the first "size=" and
// the next "time=", in lower case and trimmed; nullopt when the output holds
// no such pair.
std::optional<QString> EncoderProgressText(const QString &output);

// Seconds left when fraction of the work (0 to 1) took elapsedMs; nullopt
// while too little is known for the pace to say anything, and once done.
std::optional<int64_t> SecondsLeftAtPace(double fraction, int64_t elapsedMs);

// A position in the codec programs' form "HH:MM:SS.cc", in hundredths of a
// second; nullopt when text is not one.
std::optional<int64_t> ParseClock(QStringView text);

// Adds bytes that arrive in any pieces to pending and hands each line whose
// end (LF or CR) has come to readLine. A line longer than a codec program
// would ever write is cut, rather than kept growing while a child floods the
// pipe without a line end.
void AppendLines(std::string &pending, std::string_view bytes, const std::function<void(std::string_view)> &readLine);

// What a codec program has said so far, line by line: how long its input is
// ("Duration: HH:MM:SS.cc" before its first progress line), how far it has got
// (the "time=" of its progress lines) and the last line that is neither, which
// is where it says why it failed. Output may arrive in any pieces; a line is
// read once its end has arrived.
class JobLog {
public:
    void Clear();
    void Append(std::string_view bytes);
    // One whole line, without its end.
    void AppendLine(std::string_view line) { readLine(line); }
    // The child has ended: its last line counts even without a line end.
    void Finish();

    std::optional<int64_t> Duration() const { return DurationCs; }   // hundredths
    std::optional<int64_t> Position() const { return PositionCs; }   // hundredths
    const QString &LastMessage() const { return Message; }

private:
    void readLine(std::string_view line);

    std::string Pending;
    std::optional<int64_t> DurationCs;
    std::optional<int64_t> PositionCs;
    QString Message;
};
