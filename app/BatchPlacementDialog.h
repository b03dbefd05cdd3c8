#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "jobs/OutputNames.h"
#include "settings/Settings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The first half of a batch's folder step: where the files go (into one
// folder, beside each source, or the sources' folders mirrored under one
// folder) and how they are named, with the names of the first files shown
// as the pattern is typed. The folder itself is chosen after it, in the
// folder dialog, unless the files go beside their sources.
class BatchPlacementDialog : public QDialog {
    Q_OBJECT

public:
    // How many of the sources the preview names: their tags are read as the
    // dialog opens, and a batch may hold thousands.
    static constexpr int PreviewCount = 20;

    // sources are the batch's files, extension the ending of the new ones
    // (with its dot), previewFolder where a chosen folder is likely to be
    // (empty: the sources' common folder). tags is asked only for the
    // sources the preview names.
    BatchPlacementDialog(const QStringList &sources, const QString &extension, const BatchPlacement &placement,
                         const QString &previewFolder, NameTagSource tags, QWidget *parent = nullptr);

    // What the controls show; the mirror's folder is the one given.
    BatchPlacement Chosen() const;

    // Controls, for the window's tests and for accessibility tools.
    QRadioButton *OneFolderRadio = nullptr;
    QRadioButton *BesideSourceRadio = nullptr;
    QRadioButton *MirroredRadio = nullptr;
    QLineEdit *PatternEdit = nullptr;
    QLabel *UnknownFieldsLabel = nullptr;
    QLabel *ClashLabel = nullptr;
    // The names of the first files, each below the folder it goes into.
    QListWidget *PreviewList = nullptr;

private:
    QWidget *createDestinationGroup();
    QWidget *createNameGroup();
    QWidget *createPreviewGroup();
    Destination shownDestination() const;
    void showPreview();

    QStringList Sources;
    QString Extension;
    QString PreviewFolder;
    QString MirrorRoot;
    QString MirrorFolder;
    NameTagSource Tags;
};
