#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Where the files of a batch go and what they are called: the folder they
// go into, a name made from the source's tags by a pattern such as
// "%artist% - %title%" or "%album%/%track% %title%", and a number for a
// name that two files would share. Pure functions: nothing here touches the
// disk but the look at which names belong to sources.

enum class Destination {
    OneFolder,      // every file into the chosen folder
    BesideSource,   // each file into its source's own folder
    Mirrored,       // the sources' folders, from their common root, rebuilt under the chosen folder
};

struct OutputRule {
    ::Destination Destination = ::Destination::OneFolder;
    QString Folder;      // the chosen folder; not used beside the sources
    QString Pattern;     // empty: the source's own name, as it always was
    QString Extension;   // with its dot: ".mp3"
    // The folder the mirror starts from; empty: the sources' common folder.
    // A preview of the first few sources gives the whole batch's.
    QString Root;
};

// What a pattern may name, as the file holds it ("3/12" for a track, a full
// date for the year); empty where the file has none.
struct NameTags {
    QString Title;
    QString Artist;
    QString Album;
    QString AlbumArtist;
    QString Track;
    QString Disc;
    QString Year;
    QString Genre;
};

using NameTagSource = std::function<NameTags(const QString &source)>;
// Tells whether two paths name the same file (links followed).
using SameFileTest = std::function<bool(const QString &, const QString &)>;

struct OutputName {
    QString Target;     // the path to write, numbered when its name was taken
    // The folder the name is made under. It is the user's (the chosen one,
    // or the source's), and every folder between it and Target is made for
    // the batch, never through a link.
    QString Base;
    // Its first choice of name was also another file's, or a source's:
    // Target then carries a number.
    bool Clashes = false;
};

// The fields a pattern knows, each written %field%: %title% %artist% %album%
// %albumartist% %track% %disc% %year% %genre% and %name% (the source's own
// name without its ending). Case does not matter.
bool PatternUsesTags(const QString &pattern);
// The %words% of a pattern that are no field; they are kept as written.
QStringList UnknownPatternFields(const QString &pattern);

// The name the pattern gives one source: a relative path without the
// ending, whose parts are separated by "/" where the pattern has one. Each
// part is a name that FAT and exFAT take too (see SafeNameComponent); a
// part left empty drops out, and an empty file name becomes the source's
// name. A missing title is the source's name, a missing artist, album or
// genre "Unknown Artist", "Unknown Album", "Unknown Genre" (a missing album
// artist is the artist); a missing track, disc or year is left out. The
// track is written with two digits, the year as its first four.
// reserveBytes is room that the file name leaves for its ending and number.
QString NameFromPattern(const QString &pattern, const NameTags &tags, const QString &source, int reserveBytes = 0);

// The most a name may hold on Linux's file systems and on FAT's long names.
inline constexpr int MaxNameBytes = 255;

// One part of a path made from text that a file system would refuse:
// "/", "\", the characters FAT refuses (: * ? " < > |) and control
// characters become "_"; blanks and dots at either end go, so that "."
// and ".." become nothing and no name is hidden; the rest is cut, between
// characters, to maxBytes of UTF-8.
QString SafeNameComponent(const QString &text, int maxBytes = MaxNameBytes);

// The deepest folder that holds all the sources, as written (links are not
// resolved); "/" at the least, empty without sources.
QString CommonFolder(const QStringList &sources);

// The name of each source's output, in order. Without a pattern in one
// folder, it is <folder>/<source's name without its ending><extension>,
// as batches have always named their files. A name taken by an earlier
// source (regardless of case, for names from a pattern), or one that is
// the item's own source or any source's, gets " (2)", " (3)"... before the
// ending. tags is asked only when the pattern names a tag. This is what the
// batch itself does: a dialog calls it to show the names to come.
std::vector<OutputName> PlanOutputNames(const QStringList &sources, const OutputRule &rule,
                                         const NameTagSource &tags, const SameFileTest &sameFile);
