#include "filelist/RowOrder.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <numeric>
#include <optional>
#include <thread>

namespace {

// Below this many texts one thread makes the sort keys: starting others
// would cost more than it saves.
constexpr size_t TextsPerKeyThread = 4096;
constexpr int MaxKeyThreads = 4;

// The rank of each text in the collator's order; equal texts share a rank.
// The sort keys, which cost most of a sort, are made on several threads,
// each with a collator of its own, as one collator may not serve two
// threads at once.
std::vector<int> RankTexts(const std::vector<QString> &texts, const QCollator &collator)
{
    std::vector<std::optional<QCollatorSortKey>> keys(texts.size());
    const size_t threads = std::clamp<size_t>(texts.size() / TextsPerKeyThread, 1,
                                              size_t(std::clamp(QThread::idealThreadCount(), 1, MaxKeyThreads)));
    const auto makeKeys = [&](size_t part) {
        QCollator own(collator.locale());
        own.setNumericMode(collator.numericMode());
        own.setCaseSensitivity(collator.caseSensitivity());
        for (size_t i = part; i < texts.size(); i += threads)
            keys[i].emplace(own.sortKey(texts[i]));
    };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < threads; ++part)
        helpers.emplace_back(makeKeys, part);
    makeKeys(0);
    for (std::thread &helper : helpers)
        helper.join();

    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int l, int r) { return keys[size_t(l)]->compare(*keys[size_t(r)]) < 0; });
    std::vector<int> rank(texts.size());
    int current = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[size_t(order[i - 1])]->compare(*keys[size_t(order[i])]) != 0)
            ++current;
        rank[size_t(order[i])] = current;
    }
    return rank;
}

// The rank of each row's text in the collator's order; equal texts share a rank.
std::vector<int64_t> RankRows(int rows, const QCollator &collator, const std::function<QString(int)> &textOf)
{
    QHash<QString, int> idOf;
    std::vector<QString> distinct;
    std::vector<int> textId(static_cast<size_t>(rows), 0);
    for (int row = 0; row < rows; ++row) {
        QString text = textOf(row);
        const auto found = idOf.constFind(text);
        if (found != idOf.constEnd()) {
            textId[size_t(row)] = *found;
            continue;
        }
        textId[size_t(row)] = int(distinct.size());
        idOf.insert(text, int(distinct.size()));
        distinct.push_back(std::move(text));
    }
    const std::vector<int> rank = RankTexts(distinct, collator);
    std::vector<int64_t> ranks(textId.size());
    for (size_t row = 0; row < textId.size(); ++row)
        ranks[row] = rank[size_t(textId[row])];
    return ranks;
}

// The rows ordered by first, then second (which may be empty, as all
// equal), then row number; descending turns the keys round but not the row
// numbers, so that rows that compare equal keep the list's order.
std::vector<int> OrderByKeys(const std::vector<int64_t> &first, const std::vector<int64_t> &second, bool descending)
{
    std::vector<int> order(first.size());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [](const std::vector<int64_t> &keys, int row) { return keys.empty() ? 0 : keys[size_t(row)]; };
    std::sort(order.begin(), order.end(), [&](int l, int r) {
        const auto left = std::pair(first[size_t(l)], key(second, l));
        const auto right = std::pair(first[size_t(r)], key(second, r));
        if (left != right)
            return descending ? left > right : left < right;
        return l < r;
    });
    return order;
}

} // namespace

std::vector<int> SortRows(int rows, SortKind kind, bool descending, const QCollator &collator,
                          const std::function<int64_t(int)> &numberOf, const std::function<QString(int)> &textOf)
{
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    switch (kind) {
    case SortKind::Number:
        first.resize(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            first[size_t(row)] = numberOf(row);
        break;
    case SortKind::Text:
        first = RankRows(rows, collator, textOf);
        break;
    case SortKind::Path:
        // By folder, then by file name, as in a file manager: the folders
        // are few and the names short, which makes it cheaper than
        // collating whole paths.
        first = RankRows(rows, collator, [&](int row) { return FolderOf(textOf(row)).toString(); });
        second = RankRows(rows, collator, [&](int row) { return NameOf(textOf(row)).toString(); });
        break;
    }
    return OrderByKeys(first, second, descending);
}

QCollator ListCollator()
{
    QCollator collator;
    // The C locale has no collation of its own, and Qt then compares code
    // points; the root collation, which English uses, sorts "é" with "e" for
    // anyone who runs without a language.
    if (QLocale().language() == QLocale::C)
        collator.setLocale(QLocale(QLocale::English));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringView FolderOf(const QString &path)
{
    return QStringView(path).left(path.lastIndexOf(u'/') + 1);
}

QStringView NameOf(const QString &path)
{
    return QStringView(path).mid(path.lastIndexOf(u'/') + 1);
}

int CompareTexts(const QCollator &collator, const QString &left, const QString &right)
{
    return std::clamp(collator.compare(left, right), -1, 1);
}

int ComparePaths(const QCollator &collator, const QString &left, const QString &right)
{
    const int folders = collator.compare(FolderOf(left), FolderOf(right));
    return std::clamp(folders != 0 ? folders : collator.compare(NameOf(left), NameOf(right)), -1, 1);
}
