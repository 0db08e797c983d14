#pragma once

#include <QDate>

class DrawTable;
class ParsedArguments;

// The draws of --from and --to (both inclusive, either may be missing) as 1-based rows of the
// date-ordered draw table: first..last, with last < first when no draw lies in the range.
struct DrawRange {
    int first = 1;
    int last = 0;
};
DrawRange drawRange(const DrawTable& table, const QDate& from, const QDate& to);
DrawRange drawRange(const DrawTable& table, const ParsedArguments& args);
