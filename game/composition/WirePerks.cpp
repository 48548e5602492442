/*
 * Gives perks one object through which they read and change the running battle. Its methods mostly
 * pass straight on to static functions of the game control, resource, tower and spawn managers, so
 * the adapter keeps no state and perk code needs none of those headers. It is wired into each
 * battle scope, together with a subscription that passes perk point changes to the hub. Nothing is
 * wired game-wide.
 */
#include "game/composition/WiringParts.h"

#include <memory>
#include <string>

#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/Dravik.h"
#include "game/progress/LevelDataManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkManager.h"
#include "game/startup/UserData.h"

namespace Tarvel::wiring {

namespace {

// Perks act on the running battle: the game state's life, the resource manager's gold and gems, the tower
// manager's buildable towers, the spawner's wave and the player's campaign progress.
class BattlePerks final : public Dravik::PerkBattle {
public:
    int32_t HighestLevelID() const override {
        // HasInstance is asked first, so Instance is not called when there is no player data. The
        // level then reads as 0, as it does when the level manager is absent.
        UserData* user = UserData::HasInstance() ? UserData::Instance() : nullptr;
        LevelDataManager* levels = user ? user->levelDataManager.get() : nullptr;
        return levels ? levels->highestLevel() : 0;
    }
    int32_t CurrentWaveIndex() const override { return Dravik::SpawnManager::GetCurrentWaveIndex(); }
    // The view is copied into a string of its own, so the message does not depend on the caller's
    // buffer or on a terminating zero.
    void InvalidAction(std::string_view message) override { Dravik::GameControl::InvalidAction(std::string(message)); }

    void GainLife(int32_t value) override { Dravik::GameControl::GainLife(value); }
    void ModifyLifeCap(int32_t value) override { Dravik::GameControl::ModifyLifeCap(value); }
    void ModifyLifeRegen(float value) override { Dravik::GameControl::ModifyLifeRegen(value); }
    void ModifyLifeRegenMultiplier(float value) override { Dravik::GameControl::ModifyLifeRegenMultiplier(value); }

    void AddBuildable(int32_t newTowerPID, int32_t replaceTowerPID) override {
        Dravik::TowerManager::AddBuildable(newTowerPID, replaceTowerPID);
    }

    int32_t ResourceCount() const override { return Dravik::RscManager::GetResourceCount(); }
    // Only asks; nothing is reserved. SpendRsc below passes the cost on without testing it here,
    // so a perk has to ask before it spends.
    bool HasSufficientRsc(const std::vector<float>& cost) const override {
        return Dravik::RscManager::HasSufficientRsc(cost);
    }
    void SpendRsc(const std::vector<float>& cost) override { Dravik::RscManager::SpendRsc(cost); }
    // Perk gains are booked under the Generic type, so they are not counted as income of another
    // kind.
    void GainRsc(const std::vector<float>& gain) override {
        Dravik::RscManager::GainRsc(gain, Dravik::RscManager::GainType::Generic);
    }
    void ModifyRegenModRate(const std::vector<float>& list) override { Dravik::RscManager::ModifyRegenModRate(list); }
    void ModifyRegenMulRate(const std::vector<float>& list) override { Dravik::RscManager::ModifyRegenMulRate(list); }
};

void WireGame(RootScope&) {}

// Has to run once per battle scope. The subscribed function captures nothing and goes through the
// hub's static call, so it holds no pointer into the scope.
void WireBattleScope(RootScope& battle) {
    battle.Wire<Dravik::PerkBattle>(std::make_unique<BattlePerks>());
    // The battle's perk points reach the hub, which the heads-up display hears.
    Dravik::PerkManager::S().onPerkRscChanged.Subscribe([](int32_t rsc) { Dravik::Dravik::OnPerkRscChanged(rsc); });
}

// The perk seam is asked of the battle scope only; the unnamed game list stays untouched.
void Required(std::string_view scene, std::vector<const RootSlot*>&, std::vector<const RootSlot*>& battle) {
    if (scene == "GameScene") battle.push_back(&SlotOf<Dravik::PerkBattle>());
}

}  // namespace

const WiringPart Perks{"Perks", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
