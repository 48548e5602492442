#pragma once
// Recomputes the menu badges from the managers of the player's progress and from the shop modules, on their
// events and about every 2 seconds, and sends them to the registered badges. Nothing is stored; no badge shows
// while the highest level is 4 or less.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/Singleton.h"
#include "game/data/TowerGroupId.h"
#include "game/progress/Notice.h"
#include "game/progress/NoticeID.h"
#include "game/progress/RewardSources.h"

namespace Tarvel {

class NoticeManager : public Singleton<NoticeManager> {
public:
    // What a shop badge reads of its module (RewardSources).
    using ShopFreeState = RewardSources::ShopFreeState;

    void AddNoticeObj(Notice* notice);
    void Init();
    void SendNoticeActice(NoticeID id, bool isActive, std::string_view msg);

    void CheckDailyMission();
    void CheckWeeklyMission();
    void CheckAchievement();
    void CheckMission();
    void CheckUpgradeTower();
    void CheckShop();
    void CheckWorldMap();
    bool PoolCheckWorldMap();
    void OnUpgradeTower(ItemID towerID) { (void)towerID; CheckUpgradeTower(); }
    void OnItemChange(ItemID itemID, int32_t value) { (void)itemID; (void)value; CheckUpgradeTower(); }
    // CheckWorldMap of the manager, when there is one and the menu scene is the current scene.
    static void CheckWorldMapInMenu();

    void Start() override;
    void OnDisable() override;
    void Update() override;

    std::map<NoticeID, bool>          noticeState;
    std::vector<engine::Ref<Notice>>  notices;

private:
    bool  isInit = false;
    float coolDown = 2.0f;
    float time = 0.0f;
    bool  dailyMissionActive = false;
    bool  weeklyMissionActive = false;
    bool  achievementActive = false;

    std::vector<std::function<void()>> unsubscribes;
};

}  // namespace Tarvel
