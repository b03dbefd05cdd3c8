#include "jobs/Progress.h"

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
    if (a <= 0 || a >= b)
        return std::nullopt;
    const int textStart = a + static_cast<int>(SizeMarker.size());
    return TrimBlanksAndControls(output.mid(textStart - 1, b - textStart)).toLower();
}
