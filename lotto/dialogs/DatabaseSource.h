#pragma once

#include <QSqlDatabase>
#include <functional>

// Hands a dialog the open connection it works on when it needs it: opening a closed connection
// first, and throwing LottoError when that fails.
using DatabaseSource = std::function<QSqlDatabase()>;
