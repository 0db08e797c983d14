#include "LottoDefinition.h"
#include "SqlRun.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LottoDefinition, FoundByIdentifierNotByRowKey) {
    TempProgramFolder folder;
    folder.createDatabase();
    const LottoDefinition bonus{.id = 10,
                                .name = "Lotto 6 of 49",
                                .country = "Canada",
                                .uses = true,
                                .k = 6,
                                .nMax = 49,
                                .a = 1,
                                .aMax = 49,
                                .ballName = "Bonus"};
    const int bonusRow = folder.addLotto(bonus);
    const int plainRow = folder.addLotto({.id = 1, .name = "Plain", .k = 5, .nMax = 36});
    ASSERT_NE(plainRow, 1); // row key and identifier differ

    LottoDefinition expected = bonus;
    expected.n = bonusRow;
    EXPECT_EQ(findLottoById(folder.open(), 10), expected);

    // Null country and ball name come back as empty texts.
    const auto plain = findLottoById(folder.open(), 1);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->n, plainRow);
    EXPECT_EQ(plain->country, "");
    EXPECT_EQ(plain->ballName, "");
    EXPECT_TRUE(runQuery(folder.open(), "Select * From Lotto Where dop_name Is Null").next());

    // Row key 2 exists, identifier 2 does not.
    EXPECT_EQ(findLottoById(folder.open(), 2), std::nullopt);
    EXPECT_EQ(allLottos(folder.open()).size(), 2u);
}

} // namespace
