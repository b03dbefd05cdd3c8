#pragma once

#include <QHash>
#include <QString>

#include "jobs/OutputNames.h"

// Reads what a name pattern may use from one file's tags, whatever its
// format (MP4, ID3v2, FLAC and Vorbis comments, APE...). Never fails: a
// file that is missing, is no regular file or holds no tags gives empty
// fields, and the pattern falls back for each of them.
NameTags ReadNameTags(const QString &path);

// A source of tags that reads each file once and then answers from memory,
// for a dialog that shows the names again as its pattern is typed, and for
// the batch it then makes.
NameTagSource CachedNameTags(NameTagSource read = ReadNameTags);

// A source of tags that answers from tags read before, by path; a path not
// among them has none.
NameTagSource KnownNameTags(QHash<QString, NameTags> known);
