/*
 * Drives the popup manager and its message and confirm boxes through opening, closing and the back
 * key, with frames and seconds stepped by hand. Most tests open the message box through one
 * helper, keep the pointer to it, and go on using it after a close, since a closed popup is hidden
 * and later shown again. A close takes time, and much of what is checked concerns that span:
 * repeated closes, new requests and key presses that arrive during it. Where a battle matters, a
 * double wired into the game scope says whether it is playing and counts how often it is resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/menus/BattlePause.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// The battle being played, as the popups see it.
struct BattleDouble : BattlePause {
    bool playing = false;
    // A count rather than a flag, so that a battle resumed twice can be told from one resumed
    // once.
    int  resumes = 0;
    bool IsGamePlaying() override { return playing; }
    void UnpauseGame() override { ++resumes; }
};

// The reference is taken before the move, which empties the pointer but leaves the object where it
// is. It stays valid as long as the game scope keeps the double.
BattleDouble& WireBattle() {
    auto d = std::make_unique<BattleDouble>();
    BattleDouble& ref = *d;
    GameScope().Wire<BattlePause>(std::move(d));
    return ref;
}

class PopupManagerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
    }
    // The title is captured by value because a first opening may run the callback after OpenPopup
    // has returned. On a box that is already shown the callback does not run, so the title stays
    // as it was.
    PopupMessage* OpenMessage(const std::string& title, std::vector<std::string>* order = nullptr) {
        popups->OpenPopup<PopupMessage>(PopupID::PopupMessage, [title, order](PopupMessage* m) {
            if (order) order->push_back("onOpened");
            m->SetData(title, "text", nullptr, nullptr, "Yes", "No");
        });
        Frames(3);
        return static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    }
};

// The order is the callback, then onOpen, then the announcement. Subscribing to onOpen from inside
// the callback still catches this showing's event, which is why callers can set a popup up there.
TEST_F(PopupManagerTest, OpeningRunsTheCallbackBeforeShowingPutsThePopupOnTopAndAnnouncesOneFrameLater) {
    std::vector<std::string> order;
    engine::EventToken done = PopupManager::OnShowDone().Subscribe([&](PopupID id, Popup*) {
        order.push_back("shown " + std::to_string(int(id)));
    });
    PopupMessage* box = OpenMessage("first", &order);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupMessage));
    EXPECT_EQ(order, (std::vector<std::string>{"onOpened", "shown 23"}));

    // A cached popup opens within the call, after the one opened since, and lies on top.
    popups->OpenPopup<PopupConfirm>(PopupID::PopupConfirm);
    Frames(3);
    box->Close();
    Seconds(1.0f);
    order.clear();
    popups->OpenPopup<PopupMessage>(PopupID::PopupMessage, [&](PopupMessage* m) {
        order.push_back("onOpened");
        m->onOpen.Subscribe([&] { order.push_back("onOpen"); });
    });
    // No frame runs between the opening and this check, so the absence of a "shown" entry proves
    // that the announcement comes later.
    EXPECT_EQ(order, (std::vector<std::string>{"onOpened", "onOpen"}));
    EXPECT_EQ(box->transform()->GetSiblingIndex(), popups->transform()->childCount() - 1);
    // The listener refers to the local list, and the event would otherwise outlive it.
    PopupManager::OnShowDone().Unsubscribe(done);
}

TEST_F(PopupManagerTest, OpeningAShownPopupChangesOnlyTheShowingId) {
    PopupMessage* box = OpenMessage("first");
    int calls = 0;
    popups->OpenPopup<PopupMessage>(PopupID::PopupMessage, [&](PopupMessage* m) {
        ++calls;
        m->SetData("second", "", nullptr, nullptr, "", "");
    });
    Frames(3);
    // The second request is dropped, not queued: its callback has not run even after three frames.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->txtTitle->text, "first");
    EXPECT_EQ(popups->showingPopup, PopupID::PopupMessage);
}

// The closing must run on real time, or a popup closed in a paused game would stay up. The checks
// at 0.6 and 0.8 seconds bracket the 0.7 seconds it takes.
TEST_F(PopupManagerTest, ACloseAtTimeScaleZeroEndsAfterSevenTenthsOfARealSecond) {
    PopupMessage* box = OpenMessage("paused");
    engine::Time::SetTimeScale(0);
    int closed = 0, closeDone = 0;
    box->onClose.Subscribe([&] { ++closed; });
    box->onCloseDone.Subscribe([&] { ++closeDone; });
    box->Close();
    box->Close();  // a second close while closing does nothing
    Seconds(0.6f);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_TRUE(box->isClosing());
    Seconds(0.2f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closeDone, 1);
    EXPECT_EQ(popups->showingPopup, PopupID::None);

    // The next showing keeps the close-done listener and drops the close listener.
    OpenMessage("again");
    box->Close();
    Seconds(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closeDone, 2);
}

// The request arrives 0.2 seconds into the close, with about half a second to go. It must be kept
// until then, along with its callback, or the message would be lost.
TEST_F(PopupManagerTest, AMessageAskedForWhileTheBoxClosesOpensOnceTheCloseEnds) {
    PopupMessage* box = OpenMessage("first");
    box->Close();
    Seconds(0.2f);
    popups->OpenPopup<PopupMessage>(PopupID::PopupMessage,
                                    [](PopupMessage* m) { m->SetData("Ads not available", "Ads not available", nullptr, nullptr, "Yes", "No"); });
    Seconds(1.0f);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(box->isClosing());
    EXPECT_EQ(box->txtTitle->text, "Ads not available");
}

TEST_F(PopupManagerTest, AThrowingCloseListenerStillHidesThePopupSoItOpensAgain) {
    PopupMessage* box = OpenMessage("first");
    // The throw happens while the popup is closing. If it cut the close short, the box would stay
    // marked as closing and the second message could not be shown.
    box->onClose.Subscribe([] { throw std::runtime_error("listener"); });
    engine::LogCapture log;
    box->Close();
    Seconds(1.0f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    OpenMessage("second");
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->txtTitle->text, "second");
}

TEST_F(PopupManagerTest, TheBackKeyTable) {
    BattleDouble& battle = WireBattle();
    bool& playing = battle.playing;
    popups->isInit = true;
    engine::LogCapture log;
    auto press = [&] {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        // Key down and key up are queued together, so no press is still held when the next one
        // comes.
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        Frames(1);
    };
    struct Case {
        const char* name;
        bool winOnTop;
        bool closingOnTop;
        SceneName scene;
        bool battlePlaying;
        bool expectClose;
        bool expectPause;
    };
    for (const Case& c : std::vector<Case>{{"plain popup", false, false, SceneName::MenuScene, false, true, false},
                                           {"win popup on top", true, false, SceneName::GameScene, true, false, false},
                                           {"closing popup on top", false, true, SceneName::MenuScene, false, false, false}}) {
        PopupMessage* box = OpenMessage(c.name);
        box->isPopupGameWin = c.winOnTop;
        if (c.closingOnTop) box->Close();
        BaseScene::currentSceneName() = c.scene;
        playing = c.battlePlaying;
        Seconds(c.closingOnTop ? 0.1f : 0.0f);
        // Sampled just before the key, so a close counts only if the key began it. In the third
        // case the box is already 0.1 seconds into closing, and the result is false as expected.
        bool wasClosing = box->isClosing();
        press();
        EXPECT_EQ(box->isClosing() && !wasClosing, c.expectClose) << c.name;
        // The box is shared by the cases, so the win flag is cleared before it is closed. For a
        // box that is already closing, the extra Close does nothing.
        box->isPopupGameWin = false;
        box->Close();
        Seconds(1.0f);
    }
    // No popup: in the battle while it plays the pause popup is asked for; in the menu nothing.
    struct NoPopup {
        SceneName scene;
        bool battlePlaying;
        bool pause;
    };
    for (auto [scene, battlePlaying, pause] : std::vector<NoPopup>{{SceneName::GameScene, true, true},
                                                                    {SceneName::GameScene, false, false},
                                                                    {SceneName::MenuScene, true, false}}) {
        BaseScene::currentSceneName() = scene;
        playing = battlePlaying;
        // Reset in each round, otherwise the pause popup asked for in the first row would be taken
        // for an answer to the later ones.
        popups->showingPopup = PopupID::None;
        press();
        EXPECT_EQ(popups->showingPopup == PopupID::PopupSettingInGame, pause) << int(scene);
    }
}

// Hiding for a new camera takes effect within the call, without the closing time. One counter
// serves both events, so either of them firing would fail the test.
TEST_F(PopupManagerTest, SetupCameraHidesShownPopupsWithoutTheirCloseEvents) {
    PopupMessage* box = OpenMessage("first");
    int events = 0;
    box->onClose.Subscribe([&] { ++events; });
    box->onCloseDone.Subscribe([&] { ++events; });
    popups->OnSetupCamera(nullptr);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(popups->hasPopup());
}

TEST_F(PopupManagerTest, TheMessageBoxLaysOutByTheActionsGiven) {
    struct Case {
        bool yes, no;
        float height;
    };
    PopupMessage* box = OpenMessage("first");
    for (auto [yes, no, height] : std::vector<Case>{{false, false, 400}, {true, false, 450}, {false, true, 450}, {true, true, 450}}) {
        // An empty lambda is still a callable action, unlike nullptr, and that difference decides
        // whether its button shows. The Yes label is set even when the button is hidden, and a
        // single action is enough to raise the height from 400 to 450.
        box->SetData("t", "m", yes ? std::function<void()>([] {}) : nullptr, no ? std::function<void()>([] {}) : nullptr,
                     "UPDATE", "No");
        EXPECT_EQ(box->btnLayout->activeSelf(), yes || no);
        EXPECT_EQ(box->btnYes->gameObject()->activeSelf(), yes);
        EXPECT_EQ(box->btnNo->gameObject()->activeSelf(), no);
        EXPECT_EQ(box->BG->size.y, height);
        EXPECT_EQ(box->txtYes->text, "UPDATE");
    }
}

// The order matters when the action opens this same box again. A request made during the close is
// kept and shown afterwards, while one made before it would be ignored because the box is still
// up.
TEST_F(PopupManagerTest, YesClosesTheBoxFirstAndThenActs) {
    PopupMessage* box = OpenMessage("first");
    bool closingWhenActing = false;
    box->SetData("t", "m", [&] { closingWhenActing = box->isClosing(); }, nullptr, "Yes", "No");
    box->OnShow();
    box->btnYes->Click();
    EXPECT_TRUE(closingWhenActing);
}

// With 10 gems held, a price of 10 leaves the gem button usable and 11 disables it.
TEST_F(PopupManagerTest, TheConfirmBoxTakesGemsAtExactlyThePriceAndResumesOncePerShowing) {
    BattleDouble& battle = WireBattle();
    Items().SetItem(ItemID::Gem, 10);
    popups->OpenPopup<PopupConfirm>(PopupID::PopupConfirm, [](PopupConfirm* c) { c->Init("Revive?", 10, nullptr, nullptr, nullptr); });
    Frames(3);
    auto* box = static_cast<PopupConfirm*>(popups->GetPopup(PopupID::PopupConfirm));
    EXPECT_TRUE(box->btn_Gem->interactable);
    box->Init("Revive?", 11, nullptr, nullptr, nullptr);
    EXPECT_FALSE(box->btn_Gem->interactable);
    EXPECT_EQ(box->tmp_gemCost->text, "11");
    popups->CloseCurrentPopup();  // closes and retries 0.1 s later
    Seconds(1.0f);
    // The retry at 0.1 seconds falls inside the first close, so it must not resume the battle a
    // second time. Calling Init twice in one showing must not add a resume either.
    EXPECT_EQ(battle.resumes, 1);
}

}  // namespace
}  // namespace Tarvel
