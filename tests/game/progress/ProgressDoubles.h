#pragma once
// Test doubles of the seams the player-progress managers call, wired into the test's game scope the way the game
// wires the real ones. Each answers from the members the test sets and records what it was asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameRoot.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ProgressScreens.h"
#include "game/progress/ProgressServices.h"
#include "game/progress/RewardSources.h"

namespace Tarvel {

// Makes a D, wires it as the seam I of the current game scope, and returns it (the scope owns it).
template <class I, class D>
D& WireDouble() {
    auto d = std::make_unique<D>();
    D& ref = *d;
    GameScope().Wire<I>(std::move(d));
    return ref;
}

struct PlayerAccessDouble : PlayerAccess {
    std::function<ItemManager*()> itemsOf;
    std::function<int32_t()>      highestOf;  // when set, read instead of `highest`
    int32_t                       highest = 0;
    ItemManager*      items() override { return itemsOf ? itemsOf() : nullptr; }
    TowerDataManager* towers() override { return nullptr; }
    int32_t           highestLevel() override { return highestOf ? highestOf() : highest; }
};

// Wires a player whose highest level reached is `level` and who has no items.
inline PlayerAccessDouble& WireHighestLevel(int32_t level) {
    PlayerAccessDouble& p = WireDouble<PlayerAccess, PlayerAccessDouble>();
    p.highest = level;
    return p;
}

struct ProgressServicesDouble : ProgressServices {
    std::vector<std::string> sounds;
    int                      dailyGiftNotifications = 0;
    int                      idleRewardNotifications = 0;
    std::function<void(std::string_view, std::function<void(bool)>)> backup;
    std::function<void(std::string_view, std::function<void(bool)>)> restore;

    void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
    void RegisterDailyGiftNotification() override { ++dailyGiftNotifications; }
    void RegisterIdleRewardNotification() override { ++idleRewardNotifications; }
    void BackupToCloud(std::string_view key, std::function<void(bool)> done) override {
        if (backup) backup(key, std::move(done));
        else if (done) done(false);
    }
    void RestoreFromCloud(std::string_view key, std::function<void(bool)> done) override {
        if (restore) restore(key, std::move(done));
        else if (done) done(false);
    }
};

struct EventsRefreshDouble : EventsRefresh {
    int              eventRefreshes = 0;
    std::vector<int> questRefreshes;
    void RefreshEvents() override { ++eventRefreshes; }
    void RefreshQuest(int tier) override { questRefreshes.push_back(tier); }
};

struct RewardSourcesDouble : RewardSources {
    std::function<bool(ItemSourceEarn, const std::vector<ItemValue>&, std::string_view)> showList;
    ItemID                                                  booster = ItemID::Booster_Freeze;
    std::function<std::optional<ShopFreeState>(NoticeID)>  shopFree;
    bool                                                    spinLeft = false;
    std::function<bool(TowerGroupId)>                       canUpgrade;
    bool                                                    menuScene = false;

    bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& items, std::string_view location,
                    std::function<void()> done, bool, std::function<void()>, float, int32_t) override {
        if (!showList) return false;
        bool ok = showList(source, items, location);
        if (ok && done) done();
        return ok;
    }
    ItemID GetRandomBooster() override { return booster; }
    std::optional<ShopFreeState> shopFreeState(NoticeID id) override {
        return shopFree ? shopFree(id) : std::nullopt;
    }
    bool spinVideoLeftInMenu() override { return spinLeft; }
    bool towerCanUpgrade(TowerGroupId groupId) override { return canUpgrade && canUpgrade(groupId); }
    bool isMenuScene() override { return menuScene; }
};

}  // namespace Tarvel
