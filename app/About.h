#pragma once

#include <QString>

class QWidget;

// The product's web page, as given at build time; empty when none was.
QString ProductWebAddress();

// The program's name and version, as the status bar's link shows them where
// no web address was given at build time.
QString ProgramNameAndVersion();

// What the About box says: the version, the licence, and the versions of the
// libraries under the components, as this system has them at run time.
QString AboutText();

// Shows the About box over the window, without waiting for it to close.
void ShowAboutBox(QWidget *owner);
