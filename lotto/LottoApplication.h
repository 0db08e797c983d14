#pragma once

#include <QApplication>

class UserDialogs;

// The application object. Commands run through runCommand; this is the net below them: an error
// that escapes any other event handler is shown with its own text instead of ending the program.
class TLottoApplication : public QApplication {
public:
    TLottoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserDialogs* m_dialogs = nullptr;
};
