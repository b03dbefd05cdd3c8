/*
 * Turns the counts and names of a settled job into translated sentences, keeping no state and
 * showing nothing itself. Each function picks a whole sentence by its counts, since tr's %n can
 * inflect a text for one number only.
 */
#include "app/JobEndText.h"

#include <QCoreApplication>

namespace {

// The translation context of the texts at a job's end.
struct JobEnd {
    Q_DECLARE_TR_FUNCTIONS(JobEnd)
};

} // namespace

JobEndNotice JobEndNotification(int done, int failed, const QString &fileName)
{
    const int files = done + failed;
    // A count of 0 and 0 also lands here and reads as done, because only failed is tested.
    if (files <= 1) {
        if (fileName.isEmpty())
            return failed == 0 ? JobEndNotice{JobEnd::tr("Quavermill: done"), JobEnd::tr("The job is done.")}
                               : JobEndNotice{JobEnd::tr("Quavermill: failed"), JobEnd::tr("The job failed.")};
        return failed == 0 ? JobEndNotice{JobEnd::tr("Quavermill: done"), JobEnd::tr("\"%1\" is done.").arg(fileName)}
                           : JobEndNotice{JobEnd::tr("Quavermill: failed"), JobEnd::tr("\"%1\" failed.").arg(fileName)};
    }
    if (failed == 0)
        return {JobEnd::tr("Quavermill: done"), JobEnd::tr("%n files converted.", nullptr, files)};
    // Here failed is above 0 and files at least 2; 3 done and 2 failed pass on to "3 of 5 files
    // converted, 2 failed."
    if (done == 0)
        return {JobEnd::tr("Quavermill: failed"), JobEnd::tr("All %n files failed.", nullptr, files)};
    // Most of a batch is done: the title says so, and the failures are
    // counted beside it.
    return {JobEnd::tr("Quavermill: done, %n failed", nullptr, failed),
            JobEnd::tr("%1 of %n files converted, %2 failed.", nullptr, files).arg(done).arg(failed)};
}

QString BatchCancelledText(int done, int planned)
{
    if (done == 0)
        return JobEnd::tr("Cancelled: none of the %n files was finished.", nullptr, planned);
    // The plural form follows planned, so "was" or "were" for done needs its own text.
    if (done == 1)
        return JobEnd::tr("Cancelled: 1 of %n files was finished and kept.", nullptr, planned);
    return JobEnd::tr("Cancelled: %1 of %n files were finished and kept.", nullptr, planned).arg(done);
}

QString AllTargetsSkippedText(int count, const QString &folder)
{
    if (count == 1)
        return JobEnd::tr("The file exists in \"%1\" already and was kept as it is: nothing was converted.").arg(folder);
    // tr fills in %n before arg adds the folder, so a "%n" in the folder's name stays as it is.
    return JobEnd::tr("All %n files exist in \"%1\" already and were kept as they are: nothing was converted.",
                                       nullptr, count)
        .arg(folder);
}
