#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The choice of lotteries for an update of chosen lotteries only: the column Uses of Lotto, country
// by country. Countries and names go to SQL as bound values, so quotes in them are plain text.
namespace UpdateLottoStore {

// The countries of "Select Country From Lotto Group by Country" that are not Null, in that order.
QStringList countries(QSqlDatabase db);

struct CountryLotteries {
    QStringList notChosen; // Uses false
    QStringList chosen;    // Uses true
};
// The named lotteries of the country, each name once (a name already chosen is not listed again).
CountryLotteries lotteriesOf(QSqlDatabase db, const QString& country);

// Sets Uses of the first lottery of that country and name; stored at once.
void setChosen(QSqlDatabase db, const QString& country, const QString& name, bool chosen);

} // namespace UpdateLottoStore
