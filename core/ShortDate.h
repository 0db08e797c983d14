#pragma once

#include <QDate>
#include <QString>

// The locale's short date format, with the year always in four digits: two-digit years would make
// draws of different centuries look alike and would not read back as the same date.
QString shortDateFormat();
QString formatShortDate(const QDate& d);
QDate parseShortDate(const QString& text); // invalid QDate when the text is no date of that format
