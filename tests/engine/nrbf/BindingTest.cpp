/*
 * Checks that records bound to C++ types survive reading and writing in the .NET binary format.
 * Most saved files must come back byte for byte, which also pins down member order, object ids and
 * dictionary sizes. Where bytes cannot show what matters, the tests compare decoded values or look
 * into the JSON form of the stream.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/TestRecords.h"

using namespace engine::nrbf;
using namespace nrbf_test;

// The value is passed in so that the caller can look at what was decoded. ASSERT returns only from
// this helper, not from the calling test, so the checks after the call still run when reading
// fails.
template <class T>
void ExpectByteIdenticalRoundTrip(const std::string& name, T& value) {
    auto bytes = Fixture(name);
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, value, error)) << name << ": " << error;
    EXPECT_EQ(WriteObject(value), bytes) << name;
}

TEST(Binding, SettingDataRoundTripsByteForByte) {
    SettingData s;
    ExpectByteIdenticalRoundTrip("saves/SettingDataPath", s);
}

TEST(Binding, UserProfileRoundTripsByteForByte) {
    UserProfile p;
    ExpectByteIdenticalRoundTrip("saves/UserProfileManagerDataPath", p);
}

TEST(Binding, ItemDataDecodesDictionaryAndListsAndRoundTrips) {
    ItemData d;
    ExpectByteIdenticalRoundTrip("saves/ItemDataPath", d);
    ASSERT_EQ(d.datas.Count(), 8u);
    // Pairs keep the order of the stream, which writing the same bytes again depends on.
    EXPECT_EQ(d.datas.Pairs()[0].first, ItemID(9000));
    EXPECT_EQ(d.datas.Pairs()[0].second, 12500);
    EXPECT_EQ(*d.datas.Find(ItemID(9014)), -1);
    EXPECT_EQ(d.ZombiesEncountered, (std::vector<int32_t>{0, 4, 2, 15}));
    EXPECT_EQ(d.unlockedItem, (std::vector<LevelUnlockID>{LevelUnlockID(1), LevelUnlockID(2), LevelUnlockID(9)}));
}

TEST(Binding, ValueTypeTableRoundTripsItsContent) {
    // A none text reads as an empty string, so the bytes differ where the table holds one; the content does not.
    GameConfigTable t, back;
    std::string error;
    ASSERT_TRUE(ReadObject(Fixture("tables/GameConfig"), t, error)) << error;
    // Writes the table and reads it back, so two decoded values are compared instead of two byte
    // streams.
    ASSERT_TRUE(ReadObject(WriteObject(t), back, error)) << error;
    ASSERT_EQ(back.items.size(), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        EXPECT_EQ(back.items[i].ConfigType, t.items[i].ConfigType);
        EXPECT_EQ(back.items[i].Value.Value, t.items[i].Value.Value);
        EXPECT_EQ(back.items[i].Description, t.items[i].Description);
    }
    ASSERT_EQ(t.items.size(), 12u);
    EXPECT_EQ(t.items[0].Value.Value, "20");
    EXPECT_EQ(t.items[0].Description, "Life at battle start");
}

TEST(Binding, DateTimeKindsSurvive) {
    ScheduleClock c;
    ExpectByteIdenticalRoundTrip("saves/TimeScheduleClock", c);
    ASSERT_EQ(c.Count(), 3u);
    // The format packs the kind into the top two bits of the same 64-bit number as the ticks, so
    // both must be split apart and joined again without loss.
    EXPECT_EQ(c.Pairs()[0].second.kind, engine::DateTimeKind::Local);
    EXPECT_EQ(c.Pairs()[1].second.kind, engine::DateTimeKind::Utc);
    EXPECT_EQ(c.Pairs()[2].second.ticks, 638452800000000000);
}

TEST(Binding, EmptyDictionaryHasNoPairsMember) {
    ItemData d;
    auto bytes = WriteObject(d);
    ItemData back;
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, back, error)) << error;
    EXPECT_TRUE(back.datas.Empty());
    std::string json;
    ASSERT_TRUE(ToJson(bytes, json, error)) << error;
    // A dictionary that never held an entry has no buckets, so its written size is 0 and not the
    // first prime.
    EXPECT_NE(json.find("\"$hashSize\": 0"), std::string::npos);
}

TEST(Binding, RootOfAnotherClassIsRejectedNamingBoth) {
    UserProfile p;
    std::string error;
    // The stream itself is sound; only its root class differs from the type asked for.
    EXPECT_FALSE(ReadObject(Fixture("saves/SettingDataPath"), p, error));
    EXPECT_TRUE(error.starts_with("the root is of class SettingData")) << error;  // callers rely on this opening
    EXPECT_NE(error.find("UserProfile"), std::string::npos) << error;
}

TEST(Binding, HashSizeFollowsDotNetPrimes) {
    ItemData d;
    for (int i = 0; i < 8; ++i) d.datas.Set(ItemID(i), i);
    std::string json, error;
    ASSERT_TRUE(ToJson(WriteObject(d), json, error)) << error;
    // A .NET dictionary filled one by one grows from 3 to 7 to 17 buckets, each time to the first
    // listed prime not below twice the old size. The eighth entry no longer fits 7, and twice 7 is
    // 14, which gives 17; the smallest prime with room for eight would be 11.
    EXPECT_NE(json.find("\"$hashSize\": 17"), std::string::npos);
}
