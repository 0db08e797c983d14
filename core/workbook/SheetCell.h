#pragma once

#include <QDate>
#include <QString>

// One cell of a worksheet as the file holds it: its kind and its value. A date cell keeps its day
// number (day 0 is 30 December 1899, the workbooks' own count) so that every file kind gives the
// same value for the same date.
struct SheetCell {
    enum class Kind { Empty, Number, Text, Date, Boolean, Error };

    Kind kind = Kind::Empty;
    double number = 0; // Number, Date (days since 1899-12-30, with the time as a fraction), Boolean
    QString text;      // Text, and the error code of an Error cell

    static SheetCell numberCell(double value) { return {Kind::Number, value, {}}; }
    static SheetCell textCell(QString value) { return {Kind::Text, 0, std::move(value)}; }
    static SheetCell dateCell(double serial) { return {Kind::Date, serial, {}}; }
    static SheetCell dateCell(const QDate& date) { return {Kind::Date, double(dayZero().daysTo(date)), {}}; }

    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.trimmed().isEmpty()); }
    // The calendar day of a Date cell (the time of day dropped); invalid for other kinds.
    QDate date() const;

    static QDate dayZero() { return QDate(1899, 12, 30); }
};

// The cell's value as text, as a spreadsheet shows it in a General column: a date in the short
// date format, a whole number without decimals, other numbers with up to 15 significant digits,
// TRUE/FALSE, and an error as its code.
QString cellText(const SheetCell& cell);
