/*
 * Puts the speed button, volume slider and Continue button on a tool bar and keeps the first two
 * in step with the player. A choice goes to the player, and the display follows when SpeedChanged
 * or VolumeChanged comes back, so a change made elsewhere reaches the screen the same way.
 * Continue is held by its button alone and is only announced by a signal. CreateSkipButton stands
 * apart: it builds a Previous or Next button for its caller to connect.
 */
#include "app/PlayerControls.h"

#include <QActionGroup>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "playback/Player.h"

namespace {

constexpr int VolumeSliderWidth = 72;
constexpr int VolumePageStep = 10;
constexpr int SkipButtonWidth = 32;
constexpr int SkipButtonHeight = 52;
constexpr int SkipImageSize = 24;
// Two speeds closer than this are the same choice.
constexpr double SpeedTolerance = 0.01;

// Up to three significant digits with the locale's decimal sign: 1.0 gives "1×", 1.25 gives
// "1.25×".
QString speedText(double speed)
{
    return PlayerControls::tr("%1×").arg(QLocale().toString(speed, 'g', 3));
}

} // namespace

PlayerControls::PlayerControls(::Player &player, QToolBar *bar) : QObject(bar), Player(player)
{
    setObjectName(QStringLiteral("PlayerControls"));
    createSpeedButton(bar);
    createVolumeSlider(bar);
    createContinueButton(bar);
    connect(&Player, &Player::SpeedChanged, this, &PlayerControls::showSpeed);
    connect(&Player, &Player::VolumeChanged, this, [this](double level) {
        showVolume(level);
        emit VolumeChanged(level);
    });
    // Both calls use the widgets, so they come after the create methods. Showing the level
    // directly, not through the signal, keeps construction from emitting VolumeChanged.
    showSpeed(Player.Speed());
    showVolume(Player.Volume());
}

void PlayerControls::createSpeedButton(QToolBar *bar)
{
    SpeedButton = new QToolButton(bar);
    SpeedButton->setObjectName(QStringLiteral("SpeedToolButton"));
    SpeedButton->setToolTip(tr("Speed of the book, at the same pitch"));
    SpeedButton->setAccessibleName(tr("Speed"));
    SpeedButton->setPopupMode(QToolButton::InstantPopup);
    SpeedButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(SpeedButton);
    SpeedChoices = new QActionGroup(menu);
    for (const double speed : Player::Speeds) {
        QAction *choice = menu->addAction(speedText(speed));
        choice->setCheckable(true);
        choice->setData(speed);
        SpeedChoices->addAction(choice);
        // triggered comes from the listener's choice and not from setChecked, so the ticks
        // showSpeed sets don't call SetSpeed again.
        connect(choice, &QAction::triggered, this, [this, speed] { Player.SetSpeed(speed); });
    }
    SpeedButton->setMenu(menu);
    bar->addWidget(SpeedButton);
}

void PlayerControls::createVolumeSlider(QToolBar *bar)
{
    VolumeSlider = new QSlider(Qt::Horizontal, bar);
    VolumeSlider->setObjectName(QStringLiteral("VolumeSlider"));
    VolumeSlider->setAccessibleName(tr("Volume"));
    VolumeSlider->setToolTip(tr("Volume"));
    VolumeSlider->setRange(0, VolumeSteps);
    VolumeSlider->setPageStep(VolumePageStep);
    VolumeSlider->setFixedWidth(VolumeSliderWidth);
    VolumeSlider->setFocusPolicy(Qt::StrongFocus);
    // The player answers with VolumeChanged, which is what the settings keep.
    connect(VolumeSlider, &QSlider::valueChanged, this,
            [this](int value) { Player.SetVolume(static_cast<double>(value) / VolumeSteps); });
    bar->addWidget(VolumeSlider);
}

void PlayerControls::createContinueButton(QToolBar *bar)
{
    ContinueButton = new QToolButton(bar);
    ContinueButton->setObjectName(QStringLiteral("ContinueToolButton"));
    ContinueButton->setText(tr("Continue"));
    ContinueButton->setToolTip(tr("Continue: play the next row when a track ends"));
    // If the theme lacks this icon it stays null, and the tool button shows its text instead.
    ContinueButton->setIcon(QIcon::fromTheme(QStringLiteral("media-playlist-consecutive")));
    ContinueButton->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    ContinueButton->setCheckable(true);
    connect(ContinueButton, &QToolButton::toggled, this, &PlayerControls::ContinueToggled);
    bar->addWidget(ContinueButton);
}

bool PlayerControls::Continues() const
{
    return ContinueButton->isChecked();
}

// A change of state emits ContinueToggled just as a click does; setting the state it already has
// emits nothing.
void PlayerControls::SetContinues(bool continues)
{
    ContinueButton->setChecked(continues);
}

void PlayerControls::showSpeed(double speed)
{
    SpeedButton->setText(speedText(speed));
    // A speed that matches no choice leaves them all unticked, though the button still shows it.
    // With 1.25 on the menu, 1.254 would tick it.
    for (QAction *choice : SpeedChoices->actions())
        choice->setChecked(std::abs(choice->data().toDouble() - speed) < SpeedTolerance);
}

void PlayerControls::showVolume(double level)
{
    // Unblocked, setValue would send the rounded step back to the player: a level of 0.333 shows
    // as 33 and would return as 0.33.
    const QSignalBlocker quiet(VolumeSlider);
    // Rounded, because 0.29 * 100 comes out just below 29 and a plain cast would show 28.
    VolumeSlider->setValue(static_cast<int>(std::lround(level * VolumeSteps)));
}

// The bar owns the button; the returned pointer is for the caller's connections.
QToolButton *CreateSkipButton(QToolBar *bar, SkipDirection direction)
{
    const bool next = direction == SkipDirection::Next;
    auto *button = new QToolButton(bar);
    button->setObjectName(next ? QStringLiteral("NextToolButton") : QStringLiteral("PreviousToolButton"));
    button->setText(next ? PlayerControls::tr("Next") : PlayerControls::tr("Previous"));
    button->setToolTip(next ? PlayerControls::tr("Next: the next chapter, or the next row")
                            : PlayerControls::tr("Previous: the previous chapter, or the previous row"));
    // Used when the icon theme has no skip icon, so the button, which shows no text, isn't left
    // blank.
    const QIcon fallback = bar->style()->standardIcon(next ? QStyle::SP_MediaSkipForward : QStyle::SP_MediaSkipBackward);
    button->setIcon(QIcon::fromTheme(next ? QStringLiteral("media-skip-forward") : QStringLiteral("media-skip-backward"),
                                     fallback));
    button->setIconSize(QSize(SkipImageSize, SkipImageSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(SkipButtonWidth, SkipButtonHeight);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

