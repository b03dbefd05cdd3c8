#pragma once

#include <QObject>

class QActionGroup;
class QSlider;
class QToolBar;
class QToolButton;
class Player;

// The player's own controls beside the position: the speed of the book, the
// level of the sound and whether the next row follows the end of a track.
// They follow the player from whichever side it is changed (the desktop's
// controls, or a book's kept speed), and apply the listener's choices to it.
class PlayerControls final : public QObject {
    Q_OBJECT

public:
    static constexpr int VolumeSteps = 100;

    PlayerControls(::Player &player, QToolBar *bar);

    bool Continues() const;
    void SetContinues(bool continues);

signals:
    // The listener moved the volume slider, or the desktop set the level.
    void VolumeChanged(double level);
    void ContinueToggled(bool continues);

private:
    void createSpeedButton(QToolBar *bar);
    void createVolumeSlider(QToolBar *bar);
    void createContinueButton(QToolBar *bar);
    void showSpeed(double speed);
    void showVolume(double level);

    ::Player &Player;
    QToolButton *SpeedButton = nullptr;
    QActionGroup *SpeedChoices = nullptr;
    QSlider *VolumeSlider = nullptr;
    QToolButton *ContinueButton = nullptr;
};

// The previous and next row buttons that sit beside Play and Stop.
enum class SkipDirection { Previous, Next };
QToolButton *CreateSkipButton(QToolBar *bar, SkipDirection direction);

