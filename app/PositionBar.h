#pragma once

#include <QToolBar>

#include <cstdint>
#include <functional>

#include "playback/Chapters.h"

class ChapterBox;
class ChapterTicks;
class QLabel;
class QPixmap;
class QSlider;

// Under the list: the cover of the file that plays or is selected, where its
// sound is and how long it is. The bar only shows; a move the listener makes
// on the slider comes out as SeekRequested.
class PositionToolBar final : public QToolBar {
    Q_OBJECT

public:
    static constexpr int CoverSize = 48;

    // soundPosition tells where the sound is now, which the slider shows
    // only as of its last move: a step of the keys goes from there.
    PositionToolBar(std::function<int64_t()> soundPosition, QWidget *parent);

    // The cover's slot before the slider; the bar has none until then.
    void AddCoverSlot();
    void ShowPosition(int64_t positionMs, int64_t lengthMs);
    void SetSeekable(bool seekable);
    // An empty picture leaves the cover's slot empty.
    void ShowCover(const QPixmap &picture);
    // The chapters of the book that plays, and the one that sounds: a list
    // beside the slider, a tick on it at each start, and the title after the
    // time. Without chapters there is no list.
    void ShowChapters(const ChapterList &chapters);
    void ShowChapter(int index);

signals:
    void SeekRequested(int64_t positionMs);
    void ChapterChosen(int index);

private:
    void createSlider();
    void createLabel();
    void createChapterList();
    QString positionText(int64_t positionMs, int64_t lengthMs) const;

    std::function<int64_t()> SoundPosition;
    QLabel *CoverLabel = nullptr;
    QSlider *PositionSlider = nullptr;
    QLabel *PositionLabel = nullptr;
    ChapterBox *ChapterChoice = nullptr;
    QAction *ChapterSlot = nullptr;
    ChapterTicks *Ticks = nullptr;
    ChapterList Chapters;
    QString ChapterTitle;
    int64_t ShownLengthMs = 0;
};

// A bar of the window that stays where it is: none is moved, floated or
// hidden from the bars' context menu.
void FixInPlace(QToolBar *bar);
