/*
 * Checks how special offer packs are validated, counted against their limits and reported as free
 * video offers. Validation gives each pack its group's type and settles its timer and limit; takes
 * are then kept in the engine's settings under a key made from group type and pack name. A pack
 * stays active while its count is below its limit, and HasAdsOffer sums this up over the
 * video-priced packs. Resetting a pack or a group clears the counts, so the offers open again.
 */
#include "game/progress/SpecialOffersManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

// Without the last two arguments the pack has no timer of its own and is priced in videos, which
// is the kind HasAdsOffer looks at.
SpecialOfferPackSetting Pack(const char* name, int32_t limit, ScheduleID schedule = ScheduleID::None,
                             ItemID price = ItemID::Ads) {
    SpecialOfferPackSetting p;
    p.name = name;
    p.limit = limit;
    p.scheduleID = schedule;
    p.itemPrice = price;
    p.itemValues = {{ItemID::Coin, 4000}};
    return p;
}

SpecialOfferGroup Group(SpecialOfferGroupType type, std::vector<SpecialOfferPackSetting> packs,
                        ScheduleID schedule = ScheduleID::None) {
    SpecialOfferGroup g;
    g.groupType = type;
    g.packs = std::move(packs);
    g.groupScheduleID = schedule;
    return g;
}

class SpecialOffersManagerTest : public ProgressFixture {
protected:
    // The groups have to be filled in before Frame, because Start runs there and works from them.
    // The returned pointer is valid only until the engine is reset.
    SpecialOffersManager* Offers(std::vector<SpecialOfferGroup> groups) {
        auto* m = Create<SpecialOffersManager>();
        m->offerData.specialOfferGroups = std::move(groups);
        Frame();  // Start
        return m;
    }
};

TEST_F(SpecialOffersManagerTest, ValidationGivesPacksTheirGroupsTypeTimerAndLimit) {
    struct Case { ScheduleID group, pack; int32_t limit; ScheduleID packAfter; int32_t limitAfter; };
    using S = ScheduleID;
    // The group's timer wins over the pack's: with Daily on the group and Hot_Deal_1 on the pack,
    // the pack ends up with Daily. A limit of -1 means unlimited and is kept only without a timer;
    // with one it becomes 1, while a given limit such as 4 stays. With no timer at all, even a
    // limit of 3 turns into -1.
    for (auto c : std::vector<Case>{{S::None, S::None, 3, S::None, -1},       // no timer: unlimited
                                    {S::None, S::Special_Offers_Hot_Deal_0, -1, S::Special_Offers_Hot_Deal_0, 1},
                                    {S::None, S::Special_Offers_Hot_Deal_0, 4, S::Special_Offers_Hot_Deal_0, 4},
                                    {S::Special_Offers_Daily, S::None, -1, S::Special_Offers_Daily, 1},
                                    {S::Special_Offers_Daily, S::Special_Offers_Hot_Deal_1, 2, S::Special_Offers_Daily, 2}}) {
        SpecialOfferData data;
        data.specialOfferGroups = {Group(SpecialOfferGroupType::Weekly, {Pack("A", c.limit, c.pack)}, c.group)};
        data.Validate();
        const SpecialOfferPackSetting& p = data.specialOfferGroups[0].packs[0];
        EXPECT_EQ(p.groupType, SpecialOfferGroupType::Weekly);
        EXPECT_EQ(p.scheduleID, c.packAfter) << int(c.group) << "/" << int(c.pack);
        EXPECT_EQ(p.limit, c.limitAfter) << int(c.group) << "/" << int(c.pack);
    }
}

TEST_F(SpecialOffersManagerTest, ARepeatedPackNameInAGroupIsNotValid) {
    SpecialOfferData data;
    data.specialOfferGroups = {Group(SpecialOfferGroupType::HotDeal, {Pack("A", 1), Pack("A", 1), Pack("B", 1)}),
                               Group(SpecialOfferGroupType::Daily, {Pack("A", 1)})};
    engine::LogCapture log;
    data.Validate();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Không được phép trùng tên pack trong group"));
    // The first pack of a repeated name keeps it and only the later one is renamed. Takes are
    // stored by name, so two packs called A in one group would share a count.
    EXPECT_EQ(data.specialOfferGroups[0].packs[1].name, "Not valid");
    EXPECT_EQ(data.specialOfferGroups[0].packs[2].name, "B");
    EXPECT_EQ(data.specialOfferGroups[1].packs[0].name, "A") << "names are unique per group";
}

TEST_F(SpecialOffersManagerTest, TakesAreCountedUnderGroupAndPackNameUntilAReset) {
    // The pack's timer needs a running task, because Reset restarts that task as well as clearing
    // the count.
    Schedules({Timer(ScheduleID::Special_Offers_Hot_Deal_0, "0:06:00:00", 1)});
    auto* m = Offers({Group(SpecialOfferGroupType::HotDeal, {Pack("Coins", 2, ScheduleID::Special_Offers_Hot_Deal_0)})});
    SpecialOfferPackSetting& pack = m->offerData.specialOfferGroups[0].packs[0];
    EXPECT_EQ(pack.buyCountStr(), "HotDealCoins");
    struct Step { int32_t takes; bool active; };
    // With a limit of 2 the pack is open at 0 and 1 takes and closed at 2. The count of 5 shows
    // that going past the limit keeps it closed.
    for (auto [takes, active] : std::vector<Step>{{0, true}, {1, true}, {2, false}, {5, false}}) {
        pack.buyCount(takes);
        EXPECT_EQ(engine::Settings::GetInt("HotDealCoins"), takes);
        EXPECT_EQ(pack.isActive(), active) << takes;
        EXPECT_EQ(m->HasAdsOffer(), active) << takes;
    }
    // Seven hours run past the six-hour timer, so the task is finished before Reset and must be
    // running again after it.
    Advance(7 * 3600);
    ASSERT_TRUE(TimeSchedule::Instance()->GetScheduleTask(ScheduleID::Special_Offers_Hot_Deal_0)->IsFinished());
    pack.Reset();
    EXPECT_TRUE(pack.isActive());
    EXPECT_FALSE(TimeSchedule::Instance()->GetScheduleTask(ScheduleID::Special_Offers_Hot_Deal_0)->IsFinished());

    pack.buyCount(2);
    // The settings key is built from the current name, so the 2 takes stay under HotDealCoins
    // while the pack now reads a key that has never been written. Renaming a pack in the content
    // therefore gives players its full limit again.
    pack.name = "Gold";  // a renamed pack counts from 0
    EXPECT_EQ(pack.buyCount(), 0);
}

TEST_F(SpecialOffersManagerTest, OnlyVideoPricedPacksCountAsFreeOffers) {
    // The gem-priced pack is never taken in this test, yet HasAdsOffer turns false once A and B
    // are used up, so it is the price that keeps that pack out of the answer.
    auto* m = Offers({Group(SpecialOfferGroupType::Daily, {Pack("Gems", 1, ScheduleID::None, ItemID::Gem)}),
                      Group(SpecialOfferGroupType::Weekly, {Pack("A", 1), Pack("B", 1)}, ScheduleID::Special_Offers_Weekly)});
    EXPECT_EQ(m->adsPackSettings.size(), 2u);
    EXPECT_TRUE(m->HasAdsOffer());
    m->offerData.specialOfferGroups[1].packs[0].buyCount(1);
    EXPECT_TRUE(m->HasAdsOffer());
    m->offerData.specialOfferGroups[1].packs[1].buyCount(1);
    EXPECT_FALSE(m->HasAdsOffer()) << "every video pack at its limit";
    // This test creates no TimeSchedule, so resetting a group that names a timer must also work
    // when there is no task to restart.
    m->offerData.specialOfferGroups[1].Reset();
    EXPECT_TRUE(m->HasAdsOffer());
}

}  // namespace
}  // namespace Tarvel
