#pragma once

#include "LottoDefinition.h"
#include "Progress.h"
#include "Worksheet.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>
#include <vector>

// Where the draws stand in the worksheet: 1-based row and column numbers.
struct ImportColumns {
    int firstRow = 1;
    int dateColumn = 1;
    int firstNumberColumn = 2;
};

// One row of the sheet as a draw: K main numbers from the first number column on, then the A
// additional numbers from the columns right after them.
struct ImportedDraw {
    QDate date;
    std::vector<int> numbers; // positions 1 .. K + A
    bool operator==(const ImportedDraw&) const = default;
};

// The draw of one row, or nullopt when its date cell and all its number cells are empty. Throws
// LottoError naming the row and column of a date cell that is no date or a number cell that is
// empty or no whole number.
std::optional<ImportedDraw> drawFromRow(const Worksheet& sheet, int row, const ImportColumns& columns, int k,
                                        int a);

struct ImportCount {
    int added = 0;
    int skipped = 0; // rows whose date the lottery already had, and empty rows
};

// Adds the sheet's draws from columns.firstRow to its last row to the lottery, each as a whole,
// skipping rows whose date the lottery already has (in the database or earlier in the sheet).
// progress counts the rows from first to last (total L - F + 1, one step per row). On an error the rows
// before it stay and nothing of the failing row is written; the error is thrown on.
ImportCount importDraws(QSqlDatabase db, const LottoDefinition& lotto, const Worksheet& sheet,
                        const ImportColumns& columns, Progress& progress);
