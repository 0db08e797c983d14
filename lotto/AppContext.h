#pragma once

#include <QString>

class UserDialogs;

// What the main window gets from the program entry: where its files live and how it talks to the
// user. Tests build the window with a temporary folder and scripted dialogs.
struct AppContext {
    QString programFolder;
    UserDialogs* dialogs = nullptr;
};
