/*
 * Keeps the user's choices in an INI file and turns them into encoder arguments, file paths and
 * window places. Load fills Loaded from the file and copies it to Current; callers change Current,
 * and Save writes the groups in which the two differ, then makes them equal again. Text from the
 * file goes through parse functions that return nothing for what they cannot accept, so one bad
 * value falls back to its default without harming the others. The read and write helpers pair up
 * by group and must agree on the keys. The path, argument and geometry functions work on their
 * parameters alone and need no Load.
 */
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "jobs/Extensions.h"

namespace {

// QSettings takes the part before the slash as the section, so this is Mp3Quality under
// [Encoding]. The keys are the file format: after a rename, the values in existing files are no
// longer found.
const QString Mp3QualityKey = QStringLiteral("Encoding/Mp3Quality");
const QString AacBitrateKey = QStringLiteral("Encoding/AacBitrate");
const QString AacContainerKey = QStringLiteral("Encoding/AacContainer");
const QString OutputFolderKey = QStringLiteral("Output/Folder");
// Written only while the measuring is off, so that files written before it
// could be turned off stay as they were.
const QString LoudnessKey = QStringLiteral("Encoding/Loudness");
const QString DialogsGroup = QStringLiteral("Dialogs");
const QString DestinationKey = QStringLiteral("Batch/Destination");
const QString NamePatternKey = QStringLiteral("Batch/NamePattern");
const QString MirrorFolderKey = QStringLiteral("Batch/MirrorFolder");
const QString VolumeKey = QStringLiteral("Player/Volume");
const QString ContinueKey = QStringLiteral("Player/Continue");
const QString WindowGroup = QStringLiteral("Window");
// The keys from here to SortOrder, and Geometry, name no section, because readWindow and
// writeWindow use them between beginGroup(WindowGroup) and endGroup.
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString XKey = QStringLiteral("X");
const QString YKey = QStringLiteral("Y");
const QString MaximizedKey = QStringLiteral("Maximized");
const QString ColumnWidthsKey = QStringLiteral("ColumnWidths");
const QString TagColumnsKey = QStringLiteral("TagColumns");
const QString SortColumnKey = QStringLiteral("SortColumn");
const QString SortOrderKey = QStringLiteral("SortOrder");
const QString DescendingText = QStringLiteral("descending");
const QString AscendingText = QStringLiteral("ascending");
const QString GeometryKey = QStringLiteral("Geometry");
// The old dialogs file kept each dialog's folder in a section of its own.
const QString OldFolderKey = QStringLiteral("Folder");

const QString VbrPrefix = QStringLiteral("V");
const QString CbrPrefix = QStringLiteral("CBR");
const QString AdtsText = QStringLiteral("aac");
const QString Mp4Text = QStringLiteral("m4a");
const QString OneFolderText = QStringLiteral("folder");
const QString BesideSourceText = QStringLiteral("beside");
const QString MirroredText = QStringLiteral("mirror");
const QString QualityOption = QStringLiteral("-q:a");
const QString BitrateOption = QStringLiteral("-b:a");
const QString KiloSuffix = QStringLiteral("k");
const QString SettingsSuffix = QStringLiteral("-settings.ini");
const QString OldDialogsSuffix = QStringLiteral("-dialogs.ini");

// X11 cannot place or size a window beyond 16 bits.
constexpr int MaxCoordinate = 32767;
// A window can be moved back when this much of its top edge, where its
// title bar is, lies on one screen.
constexpr int TitleBandHeight = 32;
constexpr int MinGrabWidth = 64;
constexpr int MinGrabHeight = 16;

// A value QSettings split at commas (a hand-typed path with a comma and no
// quotes) is put back together.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    // A missing key comes as an invalid QVariant and gives an empty string here, so a reader needs
    // contains() only where missing and empty mean different things.
    return value.toString();
}

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Accepts an optional minus sign and digits, with blanks around them, and nothing else. A number
// outside min to max is refused, not moved to the nearer limit.
std::optional<int> parseInt(const QString &text, int min, int max)
{
    QString digits = text.trimmed();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt alone is too lenient: "--5" has become "-5" by now, which it would take, as it would
    // "+5"; allDigits refuses both. The ok flag catches what digits alone cannot, such as
    // 5000000000, which does not fit an int.
    if (!allDigits(digits) || !ok)
        return std::nullopt;
    // Cannot overflow, since value is never negative here.
    const int signedValue = negative ? -value : value;
    if (signedValue < min || signedValue > max)
        return std::nullopt;
    return signedValue;
}

// Reads back what setValue stores for a bool, "true" or "false", and also 1 and 0. Other words,
// such as "yes", give nothing, which leaves the choice of default to the caller.
std::optional<bool> parseBool(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// Whether the folder exists is not asked here, so one on a drive that is not mounted stays in the
// settings; isFolder looks when it is used. The text is not trimmed, because blanks can be part of
// a folder's name.
std::optional<QString> parseFolder(const QString &text)
{
    if (text.isEmpty() || !QDir::isAbsolutePath(text))
        return std::nullopt;
    return text;
}

// All or nothing: the widths have no names, only an order, so leaving out the bad item of
// "200,x,80" would move 80 to the second place. An empty value splits into one empty item and is
// refused as well.
std::optional<QList<int>> parseColumnWidths(const QVariant &value)
{
    // Both types occur: an INI value with commas comes as a list, while a single width such as
    // "120" comes as a plain string.
    const QStringList items = value.typeId() == QMetaType::QStringList
        ? value.toStringList()
        : value.toString().split(QLatin1Char(','));
    QList<int> widths;
    for (const QString &item : items) {
        const std::optional<int> width = parseInt(item, 1, MaxCoordinate);
        if (!width)
            return std::nullopt;
        widths << *width;
    }
    return widths;
}

WindowGeometry readWindow(QSettings &file)
{
    WindowGeometry window;
    file.beginGroup(WindowGroup);
    const auto number = [&file](const QString &key, int min) {
        return parseInt(textOf(file.value(key)), min, MaxCoordinate);
    };
    const std::optional<int> width = number(WidthKey, 1);
    const std::optional<int> height = number(HeightKey, 1);
    // A width without a readable height, or the reverse, is of no use, so Size then keeps its
    // default; the position below is treated the same way.
    if (width && height)
        window.Size = QSize(*width, *height);
    // Negative places are valid, since a screen can lie to the left of or above the origin.
    const std::optional<int> x = number(XKey, -MaxCoordinate);
    const std::optional<int> y = number(YKey, -MaxCoordinate);
    if (x && y)
        window.Position = QPoint(*x, *y);
    window.Maximized = parseBool(textOf(file.value(MaximizedKey))).value_or(false);
    window.Placement = file.value(GeometryKey).toByteArray();
    if (file.contains(ColumnWidthsKey))
        window.ColumnWidths = parseColumnWidths(file.value(ColumnWidthsKey)).value_or(QList<int>());
    // A missing key leaves TagColumns unset, while a key with an empty value sets an empty list:
    // the split gives one empty name, which the loop drops.
    if (file.contains(TagColumnsKey)) {
        const QVariant value = file.value(TagColumnsKey);
        QStringList names;
        for (const QString &name : value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                           : value.toString().split(QLatin1Char(',')))
            if (!name.trimmed().isEmpty())
                names << name.trimmed().toLower();
        window.TagColumns = names;
    }
    if (file.contains(SortColumnKey)) {
        // An empty name still counts as set, unlike a missing key. The order is looked at only
        // beside a real name, and any text but "descending" leaves the default order.
        window.SortColumn = textOf(file.value(SortColumnKey)).trimmed().toLower();
        if (!window.SortColumn->isEmpty() && textOf(file.value(SortOrderKey)).trimmed().toLower() == DescendingText)
            window.SortOrder = Qt::DescendingOrder;
    }
    file.endGroup();
    return window;
}

void writeWindow(QSettings &file, const WindowGeometry &window)
{
    file.beginGroup(WindowGroup);
    // The place is Qt's record alone: keys of an earlier version left beside
    // it would say something else once the window has moved.
    for (const QString &key : {WidthKey, HeightKey, XKey, YKey, MaximizedKey})
        file.remove(key);
    if (window.Placement.isEmpty())
        file.remove(GeometryKey);
    else
        file.setValue(GeometryKey, window.Placement);
    // Empty widths take the key out, so that the next readWindow finds none instead of a value it
    // has to refuse.
    if (window.ColumnWidths.isEmpty()) {
        file.remove(ColumnWidthsKey);
    } else {
        QStringList widths;
        for (int width : window.ColumnWidths)
            widths << QString::number(width);
        file.setValue(ColumnWidthsKey, widths);
    }
    // Unset means there is nothing to say, so the key in the file is left as it is rather than
    // removed; SortColumn below follows the same rule.
    if (window.TagColumns) {
        // An empty list is written as an empty value, so that "none shown"
        // stays apart from "never chosen".
        if (window.TagColumns->isEmpty())
            file.setValue(TagColumnsKey, QString());
        else
            file.setValue(TagColumnsKey, *window.TagColumns);
    }
    if (window.SortColumn) {
        file.setValue(SortColumnKey, *window.SortColumn);
        // An order left behind without a column would mean nothing.
        if (window.SortColumn->isEmpty())
            file.remove(SortOrderKey);
        else
            file.setValue(SortOrderKey, window.SortOrder == Qt::DescendingOrder ? DescendingText : AscendingText);
    }
    // Save goes on with the same QSettings object; without this, the keys of the next groups would
    // land under Window.
    file.endGroup();
}

// A value that does not parse leaves the default that EncodingChoices starts with, each one on its
// own.
EncodingChoices readChoices(const QSettings &file)
{
    EncodingChoices choices;
    if (const auto mp3 = ParseMp3Quality(textOf(file.value(Mp3QualityKey))))
        choices.Mp3 = *mp3;
    if (const auto bitrate = ParseAacBitrate(textOf(file.value(AacBitrateKey))))
        choices.AacBitrate = *bitrate;
    if (const auto container = ParseAacContainer(textOf(file.value(AacContainerKey))))
        choices.Container = *container;
    choices.OutputFolder = parseFolder(textOf(file.value(OutputFolderKey))).value_or(QString());
    // Loudness is on unless the value is exactly the "false" that writeChoices stores, so a
    // missing key means on.
    choices.Loudness = textOf(file.value(LoudnessKey)) != QStringLiteral("false");
    return choices;
}

void writeChoices(QSettings &file, const EncodingChoices &choices)
{
    // All four together, so that the file says what the dialog showed even
    // where it held a value that could not be read.
    file.setValue(Mp3QualityKey, Mp3QualityText(choices.Mp3));
    file.setValue(AacBitrateKey, choices.AacBitrate);
    file.setValue(AacContainerKey, AacContainerText(choices.Container));
    file.setValue(OutputFolderKey, choices.OutputFolder);
    if (choices.Loudness)
        file.remove(LoudnessKey);
    else
        file.setValue(LoudnessKey, QStringLiteral("false"));
}

BatchPlacement readPlacement(const QSettings &file)
{
    BatchPlacement placement;
    if (const auto destination = ParseDestination(textOf(file.value(DestinationKey))))
        placement.Destination = *destination;
    placement.NamePattern = ParseNamePattern(textOf(file.value(NamePatternKey))).value_or(QString());
    placement.MirrorFolder = parseFolder(textOf(file.value(MirrorFolderKey))).value_or(QString());
    return placement;
}

void writePlacement(QSettings &file, const BatchPlacement &placement)
{
    file.setValue(DestinationKey, DestinationText(placement.Destination));
    file.setValue(NamePatternKey, placement.NamePattern);
    file.setValue(MirrorFolderKey, placement.MirrorFolder);
}

PlayerChoices readPlayer(const QSettings &file)
{
    PlayerChoices player;
    // A number out of range is refused rather than clamped, so -5 gives full volume and not
    // silence.
    player.VolumePercent = parseInt(textOf(file.value(VolumeKey)), 0, FullVolumePercent).value_or(FullVolumePercent);
    player.Continue = parseBool(textOf(file.value(ContinueKey))).value_or(false);
    return player;
}

void writePlayer(QSettings &file, const PlayerChoices &player)
{
    file.setValue(VolumeKey, player.VolumePercent);
    file.setValue(ContinueKey, player.Continue);
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Why the entry at path is no settings file to read or replace; empty for a
// regular file (or a link to one) and for a missing one. Opening a FIFO would
// wait for a writer for good, and a device or a folder holds no settings of
// ours: such an entry is left alone.
QString notAFileReason(const QString &path)
{
    struct stat status {};
    // stat follows links, so a link whose target is gone counts as missing. A failure other than
    // ENOENT, such as a parent folder that may not be searched, is itself the reason returned.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? QString() : QString::fromLocal8Bit(strerror(errno));
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("it is a FIFO");
    return QStringLiteral("it is not a regular file");
}

// True when the file at path may be read; says on standard error why not.
bool readable(const QString &path)
{
    const QString reason = notAFileReason(path);
    if (reason.isEmpty())
        return true;
    qWarning("Not reading the settings in \"%s\": %s; the defaults stand", qPrintable(path), qPrintable(reason));
    return false;
}

// Only the last extension is dropped: "/m/songs.old.txt" with "-settings.ini" gives
// "/m/songs.old-settings.ini". Lists in one folder that differ only in that extension therefore
// share the file.
QString besideList(const QString &listFile, const QString &suffix)
{
    const QFileInfo list(listFile);
    return list.absolutePath() + QLatin1Char('/') + list.completeBaseName() + suffix;
}

}  // namespace

// Case and outer blanks do not matter: " v2 " is read as variable quality at level 2, provided
// MaxMp3VbrLevel allows it.
std::optional<Mp3Quality> ParseMp3Quality(const QString &text)
{
    const QString word = text.trimmed().toUpper();
    if (word.startsWith(CbrPrefix)) {
        // MaxCoordinate is merely a generous upper bound for the parsing; what decides is whether
        // the rate is listed in Mp3CbrRates.
        const std::optional<int> rate = parseInt(word.mid(CbrPrefix.size()), 0, MaxCoordinate);
        if (rate && std::find(Mp3CbrRates.begin(), Mp3CbrRates.end(), *rate) != Mp3CbrRates.end())
            return Mp3Quality{Mp3Quality::Cbr, *rate};
        return std::nullopt;
    }
    if (word.startsWith(VbrPrefix)) {
        if (const std::optional<int> level = parseInt(word.mid(VbrPrefix.size()), 0, MaxMp3VbrLevel))
            return Mp3Quality{Mp3Quality::Vbr, *level};
    }
    return std::nullopt;
}

// Writes the form that ParseMp3Quality reads, such as "CBR192" or "V2"; the two must change
// together.
QString Mp3QualityText(const Mp3Quality &quality)
{
    return (quality.Mode == Mp3Quality::Cbr ? CbrPrefix : VbrPrefix) + QString::number(quality.Value);
}

std::optional<int> ParseAacBitrate(const QString &text)
{
    return parseInt(text, MinAacBitrate, MaxAacBitrate);
}

std::optional<AacContainer> ParseAacContainer(const QString &text)
{
    const QString word = text.trimmed();
    if (word.compare(AdtsText, Qt::CaseInsensitive) == 0)
        return AacContainer::Adts;
    if (word.compare(Mp4Text, Qt::CaseInsensitive) == 0)
        return AacContainer::Mp4;
    return std::nullopt;
}

QString AacContainerText(AacContainer container)
{
    return container == AacContainer::Mp4 ? Mp4Text : AdtsText;
}

std::optional<Destination> ParseDestination(const QString &text)
{
    const QString word = text.trimmed();
    for (const auto &[known, destination] : {std::pair{OneFolderText, Destination::OneFolder},
                                             std::pair{BesideSourceText, Destination::BesideSource},
                                             std::pair{MirroredText, Destination::Mirrored}})
        if (word.compare(known, Qt::CaseInsensitive) == 0)
            return destination;
    return std::nullopt;
}

QString DestinationText(Destination destination)
{
    switch (destination) {
    case Destination::BesideSource: return BesideSourceText;
    case Destination::Mirrored: return MirroredText;
    // Falls through to the return at the end, which also serves a value outside the enumeration.
    // Without a default label, the compiler can warn when a new destination is not handled here.
    case Destination::OneFolder: break;
    }
    return OneFolderText;
}

// An empty pattern is a valid result and differs from nothing, which means a control character was
// found. Trimming comes first, so a line break at the end is harmless while one in the middle is
// refused.
std::optional<QString> ParseNamePattern(const QString &text)
{
    const QString pattern = text.trimmed();
    if (std::any_of(pattern.begin(), pattern.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    return pattern;
}

// Gives the folder to show first for the chosen destination. Beside the source there is no folder
// to pick, hence the empty string. A mirror folder that no longer exists falls back to
// outputFolder, and that one to lastFolder, which is returned without a look at the disk.
QString BatchFolderStart(const BatchPlacement &placement, const QString &outputFolder, const QString &lastFolder)
{
    if (placement.Destination == Destination::BesideSource)
        return QString();
    if (placement.Destination == Destination::Mirrored && isFolder(placement.MirrorFolder))
        return placement.MirrorFolder;
    if (isFolder(outputFolder))
        return outputFolder;
    return lastFolder;
}

QStringList Mp3EncoderArguments(const Mp3Quality &quality)
{
    // The default quality adds no arguments and so leaves the encoder to its own default;
    // Mp3Quality() has to describe that same default. Otherwise a constant 192 gives "-b:a 192k"
    // and a variable 2 gives "-q:a 2".
    if (quality == Mp3Quality())
        return {};
    if (quality.Mode == Mp3Quality::Cbr)
        return {BitrateOption, QString::number(quality.Value) + KiloSuffix};
    return {QualityOption, QString::number(quality.Value)};
}

QStringList AacEncoderArguments(int kbps)
{
    // As with MP3, nothing is passed for the default, so DefaultAacBitrate has to equal what the
    // encoder uses when not told.
    if (kbps == DefaultAacBitrate)
        return {};
    return {BitrateOption, QString::number(kbps) + KiloSuffix};
}

QStringList LoudnessArguments(const EncodingChoices &choices)
{
    if (choices.Loudness)
        return {};
    return {QStringLiteral("--no-loudness")};
}

QString AacTargetExtension(AacContainer container)
{
    return container == AacContainer::Mp4 ? Mp4Extension : AdtsExtension;
}

// The first of outputFolder and dialogFolder that exists wins, else the source's own folder. For
// "/in/song.live.flac" with "/out" and ".mp3" the result is "/out/song.live.mp3"; extension has to
// bring its own dot.
QString ProposedSavePath(const QString &outputFolder, const QString &dialogFolder, const QString &source,
                         const QString &extension)
{
    const QFileInfo sourceInfo(source);
    QString folder = sourceInfo.absolutePath();
    for (const QString &candidate : {outputFolder, dialogFolder}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
            folder = candidate;
            break;
        }
    }
    // cleanPath removes the double slash that a folder ending in one, such as "/out/", would
    // leave.
    return QDir::cleanPath(folder + QLatin1Char('/') + sourceInfo.completeBaseName() + extension);
}

// Only the band along the top edge counts, as a window cannot be dragged by its lower part. A
// frame 800 wide at x 1900 shows 20 pixels on a screen 1920 wide and fails the 64 needed; at x
// 1850 it shows 70 and passes. With no screens the answer is false.
bool IsOnScreen(const QRect &frame, const QList<QRect> &availableGeometries)
{
    if (frame.isEmpty())
        return false;
    const QRect band(frame.topLeft(), QSize(frame.width(), std::min(TitleBandHeight, frame.height())));
    // A window smaller than the limits has to be visible in full width or height instead;
    // otherwise one 40 wide could never pass.
    const int needWidth = std::min(MinGrabWidth, band.width());
    const int needHeight = std::min(MinGrabHeight, band.height());
    return std::any_of(availableGeometries.begin(), availableGeometries.end(), [&](const QRect &screen) {
        const QRect visible = band.intersected(screen);
        return visible.width() >= needWidth && visible.height() >= needHeight;
    });
}

QRect FitToArea(const QRect &frame, const QRect &area)
{
    // The size is cut first because the clamps depend on it: once it fits the area, the upper
    // limit is never below the lower one, which std::clamp requires.
    const QSize size = frame.size().boundedTo(area.size());
    // On an area from 0 to 1920, a frame 400 wide at 1800 moves to 1520. The sum is used instead
    // of area.right(), which in QRect is one less than left plus width.
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(left, top), size);
}

QString SettingsFileNameFor(const QString &listFile)
{
    return besideList(listFile, SettingsSuffix);
}

QString OldDialogsFileNameFor(const QString &listFile)
{
    return besideList(listFile, OldDialogsSuffix);
}

Settings::Settings(const QString &fileName, const QString &oldDialogsFile)
    : Path(fileName), OldDialogsPath(oldDialogsFile)
{
}

// Starts from the defaults each time, so calling it again throws away changes in Current that were
// not saved. A missing file is no error and leaves the defaults.
void Settings::Load()
{
    Loaded = Values();
    FoldersMigrated = false;
    // The check has to come before the QSettings object exists, because that opens the file, and
    // opening a FIFO would block.
    if (QFileInfo::exists(Path) && readable(Path)) {
        QSettings file(Path, QSettings::IniFormat);
        // A file that cannot be read or is malformed as a whole is not used in part: none of its
        // groups is taken.
        if (file.status() == QSettings::NoError) {
            Loaded.Choices = readChoices(file);
            file.beginGroup(DialogsGroup);
            for (const QString &name : file.childKeys())
                if (const auto folder = parseFolder(textOf(file.value(name))))
                    Loaded.DialogFolders.insert(name, *folder);
            file.endGroup();
            Loaded.Window = readWindow(file);
            Loaded.Placement = readPlacement(file);
            Loaded.Player = readPlayer(file);
        }
    }
    // An empty list is the only sign that the old file is still wanted; one readable folder in the
    // new file is enough to skip it.
    if (Loaded.DialogFolders.isEmpty())
        migrateDialogFolders();
    // Copied after the migration, so the migrated folders are in both and do not count as a
    // change. They reach the file with the next Save that has something else to write, through
    // FoldersMigrated.
    Current = Loaded;
}

void Settings::migrateDialogFolders()
{
    if (OldDialogsPath.isEmpty() || !QFileInfo::exists(OldDialogsPath) || !readable(OldDialogsPath))
        return;
    // The old file stays where it is, for an older copy of the program; once
    // its folders are saved here it is not read again.
    const QSettings old(OldDialogsPath, QSettings::IniFormat);
    // Here each dialog is a section with a Folder key, while the new file has one Dialogs section
    // with a key for each dialog.
    for (const QString &name : old.childGroups())
        if (const auto folder = parseFolder(textOf(old.value(name + QLatin1Char('/') + OldFolderKey))))
            Loaded.DialogFolders.insert(name, *folder);
    FoldersMigrated = !Loaded.DialogFolders.isEmpty();
}

bool Settings::HasChanges() const
{
    return Current.Choices != Loaded.Choices || Current.DialogFolders != Loaded.DialogFolders
        || Current.Window != Loaded.Window || Current.Placement != Loaded.Placement
        || Current.Player != Loaded.Player;
}

// True also when there was nothing to write, in which case the file is not touched. On false, the
// changes are still in Current and a later call tries them again.
bool Settings::Save()
{
    if (!HasChanges())
        return true;
    // Saving reads the file first, and would then put a file in its place.
    if (const QString reason = notAFileReason(Path); !reason.isEmpty()) {
        qWarning("Not saving the settings in \"%s\": %s", qPrintable(Path), qPrintable(reason));
        return false;
    }
    QSettings file(Path, QSettings::IniFormat);
    // Groups without a change are not written, so the file keeps what it holds for them, even
    // values that could not be read.
    if (Current.Choices != Loaded.Choices)
        writeChoices(file, Current.Choices);
    for (auto folder = Current.DialogFolders.cbegin(); folder != Current.DialogFolders.cend(); ++folder)
        if (FoldersMigrated || Loaded.DialogFolders.value(folder.key()) != folder.value())
            file.setValue(DialogsGroup + QLatin1Char('/') + folder.key(), folder.value());
    if (Current.Window != Loaded.Window)
        writeWindow(file, Current.Window);
    if (Current.Placement != Loaded.Placement)
        writePlacement(file, Current.Placement);
    if (Current.Player != Loaded.Player)
        writePlayer(file, Current.Player);
    // setValue only changes the copy in memory; sync writes it out, and the status tells about
    // that write only afterwards.
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    // Only after a successful write: done earlier, a failure would make HasChanges false and the
    // changes would never be written.
    Loaded = Current;
    FoldersMigrated = false;
    return true;
}

// Gives an empty string for a dialog that has no folder yet.
QString Settings::DialogFolder(const QString &dialogName) const
{
    return Current.DialogFolders.value(dialogName);
}

void Settings::SetDialogFolder(const QString &dialogName, const QString &folder)
{
    // An empty folder is ignored, so the dialog keeps the one it had. Pass an absolute path:
    // parseFolder drops a relative one at the next Load.
    if (!folder.isEmpty())
        Current.DialogFolders.insert(dialogName, folder);
}
