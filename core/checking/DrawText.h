#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class DrawTable;

// All numbers of the draw at row, main then additional, each in decimal followed by one blank
// ("3 12 17 25 33 41 7 "); a missing number is written as 0.
QString drawText(const DrawTable& table, int row);

// The first row drawn on that date, -1 when there is none. Two draws on one date share a date,
// so the first of them answers for both.
int firstRowOnDate(const DrawTable& table, const QDate& date);

// The dates of every draw from the first row to the last, in the short date format: the entries
// of the checking page's draw list.
QStringList drawDates(const DrawTable& table);
