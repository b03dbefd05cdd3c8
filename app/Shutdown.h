#pragma once

class TAACForm;

// Makes a termination signal (SIGTERM, SIGINT, SIGHUP) and the end of the
// desktop session end the program as closing the window does: the list is
// saved if it changed and the temporary WAV files are removed. Returns false
// when the signal handlers could not be installed.
bool InstallShutdownHandlers(TAACForm &form);
