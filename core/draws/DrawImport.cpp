#include "DrawImport.h"

#include "DrawStatements.h"
#include "LottoError.h"

#include <QSet>

ImportCount importDraws(QSqlDatabase db, const LottoDefinition& lotto, const Worksheet& sheet,
                        const ImportColumns& columns, Progress& progress) {
    if (lotto.k < 1)
        throw LottoError(QStringLiteral("No lottery is loaded to import draws into."));
    ImportCount count;
    const int first = columns.firstRow;
    const int last = sheet.lastRow();
    if (last < first)
        return count;

    DrawStatements statements(db);
    QSet<QDate> known;
    for (const QDate& date : statements.drawDates(lotto.id))
        known.insert(date);

    // One transaction for the whole import keeps it quick; each row is a savepoint inside it, so an
    // error undoes only the failing row and the rows before it are committed all the same.
    DrawTransaction whole(db, QStringLiteral("import"));
    ProgressScope steps(progress, last - first + 1);
    try {
        for (int row = first; row <= last; ++row) {
            const std::optional<ImportedDraw> draw = drawFromRow(sheet, row, columns, lotto.k, lotto.a);
            if (!draw || known.contains(draw->date)) {
                ++count.skipped;
            } else {
                DrawTransaction one(db, QStringLiteral("import_row"));
                const int key = statements.insertDraw(lotto.id, draw->date);
                for (std::size_t p = 0; p < draw->numbers.size(); ++p)
                    statements.insertNumber(key, int(p) + 1, draw->numbers[p]);
                one.commit();
                known.insert(draw->date);
                ++count.added;
            }
            steps.step(row - first + 1);
        }
    } catch (...) {
        whole.commit();
        throw;
    }
    whole.commit();
    return count;
}
