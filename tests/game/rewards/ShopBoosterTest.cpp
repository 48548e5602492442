/*
 * Checks the random choice of a booster and two displays that depend on daily counts: the shop
 * badge and the spin videos left. The counts are written straight into Settings under the keys
 * that the classes publish, so no chest or spin has to be used first. The last two tests need
 * AssembleGame, which sets up the game objects they look up or work with.
 */
#include "game/rewards/ShopBooster.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/progress/NoticeManager.h"
#include "game/rewards/PopupSpin.h"
#include "game/rewards/RewardServices.h"
#include "game/rewards/ShopChest.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

using ShopBoosterTest = ProgressFixture;

TEST_F(ShopBoosterTest, BoostersAreDrawnByTheirWeights) {
    engine::Random::InitState(7);
    std::map<ItemID, int> drawn;
    constexpr int N = 20000;
    // Looking up a booster creates its entry at 0 on first sight, so the map ends up with just the
    // boosters that were drawn.
    for (int i = 0; i < N; ++i) ++drawn[ShopBooster::GetRandomBooster()];
    EXPECT_EQ(drawn.size(), 3u) << "no booster of weight 0";
    // Each booster comes with its weight in percent: r in [0, 25) Meteor, [25, 75) Freeze, [75, 100) ThunderBall.
    EXPECT_NEAR(drawn[ItemID::Booster_Meteor] / double(N), 0.25, 0.006);
    EXPECT_NEAR(drawn[ItemID::Booster_Freeze] / double(N), 0.50, 0.006);
    EXPECT_NEAR(drawn[ItemID::Booster_ThunderBall] / double(N), 0.25, 0.006);
}

TEST_F(ShopBoosterTest, ShopBadgesShowTheFreeTakesLeftToday) {
    AssembleGame();
    highest = 10;
    auto* chest = Create<ShopChest>("Chest");
    chest->canOpenByAds = true;
    chest->MaxOpenFreeOneDay = 3;
    engine::Settings::SetInt(ShopChest::OpenFreeTodayKey, 1);
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    auto* notice = badge->AddComponent<Notice>();
    notice->id = NoticeID::Shop_Free_Basic_Chest;
    // The badge object stays active. Its child mark is what the notice shows or hides, so the test
    // looks at the mark.
    notice->bg = engine::GameObject::Create("Mark");
    notice->txtMsg = notice->bg->AddComponent<engine::Text>();
    Create<NoticeManager>("Notices");
    Frame();
    EXPECT_TRUE(notice->bg->activeSelf());
    // Three free openings a day less the one already used leaves 2.
    EXPECT_EQ(notice->txtMsg->text, "2");

    // Two takes are still left, so the badge can disappear only because the chest no longer opens
    // by video.
    chest->canOpenByAds = false;
    Frame();  // the module checks its badges every frame
    EXPECT_FALSE(notice->bg->activeSelf());
}

TEST_F(ShopBoosterTest, SpinVideosLeftFollowTheDailyCount) {
    AssembleGame();
    // The limit is five a day: after four videos one is left, after five none.
    for (auto [used, left] : std::vector<std::pair<int, bool>>{{0, true}, {4, true}, {5, false}}) {
        engine::Settings::SetInt(PopupSpin::AdsSpinMenuTodayKey, used);
        EXPECT_EQ(GameScope().Find<RewardSources>()->spinVideoLeftInMenu(), left) << used;
    }
}

}  // namespace
}  // namespace Tarvel
