/*
 * Walks a widget tree, collects the texts that lack the pseudo-locale's markers, and formats them
 * for a test message. The descent is depth first: for each widget that would show, its texts are
 * read out by widget type, and one filter decides which of them are recorded, so the finds come in
 * tree order. Each search uses a fresh walker and only reads the widgets, so the caller must fill
 * and arrange the window beforehand.
 */
#include "tests/PseudoLocaleWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

#include "i18n/PseudoTranslator.h"

namespace {

class Walk {
public:
    explicit Walk(const QSet<QString> &ignored) : Ignored(ignored) {}

    // The root is handed down unchanged because visibility is asked relative to it: a window that
    // was never shown can still be walked.
    void widget(const QWidget *w, const QWidget *root)
    {
        // Returning here skips the whole subtree, not just this widget. A widget without a name
        // can't be ignored.
        if (!w->objectName().isEmpty() && Ignored.contains(w->objectName()))
            return;
        // Menus are hidden until they open, and count as they will show.
        const bool shows = w == root || w->isVisibleTo(root) || qobject_cast<const QMenu *>(w);
        // A hidden widget loses only its own texts. The descent goes on, since a menu may hang
        // below it.
        if (shows)
            texts(w);
        // Children also include layouts, actions and other plain objects. Actions are reached
        // through the widgets that list them instead.
        for (const QObject *child : w->children()) {
            if (const auto *childWidget = qobject_cast<const QWidget *>(child))
                widget(childWidget, root);
        }
    }

    QList<UnmarkedText> Found;

private:
    void check(const QObject *where, const QString &what, const QString &text)
    {
        // "3:07" ends here, while "3 min" goes on to the marker test. Empty texts have no letter,
        // so callers needn't test for them.
        const bool saysSomething = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
        if (!saysSomething || HasPseudoMarkers(text))
            return;
        // A subclass without its own Q_OBJECT is reported under the name of its nearest base that
        // has one.
        QString name = QString::fromLatin1(where->metaObject()->className());
        if (!where->objectName().isEmpty())
            name += QLatin1Char('#') + where->objectName();
        Found.append({name + QLatin1Char(' ') + what, text});
    }

    void texts(const QWidget *w)
    {
        if (w->isWindow())
            check(w, QStringLiteral("window title"), w->windowTitle());
        check(w, QStringLiteral("tool tip"), w->toolTip());
        check(w, QStringLiteral("status tip"), w->statusTip());
        check(w, QStringLiteral("accessible name"), w->accessibleName());
        check(w, QStringLiteral("accessible description"), w->accessibleDescription());
        // These are separate tests, not an else chain, because one widget may match several: a
        // QSpinBox is a QAbstractSpinBox too.
        if (const auto *label = qobject_cast<const QLabel *>(w))
            check(w, QStringLiteral("text"), label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            check(w, QStringLiteral("text"), button->text());
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            check(w, QStringLiteral("placeholder"), edit->placeholderText());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            check(w, QStringLiteral("title"), group->title());
        if (const auto *menu = qobject_cast<const QMenu *>(w))
            check(w, QStringLiteral("title"), menu->title());
        if (const auto *bar = qobject_cast<const QProgressBar *>(w); bar && bar->isTextVisible())
            check(w, QStringLiteral("text"), bar->text());
        if (const auto *spin = qobject_cast<const QSpinBox *>(w)) {
            check(w, QStringLiteral("prefix"), spin->prefix());
            check(w, QStringLiteral("suffix"), spin->suffix());
        }
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
            check(w, QStringLiteral("special value text"), spin->specialValueText());
        // An editable box has its items skipped, but its inner line edit is a child widget and is
        // still walked.
        if (const auto *combo = qobject_cast<const QComboBox *>(w); combo && !combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i)
                check(w, QStringLiteral("item %1").arg(i), combo->itemText(i));
        }
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(w, QStringLiteral("tab %1").arg(i), tabs->tabText(i));
                check(w, QStringLiteral("tab %1 tool tip").arg(i), tabs->tabToolTip(i));
            }
        }
        // A QTreeWidget is also a QAbstractItemView, so the else below keeps its headers from
        // being reported twice.
        if (const auto *tree = qobject_cast<const QTreeWidget *>(w)) {
            const QTreeWidgetItem *header = tree->headerItem();
            for (int i = 0; header && i < header->columnCount(); ++i) {
                if (!tree->isColumnHidden(i))
                    check(w, QStringLiteral("header %1").arg(i), header->text(i));
            }
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model()) {
            headers(view);
        }
        // A message box shows its text and informative text in labels of its
        // own, which the walk meets; the details sit in a text field.
        if (const auto *box = qobject_cast<const QMessageBox *>(w))
            check(w, QStringLiteral("detailed text"), box->detailedText());
        // The loop variable hides the method of the same name, hence this->. An action held by
        // both a menu and a tool bar is checked once for each.
        for (const QAction *action : w->actions())
            this->action(action);
    }

    // The horizontal header of any other item view: a list with a model.
    void headers(const QAbstractItemView *view)
    {
        const auto *header = view->findChild<const QHeaderView *>();
        if (header == nullptr || header->isHidden() || header->orientation() != Qt::Horizontal)
            return;
        // A column without header data yields an empty string, which check drops.
        for (int i = 0; i < view->model()->columnCount(); ++i) {
            if (!header->isSectionHidden(i))
                check(view, QStringLiteral("header %1").arg(i),
                      view->model()->headerData(i, Qt::Horizontal).toString());
        }
    }

    void action(const QAction *action)
    {
        if (!action->isVisible() || action->isSeparator())
            return;
        check(action, QStringLiteral("text"), action->text());
        // Qt falls back to the action's text when no tool tip is set, so one unmarked action can
        // give two finds.
        check(action, QStringLiteral("tool tip"), action->toolTip());
        check(action, QStringLiteral("status tip"), action->statusTip());
    }

    // Held by reference: the set must outlive the walk, as it does within FindUnmarkedTexts.
    const QSet<QString> &Ignored;
};

} // namespace

QList<UnmarkedText> FindUnmarkedTexts(const QWidget *root, const QSet<QString> &ignoredObjects)
{
    Walk walk(ignoredObjects);
    walk.widget(root, root);
    return walk.Found;
}

// A find at "QLabel text" saying Ready becomes the line QLabel text: "Ready". No finds give an
// empty string.
QString DescribeUnmarkedTexts(const QList<UnmarkedText> &texts)
{
    QStringList lines;
    for (const UnmarkedText &text : texts)
        lines << text.Where + QStringLiteral(": \"") + text.Text + QLatin1Char('"');
    return lines.join(QLatin1Char('\n'));
}
