// The encoder's progress text, as the job monitor reads it from whatever the
// encoder writes. Properties, checked against a plain search:
// - PosFrom finds the first occurrence at or after the given position, or 0;
// - EncoderProgressText gives the text between the first "size=" and the
//   next "time=" after it, trimmed and in lower case, or nothing when there
//   is no such pair.
#include "fuzz/fuzz_check.h"
#include "jobs/Progress.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The position (from 1) of the first sub in s at index from - 1 or later,
// found one index at a time.
int plain_pos_from(const QString &sub, const QString &s, int from)
{
    if (sub.isEmpty())
        return 0;
    for (qsizetype i = std::max(from, 1) - 1; i + sub.size() <= s.size(); ++i)
        if (QStringView(s).mid(i, sub.size()) == sub)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte is a position to search from, shifted so that values
    // below 1 and past the end are tried too; a zero byte ends the searched
    // word, and the rest is the text searched.
    const int from = static_cast<int>(data[0]) - 8;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype cut = rest.indexOf('\0');
    const QString text = QString::fromUtf8(rest);
    if (cut >= 0) {
        const QString sub = QString::fromUtf8(rest.left(cut));
        const QString s = QString::fromUtf8(rest.mid(cut + 1));
        FUZZ_CHECK(PosFrom(sub, s, from) == plain_pos_from(sub, s, from), "PosFrom disagrees with a plain search");
    }

    const std::optional<QString> progress = EncoderProgressText(text);
    const int size_at = plain_pos_from(QStringLiteral("size="), text, 1);
    const int time_at = size_at > 0 ? plain_pos_from(QStringLiteral("time="), text, size_at) : 0;
    if (size_at > 0 && time_at > size_at) {
        FUZZ_CHECK(progress.has_value(), "progress text missed");
        QString between = text.mid(size_at - 1 + 5, time_at - size_at - 5);
        // Blanks and control characters go at both ends.
        while (!between.isEmpty() && between.front().unicode() <= u' ')
            between.remove(0, 1);
        while (!between.isEmpty() && between.back().unicode() <= u' ')
            between.chop(1);
        FUZZ_CHECK(progress.has_value(), "progress text missed");
        FUZZ_CHECK(*progress == between.toLower(), "progress text is not what stands between the markers");
    } else {
        FUZZ_CHECK(!progress.has_value(), "progress text found without both markers");
    }
    return 0;
}
