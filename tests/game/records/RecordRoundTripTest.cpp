// Every record type the game saves, written by our writer and read back by both readers: the game's binding
// (ReadObject) and nrbf-dump's decoder (ToJson), with collections empty, full and nested.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "game/progress/LevelDatas.h"
#include "game/records/RecordTypes.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

QuestSaveData Quest(int32_t level, std::vector<std::pair<int32_t, std::vector<std::string>>> tiers) {
    QuestSaveData q;
    q.lvl.Id = level;
    for (auto& [tier, names] : tiers) q.enemiesByTier.Set(tier, names);
    q.enemies = {"Runner"};
    q.bossName = "Boss";
    return q;
}

// Both readers give back what was written.
template <class T>
void ExpectBothReadersRead(const T& value, const std::string& what) {
    SCOPED_TRACE(what);
    auto bytes = engine::nrbf::WriteObject(value);
    T back;
    std::string error;
    ASSERT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), back, error)) << error;
    EXPECT_EQ(engine::nrbf::WriteObject(back), bytes);
    T viaModel;
    ASSERT_TRUE(engine::nrbf::ReadObjectViaStream(bytes, engine::TypeOf<T>(), &viaModel, error)) << error;
    EXPECT_EQ(engine::nrbf::WriteObject(viaModel), bytes);
    std::string json;
    ASSERT_TRUE(engine::nrbf::ToJson(bytes, json, error)) << error;
    T copy = value;
    for (auto& d : fixture::Differences({&copy, &engine::TypeOf<T>()}, nlohmann::json::parse(json)["root"]))
        ADD_FAILURE() << d;
}

TEST(RecordRoundTrip, QuestsWithEmptyAndFullTiers) {
    LevelDatas d;
    d.quests.Set(2, Quest(4, {{0, {"Tank"}}, {1, {}}}));
    d.quests.Set(1, Quest(3, {}));
    d.quests.Set(3, Quest(5, {{2, {"Runner", "Flyer"}}}));
    ExpectBothReadersRead(d, "quests");
}

}  // namespace
}  // namespace Tarvel
