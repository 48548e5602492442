/*
 * Registers with the NRBF code, once per process, the types that stand at the root of a table or
 * record file: the design tables first, then the player's records. Each type is passed as a
 * template argument, so a new root needs both its header above and its own line in the list.
 */
#include "game/records/RecordTypes.h"

#include "engine/nrbf/Nrbf.h"
#include "game/data/StoryQuestTable.h"
#include "game/data/Tables.h"
#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/RewardDataManager.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingData.h"
#include "game/data/TowerGroupData.h"
#include "game/progress/UserProfile.h"
#include "game/tutorial/TutorialData.h"

namespace Tarvel {

void RegisterRecordTypes() {
    // Set before the first registration, so a repeated call, even one made while the list is still
    // being worked through, returns at once.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::nrbf::RegisterRoot;
    // Tables.
    RegisterRoot<TowerTable>();
    RegisterRoot<TowerStarTable>();
    RegisterRoot<TowerEvolveTable>();
    RegisterRoot<UnlockItemTalbe>();
    RegisterRoot<CreepTable>();
    RegisterRoot<EffectTable>();
    RegisterRoot<SkillTable>();
    RegisterRoot<MapTable>();
    RegisterRoot<MapTableGauntlet>();
    RegisterRoot<SpawnerTable>();
    RegisterRoot<GameConfigTable>();
    RegisterRoot<GameEventsTable>();
    RegisterRoot<GameTipTable>();
    RegisterRoot<AbilityTable>();
    RegisterRoot<PerkTable>();
    RegisterRoot<PerkTierTable>();
    RegisterRoot<StoryQuestTable>();
    // Record files.
    RegisterRoot<ItemData>();
    // The root here is the list itself, with no struct around it, so the full vector type is
    // registered and not just `TowerGroupData`.
    RegisterRoot<std::vector<TowerGroupData>>();
    RegisterRoot<DroidData>();
    RegisterRoot<LevelDatas>();
    RegisterRoot<MapDatas>();
    RegisterRoot<SettingData>();
    RegisterRoot<UserProfile>();
    RegisterRoot<std::vector<ScheduleTask>>();
    RegisterRoot<engine::Dictionary<ScheduleID, engine::DateTime>>();
    RegisterRoot<DailyRewardPersistentData>();
    RegisterRoot<MissionDataManager>();
    RegisterRoot<RewardDataManager>();
    RegisterRoot<TutorialData>();
}

}  // namespace Tarvel
