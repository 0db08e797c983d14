#include "RunCommand.h"
#include "LottoError.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(RunCommand, ShowsTheErrorsOwnTextAndStopsTheCommand) {
    ScriptedDialogs dialogs;
    int stepsDone = 0;
    EXPECT_FALSE(runCommand(nullptr, dialogs, [&] {
        ++stepsDone;
        throw LottoError("Unable to open database file");
        ++stepsDone;
    }));
    EXPECT_FALSE(runCommand(nullptr, dialogs, [] { throw std::runtime_error("bad conversion"); }));
    EXPECT_TRUE(runCommand(nullptr, dialogs, [&] { ++stepsDone; }));

    EXPECT_EQ(stepsDone, 2);
    EXPECT_EQ(dialogs.errors, QStringList({"Unable to open database file", "bad conversion"}));
}
