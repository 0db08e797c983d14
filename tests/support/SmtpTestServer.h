#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 for one test: Debian's aiosmtpd, storing every mail it accepts
// in a maildir of its own. The constructor returns once the server accepts connections (or fails
// the test by throwing); the destructor stops it.
class SmtpTestServer {
  public:
    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return m_port; }
    // The raw messages received so far, oldest first, as the server stored them (aiosmtpd adds
    // X-Peer, X-MailFrom and X-RcptTo headers naming the envelope).
    QList<QByteArray> messages() const;
    // Waits until at least count messages arrived or the time is up; returns messages().
    QList<QByteArray> waitForMessages(int count, int timeoutMs = 10000) const;

    // A port on 127.0.0.1 where nothing listens right now.
    static int unusedPort();

  private:
    QTemporaryDir m_mailDir;
    QProcess m_process;
    int m_port = 0;
};
