/*
 * Holds perk definitions as rows and finds one by perk id. Visit hands a row's fields to the
 * visitor it is given under text keys, so one method describes the row to different visitors. A
 * lookup with a perk object reads its prefabID and goes on to the lookup by number, so both share
 * one search and both give null when no row matches.
 */
#pragma once
// Perks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One perk.
struct PerkRecord {
    static constexpr std::string_view TypeName = "Tarvel.PerkRecord";

    // The keys are literals of their own: renaming a member does not change its key, and a new
    // member stays unknown to visitors until it gets a line here.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("Name", Name);
        v.Field("Description", Description);
        v.Field("IconName", IconName);
        v.Field("PerkType", PerkType);
        v.Field("Cost", Cost);
        v.Field("CostRsc", CostRsc);
        v.Field("MinPerkCountRequired", MinPerkCountRequired);
        v.Field("PrePerksRequiredList", PrePerksRequiredList);
        v.Field("ApplyToAll", ApplyToAll);
        v.Field("EffectId", EffectId);
        v.Field("TowerPIdList", TowerPIdList);
        v.Field("EffectPIdList", EffectPIdList);
        v.Field("CreepPIdList", CreepPIdList);
        v.Field("BossPIdList", BossPIdList);
        v.Field("Gain", Gain);
        v.Field("GainList", GainList);
        v.Field("NewTowerId", NewTowerId);
        v.Field("ReplaceTowerId", ReplaceTowerId);
    }

    int32_t           Id = 0;
    std::string       Name;
    std::string       Description;
    std::string       IconName;
    Dravik::PerkType PerkType{};
    int32_t           Cost = 0;
    QuorValue         CostRsc;
    int32_t           MinPerkCountRequired = 0;
    QuorValue         PrePerksRequiredList;
    bool              ApplyToAll = false;
    int32_t           EffectId = 0;
    QuorValue         TowerPIdList;
    QuorValue         EffectPIdList;
    QuorValue         CreepPIdList;
    QuorValue         BossPIdList;
    float             Gain = 0.0f;
    QuorValue         GainList;
    int32_t           NewTowerId = 0;
    int32_t           ReplaceTowerId = 0;
};

// The perks.
struct PerkTable : ListTable<PerkRecord, "Tarvel.PerkTable"> {
    const PerkRecord* Get(int32_t id) const;  // first row whose `Id` is `id`, or null
    // The row of a perk (its template id `prefabID`), or null.
    template <class P>
        requires requires(const P& perk) { perk.prefabID; }
    // A plain number has no prefabID, so the constraint drops this overload for it, and the call
    // below reaches the lookup by number instead of itself.
    const PerkRecord* Get(const P& perk) const {
        return Get(int32_t(perk.prefabID));
    }
};

}  // namespace Tarvel
