#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

// How the list sorts its rows, whichever view shows them: numbers by value,
// text in the user's locale with digits as numbers, a path by its folder and
// then its file name. Rows that compare equal keep the list's order, either
// way round.

// The collator for the list's text columns.
QCollator ListCollator();

// A path's folder, with its last "/", and its file name.
QStringView FolderOf(const QString &path);
QStringView NameOf(const QString &path);

// What a column holds, for the way it sorts.
enum class SortKind { Number, Text, Path };

// The rows 0 .. rows-1 in the order of one column, whose value for a row is
// numberOf's (Number) or textOf's (Text and Path). Text is ranked first,
// each distinct text once, so that an artist shared by a thousand rows
// costs one sort key and the sort itself compares integers.
std::vector<int> SortRows(int rows, SortKind kind, bool descending, const QCollator &collator,
                          const std::function<int64_t(int)> &numberOf, const std::function<QString(int)> &textOf);

// -1, 0 or 1 as left sorts before, with or after right, for one row at a time.
int CompareTexts(const QCollator &collator, const QString &left, const QString &right);
int ComparePaths(const QCollator &collator, const QString &left, const QString &right);
template <typename T>
int CompareValues(T left, T right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}
