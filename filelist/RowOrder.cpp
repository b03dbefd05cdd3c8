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
// threads at once; each thread also sorts its share, and the shares are
// then merged.
std::vector<int> rankDistinct(const std::vector<QStringView> &texts, const QCollator &collator)
{
    std::vector<std::optional<QCollatorSortKey>> keys(texts.size());
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int l, int r) { return keys[size_t(l)]->compare(*keys[size_t(r)]) < 0; };
    const size_t threads = std::clamp<size_t>(texts.size() / TextsPerKeyThread, 1,
                                              size_t(std::clamp(QThread::idealThreadCount(), 1, MaxKeyThreads)));
    const auto shareStart = [&](size_t part) { return texts.size() * part / threads; };
    const auto makeKeys = [&](size_t part) {
        QCollator own(collator.locale());
        own.setNumericMode(collator.numericMode());
        own.setCaseSensitivity(collator.caseSensitivity());
        for (size_t i = shareStart(part); i < shareStart(part + 1); ++i)
            keys[i].emplace(own.sortKey(QString::fromRawData(texts[i].data(), texts[i].size())));
        std::sort(order.begin() + qsizetype(shareStart(part)), order.begin() + qsizetype(shareStart(part + 1)),
                  before);
    };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < threads; ++part)
        helpers.emplace_back(makeKeys, part);
    makeKeys(0);
    for (std::thread &helper : helpers)
        helper.join();
    for (size_t part = 1; part < threads; ++part)
        std::inplace_merge(order.begin(), order.begin() + qsizetype(shareStart(part)),
                           order.begin() + qsizetype(shareStart(part + 1)), before);

    std::vector<int> rank(texts.size());
    int current = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[size_t(order[i - 1])]->compare(*keys[size_t(order[i])]) != 0)
            ++current;
        rank[size_t(order[i])] = current;
    }
    // A key is freed best by the thread that made it (malloc keeps an
    // arena a thread), and the shares are freed side by side too.
    const auto freeKeys = [&](size_t part) {
        for (size_t i = shareStart(part); i < shareStart(part + 1); ++i)
            keys[i].reset();
    };
    helpers.clear();
    for (size_t part = 1; part < threads; ++part)
        helpers.emplace_back(freeKeys, part);
    freeKeys(0);
    for (std::thread &helper : helpers)
        helper.join();
    return rank;
}

// The rank of each row's text in the collator's order; equal texts share a
// rank. The texts are views of strings the caller keeps. Rows of one
// folder or one artist often follow each other, so the row before is
// looked at before the hash of the texts met so far.
std::vector<int64_t> rankTexts(const std::vector<QStringView> &texts, const QCollator &collator)
{
    QHash<QStringView, int> idOf;
    idOf.reserve(qsizetype(texts.size()));
    std::vector<QStringView> distinct;
    std::vector<int> textId(texts.size(), 0);
    for (size_t row = 0; row < texts.size(); ++row) {
        const QStringView text = texts[row];
        if (row > 0 && text == texts[row - 1]) {
            textId[row] = textId[row - 1];
            continue;
        }
        const auto found = idOf.constFind(text);
        if (found != idOf.constEnd()) {
            textId[row] = *found;
            continue;
        }
        textId[row] = int(distinct.size());
        idOf.insert(text, int(distinct.size()));
        distinct.push_back(text);
    }
    const std::vector<int> rank = rankDistinct(distinct, collator);
    std::vector<int64_t> ranks(textId.size());
    for (size_t row = 0; row < textId.size(); ++row)
        ranks[row] = rank[size_t(textId[row])];
    return ranks;
}

} // namespace

std::vector<int64_t> RankRows(int rows, const ColumnValues &column, const QCollator &collator)
{
    std::vector<int64_t> ranks;
    switch (column.Kind) {
    case SortKind::Number:
        ranks.resize(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            ranks[size_t(row)] = column.NumberOf(row);
        break;
    case SortKind::Text:
    case SortKind::Path: {
        std::vector<QString> texts(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            texts[size_t(row)] = column.TextOf(row);
        std::vector<QStringView> views(texts.begin(), texts.end());
        if (column.Kind == SortKind::Text) {
            ranks = rankTexts(views, collator);
            break;
        }
        // By folder, then by file name, as in a file manager: the folders
        // are few and the names short, which makes it cheaper than
        // collating whole paths. A rank is below 2^31, so the two fit one
        // number in that order.
        for (size_t row = 0; row < views.size(); ++row)
            views[row] = FolderOf(texts[row]);
        ranks = rankTexts(views, collator);
        for (size_t row = 0; row < views.size(); ++row)
            views[row] = NameOf(texts[row]);
        const std::vector<int64_t> names = rankTexts(views, collator);
        for (size_t row = 0; row < ranks.size(); ++row)
            ranks[row] = ranks[row] << 32 | names[row];
        break;
    }
    }
    return ranks;
}

std::vector<int> OrderByRank(const std::vector<int64_t> &ranks, bool descending)
{
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    // The row numbers break ties the same way in either order.
    if (descending)
        std::sort(order.begin(), order.end(), [&](int l, int r) {
            return ranks[size_t(l)] != ranks[size_t(r)] ? ranks[size_t(l)] > ranks[size_t(r)] : l < r;
        });
    else
        std::sort(order.begin(), order.end(), [&](int l, int r) {
            return ranks[size_t(l)] != ranks[size_t(r)] ? ranks[size_t(l)] < ranks[size_t(r)] : l < r;
        });
    return order;
}

std::vector<int> SortRows(int rows, const ColumnValues &column, const QCollator &collator, bool descending)
{
    return OrderByRank(RankRows(rows, column, collator), descending);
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

int CompareRows(const ColumnValues &column, const QCollator &collator, int left, int right)
{
    int result = 0;
    switch (column.Kind) {
    case SortKind::Number: {
        const int64_t l = column.NumberOf(left);
        const int64_t r = column.NumberOf(right);
        result = l < r ? -1 : (r < l ? 1 : 0);
        break;
    }
    case SortKind::Text: result = collator.compare(column.TextOf(left), column.TextOf(right)); break;
    case SortKind::Path: {
        const QString l = column.TextOf(left);
        const QString r = column.TextOf(right);
        result = collator.compare(FolderOf(l), FolderOf(r));
        if (result == 0)
            result = collator.compare(NameOf(l), NameOf(r));
        break;
    }
    }
    return std::clamp(result, -1, 1);
}

bool SortsBefore(const ColumnValues &column, const QCollator &collator, bool descending, int left, int right)
{
    const int result = CompareRows(column, collator, left, right);
    if (result != 0)
        return descending ? result > 0 : result < 0;
    return left < right;
}
