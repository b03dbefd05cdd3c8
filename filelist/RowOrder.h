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

// A column's value for each row, as a sort reads it: numberOf's in a Number
// column, textOf's in a Text or Path one.
struct ColumnValues {
    SortKind Kind = SortKind::Number;
    std::function<int64_t(int)> NumberOf;
    std::function<QString(int)> TextOf;
};

// -1, 0 or 1 as row left's value sorts before, with or after row right's.
int CompareRows(const ColumnValues &column, const QCollator &collator, int left, int right);
// Whether row left comes before row right in the column's order, up or
// down; rows of equal value keep the list's order either way.
bool SortsBefore(const ColumnValues &column, const QCollator &collator, bool descending, int left, int right);

// Each row's rank in the column's order, rows of equal value sharing one:
// a Number column's value itself. Text is ranked each distinct text once,
// so that an artist shared by a thousand rows costs one sort key and the
// sort itself compares integers. The ranks stay true while the column's
// values do, and with a row taken out of them.
std::vector<int64_t> RankRows(int rows, const ColumnValues &column, const QCollator &collator);
// The rows 0 .. ranks.size()-1 by rank, up or down.
std::vector<int> OrderByRank(const std::vector<int64_t> &ranks, bool descending);
// The two at once, for a sort that keeps no ranks.
std::vector<int> SortRows(int rows, const ColumnValues &column, const QCollator &collator, bool descending);
