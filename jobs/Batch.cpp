/*
 * Does the bookkeeping for one encoder run over many files. Items are set and given targets, then
 * WriteListFile makes their folders, writes the encoder's list and fixes PlannedItems, the table
 * that turns the encoder's ordinals back into items. Append cuts the encoder's output into lines,
 * readLine moves items between states from them, and Finish settles the items left over.
 * StatusText, Percent and SecondsLeft read the same items and PlannedItems, so they have nothing
 * to report before the list is written.
 */
#include "jobs/Batch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/NativePath.h"
#include "jobs/TempNames.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view BatchPrefix = "Batch: ";
constexpr std::string_view FinishedWord = "finished:";
constexpr std::string_view StartWord = "start ";
constexpr std::string_view DoneWord = "done";
constexpr std::string_view FailedWord = "failed: ";
const QString ListFileName = QStringLiteral("batch.list");
constexpr int FullPercent = 100;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The ordinal "i" of "i/n ..." and the rest after the blank that follows
// "i/n"; nullopt when the line does not start that way.
std::optional<int> leadingOrdinal(std::string_view &line)
{
    // "3/12 start ..." gives 3 and leaves "start ..." in line; the count after the slash isn't
    // checked. On nullopt, line is unchanged.
    const size_t slash = line.find('/');
    const size_t blank = line.find(' ');
    if (slash == 0 || slash == std::string_view::npos || blank == std::string_view::npos || blank < slash)
        return std::nullopt;
    int ordinal = 0;
    for (size_t i = 0; i < slash; ++i) {
        // The limit is tested before the next digit is added, so the largest value is 100000000 *
        // 10 + 9, which still fits a 32-bit int.
        if (line[i] < '0' || line[i] > '9' || ordinal > 100000000)
            return std::nullopt;
        ordinal = ordinal * 10 + (line[i] - '0');
    }
    line.remove_prefix(blank + 1);
    return ordinal;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// Opens, or makes and opens, the folder name in the folder at parent,
// without following a link there. The descriptor, or -1 with errno set.
int openOrMakeFolder(int parent, const QByteArray &name, bool *made)
{
    constexpr int Flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    // The user's umask takes from this as from any folder they make.
    constexpr mode_t FolderMode = 0777;
    // Opening comes first so that made is set only for a folder this call creates; the destructor
    // later removes just those.
    const int folder = ::openat(parent, name.constData(), Flags);
    if (folder >= 0 || errno != ENOENT)
        return folder;
    // EEXIST means another program made the name in between: it is opened below with the same
    // flags, so a link put there is refused too, and made stays unset.
    if (::mkdirat(parent, name.constData(), FolderMode) != 0) {
        if (errno != EEXIST)
            return -1;
    } else {
        *made = true;
    }
    return ::openat(parent, name.constData(), Flags);
}

// Makes the folders below base, one inside the next, each a real folder:
// a link among them is not followed, since a name made from tags must not
// lead out of the folder the user chose. Why that failed, or empty; the
// folders it made are added to made.
QString makeFoldersBelow(const QString &base, const QStringList &folders, QStringList *made)
{
    // Unlike the folders below it, base itself may be a link, as O_NOFOLLOW is left out here.
    int parent = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return QCoreApplication::translate("Batch", "Can't open the folder \"%1\": %2.")
            .arg(base, systemError(errno));
    QString path = base;
    for (const QString &name : folders) {
        if (!path.endsWith(QLatin1Char(platform::PathDelim)))
            path += QLatin1Char(platform::PathDelim);
        path += name;
        const QByteArray nativeName = QFile::encodeName(name);
        bool madeHere = false;
        const int folder = openOrMakeFolder(parent, nativeName, &madeHere);
        // Kept at once, because fstatat and close below may overwrite errno.
        const int error = errno;
        // Noted even when opening the new folder failed, so that the destructor still tries to
        // remove it.
        if (madeHere)
            made->append(path);
        struct stat entry {};
        const bool isLink = folder < 0 && ::fstatat(parent, nativeName.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISLNK(entry.st_mode);
        ::close(parent);
        if (folder < 0) {
            // Tested before ENOTDIR, since opening a link with O_DIRECTORY and O_NOFOLLOW can give
            // that error too.
            if (isLink)
                return QCoreApplication::translate("Batch", "Can't write into \"%1\": it is a link.").arg(path);
            if (error == ENOTDIR)
                return QCoreApplication::translate("Batch",
                                                   "Can't make the folder \"%1\": a file of that name is in the way.")
                    .arg(path);
            return QCoreApplication::translate("Batch", "Can't make the folder \"%1\": %2.")
                .arg(path, systemError(error));
        }
        parent = folder;
    }
    ::close(parent);
    return QString();
}

} // namespace

QString UnescapeBatchText(std::string_view text)
{
    // Bytes are gathered first and decoded as a whole, because one character may span several
    // escapes: \xC3\xA9 is a single é.
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            bytes.push_back('\\');
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hexValue(text[i + 2]) >= 0
                   && hexValue(text[i + 3]) >= 0) {
            bytes.push_back(static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3])));
            i += 3;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

Batch::~Batch()
{
    // The list is of no use once the encoder has read it.
    if (!ListPath.isEmpty())
        platform::DeleteFile(NativePath(ListPath));
    // A folder made for files that were then cancelled, skipped or failed
    // would be left empty: it goes, the deepest first. One that holds
    // anything stays, as rmdir takes only an empty folder.
    for (auto folder = MadeFolders.crbegin(); folder != MadeFolders.crend(); ++folder)
        ::rmdir(QFile::encodeName(*folder).constData());
}

void Batch::SetSources(const QStringList &sources)
{
    Entries.clear();
    Entries.reserve(static_cast<size_t>(sources.size()));
    for (const QString &source : sources) {
        Item item;
        item.Source = source;
        // A source whose size can't be had weighs 0; fraction evens the weights only when the
        // whole total is 0.
        item.Weight = platform::RegularFileSize(NativePath(source)).value_or(0);
        Entries.push_back(item);
    }
}

void Batch::NameTargets(const QString &folder, const QString &extension, const SameFileTest &sameFile)
{
    NameTargets(OutputRule {Destination::OneFolder, folder, QString(), extension, QString()}, sameFile, NameTagSource());
}

void Batch::NameTargets(const OutputRule &rule, const SameFileTest &sameFile, const NameTagSource &tags)
{
    QStringList sources;
    for (const Item &item : Entries)
        sources << item.Source;
    const std::vector<OutputName> names = PlanOutputNames(sources, rule, tags, sameFile);
    for (size_t i = 0; i < Entries.size(); ++i) {
        Item &item = Entries[i];
        item.Target = names[i].Target;
        item.Base = names[i].Base;
        item.Clashes = names[i].Clashes;
        // A snapshot from naming time: ExistingTargets and SkipExisting go by it and don't look at
        // the disk again.
        item.TargetExisted = platform::FindFileSize(NativePath(item.Target)).has_value();
    }
}

void Batch::makeTargetFolders()
{
    // Many files share a folder: each is made or refused once.
    QHash<QString, QString> refusals;
    for (Item &item : Entries) {
        if (item.ItemState != State::Waiting || item.Base.isEmpty())
            continue;
        QString base = item.Base;
        if (!base.endsWith(QLatin1Char(platform::PathDelim)))
            base += QLatin1Char(platform::PathDelim);
        if (!item.Target.startsWith(base))
            continue;
        // With base "/m/" and target "/m/A/B/1.m4a" this gives A, B and 1.m4a; the last is the
        // file, so A and B are the folders needed.
        QStringList folders = item.Target.mid(base.size()).split(QLatin1Char(platform::PathDelim));
        folders.removeLast();
        if (folders.isEmpty())
            continue;
        const QString folder = QFileInfo(item.Target).path();
        // An empty refusal means the folder was made or was there; a missing entry means it hasn't
        // been tried. Later items in a refused folder fail with the same reason.
        auto known = refusals.constFind(folder);
        if (known == refusals.constEnd())
            known = refusals.insert(folder, makeFoldersBelow(item.Base, folders, &MadeFolders));
        if (!known->isEmpty()) {
            item.ItemState = State::Failed;
            item.Reason = *known;
        }
    }
}

int Batch::ExistingTargets() const
{
    return static_cast<int>(std::count_if(Entries.begin(), Entries.end(),
                                          [](const Item &item) { return item.TargetExisted; }));
}

void Batch::SkipExisting()
{
    // Goes after NameTargets, which notes the existing targets, and before WriteListFile, which
    // leaves skipped items out of the plan.
    for (Item &item : Entries)
        if (item.TargetExisted)
            item.ItemState = State::Skipped;
}

int Batch::Planned() const
{
    return static_cast<int>(std::count_if(Entries.begin(), Entries.end(),
                                          [](const Item &item) { return item.ItemState != State::Skipped; }));
}

platform::Result<QString> Batch::WriteListFile(const QString &folder)
{
    return WriteListFile(folder, [](size_t, const Item &item) {
        // A path can't hold a NUL byte, so names with blanks or line ends need no escaping.
        return QFile::encodeName(item.Source) + '\0' + QFile::encodeName(item.Target) + '\0';
    });
}

platform::Result<QString> Batch::WriteListFile(const QString &folder, const ListEntry &entry)
{
    // Folders come first: an item that fails here must be out of the list before the ordinals are
    // settled.
    makeTargetFolders();
    PlannedItems.clear();
    QByteArray list;
    for (size_t i = 0; i < Entries.size(); ++i) {
        if (Entries[i].ItemState == State::Skipped || Entries[i].ItemState == State::Failed)
            continue;
        // With item 1 of 0, 1, 2 skipped, the plan is 0, 2, and the encoder's ordinal 2 means item
        // 2. The push and the entry must go together, or later ordinals name the wrong items.
        PlannedItems.push_back(static_cast<int>(i));
        list += entry(i, Entries[i]);
    }
    // The name is joined without a separator, so folder must end with one.
    const platform::Result<QString> path = FindUniqueFileName(folder + ListFileName);
    if (!path)
        return path;
    QFile file(path.value());
    // NewOnly makes opening fail if the name was taken since the search, so a file that appeared
    // there isn't overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return platform::Result<QString>::failWith(file.errorString().toStdString());
    // Set before writing, so the destructor also deletes a list that was only partly written.
    ListPath = path.value();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Flushing here lets a failed write, as on a full disk, be returned as an error before the
    // encoder is given a cut list.
    if (file.write(list) != list.size() || !file.flush())
        return platform::Result<QString>::failWith(file.errorString().toStdString());
    return ListPath;
}

void Batch::Append(std::string_view bytes)
{
    AppendLines(Pending, bytes, [this](std::string_view line) { readLine(line); });
}

void Batch::Finish(const QString &reasonIfUnfinished)
{
    // Read before the loop below, so that a last "done" without a line end still counts and its
    // item isn't failed.
    readLine(Pending);
    Pending.clear();
    for (const int index : PlannedItems) {
        Item &item = Entries[static_cast<size_t>(index)];
        if (item.ItemState == State::Running || item.ItemState == State::Waiting) {
            // Waiting ones were never reached: the encoder ended early.
            item.ItemState = State::Failed;
            item.Reason = reasonIfUnfinished;
        }
    }
}

int Batch::itemOfOrdinal(int ordinal) const
{
    if (ordinal < 1 || ordinal > static_cast<int>(PlannedItems.size()))
        return -1;
    return PlannedItems[static_cast<size_t>(ordinal - 1)];
}

void Batch::readLine(std::string_view line)
{
    if (line.substr(0, BatchPrefix.size()) != BatchPrefix) {
        // A message of the encoder's, or a line of the file under way from
        // an encoder that does not mark them.
        if (CurrentItem >= 0)
            Entries[static_cast<size_t>(CurrentItem)].Log.AppendLine(line);
        return;
    }
    line.remove_prefix(BatchPrefix.size());
    if (line.substr(0, FinishedWord.size()) == FinishedWord) {
        // No file is current from here, so StatusText is empty and later lines without the prefix
        // are dropped.
        CurrentItem = -1;
        return;
    }
    const std::optional<int> ordinal = leadingOrdinal(line);
    const int index = ordinal ? itemOfOrdinal(*ordinal) : -1;
    if (index < 0)
        return;   // "n files, bytes", or a line we do not know
    Item &item = Entries[static_cast<size_t>(index)];
    if (line.substr(0, StartWord.size()) == StartWord) {
        item.ItemState = State::Running;
        item.Log.Clear();
    } else if (line == DoneWord) {
        item.ItemState = State::Done;
        item.Log.Clear();
    } else if (line.substr(0, FailedWord.size()) == FailedWord) {
        item.ItemState = State::Failed;
        item.Reason = UnescapeBatchText(line.substr(FailedWord.size()));
        item.Log.Clear();
    } else {
        // The file's own length and progress.
        item.Log.AppendLine(line);
        return;
    }
    // The earliest file under way is the one named; when none is, the last
    // one named stays until the next starts.
    const auto running = std::find_if(PlannedItems.begin(), PlannedItems.end(), [this](int i) {
        return Entries[static_cast<size_t>(i)].ItemState == State::Running;
    });
    if (running != PlannedItems.end())
        CurrentItem = *running;
}

QString Batch::StatusText() const
{
    if (CurrentItem < 0)
        return QString();
    const auto place = std::find(PlannedItems.begin(), PlannedItems.end(), CurrentItem) - PlannedItems.begin();
    // The file name goes in last, so a "%1" in it isn't taken for a place marker.
    return QCoreApplication::translate("Batch", "%1 of %n: %2", nullptr, int(PlannedItems.size()))
        .arg(place + 1)
        .arg(QFileInfo(Entries[static_cast<size_t>(CurrentItem)].Source).fileName());
}

double Batch::fraction() const
{
    int64_t total = 0;
    for (const int index : PlannedItems)
        total += Entries[static_cast<size_t>(index)].Weight;
    // If no planned source has a size, each weighs 1 and total becomes their number: one of four
    // done is a quarter.
    const bool equal = total <= 0;
    const auto weight = [&](const Item &item) { return equal ? 1.0 : static_cast<double>(item.Weight); };
    if (equal)
        total = static_cast<int64_t>(PlannedItems.size());
    if (total <= 0)
        return 0;
    double done = 0;
    for (const int index : PlannedItems) {
        const Item &item = Entries[static_cast<size_t>(index)];
        // Weights 100 and 300 with the first ended and the second halfway give (100 + 150) / 400 =
        // 0.625. A failed item counts like a done one, as no work is left in it.
        if (item.ItemState == State::Done || item.ItemState == State::Failed) {
            done += weight(item);
        } else if (item.ItemState == State::Running) {
            const std::optional<int64_t> duration = item.Log.Duration();
            // Without a known length a running item adds nothing yet, and the test keeps zero out
            // of the division.
            if (duration && *duration > 0)
                done += weight(item)
                    * std::clamp(static_cast<double>(item.Log.Position().value_or(0)) / static_cast<double>(*duration),
                                 0.0, 1.0);
        }
    }
    return std::clamp(done / static_cast<double>(total), 0.0, 1.0);
}

int Batch::Percent() const
{
    // Rounded down, so 0.625 gives 62, and 99.6 percent shows as 99 while work is left.
    return static_cast<int>(std::floor(fraction() * FullPercent));
}

std::optional<int64_t> Batch::SecondsLeft(int64_t elapsedMs) const
{
    return SecondsLeftAtPace(fraction(), elapsedMs);
}
