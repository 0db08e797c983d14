#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// A draw as typed into the Data page's boxes: the date, the values of the shown main-number boxes
// (positions 1, 2, ...) and of the shown additional boxes (positions K + 1, K + 2, ...).
struct DrawInput {
    QDate date;
    std::vector<int> main;
    std::vector<int> additional;
};

// The text of a number box as an integer; an empty text or one that is no integer gives 0. Values
// are not checked further: the user may store what the lottery's range does not allow.
int boxValue(const QString& text);

// Each of these writes one draw as a whole or not at all, so a failure never leaves a draw without
// some of its numbers. k is the lottery's count of main numbers (where the additional positions
// start). Throws LottoError with the database's text.
int addDraw(QSqlDatabase db, int lottoId, int k, const DrawInput& draw); // returns the new N_tirage
void modifyDraw(QSqlDatabase db, int drawKey, int k, const DrawInput& draw);
void deleteDraw(QSqlDatabase db, int drawKey);
