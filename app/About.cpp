#include "app/About.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include <sndfile.h>
#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
}

#include "app/Icons.h"
#include "codecs/Bass.h"

// No web page is assumed: a placeholder would send the user to a site that
// is not ours.
#ifndef QUAVERMILL_WEB_ADDRESS
#define QUAVERMILL_WEB_ADDRESS ""
#endif

namespace {

const QString AboutBoxName = QStringLiteral("AboutBox");

// FFmpeg packs a version as major << 16 | minor << 8 | micro.
QString ffmpegVersion(unsigned version)
{
    return QStringLiteral("%1.%2.%3").arg(version >> 16).arg((version >> 8) & 0xFF).arg(version & 0xFF);
}

QString sdlVersion()
{
    SDL_version linked {};
    SDL_GetVersion(&linked);
    return QStringLiteral("%1.%2.%3").arg(linked.major).arg(linked.minor).arg(linked.patch);
}

// The playback library reports its interface's version as four bytes.
QString playbackVersion()
{
    const uint32_t version = BASS_GetVersion();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version >> 24)
        .arg((version >> 16) & 0xFF)
        .arg((version >> 8) & 0xFF)
        .arg(version & 0xFF);
}

} // namespace

QString ProductWebAddress()
{
    return QStringLiteral(QUAVERMILL_WEB_ADDRESS);
}

QString ProgramNameAndVersion()
{
    return QStringLiteral("Quavermill %1").arg(QStringLiteral(QUAVERMILL_VERSION));
}

QString AboutText()
{
    // The versions are those of the libraries as loaded now: the codec
    // programs beside the window load the same ones.
    const QStringList lines = {
        ProgramNameAndVersion(),
        QString(),
        QCoreApplication::translate("About", "Quavermill is freeware: it may be used and passed on free of charge, as it is, "
                       "without warranty of any kind."),
        QString(),
        QCoreApplication::translate("About", "aaccodec1.dll (playback): interface %1, on SDL %2 and %3")
            .arg(playbackVersion(), sdlVersion(), QString::fromLatin1(sf_version_string())),
        QCoreApplication::translate("About", "aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, "
                       "libavcodec %2, libswresample %3 and libavutil %4")
            .arg(ffmpegVersion(avformat_version()), ffmpegVersion(avcodec_version()),
                 ffmpegVersion(swresample_version()), ffmpegVersion(avutil_version())),
        QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
    };
    return lines.join(QLatin1Char('\n'));
}

void ShowAboutBox(QWidget *owner)
{
    // One box at a time: a second click brings the open one forward.
    if (auto *open = owner->findChild<QMessageBox *>(AboutBoxName)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *box = new QMessageBox(owner);
    box->setObjectName(AboutBoxName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QCoreApplication::translate("About", "About Quavermill"));
    box->setIconPixmap(ProgramIcon().pixmap(64, 64));
    box->setText(AboutText());
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}
