/*
 * Joins the designed mission pool with the saved progress, keeps missionCount ids active, and
 * takes reports and claims for those missions. Load fills the two records and Init repairs them
 * against the pool, so the paths, missionCount and the pool must be set before. Reports and claims
 * find their mission through activeMissionDatas, change it in place, announce the change and then
 * save. Progress stays in allMissionDatas for inactive missions too; activeIds alone decides which
 * ones count.
 */
#include "game/progress/BaseMissionManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/RewardSources.h"

namespace Tarvel {

void BaseMissionManager::Load() {
    missionDataManager = DataPersistent::ReadDataExist<MissionDataManager>(MissionDataManagerPath);
    rewardDataManager = DataPersistent::ReadDataExist<RewardDataManager>(MissionRewardPath);
    Init();
}

void BaseMissionManager::Init() {
    if (!missionDataManager) missionDataManager.emplace();
    bool appended = false;
    for (const MissionSetting& s : missionSettingObject.missionSettings) {
        auto& all = missionDataManager->allMissionDatas;
        auto it = std::find_if(all.begin(), all.end(), [&](const MissionData& m) { return m.iD == s.iD; });
        if (it != all.end()) {
            // This points into the pool, so the pool's vector must not be resized or replaced
            // while the missions are in use.
            it->setting = &s;
        } else {
            // Growing this vector can move its elements, so MissionData pointers taken earlier
            // must not be used afterwards.
            all.emplace_back(s);
            appended = true;
        }
    }
    // An active mission that the pool no longer defines (a later build dropped it) leaves the list, which is then
    // filled again like any list of the wrong size.
    auto& active = missionDataManager->activeIds;
    auto undefined = [&](MissionID id) {
        const auto& pool = missionSettingObject.missionSettings;
        return std::none_of(pool.begin(), pool.end(), [id](const MissionSetting& s) { return s.iD == id; });
    };
    if (std::any_of(active.begin(), active.end(), undefined)) {
        engine::Log::Warning(std::string(MissionDataManagerPath) + ": active missions missing from the pool are replaced");
        active.erase(std::remove_if(active.begin(), active.end(), undefined), active.end());
    }
    // Reset is virtual. With the base version, one dropped daily id leaves 11 of 12 and the whole
    // list and track are drawn again; the achievements only fill the gap.
    if (int32_t(active.size()) != missionCount) {
        Reset();
    } else {
        // Without keepsRewardTrack a missing track is normal and must not be rebuilt.
        if (keepsRewardTrack && (!rewardDataManager || rewardDataManager->rewardDatas.empty())) {
            engine::Log::Warning(std::string(MissionRewardPath) + ": no reward track; building a new one");
            GenerateNewRewards();
            appended = true;
        }
        if (appended) Save();
    }
}

void BaseMissionManager::Reset() {
    GenerateNewActiveMissionIDs();
    GenerateNewRewards();
    // Saved after both draws, so the two records change together, and announced last, so listeners
    // find the new list and track in place.
    Save();
    OnResetEvent();
}

void BaseMissionManager::GenerateNewActiveMissionIDs() {
    if (!missionDataManager) missionDataManager.emplace();
    const auto& pool = missionSettingObject.missionSettings;
    // The pool is checked first, so that a list that stays as it was also keeps its progress.
    if (int32_t(pool.size()) < missionCount) {
        engine::Log::Error("Missing mission settings: the pool has " + std::to_string(pool.size()) +
                           " missions, " + std::to_string(missionCount) + " are needed");
        return;
    }
    // This must run before activeIds is replaced, as it finds the outgoing missions through the
    // old ids. A mission that is drawn again then starts afresh.
    for (MissionData* m : activeMissionDatas()) m->Reset();

    std::vector<MissionID> ids;
    for (const MissionSetting& s : pool) ids.push_back(s.iD);
    // Random ids are struck out until missionCount remain, which rules out duplicates and keeps
    // pool order. A pool of 20 with 12 needed loses 8.
    for (size_t i = 0, n = pool.size() - size_t(missionCount); i < n; ++i)
        ids.erase(ids.begin() + engine::Random::Range(0, int(ids.size())));
    missionDataManager->activeIds = std::move(ids);
}

void BaseMissionManager::GenerateNewRewards() {
    bool daily = missionSettingObject.missionType == MissionType::Daily;
    int32_t step = daily ? 20 : 100;
    RewardDataManager track;
    // The thresholds are 20, 40, 60, 80 and 100 points for a daily list, and 100 to 500 for the
    // others. The branches below index these five entries directly.
    for (int32_t i = 1; i <= 5; ++i) track.rewardDatas.push_back(RewardData{{}, step * i, false});

    int32_t h = PlayerAccess::HighestLevel();
    ItemID booster = ItemID::Booster_Meteor;
    if (RewardSources* rewards = GameScope().Find<RewardSources>()) booster = rewards->GetRandomBooster();
    else engine::Log::Error("GenerateNewRewards: no booster draw set; using Booster_Meteor");

    auto& r = track.rewardDatas;
    if (!daily) {
        // The division drops the remainder, so coins rise once every 30 levels: level 29 gives
        // 25000, level 30 gives 100000 and level 60 gives 175000.
        r[0].itemValues = {{ItemID::Coin, 75000 * (h / 30) + 25000}};
        r[1].itemValues = {{booster, 5}};
        r[2].itemValues = {{ItemID::Gem, 300}};
        r[3].itemValues = {{ItemID::Chip, 30}};
        r[4].itemValues = {{ItemID::Chest_Epic, 2}};
    } else if (h <= 28) {
        r[0].itemValues = {{ItemID::Coin, 15000 * (h / 30) + 5000}};
        r[1].itemValues = {{booster, 2}};
        r[2].itemValues = {{ItemID::Gem, 100}};
        r[3].itemValues = {{ItemID::Chip, 10}};
        r[4].itemValues = {{ItemID::Chest_Basic, 1}};
    } else {
        // Level 29 gives 20000 coins, level 30 gives 35000 and level 60 gives 50000.
        r[0].itemValues = {{ItemID::Coin, 15000 * (h / 30) + 20000}};
        r[1].itemValues = {{booster, 3}};
        r[2].itemValues = {{ItemID::Gem, 200}};
        r[3].itemValues = {{ItemID::Chip, 20}};
        r[4].itemValues = {{ItemID::Chest_Rare, 1}};
    }
    // The old track is replaced whole, with its points and claimed steps. The reference r must not
    // be used after this move.
    rewardDataManager = std::move(track);
}

void BaseMissionManager::BackupToSever(const std::function<void(bool)>& onComplete) {
    DataPersistent::BackupToCloud(MissionDataManagerPath, onComplete);
}

void BaseMissionManager::RestoreFromServer(const std::function<void(bool)>& onComplete) {
    DataPersistent::RestoreFromCloud(MissionDataManagerPath, onComplete);
}

bool BaseMissionManager::Clear() {
    // Both calls run before the results are combined, so a failure on the first record does not
    // skip the second.
    bool missions = DataPersistent::ClearData(MissionDataManagerPath);
    bool rewards = DataPersistent::ClearData(MissionRewardPath);
    return missions && rewards;
}

bool BaseMissionManager::Save() {
    bool missions = DataPersistent::SaveData<MissionDataManager>(MissionDataManagerPath,
                                             missionDataManager ? &*missionDataManager : nullptr);
    bool rewards = DataPersistent::SaveData<RewardDataManager>(MissionRewardPath, rewardDataManager ? &*rewardDataManager : nullptr);
    return missions && rewards;
}

void BaseMissionManager::OnAchieve(MissionID missionID, int32_t achievedCount) {
    MissionData* m = GetActiveMission(missionID);
    // An Achieved mission goes on counting until it is claimed, which is where a count left over
    // for the next step comes from.
    if (!m || m->state == MissionState::Claimed) return;
    if (achievedCount < 0) {
        engine::Log::Error("OnAchieve: negative count " + std::to_string(achievedCount) + " for mission " +
                           std::to_string(int(missionID)) + " refused");
        return;
    }
    // Saturates instead of overflowing, as frequent reporters (taps) can run the count far.
    int64_t sum = int64_t(m->achievedCount) + achievedCount;
    m->achievedCount = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    if (m->achievedCount >= m->requiredCount()) m->state = MissionState::Achieved;
    // Listeners run before the save, so what they change in the records is written with it.
    OnAchieveEvent();
    Save();
}

bool BaseMissionManager::OnClaim(MissionID missionID) {
    MissionData* m = GetActiveMission(missionID);
    // A second claim of the same step stops here, because the first one has already left the
    // Achieved state.
    if (!m || m->state != MissionState::Achieved) return false;
    m->state = MissionState::Claimed;
    // Saturating: the stored points and step may hold any value.
    auto plus = [](int32_t a, int64_t b) {
        // The sum is made in 64 bits and then clamped: 2147483640 plus 20 gives 2147483647.
        return int32_t(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    if (rewardDataManager && m->setting)
        rewardDataManager->claimedPoint = plus(rewardDataManager->claimedPoint, m->setting->point);
    // The level is read back after it is set. If it has not moved, there was no further step, and
    // the mission is marked as claimed at its last one.
    int32_t claimedStep = m->level();
    m->level(plus(claimedStep, 1));
    m->claimedAtLastStep = m->level() == claimedStep;
    OnClaimEvent();
    Save();
    return true;
}

void BaseMissionManager::ReplaceClaimedMissionIDs() {
    if (!missionDataManager) return;
    auto& active = missionDataManager->activeIds;
    // The loop runs over a separate list of pointers into allMissionDatas, so removing ids from
    // active does not disturb it.
    for (MissionData* m : activeMissionDatas())
        if (m->state == MissionState::Claimed) {
            m->ClearClaimed();
            active.erase(std::remove(active.begin(), active.end(), m->iD), active.end());
        }
    const auto& pool = missionSettingObject.missionSettings;
    if (pool.empty()) return;
    // The limit ends the loop when the pool has no inactive mission left to give. The list may
    // then stay short, and the next Init calls Reset again. A mission just claimed is no longer
    // active, so it can be drawn again.
    for (int draws = 0; draws < 100 && int32_t(active.size()) < missionCount; ++draws) {
        MissionID id = pool[size_t(engine::Random::Range(0, int(pool.size())))].iD;
        if (std::find(active.begin(), active.end(), id) == active.end()) active.push_back(id);
    }
}

bool BaseMissionManager::HasAchievedMission() const {
    if (!missionDataManager) return false;
    const auto& active = missionDataManager->activeIds;
    // The active check matters because the record also holds missions outside the current list,
    // which may still be marked Achieved.
    for (const MissionData& m : missionDataManager->allMissionDatas)
        if (m.state == MissionState::Achieved && std::find(active.begin(), active.end(), m.iD) != active.end())
            return true;
    return false;
}

std::vector<MissionData*> BaseMissionManager::activeMissionDatas() {
    std::vector<MissionData*> out;
    if (!missionDataManager) return out;
    const auto& active = missionDataManager->activeIds;
    // The result follows the order of allMissionDatas, not of activeIds, and an active id without
    // stored data is left out. The pointers hold only until that vector grows or is loaded again.
    for (MissionData& m : missionDataManager->allMissionDatas)
        if (std::find(active.begin(), active.end(), m.iD) != active.end()) out.push_back(&m);
    return out;
}

MissionData* BaseMissionManager::GetActiveMission(MissionID id) {
    for (MissionData* m : activeMissionDatas())
        if (m->iD == id) return m;
    return nullptr;
}

void BaseMissionManager::Visit(engine::FieldVisitor& v) {
    // Only the designed pool is a field here; progress and rewards come from their own records.
    v.Field("missionSettingObject", missionSettingObject);
}

}  // namespace Tarvel
