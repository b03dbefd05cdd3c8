#pragma once

class TAACForm;

// Termination signals (SIGTERM, SIGINT, SIGHUP) and the end of the desktop
// session end the program as closing the window does: the list is saved if it
// changed and the temporary WAV files are removed.
//
// The signals are caught from the first moment on, before the window exists:
// CatchTerminationSignals() as the program starts, WatchTerminationSignals()
// once the application object exists. A signal that arrives while the window
// is still being built (a start-up message waiting for OK, say) leaves every
// event loop and is remembered; InstallShutdownHandlers() then ends the new
// window the orderly way at once.

// Installs the signal handlers; false when they could not be installed.
bool CatchTerminationSignals();

// Starts reading the signals in the event loop; needs the application object.
void WatchTerminationSignals();

// A termination signal arrived before a window took charge of it.
bool TerminationRequested();

// Hands every later signal, and one that came before, to the window. Returns
// false when the signal handlers could not be installed.
bool InstallShutdownHandlers(TAACForm &form);
