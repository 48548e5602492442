/*
 * Checks the pool of popup messages: how it grows, how its items are reused, and how a message
 * animates and expires. Messages enter through the combat hub, and the tests then step time and
 * look at the items. Expiry is tested against a life of 3.35 s, so the run lengths in both tests
 * depend on that figure.
 */
#include "game/battle_ui/UIMessage.h"

#include <string>
#include <vector>

#include "game/combat/Dravik.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

class UIMessageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* root = Element("Messages");
        engine::GameObject* item = Element("TextMessage", root);
        Element("Label", item)->AddComponent<engine::Text>();
        // The root is inactive while the component gets its template, so activation finds
        // messageObj already set.
        root->SetActive(false);
        message = root->AddComponent<UIMessage>();
        message->messageObj = item;
        root->SetActive(true);
        engine::Engine::Frame(0.02f);
    }
    int Busy() const {
        int n = 0;
        for (const UIMsgItem& i : message->msgList) n += i.rootObj->activeSelf() ? 1 : 0;
        return n;
    }
    UIMessage* message = nullptr;
};

TEST_F(UIMessageTest, FiveItemsWaitHiddenAndASixthIsAddedWhenAllAreBusy) {
    ASSERT_EQ(message->msgList.size(), 5u);
    EXPECT_EQ(message->msgList[4].rootObj->name(), "TextMessage5");
    EXPECT_EQ(Busy(), 0);
    EXPECT_FALSE(message->canvasGroup->blocksRaycasts) << "messages never catch taps";
    // The sixth message comes 1.5 s after the first, well within the first one's life, so no item
    // is free and the pool has to grow.
    for (int i = 0; i < 6; ++i) {
        Dravik::PopupMessage("insufficient resources! " + std::to_string(i));
        Run(0.3f);
    }
    ASSERT_EQ(message->msgList.size(), 6u);
    EXPECT_EQ(message->msgList[5].rootObj->name(), "TextMessage6");
    EXPECT_EQ(message->msgList[5].label->text, "insufficient resources! 5");
    EXPECT_EQ(Busy(), 6);
    // The first message frees its item 3.35 s after it came; a new one reuses it.
    Run(3.35f - 6 * 0.3f + 0.05f);
    // 3.4 s have now passed since the first message. The second came at 0.3 s and stays until 3.65
    // s, so item 0 is the one to reuse.
    EXPECT_FALSE(message->msgList[0].rootObj->activeSelf());
    Dravik::PopupMessage("again");
    EXPECT_EQ(message->msgList.size(), 6u);
    EXPECT_EQ(message->msgList[0].label->text, "again");
}

// The pop-in grows to the zoomed scale and settles back, all in real time.
TEST_F(UIMessageTest, AMessagePopsAndSettlesWhilePaused) {
    engine::TimeScaleRequest pause;
    pause.Hold(0);
    Dravik::PopupMessage("x");
    engine::Transform* t = message->msgList[0].rootObj->transform();
    Run(0.1f);
    EXPECT_NEAR(t->localScale().x, 1.15f, 0.01f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1);
    EXPECT_FLOAT_EQ(message->msgList[0].canvasG->alpha, 1);
    Run(2.9f);
    // At 3.3 s the message is still up and at 3.4 s it is gone, which brackets the 3.35 s although
    // game time stands still.
    EXPECT_EQ(Busy(), 1);
    Run(0.1f);
    EXPECT_EQ(Busy(), 0);
}

}  // namespace
}  // namespace Dravik
