/*
 * Describes the creep kinds and declares the ways to find one. A row carries two numbers, Id and
 * prefabId, and two names, DisplayName and CallName; the lookups by number and by name use
 * prefabId and DisplayName. The list storage comes from the ListTable base, while each record
 * passes its own columns to a field visitor.
 */
#pragma once
// Creep kinds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ArmorType.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Dravik {
// Declared without its definition, which is enough for the reference parameter below and keeps the
// combat unit's header out of this one.
class UnitCreep;
}

namespace Tarvel {

// One creep kind.
struct CreepRecord {
    static constexpr std::string_view TypeName = "Tarvel.CreepRecord";

    // Names and members are paired by hand here, so a new column needs both a member and a line in
    // this list; without the line it stays at its default.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("DisplayName", DisplayName);
        v.Field("CallName", CallName);
        v.Field("IconName", IconName);
        v.Field("prefabId", prefabId);
        v.Field("enable", enable);
        v.Field("creepTier", creepTier);
        v.Field("isShowIntro", isShowIntro);
        v.Field("introText", introText);
        v.Field("ArmorType", ArmorType);
        v.Field("isBoss", isBoss);
        v.Field("isMachine", isMachine);
        v.Field("isFlying", isFlying);
        v.Field("radius", radius);
        v.Field("spawnOnDestroyedPrefabId", spawnOnDestroyedPrefabId);
        v.Field("sodCount", sodCount);
        v.Field("sodHpShSpdExpRsc", sodHpShSpdExpRsc);
        v.Field("speed", speed);
        v.Field("hp", hp);
        v.Field("PathOffsetRandom", PathOffsetRandom);
        v.Field("SnapToDir", SnapToDir);
        v.Field("immuneEffectList", immuneEffectList);
        v.Field("deadCameraShake", deadCameraShake);
        v.Field("SkinList", SkinList);
        v.Field("CreepSkillIds", CreepSkillIds);
        v.Field("NumberOfCoinEffectDrop", NumberOfCoinEffectDrop);
        v.Field("Description", Description);
        v.Field("PopupTransform", PopupTransform);
        v.Field("SpacingRandom", SpacingRandom);
    }

    int32_t           Id = 0;
    std::string       DisplayName;
    std::string       CallName;
    std::string       IconName;
    // GetRecordById compares this column. Passing it a value taken from Id can find a different
    // creep or none.
    int32_t           prefabId = 0;
    // The lookups by id and by name do not test this flag, so a row with enable false is still
    // returned and the caller has to check.
    bool              enable = false;
    int32_t           creepTier = 0;
    bool              isShowIntro = false;
    QuorValue         introText;
    // The type is written with its namespace because the member has the same name as the type. The
    // default is value 0, Flesh.
    Tarvel::ArmorType ArmorType{};
    bool              isBoss = false;
    bool              isMachine = false;
    bool              isFlying = false;
    float             radius = 0.0f;
    int32_t           spawnOnDestroyedPrefabId = 0;
    int32_t           sodCount = 0;
    QuorValue         sodHpShSpdExpRsc;
    float             speed = 0.0f;
    float             hp = 0.0f;
    float             PathOffsetRandom = 0.0f;
    bool              SnapToDir = false;
    QuorValue         immuneEffectList;
    float             deadCameraShake = 0.0f;
    QuorValue         SkinList;
    QuorValue         CreepSkillIds;
    QuorValue         NumberOfCoinEffectDrop;
    std::string       Description;
    QuorValue         PopupTransform;
    QuorValue         SpacingRandom;
};

// The creep kinds. Lookups answer the first matching row, or null.
struct CreepTable : ListTable<CreepRecord, "Tarvel.CreepTable"> {
    const CreepRecord* GetRecordById(int32_t prefabId) const;            // by `prefabId`
    const CreepRecord* GetRecordByUnitName(std::string_view unitName) const;  // `DisplayName`, case matters

    const CreepRecord* Get(const Dravik::UnitCreep& unit) const;  // by the creep's template id (combat units)
};

}  // namespace Tarvel
