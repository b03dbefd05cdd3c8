/*
 * Lets the listener edit the encoding choices held in Settings: MP3 quality, AAC bit rate and
 * container, output folder and loudness tagging. The constructor builds one group of widgets for
 * each subject, then showChoices fills them from Settings. Until OK is pressed the edits live in
 * the widgets alone, so Cancel has nothing to undo. On OK, accept reads them back through
 * ShownChoices and saves them if they differ. An empty output folder stands for "beside the
 * source" in both directions.
 */
#include "app/Preferences.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The arrows step through the usual rates; any rate in between may be typed.
constexpr int AacBitrateStep = 32;

// The first match decides the suffix, so level 0 reads "VBR V0 (best)"; levels that match none get
// the bare caption. The translation context is named by hand because a free function has no tr of
// its own.
QString vbrCaption(int level)
{
    QString caption = QCoreApplication::translate("PreferencesDialog", "VBR V%1").arg(level);
    if (level == 0)
        caption += QCoreApplication::translate("PreferencesDialog", " (best)");
    else if (level == DefaultMp3VbrLevel)
        caption += QCoreApplication::translate("PreferencesDialog", " (default)");
    else if (level == MaxMp3VbrLevel)
        caption += QCoreApplication::translate("PreferencesDialog", " (smallest)");
    return caption;
}

// Returns an empty string when the listener cancels, which chooseFolderClick takes as no choice.
QString defaultChooseFolder(QWidget *parent, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, QCoreApplication::translate("PreferencesDialog", "Output Folder"), start);
}

void defaultReportError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QCoreApplication::translate("PreferencesDialog", "Preferences"), text);
}

}  // namespace

PreferencesDialog::PreferencesDialog(::Settings &settings, QWidget *parent)
    : QDialog(parent), Settings(settings), ChooseFolder(defaultChooseFolder), ReportError(defaultReportError)
{
    setWindowTitle(QCoreApplication::translate("PreferencesDialog", "Preferences"));
    setModal(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK runs the override below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createMp3Group());
    layout->addWidget(createAacGroup());
    layout->addWidget(createOutputGroup());
    layout->addWidget(createLoudnessGroup());
    layout->addWidget(buttons);
    // Needs the widgets of all four groups, so it runs after they are created.
    showChoices(Settings.Choices());
}

QWidget *PreferencesDialog::createMp3Group()
{
    auto *group = new QGroupBox(tr("MP3"), this);
    Mp3QualityCombo = new QComboBox(group);
    Mp3QualityCombo->setAccessibleName(tr("MP3 quality"));
    // Each row carries its quality as text in the item data. showChoices finds the row by that
    // text and ShownChoices parses it, so captions can be reworded or translated freely. Both ends
    // are included, from V0 to MaxMp3VbrLevel.
    for (int level = 0; level <= MaxMp3VbrLevel; ++level)
        Mp3QualityCombo->addItem(vbrCaption(level), Mp3QualityText({Mp3Quality::Vbr, level}));
    for (int rate : Mp3CbrRates)
        Mp3QualityCombo->addItem(tr("CBR %1 kbit/s").arg(rate), Mp3QualityText({Mp3Quality::Cbr, rate}));
    auto *form = new QFormLayout(group);
    form->addRow(tr("&Quality:"), Mp3QualityCombo);
    return group;
}

QWidget *PreferencesDialog::createAacGroup()
{
    auto *group = new QGroupBox(tr("AAC"), this);
    AacBitrateSpin = new QSpinBox(group);
    AacBitrateSpin->setAccessibleName(tr("AAC bit rate"));
    // The spin box clamps what showChoices sets to this range as well as what is typed.
    AacBitrateSpin->setRange(MinAacBitrate, MaxAacBitrate);
    AacBitrateSpin->setSingleStep(AacBitrateStep);
    AacBitrateSpin->setSuffix(tr(" kbit/s"));
    // The two radio buttons share the group box as parent, which makes them exclude each other
    // without a QButtonGroup.
    AdtsRadio = new QRadioButton(tr(".aac (ADTS)"), group);
    AdtsRadio->setAccessibleName(tr("New AAC files as .aac (ADTS)"));
    Mp4Radio = new QRadioButton(tr(".m4a (MPEG-4)"), group);
    Mp4Radio->setAccessibleName(tr("New AAC files as .m4a (MPEG-4)"));
    auto *containers = new QHBoxLayout;
    containers->addWidget(AdtsRadio);
    containers->addWidget(Mp4Radio);
    containers->addStretch();
    auto *form = new QFormLayout(group);
    form->addRow(tr("&Bit rate:"), AacBitrateSpin);
    form->addRow(tr("New files:"), containers);
    return group;
}

QWidget *PreferencesDialog::createOutputGroup()
{
    auto *group = new QGroupBox(tr("Output folder"), this);
    BesideSourceRadio = new QRadioButton(tr("beside the source"), group);
    BesideSourceRadio->setAccessibleName(tr("Output beside the source"));
    ChosenFolderRadio = new QRadioButton(tr("in this folder:"), group);
    ChosenFolderRadio->setAccessibleName(tr("Output in a chosen folder"));
    FolderEdit = new QLineEdit(group);
    // Read-only, so its text comes from the settings or the folder chooser and never from typing.
    FolderEdit->setReadOnly(true);
    FolderEdit->setAccessibleName(tr("Output folder"));
    ChooseFolderButton = new QPushButton(tr("C&hoose..."), group);
    ChooseFolderButton->setAccessibleName(tr("Choose output folder"));
    connect(ChooseFolderButton, &QPushButton::clicked, this, &PreferencesDialog::chooseFolderClick);
    connect(ChosenFolderRadio, &QRadioButton::toggled, this, &PreferencesDialog::chosenFolderToggled);
    auto *chosen = new QHBoxLayout;
    chosen->addWidget(ChosenFolderRadio);
    chosen->addWidget(FolderEdit, 1);
    chosen->addWidget(ChooseFolderButton);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(BesideSourceRadio);
    layout->addLayout(chosen);
    return group;
}

QWidget *PreferencesDialog::createLoudnessGroup()
{
    auto *group = new QGroupBox(tr("Loudness"), this);
    LoudnessCheck = new QCheckBox(tr("&Measure the loudness of new files and tag it (ReplayGain)"), group);
    LoudnessCheck->setAccessibleName(tr("Measure the loudness of new files"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(LoudnessCheck);
    return group;
}

void PreferencesDialog::showChoices(const EncodingChoices &choices)
{
    LoudnessCheck->setChecked(choices.Loudness);
    // findData gives -1 for a quality that has no row, and the combo then shows no selection.
    Mp3QualityCombo->setCurrentIndex(Mp3QualityCombo->findData(Mp3QualityText(choices.Mp3)));
    AacBitrateSpin->setValue(choices.AacBitrate);
    (choices.Container == AacContainer::Mp4 ? Mp4Radio : AdtsRadio)->setChecked(true);
    FolderEdit->setText(choices.OutputFolder);
    // Filling the dialog isn't a choice by the listener, so chosenFolderToggled must not run from
    // here.
    const QSignalBlocker blocker(ChosenFolderRadio);
    (choices.OutputFolder.isEmpty() ? BesideSourceRadio : ChosenFolderRadio)->setChecked(true);
}

EncodingChoices PreferencesDialog::ShownChoices() const
{
    EncodingChoices choices;
    // Text that doesn't parse leaves the default quality of a new EncodingChoices.
    if (const auto mp3 = ParseMp3Quality(Mp3QualityCombo->currentData().toString()))
        choices.Mp3 = *mp3;
    choices.AacBitrate = AacBitrateSpin->value();
    choices.Container = Mp4Radio->isChecked() ? AacContainer::Mp4 : AacContainer::Adts;
    // The edit may still hold a folder while "beside the source" is ticked; it counts only with
    // its own radio button on.
    if (ChosenFolderRadio->isChecked())
        choices.OutputFolder = FolderEdit->text();
    choices.Loudness = LoudnessCheck->isChecked();
    return choices;
}

// Runs from the button and from chosenFolderToggled. Cancelling changes neither the folder nor the
// radio buttons; picking a folder also ticks "in this folder", so the button works while "beside
// the source" is on.
void PreferencesDialog::chooseFolderClick()
{
    const QString start = FolderEdit->text().isEmpty() ? QDir::homePath() : FolderEdit->text();
    const QString folder = ChooseFolder(this, start);
    if (folder.isEmpty())
        return;
    FolderEdit->setText(folder);
    const QSignalBlocker blocker(ChosenFolderRadio);
    ChosenFolderRadio->setChecked(true);
}

// Ticking "in this folder" opens the chooser only if no folder is known yet, so switching away and
// back doesn't ask again. After a cancel, ticking the other button calls this once more with
// checked false, and that call returns at once.
void PreferencesDialog::chosenFolderToggled(bool checked)
{
    if (!checked || !FolderEdit->text().isEmpty())
        return;
    chooseFolderClick();
    // Without a folder there is nothing to save into but the source's own.
    if (FolderEdit->text().isEmpty())
        BesideSourceRadio->setChecked(true);
}

void PreferencesDialog::accept()
{
    const EncodingChoices choices = ShownChoices();
    // Unchanged choices close the dialog without writing the file.
    if (choices != Settings.Choices()) {
        const EncodingChoices before = Settings.Choices();
        // Set before Save, which takes no choices of its own. If saving fails, the earlier choices
        // go back into Settings and the dialog stays open with the listener's entries, so OK can
        // be tried again.
        Settings.SetChoices(choices);
        if (!Settings.Save()) {
            Settings.SetChoices(before);
            ReportError(this, tr("Can't write to \"%1\".").arg(Settings.FileName()));
            return;
        }
    }
    QDialog::accept();
}
