// Game tips: armed by their trigger, shown after their delay at a once-a-second check, closed by their out event;
// each is shown once, saved in the item record the moment it shows, and never loaded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Tables.h"
#include "game/progress/ItemManager.h"
#include "game/tutorial/GameTipManager.h"
#include "game/tutorial/ObjectMarker.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using Ev = GameTipTriggerEnum;
using TipState = GameTip::TipState;

// Builds an enabled tip row with no delay and no pause unless asked. The marker keeps its default,
// and a test that needs one sets it afterwards.
GameTipRecord Row(GameTipEnum id, Ev in, Ev out, float delay = 0, bool pause = false) {
    GameTipRecord r;
    r.Id = id;
    r.Enable = true;
    r.EventTriggerIn = in;
    r.EventTriggerOut = out;
    r.TimePenaltyFromTrigger = delay;
    r.PauseGame = pause;
    // The doubled backslash puts two characters in the text, a backslash and an n, as in a table
    // cell. The manager has to turn them into a line break when it shows the tip.
    r.Message = "line one\\nline two";
    return r;
}

class GameTips : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
    }
    // Time scale holds live in shared static state, so they are cleared here; a tip still pausing
    // at the end of a test would otherwise slow down the next one.
    void TearDown() override {
        engine::TimeScaleArbiter::Reset();
        MenuFixture::TearDown();
    }
    // A tip manager with its layer's text and close button, loaded from the shipped tip table.
    GameTipManager* MakeManager() {
        auto* go = engine::GameObject::Create("Tips");
        // The object is switched off while its fields are filled in and switched on last, so the
        // manager starts with its text, button and layer in place.
        go->SetActive(false);
        auto* m = go->AddComponent<GameTipManager>();
        m->tmp_message = engine::GameObject::Create("Message")->AddComponent<engine::Text>();
        m->btn_close = engine::GameObject::Create("Close")->AddComponent<engine::Button>();
        m->can_GameTip = engine::GameObject::Create("Layer");
        go->SetActive(true);
        return m;
    }
    // Replaces the loaded tips with the given rows, all idle. The list is rebuilt, so a reference
    // to an earlier entry must not be kept across this call.
    static void Use(GameTipManager* m, std::vector<GameTipRecord> rows) {
        m->allTips.clear();
        for (GameTipRecord& r : rows) m->allTips.push_back(GameTip{TipState::Idle, std::move(r), -1});
    }
    // This is the player's live list, not a copy: pushing an id marks the tip as seen for managers
    // made later.
    std::vector<GameTipEnum>& Shown() { return Items().itemData->gameTipsShown; }
    bool SavedAsShown(GameTipEnum id) {
        // The record on disk, read back afresh.
        ItemManager reread;
        // A second ItemManager loads the record from its file, so an id that was only added in
        // memory does not count as saved.
        reread.Load();
        auto& shown = reread.itemData->gameTipsShown;
        return std::find(shown.begin(), shown.end(), id) != shown.end();
    }
};

TEST_F(GameTips, EventsArmDisarmAndCloseTipsByTheirInAndOutEvents) {
    struct Case {
        const char* what;
        Ev in, out;
        std::vector<Ev> events;
        bool showFirst;  // shown (and the check run) before the events
        TipState expected;
    };
    // A tip whose in and out events are the same is armed and disarmed within one call. It ends
    // Idle and not Done, because Done is for a tip that was on screen.
    for (const Case& c : std::vector<Case>{
             {"the in event arms", Ev::OnNewWave, Ev::OnClickButton, {Ev::OnNewWave}, false, TipState::Wait},
             {"another event does nothing", Ev::OnNewWave, Ev::OnClickButton, {Ev::OnSellTower}, false, TipState::Idle},
             {"the same in and out event disarms at once", Ev::OnNewWave, Ev::OnNewWave, {Ev::OnNewWave}, false,
              TipState::Idle},
             {"the out event disarms an armed tip", Ev::OnNewWave, Ev::OnBossKilled, {Ev::OnNewWave, Ev::OnBossKilled},
              false, TipState::Idle},
             {"the out event closes a showing tip", Ev::OnNewWave, Ev::OnBossKilled, {Ev::OnBossKilled}, true,
              TipState::Done},
             {"the close button closes a tip that closes on it", Ev::OnNewWave, Ev::OnClickButton,
              {Ev::OnClickButton}, true, TipState::Done},
             {"the close button leaves a tip that closes on something else", Ev::OnNewWave, Ev::OnBossKilled,
              {Ev::OnClickButton}, true, TipState::Showing},
         }) {
        GameTipManager* m = MakeManager();
        Use(m, {Row(GameTipEnum::DragDropTower, c.in, c.out)});
        // ShowTip puts the tip on screen directly, without arming or delay, so these cases begin
        // from Showing.
        if (c.showFirst) m->ShowTip(m->allTips[0]);
        for (Ev ev : c.events) {
            // The close button's event goes in through OnClickClose, the route of a real click;
            // the others are reported as game events.
            if (ev == Ev::OnClickButton) m->OnClickClose();
            else m->OnEventGameTip(ev);
        }
        EXPECT_EQ(m->allTips[0].State, c.expected) << c.what;
        // The manager goes at once, so that the next case runs with one manager alone.
        engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(GameTips, ATipShowsAfterItsDelayAtTheSecondsCheckIsSavedAtOnceAndNeverLoadedAgain) {
    GameTipManager* m = MakeManager();
    // This has to be checked before Use throws the loaded tips away.
    EXPECT_EQ(m->allTips.size(), Tables::Instance().GameTips().Get().size()) << "a new player loads every tip";
    Use(m, {Row(GameTipEnum::TapAttack, Ev::OnUserStartIdle, Ev::OnClickButton, 2.0f)});
    Frames(70);  // the first check has run
    m->OnEventGameTip(Ev::OnUserStartIdle);
    // The tip is due 2 seconds after its trigger. At 1.5 seconds no check may show it. At 3.5
    // seconds, after the next wait, at least one check has fallen after the due time, wherever in
    // the second the checks lie.
    Seconds(1.5f);
    EXPECT_EQ(m->allTips[0].State, TipState::Wait) << "not due before its delay";
    Seconds(2.0f);
    ASSERT_EQ(m->allTips[0].State, TipState::Showing);
    EXPECT_EQ(m->tmp_message->text, "line one\nline two");
    EXPECT_TRUE(m->can_GameTip->activeSelf());
    EXPECT_TRUE(m->btn_close->gameObject()->activeSelf());
    EXPECT_TRUE(SavedAsShown(GameTipEnum::TapAttack)) << "saved the moment it shows";

    // Goes through the button's own click event, so it also proves that the manager listens to it.
    m->btn_close->onClick.Invoke();
    EXPECT_EQ(m->allTips[0].State, TipState::Done);
    EXPECT_FALSE(m->can_GameTip->activeSelf());
    // The trigger is repeated to show that Done is final: the in event arms a tip from Idle but
    // does not bring a closed one back.
    m->OnEventGameTip(Ev::OnUserStartIdle);
    EXPECT_EQ(m->allTips[0].State, TipState::Done) << "a closed tip never comes again";

    // A later manager (the next battle) leaves it out, and so does a player who has seen every tip.
    engine::Object::DestroyImmediate(m->gameObject());
    GameTipManager* next = MakeManager();
    for (const GameTip& tip : next->allTips) EXPECT_NE(tip.rc.Id, GameTipEnum::TapAttack);
    engine::Object::DestroyImmediate(next->gameObject());
    // TapAttack was recorded when it showed. With these four added, every tip of the table has
    // been seen, so a new manager has nothing to load.
    for (GameTipEnum id : {GameTipEnum::DragDropTower, GameTipEnum::UpgradeTowerIngame, GameTipEnum::CreepXacTrang,
                           GameTipEnum::CreepKiSu})
        Shown().push_back(id);
    EXPECT_TRUE(MakeManager()->allTips.empty());
}

TEST_F(GameTips, TwoTipsDueTogetherShowOneAfterTheOtherAndNeitherIsLost) {
    GameTipManager* m = MakeManager();
    Use(m, {Row(GameTipEnum::TapAttack, Ev::OnNewWave, Ev::OnClickButton),
            Row(GameTipEnum::DragDropTower, Ev::OnNewWave, Ev::OnClickButton)});
    // One event arms both tips, and neither has a delay, so both are due at the same check and the
    // manager has to choose. The first in the list wins.
    m->OnEventGameTip(Ev::OnNewWave);
    // Slightly more than a second is enough for one check wherever it falls.
    Seconds(1.1f);
    EXPECT_EQ(m->allTips[0].State, TipState::Showing);
    EXPECT_EQ(m->allTips[1].State, TipState::Wait) << "waits while the first is up";
    EXPECT_EQ(std::count(Shown().begin(), Shown().end(), GameTipEnum::DragDropTower), 0) << "not shown, not saved";
    // Closing ends the first tip only; the second is picked up at the next check, which is why
    // time has to pass again.
    m->OnClickClose();
    Seconds(1.1f);
    EXPECT_EQ(m->allTips[0].State, TipState::Done);
    EXPECT_EQ(m->allTips[1].State, TipState::Showing);
    EXPECT_TRUE(SavedAsShown(GameTipEnum::DragDropTower));
}

TEST_F(GameTips, ATipDueWhileAPopupCoversTheLayerWaitsForItToClose) {
    GameTipManager* m = MakeManager();
    bool covered = true;
    // The hook reads a local variable, so the test can open and close the covering popup without
    // building one.
    m->isCovered = [&covered](const GameTip&) { return covered; };
    Use(m, {Row(GameTipEnum::TapAttack, Ev::OnUserStartIdle, Ev::OnClickButton)});
    m->OnEventGameTip(Ev::OnUserStartIdle);
    // Two seconds take in at least two checks, so a tip without a delay would have shown by now if
    // the cover were ignored.
    Seconds(2.1f);
    EXPECT_EQ(m->allTips[0].State, TipState::Wait);
    EXPECT_FALSE(SavedAsShown(GameTipEnum::TapAttack)) << "not seen, not saved";
    covered = false;
    Seconds(1.1f);
    EXPECT_EQ(m->allTips[0].State, TipState::Showing);
    EXPECT_TRUE(m->can_GameTip->activeSelf());

    // A screen that opens over the tip on screen hides it until the screen closes; the tip stays the current one.
    covered = true;
    // A tenth of a second is enough for the layer to hide and, further down, to come back, so the
    // cover is followed between the once-a-second checks. The state stays Showing throughout: only
    // the layer is switched.
    Seconds(0.1f);
    EXPECT_FALSE(m->can_GameTip->activeSelf());
    EXPECT_EQ(m->allTips[0].State, TipState::Showing);
    covered = false;
    Seconds(0.1f);
    EXPECT_TRUE(m->can_GameTip->activeSelf());
}

TEST_F(GameTips, APausingTipHoldsTheGameUntilItClosesAndLeavesOtherPausesAlone) {
    GameTipManager* m = MakeManager();
    Use(m, {Row(GameTipEnum::CreepXacTrang, Ev::OnXacTrangIce, Ev::OnClickButton, 0, true)});
    m->OnEventGameTip(Ev::OnXacTrangIce);
    Seconds(1.1f);
    ASSERT_EQ(m->allTips[0].State, TipState::Showing);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 0);
    // This is a second, separate request on the same arbiter. The game runs again only when both
    // are gone: closing the tip leaves the scale at 0, and releasing the popup brings it back to
    // 1.
    engine::TimeScaleRequest popup;  // a popup that opened over the tip pauses too
    popup.Hold(0);
    m->OnClickClose();
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 0) << "the popup still holds the game";
    popup.Release();
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 1);
}

TEST_F(GameTips, GoldAndLifeReportsRaiseTheirEventsOnlyWhenTheyCrossTheMark) {
    struct Case {
        const char* what;
        std::vector<int> gold;  // successive gold reports
        std::vector<int> life;  // successive life reports
        std::vector<Ev> raised;
    };
    // The order matters: row i below is armed by watched[i], and the life check reads index 2
    // directly.
    const std::vector<Ev> watched{Ev::OnGoldReach100, Ev::OnGoldReach150, Ev::OnHpFallBelow5};
    // The first reports are treated differently. A first gold report of 120 counts as crossing
    // 100, but a first life report of 3 is not a fall, because no higher value came before it.
    for (const Case& c : std::vector<Case>{
             {"90 straight to 160 raises both, 100 first", {90, 160}, {}, {Ev::OnGoldReach100, Ev::OnGoldReach150}},
             {"100 then 160: each mark once", {100, 160}, {}, {Ev::OnGoldReach100, Ev::OnGoldReach150}},
             {"staying above raises nothing again", {120, 130}, {}, {Ev::OnGoldReach100}},
             {"life 6 to 5 falls below", {}, {6, 5}, {Ev::OnHpFallBelow5}},
             {"life 5 to 3 after that does not", {}, {6, 5, 3}, {Ev::OnHpFallBelow5}},
             {"the first report of a run does not", {}, {3}, {}},
         }) {
        GameTipManager* m = MakeManager();
        std::vector<GameTipRecord> rows;
        // The delay of 100 keeps an armed tip in Wait, so its state shows that its event was
        // raised. The three rows can share an id because only their states are read.
        for (Ev ev : watched) rows.push_back(Row(GameTipEnum::TapAttack, ev, Ev::OnClickButton, 100));
        Use(m, rows);
        std::vector<Ev> armedOrder;
        // After each report, tips newly found waiting are noted once. From 90 to 160 both marks
        // are passed in one report, and they are noted in the order of watched.
        for (int g : c.gold) {
            m->OnRscChanged({g, 0});
            for (size_t i = 0; i < watched.size(); ++i)
                if (m->allTips[i].State == TipState::Wait &&
                    std::find(armedOrder.begin(), armedOrder.end(), watched[i]) == armedOrder.end())
                    armedOrder.push_back(watched[i]);
        }
        for (int l : c.life) {
            m->OnLifeChanged(l);
            if (m->allTips[2].State == TipState::Wait &&
                std::find(armedOrder.begin(), armedOrder.end(), watched[2]) == armedOrder.end())
                armedOrder.push_back(watched[2]);
        }
        EXPECT_EQ(armedOrder, c.raised) << c.what;
        engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(GameTips, ATipWithoutItsMarkedObjectStillShowsItsBubble) {
    GameTipManager* m = MakeManager();
    GameTipRecord row = Row(GameTipEnum::CreepKiSu, Ev::Game_OnLastWaveStart, Ev::OnClickButton);
    // No object is marked with this type in the test, so looking for the marker finds nothing and
    // the bubble has to show without it.
    row.Marker = ObjectMarkerEnum::Game_CreepKiSu;
    Use(m, {row});
    m->ShowTip(m->allTips[0]);
    EXPECT_EQ(m->allTips[0].State, TipState::Showing);
    EXPECT_EQ(m->tmp_message->text, "line one\nline two");
}

// The shipped tips can all come and all go: each is armed by an event the game raises, closes on one it raises,
// and a tip that holds the game still closes on its own OK (no game event can come while it holds).
TEST_F(GameTips, EveryShippedTipIsArmedAndClosedByEventsTheGameRaises) {
    // This list is kept by hand, so a trigger newly used in the tip table has to be added here
    // once the game raises it. OnClickButton is left out because it comes from the tip's own
    // button; it is accepted below as an out event but not as an in event.
    const std::vector<Ev> raised{Ev::OnCameraPlayFinishAnim, Ev::OnNewWave, Ev::OnGoldReach100, Ev::OnGoldReach150,
                                 Ev::OnHpFallBelow5, Ev::Game_OnDragDropTowerSuccess, Ev::Game_OnDragDropTowerFail,
                                 Ev::OnStartCountdown, Ev::OnMenuMapShowDone, Ev::OnMenuTowerShowDone,
                                 Ev::OnTowerTabChange_Mg, Ev::OnTowerTabChange_Acid, Ev::OnTowerTabChange_Ice,
                                 Ev::OnTowerTabChange_Cannon, Ev::OnTowerTabChange_Thunder, Ev::Game_OnLastWaveStart,
                                 Ev::Menu_OnUpgradeLevelDone, Ev::Game_OnUltimateFinishCooldown, Ev::OnXacTrangIce,
                                 Ev::OnUserStartIdle};
    const std::vector<GameTipRecord> tips = Tables::Instance().GameTips().Get();
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_FALSE(tips.empty());
    for (const GameTipRecord& tip : tips) {
        EXPECT_NE(std::find(raised.begin(), raised.end(), tip.EventTriggerIn), raised.end()) << int(tip.Id);
        // Waiting for a game event while holding the game would leave the tip up for good, so the
        // button is the one way out allowed here.
        if (tip.PauseGame) EXPECT_EQ(tip.EventTriggerOut, Ev::OnClickButton) << int(tip.Id);
        else
            EXPECT_TRUE(tip.EventTriggerOut == Ev::OnClickButton ||
                        std::find(raised.begin(), raised.end(), tip.EventTriggerOut) != raised.end())
                << int(tip.Id);
        EXPECT_FALSE(tip.Message.empty()) << int(tip.Id);
    }
}

// The registry holds one entry for each type. When a replaced marker is destroyed it has to see
// that the entry is no longer its own; clearing by type alone would take the second marker away.
// DestroyImmediate lets the registry be read without running a frame.
TEST(ObjectMarkers, AMarkerRegistersByTypeAndOnlyItsOwnEntryGoesWithIt) {
    auto* first = ObjectMarker::Mark(engine::GameObject::Create("A"), ObjectMarkerEnum::Game_TowerMg);
    EXPECT_EQ(ObjectMarker::Get(ObjectMarkerEnum::Game_TowerMg), first);
    auto* second = ObjectMarker::Mark(engine::GameObject::Create("B"), ObjectMarkerEnum::Game_TowerMg);
    EXPECT_EQ(ObjectMarker::Get(ObjectMarkerEnum::Game_TowerMg), second) << "the later one replaces it";
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(ObjectMarker::Get(ObjectMarkerEnum::Game_TowerMg), second) << "the replaced one leaves the live one";
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(ObjectMarker::Get(ObjectMarkerEnum::Game_TowerMg), nullptr);
}

}  // namespace
}  // namespace Tarvel
