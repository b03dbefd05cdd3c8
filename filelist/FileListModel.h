#pragma once

#include "filelist/RowOrder.h"
#include "filelist/TagCache.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

// The rows of the file list as a table for a view: path, size text, the
// cached WAV path (never shown) and what the tags say of each file. The row
// order is the list's order, the one the list file keeps; sorting and
// filtering are views over it (FileListProxy). Paths match exactly, letter
// case included, and an index beside the rows finds one in constant time.
//
// The window's rows (FileRows) keep one, and show it through FileListProxy.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        PathColumn,
        SizeColumn,
        TitleColumn,
        ArtistColumn,
        AlbumColumn,
        LengthColumn,
        BitRateColumn,
        ColumnCount
    };
    // How a column sorts: by number, as text, or as a path.
    static SortKind SortKindOf(int column);
    // The sub-items of a row, as in the list's rows.
    static constexpr int SizeSubItem = 0;
    static constexpr int WavSubItem = 1;

    explicit FileListModel(QObject *parent = nullptr);

    int Count() const { return static_cast<int>(Rows.size()); }
    bool Contains(const QString &path) const { return Index.contains(path); }
    // The row of path, or -1.
    int RowOf(const QString &path) const { return Index.value(path, -1); }
    // Every path, in list order: what the tag scanner is asked for at start.
    QStringList Paths() const;

    // Appends a row with the size text, its byte count (to sort by) and an
    // empty WAV path; the path must not be listed yet. The tag columns stay
    // empty until SetTags.
    void Append(const QString &path, const QString &sizeText, int64_t bytes);
    void Remove(int row);
    // While held, appended rows are part of the list at once (Count, RowOf,
    // Path) but reach views together, in one insert, when the hold ends or
    // before any other change to the rows: loading a long list then lays
    // the views out once rather than for every row.
    void HoldInserts(bool hold);
    // Hands views the rows appended so far under a hold, which goes on.
    void AnnounceHeld();

    QString Path(int row) const;
    QString SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const QString &text);
    // A new size for a row whose file was replaced: the text shown, and the
    // bytes it sorts by.
    void SetSize(int row, const QString &sizeText, int64_t bytes);

    // Fills the tag columns of the rows whose path is in the batch; paths no
    // longer listed are passed over. Connect TagScanner::TagsRead here.
    void SetTags(const QList<TagRecord> &batch);
    FileTags Tags(int row) const;
    // The Title column: the title, or the file name without its extension
    // when the file has none.
    QString DisplayTitle(int row) const;
    // The folded path, title, artist and album that the filter looks in.
    std::string_view SearchKey(int row) const
    {
        const Row &source = Rows[size_t(row)];
        return std::string_view(Keys.data() + source.KeyAt, source.KeyLength);
    }
    int64_t Bytes(int row) const { return Rows[size_t(row)].Bytes; }
    uint32_t LengthMs(int row) const { return Rows[size_t(row)].LengthMs; }
    uint32_t BitRate(int row) const { return Rows[size_t(row)].BitRate; }
    // The text of a column as shown.
    QString Text(int row, int column) const;

    // How the tag columns read, for a view that shows rows of its own: the
    // title, or the file name without its extension; the bit rate with its
    // unit, or nothing when it is not known. The length is LengthText().
    static QString TitleText(const QString &path, const QString &title);
    static QString BitRateText(uint32_t kbps);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // One row at a time may carry a mark: a picture before its path
    // (Qt::DecorationRole of the first column) and a description of it for
    // assistive tools (Qt::AccessibleDescriptionRole, on every column). An
    // empty value takes it off. Other roles are not kept.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The window gives the first two columns its own, translated, titles.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    // A row costs its path and size text, as before, and about a hundred
    // bytes more for the tags: the three texts share one string, the folded
    // key one byte array, and the numbers are packed.
    struct Row {
        QString Path;
        QString SizeText;
        QString WavPath;
        QString Text;          // title, artist and album, back to back
        int64_t Bytes = 0;
        uint32_t KeyAt = 0;    // the search key's place in Keys
        uint32_t KeyLength = 0;
        uint32_t LengthMs = 0;
        uint16_t ArtistAt = 0; // where the artist begins in Text
        uint16_t AlbumAt = 0;  // where the album begins in Text
        uint16_t BitRate = 0;
        bool Readable = false;
    };

    void fold(Row &row);
    void reindexFrom(int row);

    std::vector<Row> Rows;
    // The rows' search keys, back to back, so that a filter reads through
    // one block of memory rather than 100,000 small ones. A key folded again
    // goes to the end; the space of those left behind is taken back once it
    // is half of the whole.
    std::vector<char> Keys;
    size_t KeysLeft = 0;
    void compactKeys();
    // The rows views know of: all but those appended under a hold.
    int Announced = 0;
    bool Holding = false;
    QHash<QString, int> Index;
    // The marked row (-1 for none), its picture and its description.
    int MarkedRow = -1;
    QVariant Mark;
    QString MarkDescription;
    QString PathTitle = QStringLiteral("AAC Audio Files");
    QString SizeTitle = QStringLiteral("File Size");
};
