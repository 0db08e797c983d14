#pragma once

#include "LottoError.h"
#include "SqlRun.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

// Reading and writing the date columns and stepping through results, the same way for every
// statement of the checking and winnings code.
namespace checking {

// Date columns hold yyyy-mm-dd text; an invalid date is Null.
inline QVariant databaseDate(const QDate& date) {
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

// A time part after the date is ignored; Null and other text give an invalid date.
inline QDate dateFromColumn(const QVariant& value) {
    if (value.isNull())
        return {};
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// QSqlQuery::next(), but a step that failed throws instead of looking like the end of the rows.
inline bool nextRow(QSqlQuery& query) {
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw LottoError(sqlErrorText(query.lastError()));
    return false;
}

} // namespace checking
