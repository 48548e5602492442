#pragma once
// Test-local record types mirroring a few fixture layouts (the game's own types come from game/records).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"
#ifdef TARVEL_HAVE_RECORD_TYPES
#include "game/records/RecordTypes.h"
#endif

namespace nrbf_test {

enum class ItemID : int32_t {};
enum class LevelUnlockID : int32_t {};
enum class GameTipEnum : int32_t {};
enum class ScheduleID : int32_t {};
enum class GameConfigEnum : int32_t {};

}  // namespace nrbf_test

ENGINE_ENUM_NAME(nrbf_test::ItemID, "Tarvel.ItemID");
ENGINE_ENUM_NAME(nrbf_test::LevelUnlockID, "LevelUnlockID");
ENGINE_ENUM_NAME(nrbf_test::GameTipEnum, "Tarvel.GameTipEnum");
ENGINE_ENUM_NAME(nrbf_test::ScheduleID, "ScheduleID");
ENGINE_ENUM_NAME(nrbf_test::GameConfigEnum, "Tarvel.GameConfigEnum");

namespace nrbf_test {

struct SettingData {
    static constexpr std::string_view TypeName = "SettingData";
    void Visit(engine::FieldVisitor& v) {
        v.Field("enableSoundFx", enableSoundFx);
        v.Field("enableMusic", enableMusic);
        v.Field("enableDigit", enableDigit);
        v.Field("ratedGame", ratedGame);
    }
    bool enableSoundFx = true, enableMusic = true, enableDigit = true, ratedGame = false;
};

struct UserProfile {
    static constexpr std::string_view TypeName = "UserProfile";
    void Visit(engine::FieldVisitor& v) {
        v.Field("playerName", playerName);
        v.Field("day", day);
    }
    std::string playerName = "NoName";
    int32_t day = 1;
};

struct ItemData {
    static constexpr std::string_view TypeName = "ItemData";
    void Visit(engine::FieldVisitor& v) {
        v.Field("datas", datas);
        v.Field("ZombiesEncountered", ZombiesEncountered);
        v.Field("unlockedItem", unlockedItem);
        v.Field("gameTipsShown", gameTipsShown);
        v.Field("cache", cache, engine::FieldFlags::NotStored);
    }
    engine::Dictionary<ItemID, int32_t> datas;
    std::vector<int32_t> ZombiesEncountered;
    std::vector<LevelUnlockID> unlockedItem;
    std::vector<GameTipEnum> gameTipsShown;
    int32_t cache = 0;
};

struct QuorValue {
    static constexpr std::string_view TypeName = "Tarvel.QuorValue";
    static constexpr bool IsValueType = true;
    void Visit(engine::FieldVisitor& v) { v.Field("Value", Value); }
    std::string Value;
};

struct GameConfigRecord {
    static constexpr std::string_view TypeName = "Tarvel.GameConfigRecord";
    static constexpr bool IsValueType = true;
    void Visit(engine::FieldVisitor& v) {
        v.Field("ConfigType", ConfigType);
        v.Field("Value", Value);
        v.Field("Description", Description);
    }
    GameConfigEnum ConfigType{};
    QuorValue Value;
    std::string Description;
};

struct GameConfigTable {
    static constexpr std::string_view TypeName = "Tarvel.GameConfigTable";
    using ListElement = GameConfigRecord;
    void Visit(engine::FieldVisitor& v) { v.ListBase(items); }
    std::vector<GameConfigRecord> items;
};

using ScheduleClock = engine::Dictionary<ScheduleID, engine::DateTime>;

// The saved quests of LevelDataPath and the reward steps of DailyMissionRewardPath.
struct ItemValue {
    static constexpr std::string_view TypeName = "ItemValue";
    void Visit(engine::FieldVisitor& v) {
        v.Field("item", item);
        v.Field("value", value);
    }
    ItemID item{};
    int32_t value = 0;
};

struct LevelRecord {
    static constexpr std::string_view TypeName = "Tarvel.LevelRecord";
    void Visit(engine::FieldVisitor& v) { v.Field("Id", Id); }
    int32_t Id = 0;
};

struct QuestSaveData {
    static constexpr std::string_view TypeName = "Tarvel.QuestSaveData";
    void Visit(engine::FieldVisitor& v) {
        v.Field("lvl", lvl);
        v.Field("towers", towers);
        v.Field("rewards", rewards);
        v.Field("enemiesByTier", enemiesByTier);
        v.Field("enemies", enemies);
        v.Field("prefabMp", prefabMp);
        v.Field("bossName", bossName);
    }
    LevelRecord lvl;
    std::vector<ItemID> towers;
    std::vector<ItemValue> rewards;
    engine::Dictionary<int32_t, std::vector<std::string>> enemiesByTier;
    std::vector<std::string> enemies;
    std::string prefabMp, bossName;
};

struct LevelData {
    static constexpr std::string_view TypeName = "LevelData";
    void Visit(engine::FieldVisitor& v) { v.Field("level", level); }
    int32_t level = 0;
};

struct LevelDataEvent {
    static constexpr std::string_view TypeName = "LevelDataEvent";
    void Visit(engine::FieldVisitor& v) { v.Field("AttemptFreeRemain", AttemptFreeRemain); }
    int32_t AttemptFreeRemain = 0;
};

struct LevelDatas {
    static constexpr std::string_view TypeName = "LevelDatas";
    void Visit(engine::FieldVisitor& v) {
        v.Field("_playingLevel", _playingLevel);
        v.Field("_highestLevel", _highestLevel);
        v.Field("levelDatas", levelDatas);
        v.Field("levelDatasEvent", levelDatasEvent);
        v.Field("quests", quests);
    }
    int32_t _playingLevel = 0, _highestLevel = 0;
    std::vector<LevelData> levelDatas;
    std::vector<LevelDataEvent> levelDatasEvent;
    engine::Dictionary<int32_t, QuestSaveData> quests;
};

struct RewardData {
    static constexpr std::string_view TypeName = "RewardData";
    void Visit(engine::FieldVisitor& v) {
        v.Field("itemValues", itemValues);
        v.Field("requiredPoint", requiredPoint);
        v.Field("isRewarded", isRewarded);
    }
    std::vector<ItemValue> itemValues;
    int32_t requiredPoint = 0;
    bool isRewarded = false;
};

struct RewardDataManager {
    static constexpr std::string_view TypeName = "RewardDataManager";
    void Visit(engine::FieldVisitor& v) {
        v.Field("rewardDatas", rewardDatas);
        v.Field("claimedPoint", claimedPoint);
    }
    std::vector<RewardData> rewardDatas;
    int32_t claimedPoint = 0;
};

// The game's record types when they are built, else the ones above.
inline void RegisterTypes() {
#ifdef TARVEL_HAVE_RECORD_TYPES
    Tarvel::RegisterRecordTypes();
#else
    engine::nrbf::RegisterRoot<SettingData>();
    engine::nrbf::RegisterRoot<UserProfile>();
    engine::nrbf::RegisterRoot<ItemData>();
    engine::nrbf::RegisterRoot<GameConfigTable>();
    engine::nrbf::RegisterRoot<ScheduleClock>();
#endif
}

}  // namespace nrbf_test
