// The notice of a creep kind met for the first time, played by the game itself: level 2 opened directly from a
// fresh start brings runners, the first creeps with an introduction; the saved items record the kind, once, and a
// second play of the same level from that data folder meets nothing new.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

class NewZombieEndToEnd : public ScriptedRun {
protected:
    std::vector<int> Encountered() {
        std::vector<int> ids;
        nlohmann::json items = SavedRecord(data, "ItemDataPath");
        for (auto& id : items["ZombiesEncountered"]["$items"]) ids.push_back(id.get<int>());
        return ids;
    }
};

TEST_F(NewZombieEndToEnd, TheFirstRunnerIsRecordedOnceAndStaysKnown) {
    constexpr int Runner = 3;
    ASSERT_EQ(Play("new-zombie-level-2.txt", "--level 1 --frames 12000"), 0);
    std::vector<int> first = Encountered();
    EXPECT_EQ(std::count(first.begin(), first.end(), Runner), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), 0) << "the walker has no introduction";
    ASSERT_EQ(Play("new-zombie-level-2.txt", "--level 1 --frames 12000"), 0);
    EXPECT_EQ(Encountered(), first) << "met before: recorded once";
}

}  // namespace
