#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// One row of table Lotto; all 0 or empty while no lottery is loaded.
struct LottoDefinition {
    int n = 0;  // row key N
    int id = 0; // lottery identifier ID, the value other tables store
    QString name;
    QString country; // Null -> empty
    bool uses = false;
    int k = 0;        // numbers: main numbers per draw
    int nMax = 0;     // amount: largest main number
    int a = 0;        // num_dop: additional numbers per draw
    int aMax = 0;     // amount_dop: largest additional number
    QString ballName; // dop_name; Null -> empty

    int positionCount() const { return k + a; }
    bool operator==(const LottoDefinition&) const = default;
};

// Runs exactly "Select * From Lotto" and returns the row whose ID equals id, or nullopt.
// Throws LottoError when the statement fails.
std::optional<LottoDefinition> findLottoById(QSqlDatabase db, int id);

// Every row of "Select * From Lotto", in the order the database returns them.
std::vector<LottoDefinition> allLottos(QSqlDatabase db);
