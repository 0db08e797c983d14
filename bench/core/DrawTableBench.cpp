// The draw table of a lottery with 33 positions and 20,000 draws, stored beside 20,000 draws of a
// lottery with 7 positions (800,000 Tirage rows), fetched whole as a load does; beside it, as the
// baseline of the same run, a plain scan that reads every Tirage row.

#include "DrawTable.h"
#include "DrawTableQuery.h"
#include "LottoError.h"
#include "SqlRun.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int drawsPerLottery = 20000;
constexpr int bigK = 30, bigA = 3, bigId = 1;
constexpr int smallK = 6, smallA = 1, smallId = 2;

void applySchema(QSqlDatabase db) {
    QFile file(QStringLiteral(LOTTO_SCHEMA_PATH));
    if (!file.open(QIODevice::ReadOnly))
        throw LottoError(file.errorString());
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    for (const QString& statement : text.split(u';'))
        if (!statement.trimmed().isEmpty())
            runQuery(db, statement);
}

void insertDraws(QSqlDatabase db) {
    std::mt19937 random(20240305);
    QSqlQuery draw(db), number(db);
    draw.prepare(QStringLiteral("INSERT INTO Promegut (Date, ID_lotto) VALUES (?, ?)"));
    number.prepare(QStringLiteral("INSERT INTO Tirage (N, n_number, znach) VALUES (?, ?, ?)"));
    const QDate start(1960, 1, 1);
    for (int i = 0; i < drawsPerLottery; ++i) {
        // The two lotteries' draws interleave, as they do when both are kept up to date.
        for (auto [id, positions] : {std::pair{bigId, bigK + bigA}, std::pair{smallId, smallK + smallA}}) {
            draw.addBindValue(start.addDays(i).toString(Qt::ISODate));
            draw.addBindValue(id);
            if (!draw.exec())
                throw LottoError(sqlErrorText(draw.lastError()));
            const int key = draw.lastInsertId().toInt();
            for (int p = 1; p <= positions; ++p) {
                number.addBindValue(key);
                number.addBindValue(p);
                number.addBindValue(static_cast<int>(random() % 99 + 1));
                if (!number.exec())
                    throw LottoError(sqlErrorText(number.lastError()));
            }
        }
    }
}

enum Variant { withoutPromegutIndex = 0, delivered = 1, deliveredWithoutAnalyze = 2 };

// One database per variant, built once.
struct Database {
    QTemporaryDir folder;
    QString name;

    explicit Database(Variant variant) {
        static int count = 0;
        name = QStringLiteral("bench-%1").arg(++count);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.path() + QStringLiteral("/lotto.db"));
        if (!db.open())
            throw LottoError(sqlErrorText(db.lastError()));
        applySchema(db);
        if (variant == withoutPromegutIndex)
            runQuery(db, QStringLiteral("DROP INDEX Promegut_ID_lotto_Date"));
        runQuery(db, QStringLiteral("BEGIN"));
        insertDraws(db);
        runQuery(db, QStringLiteral("COMMIT"));
        if (variant != deliveredWithoutAnalyze)
            runQuery(db, QStringLiteral("ANALYZE"));
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

const Database& database(int variant) {
    static std::unique_ptr<Database> databases[3];
    auto& slot = databases[variant];
    if (!slot)
        slot = std::make_unique<Database>(static_cast<Variant>(variant));
    return *slot;
}

void DrawTableOpen(benchmark::State& state) {
    const QSqlDatabase db = database(static_cast<int>(state.range(0))).db();
    const QString sql = drawTableQuery(bigK, bigA, bigId);
    DrawTable table;
    for (auto _ : state) {
        table.open(db, sql);
        if (table.rowCount() != drawsPerLottery)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * drawsPerLottery);
}

void TirageScan(benchmark::State& state) {
    const QSqlDatabase db = database(static_cast<int>(state.range(0))).db();
    for (auto _ : state) {
        QSqlQuery query = runForwardQuery(db, QStringLiteral("SELECT N, n_number, znach FROM Tirage"));
        long long sum = 0;
        int rows = 0;
        while (query.next()) {
            sum += query.value(0).toInt() + query.value(1).toInt() + query.value(2).toInt();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        if (rows != drawsPerLottery * (bigK + bigA + smallK + smallA))
            state.SkipWithError("wrong row count");
    }
}

// Argument "schema": 1 = as delivered (with the Promegut(ID_lotto, Date) index), 0 = without that
// index, 2 = as delivered but without ANALYZE after the load.
BENCHMARK(TirageScan)->ArgName("schema")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawTableOpen)->ArgName("schema")->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const LottoError& error) {
        fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
