#pragma once
// Two small record files laid out record by record as the standard serializer writes them, each holding an object
// that more than one reference names:
// - LevelDataPath with one saved quest: the quest dictionary and the quest's enemiesByTier both have int keys, so
//   both name the one GenericEqualityComparer<int> object (written once, id 4);
// - DailyMissionRewardPath with two reward steps whose itemValues lists are empty: both lists name the one empty
//   ItemValue[] store (id 9);
// - LevelDataPath whose quest holds one list of names in three places (two tiers and its enemies): the list is
//   written once (id 9) and named again by reference;
// - a hostile LevelDataPath whose references to one quest, one list and one string multiply into gigabytes.
// Ids come from one counter in the order objects are first met; referenced objects follow the root in that order;
// value types (the dictionary pairs) are written inline with negative ids; strings inline at their first use.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf_test {

struct StreamBytes {
    std::vector<uint8_t> b;
    StreamBytes& U8(uint8_t v) { b.push_back(v); return *this; }
    StreamBytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // A length-prefixed string: 7-bit groups, low first.
    StreamBytes& Str(std::string_view s) {
        for (uint32_t n = uint32_t(s.size());; n >>= 7) {
            U8(uint8_t((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
            if (n < 0x80) break;
        }
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Raw(std::initializer_list<uint8_t> bytes) {
        b.insert(b.end(), bytes);
        return *this;
    }
};

inline constexpr std::string_view kGameLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline std::string Of(std::string_view name, std::string_view lib) {
    return "[" + std::string(name) + ", " + std::string(lib) + "]";
}
inline std::string GameArg(std::string_view name) { return Of(name, kGameLib); }
inline std::string CoreArg(std::string_view name) { return Of(name, kCoreLib); }
inline std::string ListOf(const std::string& arg) { return "System.Collections.Generic.List`1[" + arg + "]"; }

// Record type codes, binary type codes and the primitive int32 code.
enum : uint8_t {
    kHeader = 0, kClassWithId = 1, kSystemClassTyped = 4, kClassTyped = 5, kString = 6, kBinaryArray = 7,
    kPrimitiveTyped = 8, kReference = 9, kNull = 10, kEnd = 11, kLibrary = 12, kNulls256 = 13, kStrings = 17,
};
enum : uint8_t { kPrim = 0, kStr = 1, kSystem = 3, kGameClass = 4, kStringArray = 6 };
enum : uint8_t { kBool = 1, kInt32 = 8 };

// LevelDatas { _playingLevel 7, _highestLevel 8, levelDatas none, levelDatasEvent none,
//              quests { 1: QuestSaveData { enemiesByTier { 0: ["Tank"] }, bossName "Boss", the rest none } } }
// With `gameComparer` the comparer is made a class of the game's library (which may not be shared).
inline std::vector<uint8_t> SharedComparerLevelDatas(bool gameComparer = false) {
    const std::string intArg = CoreArg("System.Int32");
    const std::string stringList = ListOf(CoreArg("System.String"));
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + intArg + "]";
    const std::string questArgs = "[" + intArg + "," + GameArg("Tarvel.QuestSaveData") + "]";
    const std::string tierArgs = "[" + intArg + "," + Of(stringList, kCoreLib) + "]";
    StreamBytes s;
    s.U8(kHeader).I32(1).I32(-1).I32(1).I32(0);
    s.U8(kLibrary).I32(2).Str(kGameLib);
    // 1: the root.
    s.U8(kClassTyped).I32(1).Str("LevelDatas").I32(5);
    s.Str("_playingLevel").Str("_highestLevel").Str("levelDatas").Str("levelDatasEvent").Str("quests");
    s.Raw({kPrim, kPrim, kSystem, kSystem, kSystem});
    s.U8(kInt32).U8(kInt32).Str(ListOf(GameArg("LevelData"))).Str(ListOf(GameArg("LevelDataEvent")));
    s.Str("System.Collections.Generic.Dictionary`2" + questArgs).I32(2);
    s.I32(7).I32(8).U8(kNull).U8(kNull).U8(kReference).I32(3);
    // 3: the quests; it meets the comparer (4) and its pairs (5).
    s.U8(kSystemClassTyped).I32(3).Str("System.Collections.Generic.Dictionary`2" + questArgs).I32(4);
    s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    s.Raw({kPrim, kSystem, kPrim, kSystem});
    s.U8(kInt32).Str(comparer).U8(kInt32).Str("System.Collections.Generic.KeyValuePair`2" + questArgs + "[]");
    s.I32(1).U8(kReference).I32(4).I32(3).U8(kReference).I32(5);
    // 4: the comparer, no members.
    if (gameComparer) s.U8(kClassTyped).I32(4).Str(comparer).I32(0).I32(2);
    else s.U8(kSystemClassTyped).I32(4).Str(comparer).I32(0);
    // 5: the pairs; the pair is a value type, inline (-6); its quest is met (7).
    s.U8(kBinaryArray).I32(5).U8(0).I32(1).I32(1).U8(kSystem).Str("System.Collections.Generic.KeyValuePair`2" + questArgs);
    s.U8(kSystemClassTyped).I32(-6).Str("System.Collections.Generic.KeyValuePair`2" + questArgs).I32(2);
    s.Str("key").Str("value").Raw({kPrim, kGameClass}).U8(kInt32).Str("Tarvel.QuestSaveData").I32(2);
    s.I32(1).U8(kReference).I32(7);
    // 7: the quest; it meets enemiesByTier (8) and its boss name (9, inline).
    s.U8(kClassTyped).I32(7).Str("Tarvel.QuestSaveData").I32(7);
    s.Str("lvl").Str("towers").Str("rewards").Str("enemiesByTier").Str("enemies").Str("prefabMp").Str("bossName");
    s.Raw({kGameClass, kSystem, kSystem, kSystem, kSystem, kStr, kStr});
    s.Str("Tarvel.LevelRecord").I32(2).Str(ListOf(GameArg("Tarvel.ItemID"))).Str(ListOf(GameArg("ItemValue")));
    s.Str("System.Collections.Generic.Dictionary`2" + tierArgs).Str(stringList).I32(2);
    s.U8(kNull).U8(kNull).U8(kNull).U8(kReference).I32(8).U8(kNull).U8(kNull).U8(kString).I32(9).Str("Boss");
    // 8: enemiesByTier names the comparer met before (4); its pairs are met (10).
    s.U8(kSystemClassTyped).I32(8).Str("System.Collections.Generic.Dictionary`2" + tierArgs).I32(4);
    s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    s.Raw({kPrim, kSystem, kPrim, kSystem});
    s.U8(kInt32).Str(comparer).U8(kInt32).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs + "[]");
    s.I32(1).U8(kReference).I32(4).I32(3).U8(kReference).I32(10);
    // 10: its pairs: one inline pair (-11) whose list is met (12).
    s.U8(kBinaryArray).I32(10).U8(0).I32(1).I32(1).U8(kSystem).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs);
    s.U8(kSystemClassTyped).I32(-11).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs).I32(2);
    s.Str("key").Str("value").Raw({kPrim, kSystem}).U8(kInt32).Str(stringList);
    s.I32(0).U8(kReference).I32(12);
    // 12: the list of one name; its store (13) has the capacity of a first Add, 4.
    s.U8(kSystemClassTyped).I32(12).Str(stringList).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({kStringArray, kPrim, kPrim}).U8(kInt32).U8(kInt32);
    s.U8(kReference).I32(13).I32(1).I32(1);
    s.U8(kStrings).I32(13).I32(4).U8(kString).I32(14).Str("Tank").U8(kNulls256).U8(3);
    s.U8(kEnd);
    return s.b;
}

// RewardDataManager { rewardDatas [ {itemValues [], requiredPoint 20}, {itemValues [], requiredPoint 40} ],
//                     claimedPoint 0 }
inline std::vector<uint8_t> SharedEmptyStoreRewards() {
    const std::string itemList = ListOf(GameArg("ItemValue"));
    StreamBytes s;
    s.U8(kHeader).I32(1).I32(-1).I32(1).I32(0);
    s.U8(kLibrary).I32(2).Str(kGameLib);
    // 1: the root; it meets the step list (3).
    s.U8(kClassTyped).I32(1).Str("RewardDataManager").I32(2).Str("rewardDatas").Str("claimedPoint");
    s.Raw({kSystem, kPrim}).Str(ListOf(GameArg("RewardData"))).U8(kInt32).I32(2);
    s.U8(kReference).I32(3).I32(0);
    // 3: two steps in a store (4) of capacity 4.
    s.U8(kSystemClassTyped).I32(3).Str(ListOf(GameArg("RewardData"))).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({kGameClass, kPrim, kPrim}).Str("RewardData[]").I32(2).U8(kInt32).U8(kInt32);
    s.U8(kReference).I32(4).I32(2).I32(2);
    s.U8(kBinaryArray).I32(4).U8(0).I32(1).I32(4).U8(kGameClass).Str("RewardData").I32(2);
    s.U8(kReference).I32(5).U8(kReference).I32(6).U8(kNulls256).U8(2);
    // 5, 6: the steps; each meets its item list (7, 8).
    s.U8(kClassTyped).I32(5).Str("RewardData").I32(3).Str("itemValues").Str("requiredPoint").Str("isRewarded");
    s.Raw({kSystem, kPrim, kPrim}).Str(itemList).U8(kInt32).U8(kBool).I32(2);
    s.U8(kReference).I32(7).I32(20).U8(0);
    s.U8(kClassWithId).I32(6).I32(5).U8(kReference).I32(8).I32(40).U8(0);
    // 7, 8: both empty lists name the one empty store (9).
    s.U8(kSystemClassTyped).I32(7).Str(itemList).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({kGameClass, kPrim, kPrim}).Str("ItemValue[]").I32(2).U8(kInt32).U8(kInt32);
    s.U8(kReference).I32(9).I32(0).I32(0);
    s.U8(kClassWithId).I32(8).I32(7).U8(kReference).I32(9).I32(0).I32(0);
    s.U8(kBinaryArray).I32(9).U8(0).I32(1).I32(0).U8(kGameClass).Str("ItemValue").I32(2);
    s.U8(kEnd);
    return s.b;
}

// The root LevelDatas (1), its quests (3) with the int comparer (4) and a pairs array (5) of `quests` pairs, each
// naming quest 7 with keys 1, 2, ...; then the head of quest 7 up to its members.
inline void LevelDatasWithQuest(StreamBytes& s, int32_t quests) {
    const std::string intArg = CoreArg("System.Int32");
    const std::string stringList = ListOf(CoreArg("System.String"));
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + intArg + "]";
    const std::string questArgs = "[" + intArg + "," + GameArg("Tarvel.QuestSaveData") + "]";
    const std::string tierArgs = "[" + intArg + "," + Of(stringList, kCoreLib) + "]";
    s.U8(kHeader).I32(1).I32(-1).I32(1).I32(0);
    s.U8(kLibrary).I32(2).Str(kGameLib);
    s.U8(kClassTyped).I32(1).Str("LevelDatas").I32(5);
    s.Str("_playingLevel").Str("_highestLevel").Str("levelDatas").Str("levelDatasEvent").Str("quests");
    s.Raw({kPrim, kPrim, kSystem, kSystem, kSystem});
    s.U8(kInt32).U8(kInt32).Str(ListOf(GameArg("LevelData"))).Str(ListOf(GameArg("LevelDataEvent")));
    s.Str("System.Collections.Generic.Dictionary`2" + questArgs).I32(2);
    s.I32(7).I32(8).U8(kNull).U8(kNull).U8(kReference).I32(3);
    s.U8(kSystemClassTyped).I32(3).Str("System.Collections.Generic.Dictionary`2" + questArgs).I32(4);
    s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    s.Raw({kPrim, kSystem, kPrim, kSystem});
    s.U8(kInt32).Str(comparer).U8(kInt32).Str("System.Collections.Generic.KeyValuePair`2" + questArgs + "[]");
    s.I32(quests).U8(kReference).I32(4).I32(3).U8(kReference).I32(5);
    s.U8(kSystemClassTyped).I32(4).Str(comparer).I32(0);
    s.U8(kBinaryArray).I32(5).U8(0).I32(1).I32(quests).U8(kSystem).Str("System.Collections.Generic.KeyValuePair`2" + questArgs);
    for (int32_t i = 0; i < quests; ++i) {
        if (i == 0) {
            s.U8(kSystemClassTyped).I32(-6).Str("System.Collections.Generic.KeyValuePair`2" + questArgs).I32(2);
            s.Str("key").Str("value").Raw({kPrim, kGameClass}).U8(kInt32).Str("Tarvel.QuestSaveData").I32(2);
        } else {
            s.U8(kClassWithId).I32(-1000000 - i).I32(-6);
        }
        s.I32(i + 1).U8(kReference).I32(7);
    }
    s.U8(kClassTyped).I32(7).Str("Tarvel.QuestSaveData").I32(7);
    s.Str("lvl").Str("towers").Str("rewards").Str("enemiesByTier").Str("enemies").Str("prefabMp").Str("bossName");
    s.Raw({kGameClass, kSystem, kSystem, kSystem, kSystem, kStr, kStr});
    s.Str("Tarvel.LevelRecord").I32(2).Str(ListOf(GameArg("Tarvel.ItemID"))).Str(ListOf(GameArg("ItemValue")));
    s.Str("System.Collections.Generic.Dictionary`2" + tierArgs).Str(stringList).I32(2);
}

// Dictionary 8 (int -> list of names, the comparer 4) with pairs array `pairsId` of `tiers` pairs keyed 0, 1, ...,
// each naming list `listId`.
inline void TiersNamingOneList(StreamBytes& s, int32_t pairsId, int32_t tiers, int32_t listId, int32_t firstPairId) {
    const std::string intArg = CoreArg("System.Int32");
    const std::string stringList = ListOf(CoreArg("System.String"));
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + intArg + "]";
    const std::string tierArgs = "[" + intArg + "," + Of(stringList, kCoreLib) + "]";
    s.U8(kSystemClassTyped).I32(8).Str("System.Collections.Generic.Dictionary`2" + tierArgs).I32(4);
    s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    s.Raw({kPrim, kSystem, kPrim, kSystem});
    s.U8(kInt32).Str(comparer).U8(kInt32).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs + "[]");
    s.I32(tiers).U8(kReference).I32(4).I32(3).U8(kReference).I32(pairsId);
    s.U8(kBinaryArray).I32(pairsId).U8(0).I32(1).I32(tiers).U8(kSystem).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs);
    for (int32_t j = 0; j < tiers; ++j) {
        if (j == 0) {
            s.U8(kSystemClassTyped).I32(firstPairId).Str("System.Collections.Generic.KeyValuePair`2" + tierArgs).I32(2);
            s.Str("key").Str("value").Raw({kPrim, kSystem}).U8(kInt32).Str(stringList);
        } else {
            s.U8(kClassWithId).I32(firstPairId - j).I32(firstPairId);
        }
        s.I32(j).U8(kReference).I32(listId);
    }
}

// LevelDatas { _playingLevel 7, _highestLevel 8, quests { 1: QuestSaveData {
//     enemiesByTier { 0: L, 1: L }, enemies L, bossName "Boss", the rest none } } }  with L = ["Tank", "Runner"]
// one list instance, as the standard serializer writes a list that several members hold.
inline std::vector<uint8_t> SharedListLevelDatas() {
    const std::string stringList = ListOf(CoreArg("System.String"));
    StreamBytes s;
    LevelDatasWithQuest(s, 1);
    // 7: meets enemiesByTier (8), the list (9) and its boss name (10, inline).
    s.U8(kNull).U8(kNull).U8(kNull).U8(kReference).I32(8).U8(kReference).I32(9).U8(kNull);
    s.U8(kString).I32(10).Str("Boss");
    // 8: its pairs (11) are met; both pairs (-13, -14) name the list met before (9).
    // 9: the list; its store (12) is met before the pairs are written.
    StreamBytes tiers;
    TiersNamingOneList(tiers, 11, 2, 9, -13);
    // The dictionary record, then the list, then the pairs array: cut the dictionary's bytes at its pairs array.
    const std::vector<uint8_t> pairsHead{kBinaryArray, 11, 0, 0, 0};
    auto at = std::search(tiers.b.begin(), tiers.b.end(), pairsHead.begin(), pairsHead.end());
    s.b.insert(s.b.end(), tiers.b.begin(), at);
    s.U8(kSystemClassTyped).I32(9).Str(stringList).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({kStringArray, kPrim, kPrim}).U8(kInt32).U8(kInt32);
    s.U8(kReference).I32(12).I32(2).I32(2);
    s.b.insert(s.b.end(), at, tiers.b.end());
    // 12: the store of capacity 4: two names, then two nulls.
    s.U8(kStrings).I32(12).I32(4).U8(kString).I32(15).Str("Tank").U8(kString).I32(16).Str("Runner");
    s.U8(kNulls256).U8(2);
    s.U8(kEnd);
    return s.b;
}

// `quests` pairs naming one quest, whose `tiers` pairs name one list of `names` references to one string of
// `textBytes` bytes: a few KB that would read as quests * tiers * names * textBytes bytes.
inline std::vector<uint8_t> ExpandingLevelDatas(int32_t quests, int32_t tiers, int32_t names, uint32_t textBytes) {
    const std::string stringList = ListOf(CoreArg("System.String"));
    StreamBytes s;
    LevelDatasWithQuest(s, quests);
    s.U8(kNull).U8(kNull).U8(kNull).U8(kReference).I32(8).U8(kNull).U8(kNull).U8(kNull);
    TiersNamingOneList(s, 10, tiers, 12, -11);
    s.U8(kSystemClassTyped).I32(12).Str(stringList).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({kStringArray, kPrim, kPrim}).U8(kInt32).U8(kInt32);
    s.U8(kReference).I32(13).I32(names).I32(names);
    s.U8(kStrings).I32(13).I32(names).U8(kString).I32(14).Str(std::string(textBytes, 'x'));
    for (int32_t i = 1; i < names; ++i) s.U8(kReference).I32(14);
    s.U8(kEnd);
    return s.b;
}

}  // namespace nrbf_test
