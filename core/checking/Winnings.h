#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// One winnings record as the winnings query gives it: a Wins row with the method of its saved
// ticket set. Records whose ticket set was deleted drop out of the inner join.
struct WinningsRecord {
    int n = 0; // Wins.N
    QDate date;
    int kol = 0;
    QString tickets; // ticket texts each followed by "|"
    QString method;
};

// "Select Wins.N,Wins.Date,Wins.Kol,Wins.tickets,Tickets.Method From Wins Inner Join Tickets on
// Wins.N_ticket=Tickets.N": the records of every lottery, not only the current one.
QString winningsQuery();

// Every record of the winnings query, in the order it returns them. Throws LottoError.
std::vector<WinningsRecord> loadWinnings(QSqlDatabase db);

// Runs the winnings query anew and gives the record with key n, or nothing.
std::optional<WinningsRecord> findWinnings(QSqlDatabase db, int n);

// Deletes the Wins row with key n, without asking. False when there is none.
bool deleteWinningsRecord(QSqlDatabase db, int n);

// One table row of the winnings page: date, method, count, and the tickets one per line.
QString winningsRowHtml(const WinningsRecord& record);
QString winningsRowsHtml(const std::vector<WinningsRecord>& records);
