#pragma once

#include <QByteArray>
#include <QString>

// The form of a text that the list's filter compares: decomposed (NFKD),
// without combining marks, case-folded, in UTF-8. "Émile", "EMILE" and
// "émile" all fold to "emile", and "ﬁ" to "fi". A substring of the folded
// text matches a substring of the original up to case and accents.
QByteArray FoldForSearch(const QString &text);

// Appends the folded form of text to key, for building one key of several
// fields without a copy of each.
void AppendFolded(QByteArray &key, const QString &text);
