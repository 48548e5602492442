// The gauntlet's perk choice: the weighted draws, and a run's level-up offer taken through the battle's own wiring,
// listed in the perk list and forgotten by the next battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/Png.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/BattleUi.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/PopupChoosePerkGauntlet.h"
#include "game/battle_ui/UIElementPerk.h"
#include "game/composition/Composition.h"
#include "game/data/GameConfigTable.h"
#include "game/data/PerkTierTable.h"
#include "game/menus/PopupManager.h"
#include "game/skills/PerkManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Tarvel {
namespace {

// The shipped perk catalogue, whose ids the small tables below name.
class PerkChoiceDraw : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceRoots({TARVEL_RESOURCES_DIR});
        ReadTablesAgain();
    }
    void TearDown() override { DropResourceRoots(); }
};

// Builds one tier row from plain lists. Entry i of `chances` fills the column of level i, so the
// first entry is TierChance1 and stands for level 0.
PerkTierRecord Row(int32_t tier, int32_t perkChance, std::vector<int32_t> ids, std::vector<int32_t> chances) {
    PerkTierRecord r;
    r.Tier = tier;
    r.PerkChance = perkChance;
    r.PerkList = QuorValue(ids);
    // The record has ten separately named columns, so their addresses are gathered here to fill
    // them by index. A list shorter than ten leaves the remaining columns at the record's own
    // defaults, and entries past the tenth are ignored.
    int32_t* cols[] = {&r.TierChance1, &r.TierChance2, &r.TierChance3, &r.TierChance4, &r.TierChance5,
                       &r.TierChance6, &r.TierChance7, &r.TierChance8, &r.TierChance9, &r.TierChance10};
    for (size_t i = 0; i < chances.size() && i < 10; ++i) *cols[i] = chances[i];
    return r;
}

// Two tiers: tier 0 only below level 9, tier 1 only at the last column.
PerkTierTable SmallTable() {
    // The sizes matter to the tests below. Tier 0 has four ids of weight 2, one id more than an
    // offer takes, so a reroll can still find a new one. Tier 1 has three ids of weight 1, just
    // enough for a single offer.
    PerkTierTable t;
    t.items.push_back(Row(0, 2, {206, 208, 209, 211}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    t.items.push_back(Row(1, 1, {210, 212, 215}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    return t;
}

// Keeps the order of the draws, so the first element is the first perk drawn for that offer.
std::vector<int32_t> Ids(const std::vector<GauntletPerkDraw::Rolled>& r) {
    std::vector<int32_t> ids;
    for (const auto& x : r) ids.push_back(x.id);
    return ids;
}

TEST_F(PerkChoiceDraw, PoolsRepeatEachIdByItsWeightAndTiersByTheLevelsColumn) {
    PerkTierTable t = SmallTable();
    GauntletPerkDraw d;
    d.Build(t);
    // Four ids with a PerkChance of 2 give eight entries, with the copies of one id side by side
    // and the ids in the row's order.
    EXPECT_EQ(d.PerkPoolByTier[0], (std::vector<int32_t>{206, 206, 208, 208, 209, 209, 211, 211}));
    EXPECT_EQ(d.PerkPoolByTier[1], (std::vector<int32_t>{210, 212, 215}));
    // One list for each chance column. Column 0 has chance 1 for tier 0 and 0 for tier 1, so it
    // holds tier 0 once; column 9 is the other way round. The size is asserted first because the
    // next lines index up to 9.
    ASSERT_EQ(d.TierChanceByLevel.size(), 10u);
    EXPECT_EQ(d.TierChanceByLevel[0], (std::vector<int32_t>{0}));
    EXPECT_EQ(d.TierChanceByLevel[9], (std::vector<int32_t>{1}));
}

// The columns end at index 9, so levels 10 and 14 have none of their own and are expected to draw
// from tier 1, just as level 9 does.
TEST_F(PerkChoiceDraw, AnOfferHoldsThreeDifferentIdsOfTheLevelsTierAndLevelsPastTheLastUseIt) {
    struct Case { int32_t level; int32_t tier; };
    for (const Case& c : std::vector<Case>{{0, 0}, {5, 0}, {9, 1}, {10, 1}, {14, 1}}) {
        for (uint32_t seed : {1u, 7u, 42u}) {
            engine::Random::InitState(seed);
            // The table and the draw are built anew for each seed, since every draw takes a copy
            // out of the pool. Tier 1 has only one copy of each id, so a second offer from the
            // same object would start with an empty pool.
            PerkTierTable t = SmallTable();
            GauntletPerkDraw d;
            d.Build(t);
            const auto offer = d.RollThree(c.level);
            const std::vector<int32_t> ids = Ids(offer);
            EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 3u) << c.level << " seed " << seed;
            for (const auto& r : offer) {
                EXPECT_EQ(r.tier, c.tier) << c.level;
                EXPECT_TRUE(std::find(t.items[size_t(c.tier)].PerkList.ToListInt().begin(),
                                      t.items[size_t(c.tier)].PerkList.ToListInt().end(), r.id) !=
                            t.items[size_t(c.tier)].PerkList.ToListInt().end());
            }
        }
    }
}

TEST_F(PerkChoiceDraw, RerollsOfferNewIdsUntilTheTierRunsOutAndEachOfferLowersItsWeight) {
    engine::Random::InitState(3);
    PerkTierTable t = SmallTable();
    GauntletPerkDraw d;
    d.Build(t);
    // Tier 0 has four ids: the first offer takes three, the reroll's first draw the fourth, then the
    // candidates run out and the ids of the first offer come back (never those of the reroll itself).
    const std::vector<int32_t> first = Ids(d.RollThree(0));
    // The same draw object is used again on purpose: it remembers the first offer, and that memory
    // is what makes this a reroll.
    const std::vector<int32_t> second = Ids(d.RollThree(0));
    std::set<int32_t> all(first.begin(), first.end());
    EXPECT_EQ(all.count(second[0]), 0u) << "the one id not offered yet comes first";
    EXPECT_EQ(std::set<int32_t>(second.begin(), second.end()).size(), 3u);
    // Eight copies less two offers of three leaves two. After the first offer five remain: one of
    // each id it showed and two of the fourth id. The second offer takes one of the fourth and one
    // each of two others.
    EXPECT_EQ(d.PerkPoolByTier[0].size(), 8u - 6u) << "one copy taken per draw";
}

TEST_F(PerkChoiceDraw, AnIdWithoutADefinitionIsLoggedAndGivesTierZero) {
    PerkTierTable t;
    // The row says tier 2 while the roll is expected to report tier 0, which shows that the tier
    // of an undefined id is not taken from the row. The chance is 1 in all ten columns, so the row
    // can be drawn at any level.
    t.items.push_back(Row(2, 1, {99999}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    GauntletPerkDraw d;
    d.Build(t);
    // Capturing starts after Build, so the message looked for must come from the roll itself.
    engine::LogCapture log;
    const GauntletPerkDraw::Rolled r = d.RollOnePerk(0);
    EXPECT_EQ(r.id, 99999);
    EXPECT_EQ(r.tier, 0);
    EXPECT_TRUE(log.Contains("perk id 99999 khong ton tai"));
}

// ---- A gauntlet run with the battle's interface, wired as the game wires it

// The game's battle wiring, with the battle's interface built over the world as the game shows it.
struct ShownBattle : Dravik::BattleAssembly {
    void WireBattle(RootScope& battle) override { Composition::WireBattle(battle); }
    void OnWorldBuilt(engine::Scene& scene) override { BattleUi::Build(scene); }
};

class GauntletPerkRun : public Dravik::BattleWorldFixture {
protected:
    void SetUp() override {
        BattleWorldFixture::SetUp();
        // Wired before any test opens a battle, so that the runs opened by OpenRun come up with
        // the interface and its popups.
        GameRoot::Current().Game().Wire<Dravik::BattleAssembly>(std::make_unique<ShownBattle>());
        Player();
    }
    // Opens a gauntlet at level 0. The empty callback leaves the level record as it was handed
    // over.
    Dravik::QuorGameControl* OpenRun() {
        Dravik::QuorGameControl* q = Open(GameMode::Expedition, GameModeControl::Gauntlet_Defense, 0, [](LevelRecord&) {});
        return q;
    }
    // Gives null when there is no popup manager, when the popup has not been made, or when it
    // exists but is hidden. The same call therefore serves to wait for an offer and to see that it
    // has closed.
    static PopupChoosePerkGauntlet* Offer() {
        PopupManager* popups = PopupManager::Instance();
        auto* p = popups ? static_cast<PopupChoosePerkGauntlet*>(popups->GetPopup(PopupID::PopupChoosePerkGauntlet)) : nullptr;
        return p && p->gameObject()->activeSelf() ? p : nullptr;
    }
    // With TARVEL_PERK_SHOTS set to a folder, the screen as drawn now, as `<folder>/<name>.png`, to be looked at.
    static void Shot(const char* name) {
        const char* folder = std::getenv("TARVEL_PERK_SHOTS");
        // Without the variable nothing is drawn and no backend is opened, so ordinary runs do not
        // depend on one.
        if (!folder) return;
        std::string error;
        auto backend = engine::SdlBackend::Open({.window = false}, error);
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(backend) << error;
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        auto frame = backend->ReadFrame();
        ASSERT_TRUE(frame);
        auto png = engine::EncodePng(*frame);
        // Binary mode keeps the PNG's bytes from newline translation. The stream creates no
        // folder, so the one named must already exist.
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // Real seconds while the battle may stand still.
    static void RealSeconds(float s) { Frames(int(s / engine::Time::fixedDeltaTime() + 0.5f)); }
};

TEST_F(GauntletPerkRun, ALevelUpOffersThreePerksThatPauseTheBattleAndTheChosenOneIsBoughtAndListed) {
    Dravik::QuorGameControl* q = OpenRun();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->IsGauntlet());
    RunFor(GameConfigTable::CameraAnimStartDuration() + 2.0f, [] { return Offer() != nullptr; });
    PopupChoosePerkGauntlet* offer = Offer();
    ASSERT_NE(offer, nullptr) << "the intro's level-up offers a perk";
    EXPECT_FALSE(BattleScope().IsStandIn<Dravik::GauntletPerkChoice>());
    EXPECT_EQ(offer->levelGauntlet, 1);
    EXPECT_TRUE(Dravik::GameControl::IsGamePaused());
    // With the scale at zero, scaled time does not advance, so the waits during an offer count
    // frames through RealSeconds.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(offer->btn_Reroll->gameObject()->activeSelf()) << "the battle's first offer has no reroll";
    ASSERT_EQ(offer->PerkList.size(), 3u);
    std::set<int32_t> ids;
    for (auto& b : offer->PerkList) ids.insert(b->PerkId);
    EXPECT_EQ(ids.size(), 3u);

    PopupManager::Instance()->CloseCurrentPopup();  // as the back key does
    RealSeconds(0.5f);
    ASSERT_EQ(Offer(), offer) << "only a choice closes the offer";
    Shot("perk-offer");
    engine::GameObject* badge = offer->PerkList[1]->gameObject();
    // The id is copied before the press, so the later checks do not depend on what the popup holds
    // once it has closed.
    const int32_t chosen = offer->PerkList[1]->PerkId;
    engine::EventSystem::Press(badge);
    // About half a second has passed since the offer appeared, so this press falls inside the
    // first second. The 1.1 seconds below bring the total to about 1.6, and the same press is then
    // taken.
    Frames(1);
    EXPECT_NE(Offer(), nullptr) << "no press is taken in the first second";
    EXPECT_TRUE(PopupChoosePerkGauntlet::chosenPerks().empty());
    RealSeconds(1.1f);
    ASSERT_EQ(engine::EventSystem::Press(badge), engine::PressResult::Pressed);
    RealSeconds(1.0f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_FALSE(Dravik::GameControl::IsGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    const std::vector<int32_t>& bought = Dravik::PerkManager::GetPurchasedPrefabIDList();
    EXPECT_NE(std::find(bought.begin(), bought.end(), chosen), bought.end()) << "the perk is bought";
    ASSERT_EQ(PopupChoosePerkGauntlet::chosenPerks().size(), 1u);
    EXPECT_EQ(PopupChoosePerkGauntlet::chosenPerks()[0].prefabID, chosen);

    // The next level-up, with gold for a reroll: the reroll spends it and offers three new perks.
    Dravik::RscManager::GainRsc(std::vector<int>{10000});
    // Gives the whole amount listed for the current level, so a single gain is enough for the next
    // level-up. An empty list gives 0 instead of being indexed.
    q->GainGauntletExp(q->ExpRequires.empty() ? 0 : q->ExpRequires[size_t(q->CurrentLevel)]);
    RunFor(2.0f, [] { return Offer() != nullptr; });
    offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->levelGauntlet, 2);
    ASSERT_TRUE(offer->btn_Reroll->gameObject()->activeSelf());
    RealSeconds(1.1f);
    Shot("perk-offer-with-reroll");
    const int gold = Dravik::RscManager::GetResourceList()[0];
    std::set<int32_t> before;
    for (auto& b : offer->PerkList) before.insert(b->PerkId);
    ASSERT_EQ(engine::EventSystem::Press(offer->btn_Reroll->gameObject()), engine::PressResult::Pressed);
    EXPECT_EQ(Dravik::RscManager::GetResourceList()[0], gold - GameConfigTable::GauntletRerollCost());
    // Pressed straight after the reroll with no frames between, so the reroll must not start the
    // one-second wait again.
    ASSERT_EQ(engine::EventSystem::Press(offer->PerkList[0]->gameObject()), engine::PressResult::Pressed);
    const int32_t second = offer->PerkList[0]->PerkId;
    RealSeconds(1.0f);
    ASSERT_EQ(PopupChoosePerkGauntlet::chosenPerks().size(), 2u);

    // The perk list shows the latest choice first.
    GameScene* scene = GameScene::Instance();
    ASSERT_NE(scene, nullptr);
    scene->OnClickShowPerkList();
    Frames(3);
    auto* list = static_cast<PopupPerkList*>(PopupManager::Instance()->GetPopup(PopupID::PopupPerkList));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->gameObject()->activeSelf());
    RealSeconds(1.0f);
    Shot("perk-list");
    std::vector<int32_t> shown;
    engine::Transform* parent = list->perkTemplate->transform()->parent();
    // Walks the template's siblings in their order on screen. Children without a perk badge and
    // hidden badges are skipped, so `shown` holds just what the player sees, from first to last.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* b = parent->GetChild(i)->GetComponent<Dravik::UIElementPerk>(); b && b->gameObject()->activeSelf())
            shown.push_back(b->PerkId);
    EXPECT_EQ(shown, (std::vector<int32_t>{second, chosen}));
    EXPECT_FALSE(list->workingList.front()->purchasable);
}

TEST_F(GauntletPerkRun, ANewBattleStartsWithNoPerkChosen) {
    ASSERT_NE(OpenRun(), nullptr);
    // The chosen perks are a static list shared by all battles. A blank perk is put in by hand so
    // that the list is not empty when the second run opens.
    PopupChoosePerkGauntlet::chosenPerks().push_back(Dravik::Perk{});
    ASSERT_NE(OpenRun(), nullptr);
    // The condition is never true, so the run is not cut short and covers the intro. Nothing is
    // pressed, so an offer that appears in that time adds no perk.
    RunFor(GameConfigTable::CameraAnimStartDuration() + 0.5f, [] { return false; });
    EXPECT_TRUE(PopupChoosePerkGauntlet::chosenPerks().empty());
}

}  // namespace
}  // namespace Tarvel
