/*
 * Passes each reported achievement on to the daily, weekly and achievement lists, skipping a list
 * that has no instance. A report is sent under its own id and then under the ids named like it
 * with a level suffix.
 */
#include "game/progress/MissionManager.h"

#include <string>

#include "game/data/QuorCollections.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/WeeklyMissionManager.h"

namespace Tarvel {

namespace {
void AchieveAll(MissionID id, int32_t count) {
    if (auto* daily = DailyMissionManager::Instance()) daily->OnAchieve(id, count);
    if (auto* weekly = WeeklyMissionManager::Instance()) weekly->OnAchieve(id, count);
    if (auto* achievements = AchievementManager::Instance()) achievements->OnAchieve(id, count);
}

std::string_view NameOf(MissionID id) {
    for (auto& [name, value] : engine::EnumInfo<MissionID>::Names())
        if (value == int32_t(id)) return name;
    return {};
}
}  // namespace

void MissionManager::Achieve(MissionID missionID, int32_t achievedCount) {
    // Progress made below highest level 4 is dropped, not kept for later.
    if (PlayerAccess::HighestLevel() < 4) return;
    AchieveAll(missionID, achievedCount);
    // Variants are found by name: an id named Spend_Gem also reports to Spend_Gem_Lv1 and
    // Spend_Gem_Lv2 where those exist, each with the same count.
    std::string name(NameOf(missionID));
    for (const char* suffix : {"_Lv1", "_Lv2"})
        if (auto variant = QuorCollections::ToEnum<MissionID>(name + suffix, true)) AchieveAll(*variant, achievedCount);
}

engine::EventToken MissionManager::ListenTo(ItemManager& items) {
    // The handler captures nothing, so it depends on no MissionManager object.
    return items.OnAchieve.Subscribe([](MissionID id, int32_t count) { Achieve(id, count); });
}

}  // namespace Tarvel
