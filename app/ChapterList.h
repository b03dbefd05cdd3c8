#pragma once

#include <QComboBox>
#include <QWidget>

#include <cstdint>

#include "playback/Chapters.h"

class QSlider;

// The chapters of the book that plays, beside the position slider: each one's
// title and start, the one that sounds chosen. Picking another comes out as
// ChapterChosen.
class ChapterBox final : public QComboBox {
    Q_OBJECT

public:
    explicit ChapterBox(QWidget *parent);

    void ShowChapters(const ChapterList &chapters);
    // The chapter that sounds, -1 for none.
    void MarkChapter(int index);
    // The title shown for a chapter: its own, or its number when it has none.
    static QString ChapterTitle(const ChapterList &chapters, int index);

signals:
    void ChapterChosen(int index);
};

// A tick on the slider's groove at the start of each chapter. It lies over
// the slider and lets every click through.
class ChapterTicks final : public QWidget {
public:
    explicit ChapterTicks(QSlider *slider);

    void ShowChapters(const ChapterList &chapters);
    const ChapterList &Chapters() const { return Items; }
    // Where the tick of a start lies, in the slider's pixels.
    int TickX(int64_t startMs) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSlider *Slider;
    ChapterList Items;
};
