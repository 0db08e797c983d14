#include "InstallationSettings.h"
#include "TempIniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(InstallationSettings, MissingKeysGiveTheDeliveredValues) {
    TempIniFile file;
    file.setBytes("[installation]\ndatabaseuser=bob\nSigningKey=abc\n[main]\nDatabasePassword=not here\n");
    const InstallationSettings s = InstallationSettings::read(file.ini());
    EXPECT_EQ(s.databaseUser, "bob");
    EXPECT_EQ(s.databasePassword, "gv");
    EXPECT_EQ(s.signingKey, "abc");
    EXPECT_EQ(s.webSite, "http://www.zelk-lotto.example/");
    EXPECT_EQ(s.supportAddress, "support@zelk-lotto.example");
    EXPECT_EQ(s.updateServer, "http://update.zelk-lotto.example/");
    EXPECT_EQ(s.mailServer, "mail.zelk-lotto.example");
    EXPECT_EQ(s.newLottoMailbox, "newlotto@zelk-lotto.example");
}

TEST(InstallationSettings, NoFileGivesTheDefaultCredentials) {
    TempIniFile file;
    const InstallationSettings s = InstallationSettings::read(file.ini());
    EXPECT_EQ(s.databaseUser, "keldrin");
    EXPECT_EQ(s.databasePassword, "gv");
    EXPECT_EQ(s.signingKey, "");
}

} // namespace
