// Chapters of a book, read with FFmpeg's demuxer from the listed file itself:
// the decoded WAV carries none.
#include "playback/Chapters.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <algorithm>

namespace {

constexpr AVRational Milliseconds = {1, 1000};

int64_t toMs(int64_t time, AVRational timeBase)
{
    return av_rescale_q(time, timeBase, Milliseconds);
}

// Opens path for its header alone; null when it is not an audio file FFmpeg
// knows, or cannot be read.
AVFormatContext *openInput(const QString &path)
{
    AVFormatContext *input = nullptr;
    // An MP4's edit lists only trim the audio's first and last samples, but
    // applying them to the sample table of a ten-hour book takes as long as
    // reading all the rest of its header; chapters do not need them.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "ignore_editlist", "1", 0);
    const int opened = avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, &options);
    av_dict_free(&options);
    return opened < 0 ? nullptr : input;
}

// The file's length from its header; 0 when the header does not say.
int64_t headerLengthMs(const AVFormatContext *input)
{
    if (input->duration > 0)
        return av_rescale(input->duration, 1000, AV_TIME_BASE);
    int64_t longest = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        if (stream->duration > 0)
            longest = std::max(longest, toMs(stream->duration, stream->time_base));
    }
    return longest;
}

ChapterList chaptersOf(const AVFormatContext *input)
{
    ChapterList chapters;
    for (unsigned i = 0; i < input->nb_chapters; ++i) {
        const AVChapter *found = input->chapters[i];
        if (found->time_base.num <= 0 || found->time_base.den <= 0 || found->start == AV_NOPTS_VALUE)
            continue;
        Chapter chapter;
        const AVDictionaryEntry *title = av_dict_get(found->metadata, "title", nullptr, 0);
        chapter.Title = title ? QString::fromUtf8(title->value) : QString();
        chapter.StartMs = std::max<int64_t>(0, toMs(found->start, found->time_base));
        chapter.EndMs = found->end == AV_NOPTS_VALUE ? 0 : toMs(found->end, found->time_base);
        chapters.append(chapter);
    }
    return chapters;
}

// In the order of their starts, without gaps or overlaps: each ends where
// the next starts, the last where the file ends (or where it says it ends).
void tidy(ChapterList &chapters, int64_t lengthMs)
{
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const Chapter &a, const Chapter &b) { return a.StartMs < b.StartMs; });
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        Chapter &chapter = chapters[i];
        if (i + 1 < chapters.size())
            chapter.EndMs = chapters[i + 1].StartMs;
        else if (lengthMs > chapter.StartMs)
            chapter.EndMs = lengthMs;
        chapter.EndMs = std::max(chapter.EndMs, chapter.StartMs);
    }
}

} // namespace

ChapterList ReadChapters(const QString &path)
{
    AVFormatContext *input = openInput(path);
    if (!input)
        return {};
    ChapterList chapters = chaptersOf(input);
    tidy(chapters, headerLengthMs(input));
    avformat_close_input(&input);
    return chapters;
}

int ChapterIndexAt(const ChapterList &chapters, int64_t positionMs)
{
    const auto after = std::upper_bound(chapters.begin(), chapters.end(), positionMs,
                                        [](int64_t position, const Chapter &chapter) { return position < chapter.StartMs; });
    return after == chapters.begin() ? -1 : static_cast<int>(after - chapters.begin()) - 1;
}
