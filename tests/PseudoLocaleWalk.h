#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// A text on screen that escaped translation: where it is, and what it says.
struct UnmarkedText {
    QString Where;   // "QPushButton#addButton text"
    QString Text;
};

// Walks a widget and every widget under it that would show with it, and
// lists each visible text that lacks the pseudo-locale's markers: labels,
// button and action texts (menus included), window titles, tool tips,
// status tips, accessible names and descriptions, line edit placeholders,
// item view headers, group box titles, tab texts, combo box items, spin box
// prefixes and suffixes, progress bar texts, and a message box's texts.
// Texts without a single letter ("0:00", "42", "—") are left out: they say
// nothing to translate. Widgets named in ignoredObjects are passed over with
// their children: lists of the user's own data, say.
QList<UnmarkedText> FindUnmarkedTexts(const QWidget *root, const QSet<QString> &ignoredObjects = {});

// One line per text, for a test's failure message.
QString DescribeUnmarkedTexts(const QList<UnmarkedText> &texts);
