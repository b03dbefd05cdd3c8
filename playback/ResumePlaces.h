#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

// Where each long book was left, and at what speed, so that its next Play
// goes on from there, after a restart too.
//
// A place belongs to a file as it was when the place was kept: once its size
// or modification time has changed, it is another recording and the place
// is forgotten. The places live in one small JSON file in the user's state
// folder, written whole and atomically each time one changes; a missing or
// damaged file means no places, and the next change writes a good one.
class ResumePlaces {
public:
    // Books longer than this keep their place; shorter ones start afresh.
    static constexpr int64_t LongFileMs = 10 * 60 * 1000;
    // The oldest places go beyond this many, so the file stays small.
    static constexpr int MaxPlaces = 1000;
    static constexpr const char *FileName = "places.json";

    struct Place {
        int64_t PositionMs = 0;
        double Speed = 1.0;
        bool operator==(const Place &) const = default;
    };

    // $XDG_STATE_HOME/quavermill/places.json, by default under
    // ~/.local/state.
    static QString DefaultFile();

    explicit ResumePlaces(QString file = DefaultFile());

    // The place kept for path, if path is still the file it was kept for.
    std::optional<Place> Find(const QString &path) const;
    // Keeps place for path as the file is now. False when the file is gone
    // or the places cannot be written; the place then holds for this run.
    bool Keep(const QString &path, const Place &place);
    // Forgets the place of path, if it has one.
    void Forget(const QString &path);

    const QString &File() const { return FilePath; }

private:
    struct Entry {
        Place Where;
        int64_t Size = 0;
        int64_t ModifiedMs = 0;
        // When it was kept, to know the oldest.
        int64_t KeptMs = 0;
    };

    // What identifies the file as it is now; nothing when it cannot be read.
    static std::optional<Entry> fileState(const QString &path);
    void load() const;
    bool save() const;
    void dropOldest();

    QString FilePath;
    mutable bool Loaded = false;
    mutable QHash<QString, Entry> Entries;
};
