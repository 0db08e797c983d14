#pragma once

#include <QDate>
#include <QVariant>

// Dates are stored as TEXT yyyy-mm-dd, so that text order is date order and a search by date
// finds them; the schema refuses any other form. Every date that goes into the database is bound
// through toDatabaseDate(): binding a QDate or QDateTime directly would let the driver choose the
// text (a QDateTime gives "2024-03-01T00:00:00.000", which no search by date finds).
//
//     runPrepared(db, "INSERT INTO Promegut (Date, ID_lotto) VALUES (?, ?)",
//                 {toDatabaseDate(date), id});
//
// An invalid QDate gives Null.
QVariant toDatabaseDate(const QDate& date);

// The date a Date column holds: its yyyy-mm-dd text (a time part after it is ignored, so rows
// written before the schema checked the form still read); an invalid QDate for Null or a text that
// is no such date.
QDate fromDatabaseDate(const QVariant& value);
// The same for the column's raw text, as the SQLite C API gives it.
QDate fromDatabaseDate(const char* text, int length);
