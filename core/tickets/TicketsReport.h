#pragma once

#include <QString>
#include <QStringList>

// The answer to the tag "numbers" of the tickets page: every ticket text followed by "<br>", and
// when the lottery has additional numbers (additionalCount > 0), between them
// ' <font color="#6600CC">', the ball's name, ": ", the ticket's additional numbers and "</font>".
// The ball's name is the user's text and is escaped.
QString ticketsPageNumbers(const QStringList& tickets, const QStringList& additional, int additionalCount,
                           const QString& ballName);
