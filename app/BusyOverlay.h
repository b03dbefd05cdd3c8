#pragma once

#include <QLabel>

#include <cstdint>

class QProgressBar;
class QPushButton;

// The panel shown over the list while a job runs: its text, a bar with the
// job's progress and the time left, and the Cancel button.
class BusyOverlay final : public QLabel {
    Q_OBJECT

public:
    static constexpr int TextHeight = 41;   // the panel's height as described; the bar's row goes below
    static constexpr int PanelWidth = 233;

    explicit BusyOverlay(QWidget *parent);

    // Percent and seconds left, each -1 when nothing tells.
    void ShowProgress(int percent, int64_t secondsLeft);
    // One panel-height above the middle of frame, centred across it.
    void PlaceIn(const QRect &frame);
    // As PlaceIn, one panel-width further left: the place a resize of the
    // window gives it, visible or not, until it is shown again.
    void PlaceLeftIn(const QRect &frame);

    QProgressBar *ProgressBar() const { return Bar; }
    QPushButton *CancelButton() const { return Cancel; }

signals:
    void CancelClicked();

private:
    QProgressBar *Bar = nullptr;
    QPushButton *Cancel = nullptr;
};
