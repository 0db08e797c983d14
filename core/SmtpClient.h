#pragma once

#include <QByteArray>
#include <QString>

// The mail server of the installation, spoken to over plain SMTP without authentication (libcurl).
struct SmtpServer {
    QString host;
    int port = 25;
};

// Connects, reads the server's greeting, says hello and leaves again: whether a mail could be
// handed over now. On failure, *error (when given) gets libcurl's words for it.
bool smtpServerReachable(const SmtpServer& server, QString* error = nullptr);

// Hands one message (see MailMessage) to the server over a connection of its own, from sender to
// recipient (bare addresses). Throws LottoError with libcurl's words when the server cannot be
// reached or refuses the mail.
void sendSmtpMail(const SmtpServer& server, const QString& sender, const QString& recipient,
                  const QByteArray& message);

// How long a connection attempt may take before the server counts as unreachable.
inline constexpr long smtpConnectTimeoutSeconds = 20;
// How long handing over one message may take in all.
inline constexpr long smtpTransferTimeoutSeconds = 120;
