#include "LottoError.h"
#include "SqlRun.h"
#include "TempProgramFolder.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Schema : public testing::Test {
  protected:
    void SetUp() override {
        folder.createDatabase();
        db = folder.open();
    }
    void TearDown() override { db = {}; }

    int single(const QString& sql) {
        QSqlQuery query = runQuery(db, sql);
        EXPECT_TRUE(query.next()) << sql.toStdString();
        return query.value(0).toInt();
    }

    TempProgramFolder folder;
    QSqlDatabase db;
};

// The program spells some names in more than one way; every spelling must reach the same column.
TEST_F(Schema, NamesInAnyLetterCaseReachTheSameTableAndColumn) {
    folder.addLotto({.id = 12, .name = "Twelve", .k = 6, .nMax = 49});
    const int draw = folder.addDraw(12, QDate(2024, 3, 1), {4, 8});
    runPrepared(db, "Insert Into Tickets (Date, Method, id_lotto) Values (?, ?, ?)",
                {"2024-03-02", "Heaps", 12});
    runPrepared(db, "Insert Into Wins (Date, Kol, N_Ticket, id_lotto) Values (?, ?, ?, ?)",
                {"2024-03-02", 3, 1, 12});

    EXPECT_EQ(single("Select ID From lotto"), 12);
    EXPECT_EQ(single("SELECT id FROM LOTTO"), 12);
    EXPECT_EQ(single("Select id_lotto From promegut"), 12);
    EXPECT_EQ(single("Select ID_LOTTO From Promegut"), 12);
    EXPECT_EQ(single(QString("Select count(*) From tirage Where n=%1").arg(draw)), 2);
    EXPECT_EQ(single(QString("Select count(*) From TIRAGE Where N_NUMBER=2 And N=%1").arg(draw)), 1);
    EXPECT_EQ(single("Select ID_lotto From Tickets"), 12);
    EXPECT_EQ(single("Select N_ticket From Wins"), 1);
    EXPECT_EQ(single("Select n_TICKET From wins"), 1);

    QSqlQuery joined =
        runQuery(db, "Select Wins.N,Wins.Date,Wins.Kol,Wins.tickets,Tickets.Method From Wins Inner "
                     "Join Tickets on Wins.N_ticket=Tickets.N");
    ASSERT_TRUE(joined.next());
    EXPECT_EQ(joined.value(2).toInt(), 3);
    EXPECT_EQ(joined.value(4).toString(), "Heaps");
}

TEST_F(Schema, KeyReadBackIsTheRowJustInsertedAlsoWithDrawsOnTheSameDate) {
    for (int lotto = 1; lotto <= 4; ++lotto) {
        const int key = folder.addDraw(lotto, QDate(2024, 3, 5), {lotto * 10});
        EXPECT_EQ(single(QString("Select ID_lotto From Promegut Where N_tirage=%1").arg(key)), lotto);
        EXPECT_EQ(single(QString("Select znach From Tirage Where N=%1").arg(key)), lotto * 10);
    }
    EXPECT_EQ(single("Select count(*) From Promegut Where Date='2024-03-05'"), 4);
}

// Tirage rows left behind by a deleted draw must not become part of a later draw.
TEST_F(Schema, DrawKeysAreNeverHandedOutTwice) {
    folder.addDraw(1, QDate(2024, 3, 1), {1});
    const int last = folder.addDraw(1, QDate(2024, 3, 2), {2});
    runQuery(db, QString("Delete From Promegut Where N_tirage=%1").arg(last));
    EXPECT_GT(folder.addDraw(1, QDate(2024, 3, 3), {3}), last);
}

TEST_F(Schema, DrawHoldsEachPositionOnce) {
    const int draw = folder.addDraw(1, QDate(2024, 3, 1), {1, 2});
    EXPECT_THROW(runPrepared(db, "Insert Into Tirage (N, n_number, znach) Values (?, ?, ?)", {draw, 2, 9}),
                 LottoError);
}

TEST_F(Schema, IdentifiersOfLotteriesAreUnique) {
    folder.addLotto({.id = 5, .name = "Five"});
    EXPECT_THROW(folder.addLotto({.id = 5, .name = "Other five"}), LottoError);
}

} // namespace
