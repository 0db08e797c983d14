#pragma once

#include <QString>

// The draw table query for a lottery with k main and a additional numbers and identifier id: one
// sub-select of Tirage per position, joined on the draw key, so a draw that lacks any position
// drops out. Columns: N_tirage, Date, N1 .. N(k+a); rows in ascending date order.
// Takes a definition that passed checkLoadable (LottoDefinition.h); other counts throw LottoError
// rather than giving a text that SQLite cannot run.
QString drawTableQuery(int k, int a, int id);
