#include "LottoDefinition.h"

#include "SqlRun.h"

#include <QSqlRecord>

namespace {

const QString selectAllLottos = QStringLiteral("Select * From Lotto");

LottoDefinition fromRecord(const QSqlRecord& r) {
    LottoDefinition d;
    d.n = r.value(QStringLiteral("N")).toInt();
    d.id = r.value(QStringLiteral("ID")).toInt();
    d.name = r.value(QStringLiteral("Name")).toString();
    d.country = r.value(QStringLiteral("Country")).toString();
    d.uses = r.value(QStringLiteral("Uses")).toInt() != 0;
    d.k = r.value(QStringLiteral("numbers")).toInt();
    d.nMax = r.value(QStringLiteral("amount")).toInt();
    d.a = r.value(QStringLiteral("num_dop")).toInt();
    d.aMax = r.value(QStringLiteral("amount_dop")).toInt();
    d.ballName = r.value(QStringLiteral("dop_name")).toString();
    return d;
}

} // namespace

std::optional<LottoDefinition> findLottoById(QSqlDatabase db, int id) {
    QSqlQuery query = runForwardQuery(db, selectAllLottos);
    const int idColumn = query.record().indexOf(QStringLiteral("ID"));
    while (query.next()) {
        const QVariant rowId = query.value(idColumn);
        if (!rowId.isNull() && rowId.toInt() == id)
            return fromRecord(query.record());
    }
    return std::nullopt;
}

std::vector<LottoDefinition> allLottos(QSqlDatabase db) {
    QSqlQuery query = runForwardQuery(db, selectAllLottos);
    std::vector<LottoDefinition> result;
    while (query.next())
        result.push_back(fromRecord(query.record()));
    return result;
}
