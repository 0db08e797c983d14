#pragma once

#include <QApplication>
#include <QSet>
#include <QStringList>

class UserDialogs;

// The application object. Commands run through runCommand, which shows their errors; this is the
// net below them for an error that escapes any other event handler (a paint, a timer). Such an
// error is recorded and shown once, after the event that raised it has ended, and never again with
// the same text: a fault in painting must not open a message box at every repaint.
class TLottoApplication : public QApplication {
  public:
    TLottoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

    // Every escaped error of this run, in order, also those not shown.
    const QStringList& escapedErrors() const { return m_escaped; }

  private:
    void recordEscapedError(const QString& text);
    void showQueuedError();

    UserDialogs* m_dialogs = nullptr;
    QStringList m_escaped;
    QSet<QString> m_shown;
    QString m_queued;
    bool m_showing = false;
};
