#include "filelist/FoldedText.h"

namespace {

bool IsAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

void AppendFolded(QByteArray &key, const QString &text)
{
    // Most paths and tags are plain ASCII; lower-casing them byte by byte
    // keeps the key of 100,000 rows cheap to build.
    if (IsAscii(text)) {
        const qsizetype from = key.size();
        key.resize(from + text.size());
        char *out = key.data() + from;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            *out++ = static_cast<char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
        }
        return;
    }
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        kept.append(c);
    }
    // toCaseFolded() maps the code units one by one; the letters it leaves
    // (a few outside the Basic Multilingual Plane) match only as written.
    key.append(kept.toCaseFolded().toUtf8());
}

QByteArray FoldForSearch(const QString &text)
{
    QByteArray key;
    AppendFolded(key, text);
    return key;
}
