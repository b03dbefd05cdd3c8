/*
 * Asks where the files of a batch go and how they are named, and previews the outcome while the
 * user decides. The constructor builds the widgets, fills them from the stored placement and draws
 * the first preview; after that each change of destination or pattern draws it again. The preview
 * and the caller both read the choice through Chosen, so what is shown and what is returned come
 * from the same widgets. Those widgets must exist before either is called. The dialog stores
 * nothing itself: convertBatch reads Chosen once the dialog is accepted, and saves it.
 */
#include "app/BatchPlacementDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace {

// The fields a pattern knows, as the user types them.
const QString FieldList =
    QStringLiteral("%title% %artist% %album% %albumartist% %track% %disc% %year% %genre% %name%");
// Tall enough for the preview to show its names without a scroll bar.
constexpr int PreviewRows = 8;

// A path below folder, as the preview shows it; the whole path where it is
// not below.
QString below(const QString &path, const QString &folder)
{
    // The slash keeps a sibling with a longer name from matching: "/music/a" becomes "/music/a/",
    // which "/music/ab/1.mp3" does not start with, while "/music/a/b/1.mp3" is cut to "b/1.mp3".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

} // namespace

BatchPlacementDialog::BatchPlacementDialog(const QStringList &sources, const QString &extension,
                                           const BatchPlacement &placement, const QString &previewFolder,
                                           NameTagSource tags, QWidget *parent)
    : QDialog(parent),
      Sources(sources),
      Extension(extension),
      MirrorRoot(CommonFolder(sources)),
      MirrorFolder(placement.MirrorFolder),
      Tags(std::move(tags))
{
    setObjectName(QStringLiteral("BatchPlacementDialog"));
    setWindowTitle(tr("Where the New Files Go"));
    setModal(true);
    // This folder serves the preview alone; convertBatch asks for the real one after this dialog
    // closes.
    PreviewFolder = previewFolder.isEmpty() ? MirrorRoot : previewFolder;
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createDestinationGroup());
    layout->addWidget(createNameGroup());
    layout->addWidget(createPreviewGroup());
    layout->addWidget(buttons);

    // Filling in the widgets would otherwise run showPreview from their signals, at first with the
    // pattern still empty. The blockers come after the groups are created, since they need the
    // widgets, and one explicit call at the end draws the preview.
    const QSignalBlocker blockOne(OneFolderRadio);
    const QSignalBlocker blockBeside(BesideSourceRadio);
    const QSignalBlocker blockMirrored(MirroredRadio);
    const QSignalBlocker blockPattern(PatternEdit);
    switch (placement.Destination) {
    case Destination::OneFolder: OneFolderRadio->setChecked(true); break;
    case Destination::BesideSource: BesideSourceRadio->setChecked(true); break;
    case Destination::Mirrored: MirroredRadio->setChecked(true); break;
    }
    PatternEdit->setText(placement.NamePattern);
    showPreview();
}

QWidget *BatchPlacementDialog::createDestinationGroup()
{
    auto *group = new QGroupBox(tr("Where the files go"), this);
    OneFolderRadio = new QRadioButton(tr("&Into one folder"), group);
    OneFolderRadio->setObjectName(QStringLiteral("OneFolderRadio"));
    BesideSourceRadio = new QRadioButton(tr("&Beside each source"), group);
    BesideSourceRadio->setObjectName(QStringLiteral("BesideSourceRadio"));
    MirroredRadio = new QRadioButton(tr("The sources' folders &mirrored under one folder"), group);
    MirroredRadio->setObjectName(QStringLiteral("MirroredRadio"));
    auto *layout = new QVBoxLayout(group);
    for (QRadioButton *radio : {OneFolderRadio, BesideSourceRadio, MirroredRadio}) {
        layout->addWidget(radio);
        // Switching from one button to another emits toggled twice, once for the button going off
        // and once for the one going on. Acting only on the second plans the names once per
        // switch.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                showPreview();
        });
    }
    return group;
}

QWidget *BatchPlacementDialog::createNameGroup()
{
    auto *group = new QGroupBox(tr("File names"), this);
    PatternEdit = new QLineEdit(group);
    PatternEdit->setObjectName(QStringLiteral("PatternEdit"));
    PatternEdit->setAccessibleName(tr("File name pattern"));
    PatternEdit->setPlaceholderText(tr("Each file keeps its source's name"));
    PatternEdit->setClearButtonEnabled(true);
    connect(PatternEdit, &QLineEdit::textChanged, this, &BatchPlacementDialog::showPreview);
    auto *fields = new QLabel(tr("Fields: %1. A \"/\" makes a folder.").arg(FieldList), group);
    fields->setWordWrap(true);
    fields->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UnknownFieldsLabel = new QLabel(group);
    UnknownFieldsLabel->setObjectName(QStringLiteral("UnknownFieldsLabel"));
    UnknownFieldsLabel->setWordWrap(true);
    auto *form = new QFormLayout(group);
    form->addRow(tr("&Pattern:"), PatternEdit);
    form->addRow(fields);
    form->addRow(UnknownFieldsLabel);
    return group;
}

QWidget *BatchPlacementDialog::createPreviewGroup()
{
    auto *group = new QGroupBox(tr("The first names"), this);
    PreviewList = new QListWidget(group);
    PreviewList->setObjectName(QStringLiteral("PreviewList"));
    PreviewList->setAccessibleName(tr("The first names"));
    PreviewList->setSelectionMode(QAbstractItemView::NoSelection);
    PreviewList->setMinimumHeight(PreviewList->fontMetrics().height() * PreviewRows);
    ClashLabel = new QLabel(group);
    ClashLabel->setObjectName(QStringLiteral("ClashLabel"));
    ClashLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(PreviewList);
    layout->addWidget(ClashLabel);
    return group;
}

// One folder is also the answer when no button is checked.
Destination BatchPlacementDialog::shownDestination() const
{
    if (BesideSourceRadio->isChecked())
        return Destination::BesideSource;
    if (MirroredRadio->isChecked())
        return Destination::Mirrored;
    return Destination::OneFolder;
}

// The mirror folder has no widget here and is handed back as it came, so saving the result does
// not lose it. The pattern is trimmed: " %title% " gives "%title%", and blanks alone give an empty
// pattern.
BatchPlacement BatchPlacementDialog::Chosen() const
{
    return BatchPlacement {shownDestination(), PatternEdit->text().trimmed(), MirrorFolder};
}

void BatchPlacementDialog::showPreview()
{
    const BatchPlacement chosen = Chosen();
    // Unknown fields are only reported; the OK button stays enabled.
    const QStringList unknown = UnknownPatternFields(chosen.NamePattern);
    UnknownFieldsLabel->setText(unknown.isEmpty()
                                    ? QString()
                                    : tr("Not a field, kept as written: %1").arg(unknown.join(QStringLiteral(", "))));
    UnknownFieldsLabel->setVisible(!unknown.isEmpty());

    // Only the first few sources are planned, which keeps the work per keystroke small however
    // long the batch is. The clash count therefore covers these names alone.
    const QStringList first = Sources.mid(0, PreviewCount);
    // MirrorRoot comes from all the sources, not just those previewed. With /m/a/1.aac, /m/a/2.aac
    // and /m/b/3.aac, the first two alone share /m/a, but the whole batch shares /m.
    const OutputRule rule {chosen.Destination, PreviewFolder, chosen.NamePattern, Extension, MirrorRoot};
    const std::vector<OutputName> names = PlanOutputNames(first, rule, Tags, SameFileTest());
    // Beside the sources, each name is shown below the folder they share.
    const bool beside = chosen.Destination == Destination::BesideSource;
    // The list owns its items: clear deletes the old ones, and each new item adds itself through
    // the parent passed to it.
    PreviewList->clear();
    int clashes = 0;
    for (const OutputName &name : names) {
        auto *item = new QListWidgetItem(below(name.Target, beside ? MirrorRoot : name.Base), PreviewList);
        if (name.Clashes) {
            ++clashes;
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(tr("Another file would have this name: it is numbered."));
        }
    }
    if (Sources.size() > first.size()) {
        auto *more = new QListWidgetItem(tr("... and %n more", nullptr, int(Sources.size() - first.size())),
                                         PreviewList);
        // Without flags the row appears disabled, which sets this note apart from the file names
        // above it.
        more->setFlags(Qt::NoItemFlags);
    }
    ClashLabel->setText(clashes == 0 ? QString() : tr("%n of these names clash: each is numbered.", nullptr, clashes));
    ClashLabel->setVisible(clashes > 0);
}
