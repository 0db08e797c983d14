#pragma once

class QDir;
class TMainForm;

// Draws the update center of both programs (the updater's also as installed), the lotteries
// dialog and the proxy dialog into out. Nothing is downloaded.
bool renderUpdateDialogs(TMainForm& main, const QDir& out);
