#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

std::vector<GameObject*> Roots() { return SceneManager::GetActiveScene()->GetRootGameObjects(); }
}  // namespace

// Enough roots leave for their gaps to close up while they leave; every root left over then still leaves and comes
// back where its place says, whichever roots kept their places through the closing.
TEST_F(SceneTest, RootsKeepTheirOrderAndPlacesAsTheirGapsCloseUp) {
    struct Case {
        const char* what;
        std::function<bool(int)> leaves;
    };
    const std::vector<Case> cases{
        {"the first ones stay", [](int i) { return i >= 10 && i % 7 != 0; }},
        {"the first one leaves", [](int i) { return i % 6 != 1; }},
        {"only the last ones stay", [](int i) { return i < 52; }},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* holder = GameObject::Create("Holder");
        std::vector<GameObject*> all, stay{holder};
        for (int i = 0; i < 60; ++i) all.push_back(GameObject::Create("R" + std::to_string(i)));
        for (int i = 0; i < 60; ++i) {
            if (c.leaves(i)) all[size_t(i)]->transform()->SetParent(holder->transform(), false);
            else stay.push_back(all[size_t(i)]);
        }
        ASSERT_EQ(Roots(), stay) << c.what;
        // The rest leave one by one, from the last, and come back at the end.
        for (size_t n = stay.size(); n-- > 1;) {
            GameObject* go = stay[n];
            go->transform()->SetParent(holder->transform(), false);
            ASSERT_EQ(Roots(), std::vector<GameObject*>(stay.begin(), stay.begin() + std::ptrdiff_t(n))) << c.what;
            go->transform()->SetParent(nullptr, false);
            ASSERT_EQ(Roots().back(), go) << c.what;
            go->transform()->SetParent(holder->transform(), false);
        }
        ASSERT_EQ(Roots(), std::vector<GameObject*>{holder}) << c.what;
        EXPECT_EQ(holder->transform()->childCount(), 60) << c.what;
    }
}
