#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "jobs/OutputNames.h"

// The user's choices live in an INI file beside the list file that a user may
// also edit by hand:
//
//   [Encoding]
//   Mp3Quality=V2          ; V0 (best) .. V9, or CBR128, CBR160, CBR192, CBR256, CBR320
//   AacBitrate=192         ; any whole number of kbit/s from 96 to 320
//   AacContainer=aac       ; aac (ADTS) or m4a (MPEG-4) for new AAC files
//   [Output]
//   Folder=                ; an absolute folder; empty means beside the source
//   [Dialogs]
//   OpenDialog=/home/me/Music    ; the folder each file dialog last used
//   [Window]
//   Geometry=@ByteArray(...)   ; the window's place as Qt records it
//   ColumnWidths=300, 120
//   TagColumns=title, artist   ; the columns shown after the path and the size
//   SortColumn=title       ; the column the list is shown sorted by; empty: the list's own order
//   SortOrder=descending   ; ascending (the default) or descending
//   [Batch]
//   Destination=folder     ; folder (all into one), beside (each beside its source) or mirror
//   NamePattern=%artist% - %title%     ; empty: each file keeps its source's name
//   MirrorFolder=/home/me/Converted    ; the folder last chosen to mirror the sources under
//   [Player]
//   Volume=80              ; the level of the sound in percent, 0 .. 100
//   Continue=true          ; the next row plays when a track ends
//
// Files of earlier versions hold the place as Width, Height, X, Y and
// Maximized; those keys are read while there is no Geometry, and give way to
// it at the next save.
//
// Values are read leniently (case and surrounding blanks do not matter); a
// value that is missing or cannot be read stands for its default.

inline constexpr int DefaultMp3VbrLevel = 2;
inline constexpr int MaxMp3VbrLevel = 9;
// The constant rates the preferences offer; the encoder itself takes more,
// but a rate outside this list would have no place in the dialog.
inline constexpr std::array<int, 5> Mp3CbrRates = {128, 160, 192, 256, 320};
inline constexpr int DefaultAacBitrate = 192;
inline constexpr int MinAacBitrate = 96;
inline constexpr int MaxAacBitrate = 320;

struct Mp3Quality {
    enum RateMode { Vbr, Cbr };
    RateMode Mode = Vbr;
    int Value = DefaultMp3VbrLevel;   // the VBR level, or kbit/s for CBR
    friend bool operator==(const Mp3Quality &, const Mp3Quality &) = default;
};

enum class AacContainer { Adts, Mp4 };

// What the preferences dialog edits.
struct EncodingChoices {
    Mp3Quality Mp3;
    int AacBitrate = DefaultAacBitrate;
    AacContainer Container = AacContainer::Adts;
    QString OutputFolder;   // empty: beside the source
    // The encoder measures the loudness of what it encodes and tags it.
    bool Loudness = true;
    friend bool operator==(const EncodingChoices &, const EncodingChoices &) = default;
};

// What the window keeps of itself between runs; an absent value is not
// restored. Placement is what QWidget::saveGeometry gave; Size, Position and
// Maximized are the keys of earlier versions, read only, and only when there
// is no Placement.
struct WindowGeometry {
    std::optional<QSize> Size;
    std::optional<QPoint> Position;
    bool Maximized = false;
    QList<int> ColumnWidths;
    QByteArray Placement;
    // The names of the tag columns shown; nullopt when the user never chose.
    std::optional<QStringList> TagColumns;
    // The name of the column the list is sorted by, empty for the list's own
    // order; nullopt when the user never sorted it.
    std::optional<QString> SortColumn;
    Qt::SortOrder SortOrder = Qt::AscendingOrder;
    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

// Where a batch puts its files and how it names them. The defaults are the
// batch as it always was: every file into one folder under its own name.
struct BatchPlacement {
    ::Destination Destination = ::Destination::OneFolder;
    QString NamePattern;    // empty: the source's own name
    QString MirrorFolder;   // empty: none chosen yet
    friend bool operator==(const BatchPlacement &, const BatchPlacement &) = default;
};

// What the player keeps between runs. The defaults are the player as it
// always was: full volume, and nothing follows the end of a track.
inline constexpr int FullVolumePercent = 100;
struct PlayerChoices {
    int VolumePercent = FullVolumePercent;
    bool Continue = false;
    friend bool operator==(const PlayerChoices &, const PlayerChoices &) = default;
};

// Where the batch's folder step starts: the folder last chosen to mirror
// under (for a mirror), else the output folder of the preferences, else
// the folder the step last used; each only while it exists. Empty beside
// the sources, where there is no folder to choose.
QString BatchFolderStart(const BatchPlacement &placement, const QString &outputFolder, const QString &lastFolder);

// The values as written in the file, and back; nullopt for what cannot be read.
std::optional<Mp3Quality> ParseMp3Quality(const QString &text);
QString Mp3QualityText(const Mp3Quality &quality);
std::optional<int> ParseAacBitrate(const QString &text);
std::optional<AacContainer> ParseAacContainer(const QString &text);
QString AacContainerText(AacContainer container);
std::optional<Destination> ParseDestination(const QString &text);
QString DestinationText(Destination destination);
// A pattern with a control character in it (a line break typed into the
// file) is none.
std::optional<QString> ParseNamePattern(const QString &text);

// The encoder's options for a conversion. The defaults give no options at all,
// so that the encoder runs exactly as it does without a settings file (its
// own default AAC rate is per channel, which a fixed 192k would not be).
QStringList Mp3EncoderArguments(const Mp3Quality &quality);
QStringList AacEncoderArguments(int kbps);
// The options for either conversion, after those of its quality: nothing
// when the encoder is to measure the loudness, as it does by default.
QStringList LoudnessArguments(const EncodingChoices &choices);

// The ending of a new AAC file, ".aac" or ".m4a".
QString AacTargetExtension(AacContainer container);

// The name a save dialog proposes: <folder>/<source's base name><extension>
// (extension with its dot). The folder is the output folder if one is set,
// else the folder the dialog last used, else the source's own; a folder that
// no longer exists is passed over.
QString ProposedSavePath(const QString &outputFolder, const QString &dialogFolder, const QString &source,
                         const QString &extension);

// Whether a window at frame could still be grabbed and moved on one of the
// screens (their available geometries): enough of its top edge lies on one.
bool IsOnScreen(const QRect &frame, const QList<QRect> &availableGeometries);

// The frame moved and shrunk, as little as can be, to lie wholly in area;
// a frame already inside is returned as it is.
QRect FitToArea(const QRect &frame, const QRect &area);

// Beside the list file: "quavermill.ini" gives "quavermill-settings.ini",
// and the file where the dialogs' folders were kept before.
QString SettingsFileNameFor(const QString &listFile);
QString OldDialogsFileNameFor(const QString &listFile);

// The settings file. Loading never writes; Save writes only what differs
// from what was loaded, and nothing at all when nothing does.
class Settings {
public:
    // oldDialogsFile, if given, is read for the dialogs' folders while the
    // settings file has none of its own.
    explicit Settings(const QString &fileName, const QString &oldDialogsFile = QString());

    const QString &FileName() const { return Path; }

    // Reads the file; a missing or unreadable file gives every default.
    void Load();
    // Writes the changes made since Load or the last Save; true when there
    // was nothing to write or all was written.
    bool Save();
    bool HasChanges() const;

    const EncodingChoices &Choices() const { return Current.Choices; }
    void SetChoices(const EncodingChoices &choices) { Current.Choices = choices; }

    // The folder a file dialog, by its name, last used; empty if none.
    QString DialogFolder(const QString &dialogName) const;
    // An empty folder is ignored: a dialog never used keeps what it had.
    void SetDialogFolder(const QString &dialogName, const QString &folder);

    const WindowGeometry &Window() const { return Current.Window; }
    void SetWindow(const WindowGeometry &window) { Current.Window = window; }

    const BatchPlacement &Placement() const { return Current.Placement; }
    void SetPlacement(const BatchPlacement &placement) { Current.Placement = placement; }

    const PlayerChoices &Player() const { return Current.Player; }
    void SetPlayer(const PlayerChoices &player) { Current.Player = player; }

private:
    struct Values {
        EncodingChoices Choices;
        QMap<QString, QString> DialogFolders;
        WindowGeometry Window;
        BatchPlacement Placement;
        PlayerChoices Player;
    };

    void migrateDialogFolders();

    QString Path;
    QString OldDialogsPath;
    Values Loaded;
    Values Current;
    // The folders came from the old file: the next save writes them here
    // even if they did not change, so that the old file is not read again.
    bool FoldersMigrated = false;
};
