#pragma once
// Start-up and shutdown: the main window is created (it loads the server list) and takes the
// place, bands and font the user left it with, the version data is read, and the message loop runs
// until the main window is closed; the window's settings are then saved. What the first paint does
// not need comes right after it: the query history is read (or sooner, at its first use) and the
// hidden About window that shows the version data is created (or sooner, at its first use). An
// exception that escapes the creation or the loop is shown in the error box and ends the program;
// when it escapes the creation (unreadable version data included), no window is ever shown.

class TApplication;

// Returns the program's exit code, 0.
int RunKelvane(TApplication& app);
