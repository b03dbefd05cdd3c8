/*
 * Keeps the file list's rows in a vector and serves them to Qt views as a table. Append adds a row
 * and SetTags later fills in its tags; both then call fold, which writes the row's search key at
 * the end of a buffer shared by all rows. A hash from path to row number has to stay in step with
 * the vector, so Remove renumbers the rows that follow. Views see only the first Announced rows,
 * and Remove, SetTags, SetSize and SetSubItem announce held rows before they change anything.
 */
#include "filelist/FileListModel.h"

#include "filelist/FoldedText.h"
#include "filelist/LengthText.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Fields of the search key are kept apart by a character that no folded
// text holds, so that a filter text cannot match across two of them.
constexpr char KeySeparator = '\n';

} // namespace

FileListModel::FileListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

QStringList FileListModel::Paths() const
{
    QStringList paths;
    paths.reserve(Count());
    for (const Row &row : Rows)
        paths << row.Path;
    return paths;
}

// The path must be new: a second insert under the same path would point Index at the later row,
// and RowOf could no longer find the earlier one.
void FileListModel::Append(const QString &path, const QString &sizeText, int64_t bytes)
{
    const int row = Count();
    if (!Holding)
        beginInsertRows(QModelIndex(), row, row);
    Row added;
    added.Path = path;
    added.SizeText = sizeText;
    added.Bytes = bytes;
    Rows.push_back(std::move(added));
    // Folding has to wait until the row is in Rows. It may compact the buffer, and compactKeys
    // corrects KeyAt only for rows it finds there.
    fold(Rows.back());
    Index.insert(path, row);
    if (!Holding) {
        // Announced moves before endInsertRows because views may ask for rowCount() while they
        // handle that signal.
        Announced = Count();
        endInsertRows();
    }
}

void FileListModel::HoldInserts(bool hold)
{
    // Held rows go out before the hold ends. Append without a hold announces a single row at
    // Count(), which is right only if views know every row before it.
    if (!hold)
        AnnounceHeld();
    Holding = hold;
}

// With 5 rows announced and 3 more appended under a hold, views get one insert of rows 5 to 7.
// With nothing waiting there is no signal, as the range would be empty.
void FileListModel::AnnounceHeld()
{
    if (Announced == Count())
        return;
    // The rows are in place already; views learn of them only now, and
    // asked before, rowCount() left them out.
    beginInsertRows(QModelIndex(), Announced, Count() - 1);
    Announced = Count();
    endInsertRows();
}

void FileListModel::Remove(int row)
{
    // Views can only be told of the removal of a row they know, so held rows are announced first.
    AnnounceHeld();
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The key's bytes stay in Keys and are merely counted as left over. The length must be read
    // before the erase, and compaction must come after it, so that the removed row's key is not
    // copied along.
    KeysLeft += Rows[size_t(row)].KeyLength;
    Index.remove(Rows[size_t(row)].Path);
    Rows.erase(Rows.begin() + row);
    if (KeysLeft > Keys.size() / 2)
        compactKeys();
    Announced = Count();
    // Each later row has moved up by one, so its number in Index is rewritten; removing near the
    // top of a long list therefore costs the most.
    reindexFrom(row);
    // The mark belongs to a file, not to a position: with row 5 marked, removing row 2 moves the
    // mark to 4, and removing row 5 clears it. This happens before endRemoveRows, so views that
    // read data() then find it in place.
    if (MarkedRow == row) {
        MarkedRow = -1;
        Mark = QVariant();
        MarkDescription.clear();
    } else if (MarkedRow > row) {
        --MarkedRow;
    }
    endRemoveRows();
}

void FileListModel::reindexFrom(int row)
{
    for (int i = row; i < Count(); ++i)
        Index[Rows[size_t(i)].Path] = i;
}

QString FileListModel::Path(int row) const
{
    return row >= 0 && row < Count() ? Rows[size_t(row)].Path : QString();
}

QString FileListModel::SubItem(int row, int subItem) const
{
    if (row < 0 || row >= Count())
        return QString();
    switch (subItem) {
    case SizeSubItem: return Rows[size_t(row)].SizeText;
    case WavSubItem: return Rows[size_t(row)].WavPath;
    default: return QString();
    }
}

void FileListModel::SetSubItem(int row, int subItem, const QString &text)
{
    AnnounceHeld();
    if (row < 0 || row >= Count())
        return;
    Row &target = Rows[size_t(row)];
    // A new WAV path needs no signal, as no column shows it. Changing the size text here leaves
    // Bytes alone; SetSize changes both.
    if (subItem == WavSubItem) {
        target.WavPath = text;
    } else if (subItem == SizeSubItem) {
        target.SizeText = text;
        emit dataChanged(index(row, SizeColumn), index(row, SizeColumn));
    }
}

void FileListModel::SetTags(const QList<TagRecord> &batch)
{
    AnnounceHeld();
    // The two start values mean "no row found yet". If a batch hits rows 7, 3 and 12, the signal
    // spans 3 to 12, including untouched rows between; if it hits none, last stays -1 and no
    // signal is sent.
    int first = std::numeric_limits<int>::max();
    int last = -1;
    for (const TagRecord &record : batch) {
        const int row = RowOf(record.Path);
        if (row < 0)
            continue;
        Row &target = Rows[size_t(row)];
        const FileTags &tags = record.Tags;
        target.Text = tags.Title + tags.Artist + tags.Album;
        target.Text.squeeze();
        // The offsets cut the joined text apart again. Title "Blue", artist "Ann" and album "Sea"
        // are stored as "BlueAnnSea" with ArtistAt 4 and AlbumAt 7.
        target.ArtistAt = static_cast<uint16_t>(tags.Title.size());
        target.AlbumAt = static_cast<uint16_t>(tags.Title.size() + tags.Artist.size());
        target.LengthMs = tags.LengthMs;
        // Limited to 65535, so that a larger value does not wrap round to a small one in the
        // 16-bit field.
        target.BitRate = static_cast<uint16_t>(std::min<uint32_t>(tags.BitRate, UINT16_MAX));
        target.Readable = tags.Readable;
        // The search key holds the tag texts, so it must be rebuilt once Text and both offsets are
        // set.
        fold(target);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // One signal for the batch: the view repaints only the rows it shows.
    if (last >= 0)
        emit dataChanged(index(first, TitleColumn), index(last, BitRateColumn), { Qt::DisplayRole });
}

void FileListModel::SetSize(int row, const QString &sizeText, int64_t bytes)
{
    AnnounceHeld();
    if (row < 0 || row >= Count())
        return;
    Rows[size_t(row)].SizeText = sizeText;
    Rows[size_t(row)].Bytes = bytes;
    emit dataChanged(index(row, SizeColumn), index(row, SizeColumn));
}

// Reverses the packing done in SetTags. A row without tags has an empty Text and zero offsets,
// which gives three empty strings.
FileTags FileListModel::Tags(int row) const
{
    if (row < 0 || row >= Count())
        return {};
    const Row &source = Rows[size_t(row)];
    FileTags tags;
    tags.Title = source.Text.left(source.ArtistAt);
    tags.Artist = source.Text.mid(source.ArtistAt, source.AlbumAt - source.ArtistAt);
    tags.Album = source.Text.mid(source.AlbumAt);
    tags.LengthMs = source.LengthMs;
    tags.BitRate = source.BitRate;
    tags.Readable = source.Readable;
    return tags;
}

QString FileListModel::DisplayTitle(int row) const
{
    if (row < 0 || row >= Count())
        return QString();
    const Row &source = Rows[size_t(row)];
    return TitleText(source.Path, source.Text.left(source.ArtistAt));
}

QString FileListModel::TitleText(const QString &path, const QString &title)
{
    // completeBaseName drops only the last extension: "/music/01.intro.aac" reads "01.intro".
    return title.isEmpty() ? QFileInfo(path).completeBaseName() : title;
}

QString FileListModel::BitRateText(uint32_t kbps)
{
    return kbps ? tr("%1 kbit/s").arg(kbps) : QString();
}

// Builds the row's key and appends it to Keys, leaving any earlier key behind as waste. The buffer
// may move or be compacted, so a view obtained from SearchKey must not be kept across this call.
void FileListModel::fold(Row &row)
{
    QByteArray key;
    AppendFolded(key, row.Path);
    // Without tag texts the key is the path alone. Otherwise all three separators are written,
    // even around an empty field.
    if (!row.Text.isEmpty()) {
        const QStringView text(row.Text);
        key.append(KeySeparator);
        AppendFolded(key, text.left(row.ArtistAt).toString());
        key.append(KeySeparator);
        AppendFolded(key, text.mid(row.ArtistAt, row.AlbumAt - row.ArtistAt).toString());
        key.append(KeySeparator);
        AppendFolded(key, text.mid(row.AlbumAt).toString());
    }
    // The old length is added before it is overwritten; for a new row it is 0. KeysLeft thus stays
    // equal to the bytes in Keys that no row refers to.
    KeysLeft += row.KeyLength;
    row.KeyAt = static_cast<uint32_t>(Keys.size());
    row.KeyLength = static_cast<uint32_t>(key.size());
    Keys.insert(Keys.end(), key.begin(), key.end());
    // Compaction starts only when more than half is waste: of 100 bytes, 50 left over are
    // tolerated and 51 are not. This keeps the full copy rare compared with the folds that lead to
    // it.
    if (KeysLeft > Keys.size() / 2)
        compactKeys();
}

void FileListModel::compactKeys()
{
    std::vector<char> kept;
    // The keys in use take up exactly this much, so the copy below does not need to grow the
    // vector.
    kept.reserve(Keys.size() - KeysLeft);
    for (Row &row : Rows) {
        const uint32_t at = static_cast<uint32_t>(kept.size());
        kept.insert(kept.end(), Keys.begin() + row.KeyAt, Keys.begin() + row.KeyAt + row.KeyLength);
        // KeyAt may be changed only after the copy, which still reads from the old place.
        row.KeyAt = at;
    }
    Keys = std::move(kept);
    KeysLeft = 0;
}

QString FileListModel::Text(int row, int column) const
{
    if (row < 0 || row >= Count())
        return QString();
    const Row &source = Rows[size_t(row)];
    switch (column) {
    case PathColumn: return source.Path;
    case SizeColumn: return source.SizeText;
    // A file not read yet, or that could not be read, shows no more than
    // its path and size.
    case TitleColumn: return source.Readable ? DisplayTitle(row) : QString();
    case ArtistColumn: return source.Text.mid(source.ArtistAt, source.AlbumAt - source.ArtistAt);
    case AlbumColumn: return source.Text.mid(source.AlbumAt);
    case LengthColumn: return source.Readable ? LengthText(source.LengthMs) : QString();
    case BitRateColumn: return source.Readable ? BitRateText(source.BitRate) : QString();
    default: return QString();
    }
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : Announced;
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // Compared with Announced rather than Count(), so that held rows stay hidden from views here
    // too.
    if (!index.isValid() || index.row() >= Announced)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int column = index.column();
        if (column == LengthColumn || column == BitRateColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (index.row() == MarkedRow) {
        if (role == Qt::DecorationRole && index.column() == PathColumn)
            return Mark;
        if (role == Qt::AccessibleDescriptionRole && !MarkDescription.isEmpty())
            return MarkDescription;
    }
    return QVariant();
}

bool FileListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= Announced
        || (role != Qt::DecorationRole && role != Qt::AccessibleDescriptionRole))
        return false;
    const int row = index.row();
    // Writing to another row moves the mark there, even if the value is empty. Picture and
    // description are cleared together, so the new row does not inherit half of the old mark;
    // setting the second role on the same row keeps the first.
    if (MarkedRow != row) {
        // The mark moves: the row that had it loses all of it.
        const int before = MarkedRow;
        // The state changes before the signal, so a view that reads the former row again finds it
        // unmarked.
        MarkedRow = row;
        Mark = QVariant();
        MarkDescription.clear();
        if (before >= 0)
            emit dataChanged(this->index(before, 0), this->index(before, ColumnCount - 1),
                             {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
    }
    if (role == Qt::DecorationRole)
        Mark = value;
    else
        MarkDescription = value.toString();
    // The whole row is signalled because the description is given on every column. The this-> is
    // needed as the parameter hides the index() method.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1), {role});
    return true;
}

bool FileListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // EditRole is accepted as well because it is the default role of this call; both set the one
    // title that headerData returns for DisplayRole.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    if (section == PathColumn)
        PathTitle = value.toString();
    else if (section == SizeColumn)
        SizeTitle = value.toString();
    else
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (section == SizeColumn || section == LengthColumn || section == BitRateColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    // The first two keep the texts the list has always had.
    case PathColumn: return PathTitle;
    case SizeColumn: return SizeTitle;
    case TitleColumn: return tr("Title");
    case ArtistColumn: return tr("Artist");
    case AlbumColumn: return tr("Album");
    case LengthColumn: return tr("Length");
    case BitRateColumn: return tr("Bit rate");
    default: return QVariant();
    }
}

SortKind FileListModel::SortKindOf(int column)
{
    switch (column) {
    case PathColumn: return SortKind::Path;
    case TitleColumn:
    case ArtistColumn:
    case AlbumColumn: return SortKind::Text;
    // Size, length and bit rate sort by their numbers rather than their shown texts, where "10"
    // would come before "9".
    default: return SortKind::Number;
    }
}
