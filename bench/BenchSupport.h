#pragma once

// What the bench programs that drive the real window share: the headless
// defaults, the build's components beside a stand-in executable, waiting
// for the window to finish its job, and saying why a run gave up.

#include <QString>

#include <memory>

class TAACForm;

namespace qmtest {
class AppFolder;
class ScriptedDialogs;
}

namespace qmbench {

// Qt offscreen and SDL's dummy driver, unless the environment chose others.
void use_headless_defaults();

// Writes "<program>: what: detail" on standard error and returns 1 for main
// to return. The program's name comes from the QApplication, which must exist.
int fail(const char *what, const QString &detail = {});

// While a job runs: the overlay is shown or the timer ticks.
bool busy(const TAACForm &form);

// Lets the window's timer drive its job to the end. No time limit: what is
// measured is how long that takes.
void wait_until_idle(const TAACForm &form);

// Links the build's three codec components into the folder.
bool link_components(const qmtest::AppFolder &folder);

// The real window for the folder's executable, shown, with the build's
// components linked in; null, having said why, when they can't be.
std::unique_ptr<TAACForm> open_window(const qmtest::AppFolder &folder, qmtest::ScriptedDialogs &dialogs);

} // namespace qmbench
