#pragma once

#include <QDialog>
#include <QKeyCombination>
#include <QString>

#include <functional>

#include "settings/Settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The preferences: MP3 quality, AAC bit rate and container, and the output
// folder. OK writes the settings file when something was changed; Cancel
// leaves it as it was.
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    // The window opens the dialog with this key as well as from its menu.
    static constexpr QKeyCombination Shortcut = Qt::CTRL | Qt::Key_Comma;

    // Asks for a folder, starting at start; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &start)>;
    // Tells the user that the settings could not be written.
    using ErrorReporter = std::function<void(QWidget *parent, const QString &text)>;

    explicit PreferencesDialog(::Settings &settings, QWidget *parent = nullptr);

    void SetFolderChooser(FolderChooser chooser) { ChooseFolder = std::move(chooser); }
    void SetErrorReporter(ErrorReporter reporter) { ReportError = std::move(reporter); }

    // The choices as the controls show them.
    EncodingChoices ShownChoices() const;

    // Controls, for the window's tests and for accessibility tools.
    QComboBox *Mp3QualityCombo = nullptr;
    QSpinBox *AacBitrateSpin = nullptr;
    QRadioButton *AdtsRadio = nullptr;
    QRadioButton *Mp4Radio = nullptr;
    QRadioButton *BesideSourceRadio = nullptr;
    QRadioButton *ChosenFolderRadio = nullptr;
    QLineEdit *FolderEdit = nullptr;
    QPushButton *ChooseFolderButton = nullptr;
    QCheckBox *LoudnessCheck = nullptr;

    void accept() override;

private:
    QWidget *createMp3Group();
    QWidget *createAacGroup();
    QWidget *createOutputGroup();
    QWidget *createLoudnessGroup();
    void showChoices(const EncodingChoices &choices);
    void chooseFolderClick();
    // The chosen-folder button was pressed with no folder chosen yet.
    void chosenFolderToggled(bool checked);

    ::Settings &Settings;
    FolderChooser ChooseFolder;
    ErrorReporter ReportError;
};
