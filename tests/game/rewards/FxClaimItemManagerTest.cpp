#include "game/rewards/FxClaimItemManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/IdleRewardManager.h"
#include "game/rewards/RewardPresentation.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

class FxClaimItemManagerTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        fx = Create<FxClaimItemManager>("Fx");
        auto owned = std::make_unique<Screens>();
        screens = owned.get();
        GameScope().Wire<RewardPresentation>(std::move(owned));
    }
    // Chests of known contents, and a presentation the test may set.
    struct Screens : RewardPresentation {
        std::function<void(const std::vector<ItemValue>&, std::function<void()>)> presentation;
        std::optional<std::vector<ItemValue>> chestContents(ItemID chest) override {
            if (chest == ItemID::Chest_Basic) return std::vector<ItemValue>{{ItemID::Coin, 3000}};
            if (chest == ItemID::Chest_Epic) return std::vector<ItemValue>{{ItemID::Part_Mg_2, 2}, {ItemID::Chip, 5}};
            return std::nullopt;
        }
        void present(const std::vector<ItemValue>& list, std::string_view, std::function<void()> done, bool,
                     std::function<void()>, float, int32_t) override {
            if (presentation) presentation(list, std::move(done));
            else if (done) done();
        }
    };
    FxClaimItemManager* fx = nullptr;
    Screens* screens = nullptr;
};

TEST_F(FxClaimItemManagerTest, ChestsOfKnownContentsOpenIntoTheirContentsTimesTheirCount) {
    using I = ItemID;
    struct Case { std::vector<ItemValue> in; std::string out; };
    for (auto [in, out] : std::vector<Case>{
             {{{I::Chest_Epic, 2}}, "10001x4 9007x10"},
             {{{I::Coin, 500}, {I::Chest_Basic, 1}}, "9000x3500"},
             {{{I::Chest_Rare, 1}, {I::Gem, 5}}, "12001x1 9001x5"},  // unknown contents: earned as the chest
             {{}, ""}})
        EXPECT_EQ(Text(FxClaimItemManager::ConvertChest(in)), out) << Text(in);
}

TEST_F(FxClaimItemManagerTest, ItemsAreEarnedAndSavedBeforeThePresentationStarts) {
    std::string savedWhenPresented;
    bool ended = false;
    screens->presentation = [&](const std::vector<ItemValue>& list, std::function<void()> done) {
        auto stored = DataPersistent::ReadDataExist<ItemData>("ItemDataPath");
        savedWhenPresented = std::to_string(*stored->datas.Find(ItemID::Coin)) + " " + Text(list);
        done();
    };
    ASSERT_TRUE(fx->OnShowList(ItemSourceEarn::ChestBasic, {{ItemID::Chest_Basic, 2}}, "Shop", [&] { ended = true; }));
    EXPECT_EQ(savedWhenPresented, "6000 9000x6000");
    EXPECT_TRUE(ended);
    EXPECT_EQ(items->Item(ItemID::Coin), 6000);
}

TEST_F(FxClaimItemManagerTest, WithoutAPresentationTheDoneActionRunsAtOnceAndWithoutItemsNothingIsEarned) {
    GameScope().Unwire<RewardPresentation>();
    bool ended = false;
    ASSERT_TRUE(fx->OnShowList(ItemSourceEarn::Generic, {{ItemID::Gem, 3}}, "Test", [&] { ended = true; }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(items->Item(ItemID::Gem), 3);

    player->itemsOf = nullptr;
    engine::LogCapture log;
    ended = false;
    EXPECT_FALSE(fx->OnShowList(ItemSourceEarn::Generic, {{ItemID::Gem, 3}}, "Test", [&] { ended = true; }));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(log.Contains("not earned"));
}

TEST_F(FxClaimItemManagerTest, TheIdleClaimEarnsItsCoinsThroughThePresenter) {
    AssembleGame();
    Schedules({Timer(ScheduleID::IdleReward, "0:01:00:00", 60)});
    highest = 10;
    auto* idle = Create<IdleRewardManager>("Idle");
    Frame();
    Advance(5 * 60);
    Frame();
    idle->ClaimReward(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(items->Item(ItemID::Coin), 220);
    EXPECT_EQ(*DataPersistent::ReadDataExist<ItemData>("ItemDataPath")->datas.Find(ItemID::Coin), 220);
}

}  // namespace
}  // namespace Tarvel
