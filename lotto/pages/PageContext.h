#pragma once

class Clock;
class LottoSession;
class Progress;
class RandomSource;
class UserDialogs;

// What every page and dialog of the main window works with, handed in by the window: the current
// lottery, the way to talk to the user, the clock, the program's random generator and the progress
// display for long loops. A page never reaches into the main window.
struct PageContext {
    LottoSession& session;
    UserDialogs& dialogs;
    const Clock& clock;
    RandomSource& random;
    Progress& progress;
};
