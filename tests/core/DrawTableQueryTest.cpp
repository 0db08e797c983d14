#include "DrawTableQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawTableQuery, TextForTwoMainNumbersAndOneAdditional) {
    EXPECT_EQ(
        drawTableQuery(2, 1, 3).toStdString(),
        "SELECT Promegut.N_tirage,Date,N1.znach as N1,N2.znach as N2,N3.znach as N3 FROM Promegut,"
        "(Select  N,znach From tirage Where n_number=1) N1,(Select  N,znach From tirage Where n_number=2) N2,"
        "(Select  N,znach From tirage Where n_number=3) N3 WHERE (Promegut.N_tirage=N1.N)"
        "And(Promegut.ID_lotto=3)And(N1.N=N2.N) And(N2.N=N3.N) Order by Date;");
}

TEST(DrawTableQuery, OnePositionHasNoJoins) {
    EXPECT_EQ(drawTableQuery(1, 0, 12).toStdString(),
              "SELECT Promegut.N_tirage,Date,N1.znach as N1 FROM Promegut,"
              "(Select  N,znach From tirage Where n_number=1) N1 WHERE (Promegut.N_tirage=N1.N)"
              "And(Promegut.ID_lotto=12)Order by Date;");
}

} // namespace
