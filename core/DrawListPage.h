#pragma once

#include "DrawTable.h"

#include <QString>

// The printable draw list as an HTML page: the caption "<b>Lotto: NAME</b>", then a table (white
// background, border 1, cell spacing 1, cell padding 5) with the header row Date, N1 .. NK and one
// row per draw from the first to the last, main numbers only, each cell the grid's display text.
// The name is HTML-escaped: it comes from the database and may hold '<' or '&'.
QString drawListHtml(const DrawTable& table, const QString& lottoName, int k);
