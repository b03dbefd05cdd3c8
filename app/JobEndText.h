#pragma once

#include <QString>

// What the window says when a job ends, as plain texts, so that whichever
// code settles the job can say the same and tests can read them directly.

struct JobEndNotice {
    QString Summary;
    QString Body;
    bool operator==(const JobEndNotice &) const = default;
};

// The desktop notification at the end of a job that the user was not
// watching. done and failed count files; fileName names the one file of a
// single job (its name only; empty when there is nothing to name).
JobEndNotice JobEndNotification(int done, int failed, const QString &fileName = QString());

// A batch cancelled before its end: how many of its planned files were
// finished and kept.
QString BatchCancelledText(int done, int planned);

// Skip, when every file of the batch exists already: nothing is converted,
// and the existing files are kept as they are.
QString AllTargetsSkippedText(int count, const QString &folder);
