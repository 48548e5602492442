#pragma once
// One mission list (daily, weekly or achievements): its pool, the stored progress of every mission ever seen,
// the active missions and, for daily and weekly lists, the reward track of five steps paid for points.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/ItemID.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/MissionSetting.h"
#include "game/progress/RewardDataManager.h"

namespace Tarvel {

class BaseMissionManager : public engine::Component {
public:
    // The cloud copy of the mission record alone (the reward record is not backed up).
    virtual void BackupToSever(const std::function<void(bool)>& onComplete);
    virtual void RestoreFromServer(const std::function<void(bool)>& onComplete);
    // Reads the mission record and the reward record, then Init.
    virtual void Load();
    // Attaches the pool to the stored missions (appending new ones); draws a new list when the active list does
    // not have missionCount ids (active ids the pool no longer defines are dropped first), else saves when a
    // mission was appended. A list that keeps a reward track and has none (missing or unreadable file) gets a new
    // one.
    virtual void Init();
    // New active list and reward track, saved, announced. The mission screen calls it when the list's schedule
    // has run out.
    virtual void Reset();
    // Clears the progress of the active missions and draws missionCount of the pool, in pool order. A pool
    // smaller than missionCount logs an error and changes nothing.
    virtual void GenerateNewActiveMissionIDs();
    // A new track: five steps of 20 points (daily) or 100 (otherwise), filled by the player's highest level.
    virtual void GenerateNewRewards();
    virtual bool Clear();
    virtual bool Save();
    // Adds a report to the active, unclaimed mission of that id, marks it achieved at its requirement, announces
    // and saves. A negative count is refused with an error line.
    virtual void OnAchieve(MissionID missionID, int32_t achievedCount);
    // Claims an achieved active mission: points to the track, next step, announced and saved. False, changing
    // nothing, for a mission that is not active or not achieved. The caller pays the rewards.
    virtual bool OnClaim(MissionID missionID);

    // Achievements: each claimed active mission carries its leftover count into its next step and is replaced
    // by a random one of the pool that is not active (at most 100 draws).
    void ReplaceClaimedMissionIDs();
    bool HasAchievedMission() const;

    std::vector<MissionData*> activeMissionDatas();
    MissionData* GetActiveMission(MissionID id);
    int32_t ClaimedPoint() const { return rewardDataManager ? rewardDataManager->claimedPoint : 0; }

    void Visit(engine::FieldVisitor& v) override;

    MissionSettingObject              missionSettingObject;
    std::string_view                  MissionDataManagerPath;
    std::string_view                  MissionRewardPath;
    std::optional<MissionDataManager> missionDataManager;
    std::optional<RewardDataManager>  rewardDataManager;
    int32_t                           missionCount = 8;

    engine::Event<> OnResetEvent;
    engine::Event<> OnAchieveEvent;
    engine::Event<> OnClaimEvent;

    // The shop's weighted booster draw for the reward tracks; set by the shop. Unset, the track takes
    // Booster_Meteor (the draw's own fallback) with an error line.

protected:
    bool keepsRewardTrack = true;
};

}  // namespace Tarvel
