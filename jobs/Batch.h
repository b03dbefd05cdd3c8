#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

#include "jobs/NameTags.h"
#include "jobs/OutputNames.h"
#include "jobs/Progress.h"

// Many files converted by one run of the encoder (its --batch mode): which
// file goes where, the list the encoder reads, and what the encoder says of
// each file as it goes. The window decides what to convert and what to do
// with the results; this class knows nothing of it.
class Batch {
public:
    enum class State { Waiting, Running, Done, Failed, Skipped };

    struct Item {
        QString Source;
        QString Target;
        State ItemState = State::Waiting;
        QString Reason;      // why it failed, in the encoder's words
        int64_t Weight = 0;  // the source's size; its share of the whole
        bool TargetExisted = false;
        // The folder the target's name starts from; the folders between it
        // and the target are made for the batch (see WriteListFile).
        QString Base;
        // Its first choice of name was another item's too, or a source's.
        bool Clashes = false;
        JobLog Log;         // its length and progress while it runs
    };


    Batch() = default;
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // One item for each source, in this order, with the source's size as
    // its weight.
    void SetSources(const QStringList &sources);
    // Every target becomes <folder>/<source's name without its extension>
    // <extension>. A name taken by an earlier item, or one that is the
    // item's own source or any item's source, gets " (2)", " (3)"... before
    // the extension. Notes which targets exist already.
    void NameTargets(const QString &folder, const QString &extension, const SameFileTest &sameFile);
    // Every target where the rule puts it, named by its pattern from the
    // tags that tags gives (PlanOutputNames); without a pattern in one
    // folder, as above.
    void NameTargets(const OutputRule &rule, const SameFileTest &sameFile, const NameTagSource &tags = ReadNameTags);

    const std::vector<Item> &Items() const { return Entries; }
    int Count() const { return static_cast<int>(Entries.size()); }
    int ExistingTargets() const;
    // The items whose target exists are left out of the run.
    void SkipExisting();
    // The items that will be converted.
    int Planned() const;

    // Makes the folders below each planned item's Base that its target
    // needs, with the user's umask and never through a link; an item whose
    // folder cannot be made has failed, with the reason. Then writes input,
    // output, input, output..., each ended by a NUL byte, for the items
    // still planned into a new file in folder (mode 0600); its path, or an
    // empty one with the reason in error. The file goes with the batch.
    platform::Result<QString> WriteListFile(const QString &folder);
    // The same with entry's bytes for each planned item (index into
    // Items()) in place of its input and output.
    using ListEntry = std::function<QByteArray(size_t index, const Item &item)>;
    platform::Result<QString> WriteListFile(const QString &folder, const ListEntry &entry);
    const QString &ListFile() const { return ListPath; }
    // Items planned elsewhere, as they are given (see ChapterSplit.h).
    void SetItems(std::vector<Item> items) { Entries = std::move(items); }

    // What the encoder wrote to its standard error, in any pieces.
    void Append(std::string_view bytes);
    // The encoder has ended: its last line counts even without a line end,
    // and a file it had started but not finished has failed.
    void Finish(const QString &reasonIfUnfinished);

    // The planned item under way (index into Items()), or -1. Files may run
    // side by side: then it is the earliest of them in the list.
    int Current() const { return CurrentItem; }
    // "3 of 12: track 03.aac" for the file under way; empty before the first.
    QString StatusText() const;
    // The whole batch done so far, each file weighing by its source's size
    // (all alike when the sizes are unknown); from 0 to 100.
    int Percent() const;
    // Seconds left at the pace of elapsedMs so far; nullopt while too little
    // is known.
    std::optional<int64_t> SecondsLeft(int64_t elapsedMs) const;

private:
    void makeTargetFolders();
    void readLine(std::string_view line);
    int itemOfOrdinal(int ordinal) const;
    double fraction() const;

    std::vector<Item> Entries;
    // Planned items in list order: the encoder's ordinal i is Planned[i-1].
    std::vector<int> PlannedItems;
    QString ListPath;
    // The folders that naming the targets made, in the order made.
    QStringList MadeFolders;
    std::string Pending;
    int CurrentItem = -1;
};

// "\\" and "\xHH" in the encoder's batch lines back to the bytes they stand
// for, read as UTF-8.
QString UnescapeBatchText(std::string_view text);
