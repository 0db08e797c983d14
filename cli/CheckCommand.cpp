#include "CliContext.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "Commands.h"
#include "DrawTable.h"
#include "DrawText.h"
#include "HitCheck.h"
#include "LottoError.h"
#include "SavedSets.h"
#include "TicketText.h"
#include "WinsStore.h"

#include <climits>

namespace {

SavedSetOfLottery findSet(CliContext& context, const ParsedArguments& args, int key) {
    for (SavedSetOfLottery& saved : savedSets(context, args))
        if (saved.set.n == key)
            return std::move(saved);
    throw LottoError(QStringLiteral("There is no saved ticket set %1.").arg(key));
}

// The row of the draw to check against: the one of --date (the first drawn that day, as the
// checking page's draw list finds it), or else the latest.
int drawRow(const DrawTable& draws, const LottoDefinition& lotto, const QDate& date) {
    if (draws.rowCount() == 0)
        throw LottoError(QStringLiteral("%1 has no draws to check against.").arg(lotto.name));
    if (!date.isValid())
        return draws.rowCount() - 1;
    const int row = firstRowOnDate(draws, date);
    if (row < 0)
        throw LottoError(QStringLiteral("%1 has no draw on %2.").arg(lotto.name, date.toString(Qt::ISODate)));
    return row;
}

int run(CliContext& context, const ParsedArguments& args) {
    const OutputFormat format = outputFormat(args);
    if (!args.has(QStringLiteral("set")))
        throw UsageError(QStringLiteral("--set is required"));
    if (args.has(QStringLiteral("date")) && args.has(QStringLiteral("last")))
        throw UsageError(QStringLiteral("give --date or --last, not both"));
    const int key = args.integer(QStringLiteral("set"), 0, INT_MIN, INT_MAX);
    const QDate date = args.date(QStringLiteral("date"));

    const SavedSetOfLottery saved = findSet(context, args, key);
    const LottoDefinition& lotto = saved.lotto;
    const int least = args.integer(QStringLiteral("count"), 2, 1, lotto.k);
    DrawTable draws;
    context.openDraws(draws, lotto);
    const int row = drawRow(draws, lotto, date);
    const QString drawn = drawText(draws, row);

    TerminalProgress progress(QStringLiteral("Checking"));
    const HitGroups groups = checkTicketSet(drawn, saved.set.result, lotto.k, progress);
    progress.finish();

    Table table;
    table.columns = {QStringLiteral("hits"), QStringLiteral("ticket")};
    for (int h = least; h <= lotto.k; ++h)
        for (const QString& ticket : groups.group(h))
            table.rows.push_back({h, numberList(TicketNumbers(ticket, NumberCount(ticket)))});
    if (format == OutputFormat::Plain) // a heading for people, as the result page has one
        writeOutput(QStringLiteral("%1, set %2 \"%3\" of %4 against the draw of %5: %6\n\n")
                        .arg(lotto.name)
                        .arg(saved.set.n)
                        .arg(saved.set.comments, saved.set.date.toString(Qt::ISODate),
                             draws.date(row).toString(Qt::ISODate), drawn.trimmed()));
    writeOutput(formatTable(table, format));

    if (args.has(QStringLiteral("save"))) {
        const int written =
            saveHitGroups(context.database(), {lotto.id, saved.set.n, saved.set.date}, groups, least);
        writeMessage(QStringLiteral("lotto-cli: %1 winnings records saved").arg(written));
    }
    return 0;
}

} // namespace

Command checkCommand() {
    return {{QStringLiteral("check"),
             QString(),
             QStringLiteral("Check a saved ticket set against a draw."),
             QStringLiteral(
                 "Counts the hits of every ticket of the set (main and additional numbers of the draw\n"
                 "alike) and lists the tickets with at least --count hits, fewest first. The draw is the\n"
                 "latest of the set's lottery unless --date names another. --save stores the groups as\n"
                 "winnings records, as the checking page's \"Save the Checking\" does."),
             {{QStringLiteral("set"), QStringLiteral("KEY"),
               QStringLiteral("the saved set (see 'lotto-cli sets')")},
              {QStringLiteral("lottery"), QStringLiteral("ID"),
               QStringLiteral("look for the set in this lottery only")},
              {QStringLiteral("date"), QStringLiteral("DATE"), QStringLiteral("the draw of that date")},
              {QStringLiteral("last"), QString(), QStringLiteral("the latest draw (the default)")},
              {QStringLiteral("count"), QStringLiteral("C"),
               QStringLiteral("the least hit count listed and saved (2)")},
              {QStringLiteral("save"), QString(), QStringLiteral("store the hit groups as winnings records")},
              formatOption()}},
            run};
}
