#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

// One saved ticket set, a row of table Tickets. Result holds the ticket texts, each followed by
// "|"; the number lists hold their numbers each followed by one blank.
struct SavedTicket {
    int n = 0;  // key; Wins.N_Ticket refers to it
    QDate date; // the day it was saved
    QString comments;
    QString method;
    QString notinclude;
    QString include;
    QString lucky;
    QString result;
    int lottoId = 0;
};

// "Select * From Tickets Where id_lotto=<id>"
QString savedTicketsQuery(int lottoId);

// The saved ticket sets of one lottery, in the order the database returns them. Throws LottoError.
std::vector<SavedTicket> loadSavedTickets(QSqlDatabase db, int lottoId);

// Deletes the saved ticket set with key n; its winnings records stay. False when there was none.
bool deleteSavedTicket(QSqlDatabase db, int n);

// The ticket texts of a Result: each piece that a "|" ends, as stored (with its final blank).
// Text after the last "|" is no ticket.
QStringList ticketTexts(const QString& result);
