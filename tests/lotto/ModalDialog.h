#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs answer on the modal dialog that the code under test is about to show, once it shows. When
// answer leaves the dialog open, it is rejected, so a test never waits for a user.
inline void whenModalShows(std::function<void(QDialog*)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
