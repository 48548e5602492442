// Perks bought in a battle opened with the game's own wiring act on that battle: its gold, the gate's life and
// its cap, the life regeneration and the buildable towers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/TowerManager.h"
#include "game/composition/Composition.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

class PerkWiringTest : public BattleWorldFixture {
protected:
    void SetUp() override {
        BattleWorldFixture::SetUp();
        // The wiring has to be in place before the battle opens, because the battle gets its
        // services from it. The assertions that follow let the tests use these objects without
        // null checks.
        Tarvel::Composition::Assemble();
        Player();
        ASSERT_NE(OpenCampaign(0), nullptr);
        ASSERT_NE(Perks(), nullptr);
        ASSERT_NE(GameControl::GetInstance(), nullptr);
        ASSERT_NE(RscManager::GetInstance(), nullptr);
    }

    // Null when the scene has no perk manager; SetUp asserts that there is one.
    static PerkManager* Perks() {
        std::vector<PerkManager*> found = engine::GameObject::FindObjectsOfType<PerkManager>();
        return found.empty() ? nullptr : found.front();
    }
    // Adds a perk to the battle's list (its id is its position, as in the shipped catalogue) and says where.
    static int32_t AddPerk(PerkType type, float gain, std::vector<float> gainList = {}) {
        std::vector<Perk>& list = PerkManager::GetPerkList();
        Perk p;
        // Taken before the push, so the size is the index the perk is about to get: with 20 perks
        // in the list the new one becomes 20. The purchase calls use this value as the position.
        p.prefabID = int32_t(list.size());
        p.name = "Test perk " + std::to_string(p.prefabID);
        p.type = type;
        p.effType = Perk_EffType::Modifier;
        p.effect.Reset(PerkBattle::DefaultResourceCount);
        p.gain = gain;
        p.gainList = std::move(gainList);
        list.push_back(p);
        return p.prefabID;
    }
    // Resource 0 is gold.
    static int Gold() { return RscManager::GetResourceList()[0]; }
};

TEST_F(PerkWiringTest, TheBattleScopeHasTheRealPerkBattle) {
    EXPECT_EQ(Tarvel::Composition::MissingSeams("GameScene"), std::vector<std::string>{});
    // Compares addresses: the global access must hand out the very object held by the battle's
    // scope, not another one of the same type.
    EXPECT_EQ(&PerkBattle::Get(), Tarvel::BattleScope().Find<PerkBattle>());
    EXPECT_EQ(PerkBattle::Get().ResourceCount(), int32_t(RscManager::GetResourceList().size()));
}

TEST_F(PerkWiringTest, PerkPointsReachTheHubThatTheDisplayHears) {
    std::vector<int> heard;
    Dravik::onPerkRscChangedE.Subscribe([&](int rsc) { heard.push_back(rsc); });
    const int32_t before = PerkManager::GetRsc();
    PerkManager::GainRsc(3);
    PerkManager::SpendRsc(2);
    // One event per change, each carrying the new total: 3 up, then 2 down, which ends at before +
    // 1.
    EXPECT_EQ(heard, (std::vector<int>{before + 3, before + 1}));
}

TEST_F(PerkWiringTest, APerkPricedInGoldIsRefusedWithoutTheGoldAndTakesItWhenBought) {
    // Makes prices come out of the battle's resources, so the cost list below lines up with the
    // resource list and its first entry is gold.
    Perks()->useRscManagerForCost = true;
    const int32_t index = AddPerk(PerkType::GainLife, 0);
    PerkManager::GetPerkFromList(index)->costRsc = {50, 0};
    std::vector<std::string> messages;
    Dravik::onPopupMessageE.Subscribe([&](const std::string& m) { messages.push_back(m); });

    // 20 short of the price: the refusal must leave gold and perk untouched and send exactly one
    // message.
    RscManager::GetResourceList()[0] = 30;
    EXPECT_FALSE(PerkManager::PurchasePerk(index, true, false));
    EXPECT_EQ(Gold(), 30);
    EXPECT_FALSE(PerkManager::GetPerkFromList(index)->IsPurchased());
    EXPECT_EQ(messages, std::vector<std::string>{std::string(PerkManager::InsufficientResourceText)});

    RscManager::GetResourceList()[0] = 80;
    EXPECT_TRUE(PerkManager::PurchasePerk(index, true, false));
    // 80 - 50 = 30.
    EXPECT_EQ(Gold(), 30);
    EXPECT_TRUE(PerkManager::GetPerkFromList(index)->IsPurchased());
    EXPECT_FALSE(PerkManager::PurchasePerk(index, true, false));  // bought once
    EXPECT_EQ(Gold(), 30);
}

// What one bought perk gives the running battle, read before and after the purchase.
TEST_F(PerkWiringTest, BoughtPerksGiveTheBattleLifeItsCapAndGold) {
    struct Case {
        const char* name;
        PerkType type;
        float gain;
        std::vector<float> gainList;
        std::function<void()> prepare;
        std::function<int()> read;
        int change;
    };
    // The life gain of 5.7 adds 5, since life is a whole number and the fraction is dropped. The
    // second cap case reads life itself: raising the cap by 4 also gives 4 life.
    const std::vector<Case> cases{
        {"life", PerkType::GainLife, 5.7f, {}, [] {}, [] { return GameControl::GetLife(); }, 5},
        {"life cap", PerkType::LifeCap, 3, {}, [] { GameControl::GetInstance()->capLife = true; },
         [] { return GameControl::GetLifeCap(); }, 3},
        {"life under the raised cap", PerkType::LifeCap, 4, {}, [] { GameControl::GetInstance()->capLife = true; },
         [] { return GameControl::GetLife(); }, 4},
        {"gold", PerkType::GainRsc, 0, {40, 0}, [] {}, [] { return Gold(); }, 40},
    };
    for (const Case& c : cases) {
        const int32_t index = AddPerk(c.type, c.gain, c.gainList);
        // Runs before the first reading, so switching the cap on is not counted as part of the
        // perk's effect. The cases share one battle and their effects add up, which is why only
        // differences are compared.
        c.prepare();
        const int before = c.read();
        EXPECT_TRUE(PerkManager::PurchasePerk(index, false, false)) << c.name;
        EXPECT_EQ(c.read() - before, c.change) << c.name;
    }
}

TEST_F(PerkWiringTest, ALifeRegenerationPerkRegeneratesTheGatesLife) {
    GameControl* game = GameControl::GetInstance();
    // Regeneration must be switched on in the game control; the perk only raises the rate.
    game->regenLife = true;
    EXPECT_TRUE(PerkManager::PurchasePerk(AddPerk(PerkType::LifeRegen, 4), false, false));
    EXPECT_FLOAT_EQ(game->lifeRegen, 4);
    const int before = GameControl::GetLife();
    // The condition stays false, so nothing ends the second early. At 4 life per second the last
    // whole point may fall just past the end, hence 3 or 4.
    RunFor(1.0f, [] { return false; });
    EXPECT_GE(GameControl::GetLife() - before, 3);
    EXPECT_LE(GameControl::GetLife() - before, 4);
}

TEST_F(PerkWiringTest, ANewTowerPerkMakesTheTowerBuildable) {
    const std::vector<UnitTower*>& buildable = TowerManager::GetBuildableList();
    // The size is copied now because the list is held by reference and may grow with the purchase.
    const size_t before = buildable.size();
    ASSERT_GT(before, 0u);
    // Borrows the id of a tower that is already buildable, so the id is sure to exist; the perk
    // still appends an entry, at the end of the list.
    const int32_t tower = buildable.front()->prefabID;
    const int32_t index = AddPerk(PerkType::NewTower, 0);
    PerkManager::GetPerkFromList(index)->newTowerPID = tower;
    EXPECT_TRUE(PerkManager::PurchasePerk(index, false, false));
    EXPECT_EQ(TowerManager::GetBuildableList().size(), before + 1);
    EXPECT_EQ(TowerManager::GetBuildableList().back()->prefabID, tower);
}

}  // namespace
}  // namespace Dravik
