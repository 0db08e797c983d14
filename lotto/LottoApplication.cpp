#include "LottoApplication.h"

#include "RunCommand.h"
#include "UserDialogs.h"

bool TLottoApplication::notify(QObject* receiver, QEvent* event) {
    if (!m_dialogs)
        return QApplication::notify(receiver, event);
    bool handled = false;
    runCommand(activeWindow(), *m_dialogs, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
