/*
 * Supplies small record types for the tests and one function that registers a set of root types.
 * Each record has a TypeName and a Visit that hands its members to a FieldVisitor under their
 * stored names, so a single method describes the layout. RegisterTypes picks the game's own types
 * or these at compile time, by TARVEL_HAVE_RECORD_TYPES.
 */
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

// The macro is used at global scope, so nrbf_test is closed before it and opened again after. The
// strings do not follow the C++ namespace: three begin with "Tarvel." and two have no prefix.
ENGINE_ENUM_NAME(nrbf_test::ItemID, "Tarvel.ItemID");
ENGINE_ENUM_NAME(nrbf_test::LevelUnlockID, "LevelUnlockID");
ENGINE_ENUM_NAME(nrbf_test::GameTipEnum, "Tarvel.GameTipEnum");
ENGINE_ENUM_NAME(nrbf_test::ScheduleID, "ScheduleID");
ENGINE_ENUM_NAME(nrbf_test::GameConfigEnum, "Tarvel.GameConfigEnum");

namespace nrbf_test {

struct SettingData {
    static constexpr std::string_view TypeName = "SettingData";
    // A member is known to the visitor through its line here alone; one added to the struct but
    // not listed would go unvisited.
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
        // Visited like the others but flagged NotStored, which sets it apart from the fields that
        // belong to the stored layout.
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
    // Marks the record as a value type; GameConfigRecord below does the same and holds a QuorValue
    // directly as a member.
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
    // The table has no named field: its items are handed over as the list it is based on, with
    // ListElement naming their type.
    void Visit(engine::FieldVisitor& v) { v.ListBase(items); }
    std::vector<GameConfigRecord> items;
};

using ScheduleClock = engine::Dictionary<ScheduleID, engine::DateTime>;


// The game's record types when they are built, else the ones above.
inline void RegisterTypes() {
#ifdef TARVEL_HAVE_RECORD_TYPES
    Tarvel::RegisterRecordTypes();
#else
    // QuorValue and GameConfigRecord are not registered as roots, as they occur here just inside
    // GameConfigTable.
    engine::nrbf::RegisterRoot<SettingData>();
    engine::nrbf::RegisterRoot<UserProfile>();
    engine::nrbf::RegisterRoot<ItemData>();
    engine::nrbf::RegisterRoot<GameConfigTable>();
    engine::nrbf::RegisterRoot<ScheduleClock>();
#endif
}

}  // namespace nrbf_test
