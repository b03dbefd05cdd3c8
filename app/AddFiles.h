#pragma once

#include <QStringList>

class QMimeData;

// The AAC files (".aac", ".m4a" and ".m4b", any letter case) in a folder and its sub-folders, in
// name order: numbers in names compare by value, so "track 2" comes before
// "track 10", and letter case does not count.
QStringList AACFilesIn(const QString &folder);

// What a drop brings: dropped files as they are, each dropped folder as the
// AAC files inside it. Empty when the drop holds no local file or folder.
QStringList DroppedFiles(const QMimeData &data);

// Turns the files named on a command line into absolute, clean paths against
// the current folder; "file:" addresses become local paths.
QStringList CommandLinePaths(const QStringList &arguments);

// Those of the existing files among paths that do not look like AAC audio
// by their first bytes.
QStringList NotAacFiles(const QStringList &paths);

// The one message that names the received files that were not added.
QString NotAddedText(const QStringList &refused);
