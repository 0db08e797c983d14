#pragma once

#include <QSqlDatabase>
#include <QString>

// The database the benchmarks measure: a lottery of 30 + 3 numbers with 20,000 complete draws
// stored beside a lottery of 6 + 1 numbers with 20,000 draws (800,000 Tirage rows), their draws
// interleaved as they are when both are kept up to date.
namespace largeDatabase {

constexpr int drawsPerLottery = 20000;
constexpr int bigK = 30, bigA = 3, bigId = 1;
constexpr int smallK = 6, smallA = 1, smallId = 2;

enum class Variant { delivered, withoutPromegutIndex, deliveredWithoutAnalyze };

// Creates the file from data/schema.sql, adds both lotteries to Lotto and fills their draws with
// prepared statements in one transaction. Throws LottoError.
void build(const QString& path, Variant variant = Variant::delivered);

// The baseline of every draw-table figure: a plain scan that reads each Tirage row once.
// Returns the rows read.
int scanTirage(QSqlDatabase db);

// Runs the benchmarks of the executable; an error of the program's own ends it with its text.
int runBenchmarks(int argc, char** argv);

} // namespace largeDatabase
