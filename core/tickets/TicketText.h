#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Ticket texts: the numbers of one ticket in ascending order, each written in decimal and followed
// by one space, the last one too ("3 12 17 25 33 41 "). Saved ticket sets, checks and the
// effectiveness test read them with these routines, and so do the readers of stored number lists.

// The number of spaces in text, which for a ticket text is its count of numbers.
int NumberCount(const QString& text);

// The n-th number (n from 1): the part before the n-th space, read as a decimal integer. 0 when
// that part is empty or no integer, or when no space follows it.
int NumberAt(const QString& text, int n);

// The first k numbers of text (NumberAt 1..k); places that text does not fill hold 0.
std::vector<int> TicketNumbers(const QString& text, int k);

// numbers written as a ticket text, each followed by one space, in the given order.
QString ticketText(const std::vector<int>& numbers);

// List box items joined by single spaces with none at either end: the form the method library takes.
QString numberListArgument(const QStringList& items);

// The stored form of a number list: every item followed by one space; empty for no items.
QString storedNumberList(const QStringList& items);

// Sorts number texts by their integer values; items of equal value keep their order.
void sortNumberTexts(QStringList& items);
