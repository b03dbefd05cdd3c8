/*
 * Reads what a codec program writes to its console and turns it into a duration, a position and a
 * last message. JobLog feeds bytes to AppendLines, which gathers them in Pending until a line end
 * comes; readLine then sorts the line by its markers and has ParseClock convert the times.
 * EncoderProgressText works apart from that, on a whole text, and SecondsLeftAtPace needs only a
 * fraction and a time.
 */
#include "jobs/Progress.h"

#include <cmath>

namespace {

const QString SizeMarker = QStringLiteral("size=");
const QString TimeMarker = QStringLiteral("time=");

// Blanks and control characters, as the console may pad with either.
bool IsTrimmed(QChar c)
{
    return c.unicode() <= u' ';
}

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

// Positions count from 1 so that 0 can mean "not found"; an empty sub also gives 0. PosFrom("b",
// "abcb", 3) searches from index 2, finds index 3 and returns 4.
int PosFrom(const QString &sub, const QString &s, int from)
{
    if (sub.isEmpty())
        return 0;
    if (from < 1)
        from = 1;
    const qsizetype found = s.indexOf(sub, from - 1);
    return found < 0 ? 0 : static_cast<int>(found) + 1;
}

std::optional<QString> EncoderProgressText(const QString &output)
{
    const int a = PosFrom(SizeMarker, output, 1);
    const int b = PosFrom(TimeMarker, output, a);
    // A missing "size=" makes a 0, and a missing "time=" makes b 0, so both cases end here.
    if (a <= 0 || a >= b)
        return std::nullopt;
    const int textStart = a + static_cast<int>(SizeMarker.size());
    // For "size= 12kB time=", a is 1, textStart 6 and b 12: six characters from index 5 give "
    // 12kB ", returned as "12kb".
    return TrimBlanksAndControls(output.mid(textStart - 1, b - textStart)).toLower();
}

namespace {

const QString DurationMarker = QStringLiteral("Duration:");
// A line longer than this is no line of ours.
constexpr size_t MaxLineBytes = 64 * 1024;
constexpr int64_t CentisecondsPerSecond = 100;
constexpr int64_t SecondsPerMinute = 60;
constexpr int64_t MinutesPerHour = 60;

}  // namespace

std::optional<int64_t> ParseClock(QStringView text)
{
    // HH:MM:SS.cc, the hours possibly longer than two digits.
    const qsizetype firstColon = text.indexOf(u':');
    // The length is tested before the fixed offsets are read, which keeps them inside the text:
    // ":MM:SS.cc" is nine characters, and at least one must precede it.
    if (firstColon < 1 || text.size() - firstColon != 9 || text[firstColon + 3] != u':'
        || text[firstColon + 6] != u'.')
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool separator = i == firstColon || i == firstColon + 3 || i == firstColon + 6;
        if (!separator && !text[i].isDigit())
            return std::nullopt;
    }
    bool ok = false;
    // The hours may have any number of digits, so ok is needed to refuse a value too large for 64
    // bits.
    const int64_t hours = text.left(firstColon).toLongLong(&ok);
    const int64_t minutes = text.mid(firstColon + 1, 2).toLongLong();
    const int64_t seconds = text.mid(firstColon + 4, 2).toLongLong();
    const int64_t hundredths = text.mid(firstColon + 7, 2).toLongLong();
    if (!ok || minutes >= MinutesPerHour || seconds >= SecondsPerMinute)
        return std::nullopt;
    // "00:01:02.50" gives (0 * 60 + 1) * 60 + 2 = 62 seconds, hence 6250.
    return ((hours * MinutesPerHour + minutes) * SecondsPerMinute + seconds) * CentisecondsPerSecond + hundredths;
}

void JobLog::Clear()
{
    *this = JobLog();
}

void AppendLines(std::string &pending, std::string_view bytes, const std::function<void(std::string_view)> &readLine)
{
    for (const char c : bytes) {
        // CR LF yields an extra empty line, which JobLog::readLine ignores. The view passed on
        // points into pending, so it holds only until the clear.
        if (c == '\n' || c == '\r') {
            readLine(pending);
            pending.clear();
        } else if (pending.size() < MaxLineBytes) {
            pending.push_back(c);
        }
    }
}

void JobLog::Append(std::string_view bytes)
{
    AppendLines(Pending, bytes, [this](std::string_view line) { readLine(line); });
}

void JobLog::Finish()
{
    readLine(Pending);
    Pending.clear();
}

void JobLog::readLine(std::string_view bytes)
{
    // Decoding waits for the whole line, so a UTF-8 character split between two pieces comes out
    // intact.
    const QString line = TrimBlanksAndControls(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (line.isEmpty())
        return;
    if (line.startsWith(DurationMarker)) {
        // A duration that does not parse leaves the earlier value in place, and the line does not
        // become the message.
        if (const std::optional<int64_t> duration = ParseClock(QStringView(line).mid(DurationMarker.size()).trimmed()))
            DurationCs = duration;
        return;
    }
    const qsizetype time = line.indexOf(TimeMarker);
    if (line.startsWith(SizeMarker) || time >= 0) {
        if (time >= 0) {
            const qsizetype start = time + TimeMarker.size();
            // The clock runs to the next blank, or to the end of the line when "time=" is the last
            // item.
            qsizetype end = line.indexOf(u' ', start);
            if (end < 0)
                end = line.size();
            if (const std::optional<int64_t> position = ParseClock(QStringView(line).mid(start, end - start)))
                PositionCs = position;
        }
        return;
    }
    Message = line;
}

std::optional<int64_t> SecondsLeftAtPace(double fraction, int64_t elapsedMs)
{
    // Below these the pace so far says little about the time left.
    constexpr double MinFractionForEstimate = 0.02;
    constexpr int64_t MinElapsedForEstimateMs = 1000;
    constexpr double MsPerSecond = 1000.0;
    // The lower bound on fraction also keeps the division below away from zero.
    if (fraction < MinFractionForEstimate || elapsedMs < MinElapsedForEstimateMs || fraction >= 1.0)
        return std::nullopt;
    // A quarter done in 10000 ms gives 10000 * 0.75 / 0.25 / 1000 = 30 seconds.
    return std::llround(static_cast<double>(elapsedMs) * (1.0 - fraction) / fraction / MsPerSecond);
}
