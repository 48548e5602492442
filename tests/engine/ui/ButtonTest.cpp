/*
 * Checks when Button::Click runs its listeners and what Instantiate carries over to a copied
 * button. Click is called directly, so no pointer input or frame takes part. Engine is reset
 * around each test, which clears the objects left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(ButtonTest, ClickRunsListenersOnlyWhenPressable) {
    struct Case { bool interactable, enabled, parentActive; int runs; };
    // The first row has every condition met; each other row turns off one, so a failure names the
    // check that is missing.
    for (auto c : std::vector<Case>{{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0},
                                    {true, true, false, 0}}) {
        GameObject* parent = GameObject::Create("Panel");
        GameObject* go = GameObject::Create("Button");
        go->transform()->SetParent(parent->transform());
        auto* b = go->AddComponent<Button>();
        int runs = 0;
        b->onClick.Subscribe([&] { ++runs; });
        b->interactable = c.interactable;
        b->SetEnabled(c.enabled);
        // Switches off the parent alone: the button is still enabled, and the click must be
        // refused because of an ancestor.
        parent->SetActive(c.parentActive);
        b->Click();
        EXPECT_EQ(runs, c.runs) << "interactable " << c.interactable << " enabled " << c.enabled << " active "
                                << c.parentActive;
    }
}

TEST_F(ButtonTest, ClearDropsListenersAndACopyStartsWithNone) {
    GameObject* tpl = GameObject::Create("Button", SceneManager::TemplateScene());
    auto* b = tpl->AddComponent<Button>();
    // Differs from what a clickable button needs, so finding it false on the copy shows that the
    // field was copied.
    b->interactable = false;
    int runs = 0;
    b->onClick.Subscribe([&] { ++runs; });

    auto* copy = Instantiate(tpl)->GetComponent<Button>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->interactable);
    copy->interactable = true;
    copy->Click();
    // The copy is now interactable, so a count of 0 means the template's listener did not come
    // along.
    EXPECT_EQ(runs, 0);

    copy->onClick.Subscribe([&] { runs += 10; });
    copy->onClick.Clear();
    copy->onClick.Subscribe([&] { ++runs; });
    copy->Click();
    // Had Clear kept the first listener, the count would be 11; 1 also shows that the event
    // accepts listeners after being cleared.
    EXPECT_EQ(runs, 1);
}
