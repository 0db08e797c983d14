#pragma once

class QDir;
class TMainForm;
class UserDialogs;

// Draws the lottery choice, the properties, the new-lottery request and the options dialogs of the
// main window into out; they are fixed-size windows.
bool renderLotteryDialogs(TMainForm& main, UserDialogs& dialogs, const QDir& out);
