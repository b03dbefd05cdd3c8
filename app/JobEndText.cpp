#include "app/JobEndText.h"

#include <QCoreApplication>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("JobEnd", source);
}

} // namespace

JobEndNotice JobEndNotification(int done, int failed, const QString &fileName)
{
    const int files = done + failed;
    if (files <= 1) {
        if (fileName.isEmpty())
            return failed == 0 ? JobEndNotice{text("Quavermill: done"), text("The job is done.")}
                               : JobEndNotice{text("Quavermill: failed"), text("The job failed.")};
        return failed == 0 ? JobEndNotice{text("Quavermill: done"), text("\"%1\" is done.").arg(fileName)}
                           : JobEndNotice{text("Quavermill: failed"), text("\"%1\" failed.").arg(fileName)};
    }
    if (failed == 0)
        return {text("Quavermill: done"), text("%1 files converted.").arg(files)};
    if (done == 0)
        return {text("Quavermill: failed"), text("All %1 files failed.").arg(files)};
    // Most of a batch is done: the title says so, and the failures are
    // counted beside it.
    return {text("Quavermill: done, %1 failed").arg(failed),
            text("%1 of %2 files converted, %3 failed.").arg(done).arg(files).arg(failed)};
}

QString BatchCancelledText(int done, int planned)
{
    if (done == 0)
        return text("Cancelled: none of the %1 files was finished.").arg(planned);
    if (done == 1)
        return text("Cancelled: 1 of %1 files was finished and kept.").arg(planned);
    return text("Cancelled: %1 of %2 files were finished and kept.").arg(done).arg(planned);
}

QString AllTargetsSkippedText(int count, const QString &folder)
{
    if (count == 1)
        return text("The file exists in \"%1\" already and was kept as it is: nothing was converted.").arg(folder);
    return text("All %1 files exist in \"%2\" already and were kept as they are: nothing was converted.")
        .arg(count)
        .arg(folder);
}
