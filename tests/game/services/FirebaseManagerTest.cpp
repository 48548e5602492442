/*
 * Runs an FM component on recording clients and compares what they captured with expected text.
 * Make() attaches the component with fixed game values, and Frames() lets the dependency check
 * that opens up analytics be asked for and answered. Tests that look at their own events or
 * properties then clear the start-up records first. EventShapes() and Shape() turn captured events
 * into strings, so a wrong name, parameter order or value kind shows up as a plain text
 * difference.
 */
#include "game/services/FirebaseManager.h"

#include <gtest/gtest.h>

#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/RecordingRemoteConfigClient.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

using engine::AnalyticsParameter;
using FM = FirebaseManager;

// An event as text: name(key=text, key:int, ...), so a table can state shapes and value kinds at once.
std::string Shape(const engine::RecordingAnalyticsClient::Record& r) {
    // The separator tells the value kind: "=" stands before text and ":" before an integer. So
    // level=7 and level:7 are different results, and a parameter that changes its type fails the
    // comparison.
    std::string s = r.name + "(";
    for (size_t i = 0; i < r.parameters.size(); ++i) {
        const auto& p = r.parameters[i];
        if (i) s += ", ";
        // get_if gives null when the value is not text. The else branch then takes it as int64_t,
        // and std::get throws for a third kind, so such a value cannot pass unnoticed.
        if (auto* text = std::get_if<std::string>(&p.value))
            s += p.key + "=" + *text;
        else
            s += p.key + ":" + std::to_string(std::get<int64_t>(p.value));
    }
    return s + ")";
}

class FirebaseManagerTest : public ServicesFixture {
protected:
    FM* Make(int dependencyStatus = 0) {
        // The status has to be in place before the first frame, because that is when the component
        // asks for the check.
        analytics->dependencyStatus = dependencyStatus;
        FM* m = Add<FM>(analytics, remoteClient);
        // The playing level (7) and the highest level (12) differ on purpose here, so an event or
        // property that reads the wrong source gives a visibly wrong number.
        m->sources.playingLevel = [] { return 7; };
        m->sources.highestLevel = [] { return 12; };
        m->sources.playingMode = [] { return GameMode::Event_Tech_Farm; };
        // Each item gets its own count: id 9000 gives 100 and id 9004 gives 104. A property that
        // reads the wrong item therefore shows it in its value.
        m->sources.itemCount = [](ItemID id) { return int32_t(id) - 9000 + 100; };
        m->sources.towerLevel = [](ItemID id) { return id == ItemID::Mg_2 ? 4 : 1; };
        m->sources.unlockedTowerCount = [] { return 3; };
        m->sources.playDay = [] { return 9; };
        return m;
    }
    std::vector<std::string> EventShapes() {
        std::vector<std::string> out;
        for (auto& r : analytics->Events()) out.push_back(Shape(r));
        return out;
    }
    // The fixture shares ownership of both clients with the component, so a test can script them
    // and read their records while the component uses them.
    std::shared_ptr<engine::RecordingAnalyticsClient>    analytics = std::make_shared<engine::RecordingAnalyticsClient>();
    std::shared_ptr<engine::RecordingRemoteConfigClient> remoteClient = std::make_shared<engine::RecordingRemoteConfigClient>();
};

TEST_F(FirebaseManagerTest, StartUpInitialisesInOrderAndStartsTheOneRemoteFetch) {
    FM* m = Make();
    EXPECT_FALSE(m->firebaseInitialized());
    EXPECT_EQ(analytics->dependencyChecks, 0);
    Frames(1);  // Start asks for the check; the answer arrives on the main thread in the frame's update
    EXPECT_EQ(analytics->dependencyChecks, 1);
    ASSERT_TRUE(m->firebaseInitialized());
    EXPECT_EQ(m->dependencyStatus, 0);
    std::vector<std::string> kinds;
    // The value is added only where a record has one: "collection true" carries its state in the
    // name, while "property sign_up_method=Google" uses both fields.
    for (auto& r : analytics->records) kinds.push_back(r.kind + " " + r.name + (r.value.empty() ? "" : "=" + r.value));
    // An ASSERT, because the indexed reads below would run past the end of a shorter list.
    ASSERT_EQ(kinds.size(), 5u);
    EXPECT_EQ(kinds[0], "collection true");
    EXPECT_EQ(kinds[1], "property sign_up_method=Google");
    // Only the eight characters of "user_id " are compared, so the id itself is left open.
    EXPECT_EQ(kinds[2].substr(0, 8), "user_id ");
    EXPECT_EQ(kinds[3], "session_timeout 1800");
    EXPECT_EQ(kinds[4], "event login");
    EXPECT_EQ(remoteClient->fetches.size(), 1u);
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "----------------Init FIREBASE------------------"));
}

TEST_F(FirebaseManagerTest, AFailedDependencyCheckKeepsAnalyticsOffForTheRun) {
    FM* m = Make(7);
    // One frame is enough for the check to be answered; the further two would let a second check
    // show up in dependencyChecks.
    Frames(3);
    EXPECT_FALSE(m->firebaseInitialized());
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    m->menuShowUp("Menu");
    m->Property_Coin();
    EXPECT_TRUE(analytics->records.empty());
    EXPECT_TRUE(remoteClient->fetches.empty()) << "the remote fetch is never started";
    EXPECT_EQ(analytics->dependencyChecks, 1) << "no retry";
}

TEST_F(FirebaseManagerTest, EventsBeforeTheCheckHasFinishedAreLostAndSentAfterIt) {
    FM* m = Make();
    // No frame has run yet, so the check has not even been asked for when these two calls are
    // made.
    m->menuShowUp("Menu");
    m->WinLevel();
    Frames(2);
    analytics->records.clear();
    m->menuShowUp("Menu");
    EXPECT_EQ(EventShapes(), std::vector<std::string>{"menuShowUp(location=Menu)"});
}

TEST_F(FirebaseManagerTest, EventShapesNameParameterOrderAndValueKinds) {
    FM* m = Make();
    Frames(2);
    // Fields not set here keep their defaults, which the expected text spells out: status Failed,
    // counters 0 and tower types -1, next to the one tower type set to 2.
    FM::WinrateParams lost;
    lost.level = 7;
    lost.score = 1200;
    lost.hp = 3;
    lost.type_tower_acid = 2;
    // Each call is stored as a closure, so it runs in the loop after the records are cleared and
    // not while the table is built.
    struct Case { std::function<void()> send; std::string shape; };
    // Level 7 comes from the playingLevel source in Make(), while play_level_campaign(5) reports
    // its own argument. Only WinLevel and LoseLevel send integers; numbers in the other events,
    // such as value=250, go out as text.
    std::vector<Case> cases{
        {[&] { m->buttonPress("PopupShop", FM::BtnID::Gem); }, "buttonPress(location=PopupShop, btnID=Gem, level=7)"},
        {[&] { m->btnShowUp(FM::ELocation::Menu, FM::ELocation::PopupRevive, "Video", "on"); },
         "btnShowUp(prvLocation=Menu, location=PopupRevive, btnID=Video, btnStatus=on)"},
        {[&] { m->videoAds("PopupSpin"); }, "videoAds(location=PopupSpin, level=7)"},
        {[&] { m->dailyQuestAdd(true, 4); }, "dailyQuestAdd(questType=secret, questID=4)"},
        {[&] { m->dailyQuestCompleted(false, 11); }, "dailyQuestCompleted(questType=normal, questID=11)"},
        {[&] { m->present_offer("HotDeal", "3", "Starter"); }, "present_offer(item_category=HotDeal, item_id=3, item_name=Starter)"},
        {[&] { m->earn_virtual_currency(ItemID::Coin, 250, "IdleReward"); },
         "earn_virtual_currency(item_name=Coin, item_id=Coin, virtual_currency_name=Coin, value=250, location=IdleReward, level=7)"},
        {[&] { m->spend_virtual_currency(ItemID::Gem, 30, "PopupShop"); },
         "spend_virtual_currency(item_name=Gem, item_id=Gem, virtual_currency_name=Gem, value=30, location=PopupShop, level=7)"},
        {[&] { m->winrate(&lost); },
         "winrate(level=7, status=Failed, spend_coin_ingame=0, earn_coin_ingame=0, score=1200, hp=3, percent_complete=0, "
         "firstWinCount=0, revive_total=0, type_tower_machingun=-1, type_tower_acid=2, type_tower_frozen=-1, "
         "type_tower_rocket=-1, type_tower_thunder=-1)"},
        {[&] { m->level_up(); }, "level_up(level=7)"},
        {[&] { m->tower_mg_profile(ItemID::Mg_2); }, "mg_tower_profile(level=7, Mg_2=4)"},
        {[&] { m->tower_thunder_profile(ItemID::Thunder_1); }, "thunder_tower_profile(level=7, Thunder_1=1)"},
        {[&] { m->play_level_campaign(5); }, "play_level(level=5)"},
        {[&] { m->play_event(GameMode::Event_Tower_Trainee); }, "play_event(game_mode=Event_Tower_Trainee)"},
        {[&] { m->tutorial_begin(); }, "tutorial_begin()"},
        {[&] { m->tutorial_complete(); }, "tutorial_complete()"},
        {[&] { m->WinLevel(); }, "WinLevel(WinLevel:7)"},
        {[&] { m->LoseLevel(3); }, "LoseLevel(game_mode=Event_Tech_Farm, level:7, wave_index:3)"},
    };
    for (auto& c : cases) {
        analytics->records.clear();
        c.send();
        // Comparing with a one-element list also proves that the call sent exactly one event.
        EXPECT_EQ(EventShapes(), std::vector<std::string>{c.shape});
    }
}

TEST_F(FirebaseManagerTest, EventsWithNothingToReportSendNothing) {
    FM* m = Make();
    Frames(2);
    analytics->records.clear();
    m->winrate(nullptr);
    m->tower_mg_profile(ItemID::None);
    m->tower_ice_profile(ItemID::None);
    EXPECT_TRUE(analytics->records.empty());
}

TEST_F(FirebaseManagerTest, UserPropertiesAreDecimalTextUnderTheirNames) {
    FM* m = Make();
    Frames(2);
    analytics->records.clear();
    m->PropertyUpdateAll();
    m->Property_PlayCard();
    std::vector<std::string> got;
    for (auto& r : analytics->records) got.push_back(r.name + "=" + r.value);
    // PropertyUpdateAll sends the first six in this order and Property_PlayCard adds the last. The
    // 104 and 106 come from the itemCount source, for ids 9004 and 9006.
    EXPECT_EQ(got, (std::vector<std::string>{"currentLevel=12", "currentCoin=100", "currentGem=101", "totalDayLogin=9",
                                             "totalRewardperDay=104", "totalTurrets=3", "currentPlayCard=106"}));
}

TEST_F(FirebaseManagerTest, FirstSessionSendsEachNameOnceInTheFirstRunOnly) {
    FM* m = Make();
    m->FirstSession("open_mission");  // before initialisation: lost, and burned for the run
    Frames(2);
    analytics->records.clear();
    // Of the five names two get through: the second open_shop is a repeat, the empty name is
    // ignored, and open_mission was used up by the call before initialisation.
    for (const char* name : {"open_shop", "open_shop", "", "open_mission", "play_tut_0_1"}) m->FirstSession(name);
    EXPECT_EQ(EventShapes(), (std::vector<std::string>{"s0_open_shop()", "s0_play_tut_0_1()"}));

    engine::Settings::SetInt(FM::FirstSessionSetting, 1);  // the game has been quit once
    analytics->records.clear();
    // Emptied so that the last check shows exactly what the next call adds: the name is still
    // noted although no event goes out.
    m->firstSessionActions.clear();
    m->FirstSession("open_event");
    EXPECT_TRUE(analytics->records.empty());
    EXPECT_EQ(m->firstSessionActions, std::vector<std::string>{"open_event"});
}

}  // namespace
}  // namespace Tarvel
