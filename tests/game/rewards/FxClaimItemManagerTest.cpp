/*
 * Follows claimed rewards from the incoming item list through chest conversion, earning and saving
 * to the moment they are shown. A recording presentation stands in for the screens and, unless a
 * test sets its own handler, runs each completion callback at once, so results can be checked
 * right after the call. Several cases read the item file from inside a callback, which proves that
 * saving comes before showing. Others cover coin shares, the daily bonus limit, refused items and
 * a save that fails.
 */
#include "game/rewards/FxClaimItemManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/DataFolder.h"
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
        // The raw pointer is taken before ownership moves into the game scope; tests use it to set
        // the handler and read the records. It must not be used once the presentation is unwired.
        screens = owned.get();
        GameScope().Wire<RewardPresentation>(std::move(owned));
    }
    // Chests of known contents, and a presentation the test may set; it records what it was handed.
    struct Screens : RewardPresentation {
        std::function<void(const std::vector<ItemValue>&, std::function<void()>)> presentation;
        std::vector<RewardShow> shows;
        std::vector<ItemValue>  bonuses, cards;
        std::vector<std::vector<int32_t>> flights;
        // An empty optional means the contents are unknown, which differs from a chest that holds
        // nothing: ConvertChest then keeps the chest itself as an item.
        std::optional<std::vector<ItemValue>> chestContents(ItemID chest) override {
            if (chest == ItemID::Chest_Basic) return std::vector<ItemValue>{{ItemID::Coin, 3000}};
            if (chest == ItemID::Chest_Epic) return std::vector<ItemValue>{{ItemID::Part_Mg_2, 2}, {ItemID::Chip, 5}};
            return std::nullopt;
        }
        void present(RewardShow show) override {
            // The record is a copy taken first, because `done` is moved out of `show` when a
            // handler is set.
            shows.push_back(show);
            if (presentation) presentation(show.items, std::move(show.done));
            else if (show.done) show.done();
        }
        void presentBonus(const ItemValue& item, bool, bool, std::string_view, int32_t,
                          std::function<void()> landed) override {
            bonuses.push_back(item);
            // Landing is reported immediately, so whatever the manager does on landing has
            // happened by the time ClaimBonus returns.
            if (landed) landed();
        }
        void addCard(const ItemValue& item) override { cards.push_back(item); }
        void flyCoins(ItemID, const std::vector<int32_t>& shares, std::string_view, engine::Vector3, float,
                      std::function<void()> done) override {
            flights.push_back(shares);
            if (done) done();
        }
        void setupCamera(engine::Camera*) override {}
    };
    FxClaimItemManager* fx = nullptr;
    Screens* screens = nullptr;
};

TEST_F(FxClaimItemManagerTest, ChestsOfKnownContentsOpenIntoTheirContentsTimesTheirCount) {
    using I = ItemID;
    struct Case { std::vector<ItemValue> in; std::string out; };
    // Contents are multiplied by the chest count and merged with equal items: two epic chests give
    // 2 x 2 parts and 2 x 5 chips, and 500 loose coins join the 3000 of a basic chest in a single
    // entry of 3500.
    for (auto [in, out] : std::vector<Case>{
             {{{I::Chest_Epic, 2}}, "10001x4 9007x10"},
             {{{I::Coin, 500}, {I::Chest_Basic, 1}}, "9000x3500"},
             {{{I::Chest_Rare, 1}, {I::Gem, 5}}, "9001x5 12001x1"},  // unknown contents: earned as the chest, after the rest
             {{{I::Coin, 500}, {I::Coin, -300}, {I::Chest_Basic, -1}}, "9000x500"},  // negative amounts are refused
             {{}, ""}})
        EXPECT_EQ(Text(FxClaimItemManager::ConvertChest(in)), out) << Text(in);
}

TEST_F(FxClaimItemManagerTest, ItemsAreEarnedAndSavedBeforeThePresentationStarts) {
    std::string savedWhenPresented;
    bool ended = false;
    screens->presentation = [&](const std::vector<ItemValue>& list, std::function<void()> done) {
        // Reads the file while the presentation is running and before `done` is called, so the
        // 6000 coins of the two chests can only be there if saving came first.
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

    // With no item store to earn into, the claim returns false and the done action must not run,
    // unlike the case above where only the presentation is absent.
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
    // The claim gets three frames to complete before the amounts are read, in memory and then from
    // the file.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(items->Item(ItemID::Coin), 220);
    EXPECT_EQ(*DataPersistent::ReadDataExist<ItemData>("ItemDataPath")->datas.Find(ItemID::Coin), 220);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(FxClaimItemManagerTest, TheChestOpenedIsTheFirstChestAndAChestOpeningVariesCoinsInStepsOfAHundred) {
    int32_t chest = 0;
    // The gem in front is skipped and the basic chest behind does not replace the epic one, so the
    // first chest in list order is reported.
    FxClaimItemManager::ConvertChest({{ItemID::Gem, 1}, {ItemID::Chest_Epic, 1}, {ItemID::Chest_Basic, 1}}, &chest);
    EXPECT_EQ(chest, int32_t(ItemID::Chest_Epic));
    FxClaimItemManager::ConvertChest({{ItemID::Gem, 1}}, &chest);
    // Without a chest the output is overwritten with 9999, so the epic id from the call before
    // does not linger.
    EXPECT_EQ(chest, 9999);

    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        // The third argument turns the variation on, and the chest output may be null. From 1000
        // coins the allowed results are the eight hundreds from 600 to 1300; the 300 seeds must
        // hit at least five of them.
        auto out = FxClaimItemManager::ConvertChest({{ItemID::Coin, 1000}, {ItemID::Gem, 7}}, nullptr, true);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1].value, 7) << "only coins vary";
        int32_t v = out[0].value;
        EXPECT_EQ(v % 100, 0) << v;
        EXPECT_GE(v, 600);
        EXPECT_LE(v, 1300);
        seen.insert(v);
    }
    EXPECT_GE(seen.size(), 5u) << "the amount is drawn, not fixed";
}

// The flags run parallel to the item list and describe what was held before the claim. Part_Ice_1
// is new although it has already been earned when the show is recorded, Part_Mg_1 is not because
// one was earned beforehand, and coins and gems stay unmarked even at a holding of zero.
TEST_F(FxClaimItemManagerTest, OnlyItemsThePlayerHoldsNoneOfAreMarkedNewAndNeverCoinsOrGems) {
    items->EarnItem(ItemID::Part_Mg_1, 1);
    ASSERT_TRUE(fx->OnShowList(ItemSourceEarn::Generic,
                               {{ItemID::Coin, 5}, {ItemID::Gem, 5}, {ItemID::Part_Mg_1, 1}, {ItemID::Part_Ice_1, 1}},
                               "Test"));
    ASSERT_EQ(screens->shows.size(), 1u);
    EXPECT_EQ(screens->shows[0].isNew, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(screens->shows[0].saved);
}

// Every share but the last is equal and the last takes the remainder. For 500 in-game coins that
// is 29 shares of 16, making 464, and a last one of 36; for 299 it is 28 shares of 10 and a last
// one of 19. Amounts too small to split, such as 40 gems, fly as one share.
TEST_F(FxClaimItemManagerTest, CoinsFlyInSharesThatAddUpToTheAmount) {
    struct Case { ItemID item; int32_t amount; size_t count; int32_t each; int32_t last; };
    for (auto c : std::vector<Case>{{ItemID::Coin, 2500, 2, 1000, 1500},
                                    {ItemID::CoinInGame, 500, 30, 16, 36},
                                    {ItemID::CoinInGame, 299, 29, 10, 19},
                                    {ItemID::Gem, 40, 1, 40, 40},
                                    {ItemID::Coin, 1000, 1, 1000, 1000}}) {
        std::vector<int32_t> shares = FxClaimItemManager::CoinShares(c.item, c.amount);
        ASSERT_EQ(shares.size(), c.count) << c.amount;
        for (size_t i = 0; i + 1 < shares.size(); ++i) EXPECT_EQ(shares[i], c.each) << c.amount;
        EXPECT_EQ(shares.back(), c.last) << c.amount;
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.amount);
    }
}

TEST_F(FxClaimItemManagerTest, FlyingCoinsAreEarnedAndSavedBeforeTheyFlyAndOtherItemsAreRefused) {
    int32_t savedWhenFlying = -1;
    screens->presentation = nullptr;
    bool landed = false;
    // The callback runs from inside flyCoins, so the amount it reads from the file was saved
    // before the flight began.
    ASSERT_TRUE(fx->OnShowCoin(ItemSourceEarn::AirDrop, {ItemID::Gem, 120}, "Test", {}, 1, [&] {
        savedWhenFlying = *DataPersistent::ReadDataExist<ItemData>("ItemDataPath")->datas.Find(ItemID::Gem);
        landed = true;
    }));
    EXPECT_TRUE(landed);
    EXPECT_EQ(savedWhenFlying, 120);
    ASSERT_EQ(screens->flights.size(), 1u);
    EXPECT_EQ(screens->flights[0], (std::vector<int32_t>{50, 70}));

    engine::LogCapture log;
    // A refused item returns false and leaves the holdings unchanged, so a caller must not take
    // the call itself as proof of payment.
    EXPECT_FALSE(fx->OnShowCoin(ItemSourceEarn::AirDrop, {ItemID::Chip, 3}, "Test", {}, 1));
    EXPECT_EQ(items->Item(ItemID::Chip), 0);
    EXPECT_TRUE(log.Contains("only coins, gems and in-game coins"));
}

TEST_F(FxClaimItemManagerTest, TheDoubleRewardIsCountedPerDayAndItsBonusLandsAsACard) {
    // Of the 120 gems asked for only 50 are earned, and the card must show that reduced amount,
    // not the requested one.
    ASSERT_TRUE(fx->ClaimBonus(ItemSourceEarn::LuckySpin, {ItemID::Gem, 120}, "Test", 9999));
    EXPECT_EQ(items->Item(ItemID::Gem), 50) << "a gem bonus is at most 50";
    ASSERT_EQ(screens->cards.size(), 1u);
    EXPECT_EQ(Text(screens->cards), "9001x50");
    EXPECT_EQ(FxClaimItemManager::bonusToday(), 1);

    // Passing a value sets the counter, which puts the day at its limit without claiming that many
    // bonuses.
    FxClaimItemManager::bonusToday(FxClaimItemManager::MaxBonusOneDay);
    EXPECT_FALSE(FxClaimItemManager::CanOfferBonus());
    Advance(24 * 3600);  // the next day of the year
    // The reset is checked after this call, which compares the day with the advanced clock and
    // clears the count.
    FxClaimItemManager::RefreshBonusDay();
    EXPECT_EQ(FxClaimItemManager::bonusToday(), 0);
    EXPECT_TRUE(FxClaimItemManager::CanOfferBonus());
}

TEST_F(FxClaimItemManagerTest, AClaimThatCannotBeSavedStaysEarnedAndTheOverlayIsToldSo) {
    std::filesystem::path blocker = root / "blocker";
    { std::ofstream(blocker) << "a file where the data folder should be"; }
    // No folder can be created beneath a regular file, so every save from here on fails. The inner
    // block above closes the stream first, so the blocking file is complete on disk.
    engine::DataFolder::SetRoot(blocker / "data");
    engine::LogCapture log;
    // The claim still counts as successful: the gems stay in memory, and the failed save shows
    // only in the `saved` flag and the log.
    EXPECT_TRUE(fx->OnShowList(ItemSourceEarn::Generic, {{ItemID::Gem, 3}}, "Test"));
    ASSERT_EQ(screens->shows.size(), 1u);
    EXPECT_FALSE(screens->shows[0].saved);
    EXPECT_EQ(items->Item(ItemID::Gem), 3) << "kept for the next save";
    EXPECT_TRUE(log.Contains("could not be saved"));
}

}  // namespace
}  // namespace Tarvel
