#include "game/records/RecordTypes.h"

#include <gtest/gtest.h>

#include "engine/nrbf/Nrbf.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/RewardDataManager.h"
#include "tests/engine/nrbf/SharedObjectStreams.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

// Tools find the root type of every stored stream by its class name and can rewrite it.
TEST(RecordTypes, EveryFixtureRootIsRegisteredAndRewrites) {
    RegisterRecordTypes();
    RegisterRecordTypes();  // a second call changes nothing
    size_t fixtures = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(fixture::FixturePath(""))) {
        if (!entry.is_regular_file() || entry.path().extension() == ".json" || entry.path().extension() == ".md")
            continue;
        ++fixtures;
        SCOPED_TRACE(entry.path().string());
        auto expected = fixture::ReadJson(entry.path().string() + ".json");
        EXPECT_NE(engine::nrbf::FindRoot(expected["rootClass"].get<std::string>()), nullptr);
        auto bytes = fixture::ReadBytes(entry.path());
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(engine::nrbf::RewriteRegistered(bytes, out, error)) << error;
    }
    EXPECT_EQ(fixtures, 31u);
}

// The comparer every int-keyed dictionary names, and the empty store every empty list of a type names.
TEST(RecordTypes, SharedObjectsOfTheStandardSerializerAreRead) {
    std::string error;
    LevelDatas levels;
    ASSERT_TRUE(engine::nrbf::ReadObject(nrbf_test::SharedComparerLevelDatas(), levels, error)) << error;
    const QuestSaveData* quest = levels.quests.Find(1);
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(quest->enemiesByTier.Find(0), nullptr);
    EXPECT_EQ(*quest->enemiesByTier.Find(0), std::vector<std::string>{"Tank"});
    RewardDataManager steps;
    ASSERT_TRUE(engine::nrbf::ReadObject(nrbf_test::SharedEmptyStoreRewards(), steps, error)) << error;
    ASSERT_EQ(steps.rewardDatas.size(), 2u);
    EXPECT_EQ(steps.rewardDatas[0].requiredPoint, 20);
}

}  // namespace
}  // namespace Tarvel
