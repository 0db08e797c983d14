#pragma once

#include <QString>
#include <optional>

// The draw table query for a lottery with k main and a additional numbers and identifier id: one
// sub-select of Tirage per position, joined on the draw key, so a draw that lacks any position
// drops out. Columns: N_tirage, Date, N1 .. N(k+a); rows in ascending date order.
// Takes a definition that passed checkLoadable (LottoDefinition.h); other counts throw LottoError
// rather than giving a text that SQLite cannot run.
QString drawTableQuery(int k, int a, int id);

// What a text made by drawTableQuery stands for. Its text depends only on the identifier and the
// count of positions P = k + a.
struct DrawTableQueryParts {
    int lottoId = 0;
    int positions = 0;
    bool operator==(const DrawTableQueryParts&) const = default;
};
// The parts of sql when it is exactly the text drawTableQuery gives for them; nullopt for any other
// text. The draw table uses it to read that query in one pass (DrawTableReader.h).
std::optional<DrawTableQueryParts> recogniseDrawTableQuery(const QString& sql);
