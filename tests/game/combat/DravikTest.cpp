/*
 * Checks who hears the hub's events as hubs and battles come and go, and what its layer and world
 * scale helpers return. Events are raised and listened to through the class, yet destroying the
 * hub object is what drops the listeners. Listeners write short strings into a local vector, so
 * one comparison covers who heard, in which order and with what value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/Dravik.h"
#include "game/data/GameRoot.h"

namespace Dravik {

namespace {
class DravikTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Dravik::ClearAllListeners();
    }
    void TearDown() override {
        // Listeners hold references to locals of the test body, which are gone by now, so they are
        // dropped before the reset can raise anything.
        Dravik::ClearAllListeners();
        engine::Engine::Reset();
    }
};
}  // namespace

TEST_F(DravikTest, ListenersRunInOrderInsideTheRaiserAndNoneAfterTheHubIsDestroyed) {
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<Dravik>();
    std::vector<std::string> heard;
    Dravik::onLifeChangedE.Subscribe([&](int life) { heard.push_back("a" + std::to_string(life)); });
    Dravik::onLifeChangedE.Subscribe([&](int life) { heard.push_back("b" + std::to_string(life)); });
    // The returned handle is kept for the Unsubscribe after the hub's end. A null tower reaches
    // the listener as it is.
    auto killed = Dravik::onNewTowerE.Subscribe([&](UnitTower* t) { heard.push_back(t ? "tower" : "none"); });
    Dravik::OnSpawnCountDown();  // nobody listens: nothing happens
    Dravik::OnLifeChanged(7);
    Dravik::OnNewTower(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "none"}));

    engine::Object::DestroyImmediate(hub->gameObject());
    heard.clear();
    Dravik::OnLifeChanged(3);
    Dravik::OnNewTower(nullptr);
    Dravik::onNewTowerE.Unsubscribe(killed);  // already dropped: nothing to remove, nothing fails
    EXPECT_TRUE(heard.empty());
    // Dropped listeners do not close the list: a new one can join with no hub alive, and c1 comes
    // without a1 or b1.
    Dravik::onLifeChangedE.Subscribe([&](int life) { heard.push_back("c" + std::to_string(life)); });
    Dravik::OnLifeChanged(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"c1"}));
}

// A new battle starts with no listener of the last one, and the last battle's hub, going after the new battle
// began, leaves the new battle's listeners alone.
TEST_F(DravikTest, EachBattleHearsOnlyItsOwnListenersAndAnOldHubLeavesTheNewBattlesAlone) {
    Tarvel::GameRoot& root = Tarvel::GameRoot::Current();
    root.BeginBattle();
    auto* oldHub = engine::GameObject::Create("Hub")->AddComponent<Dravik>();
    std::vector<std::string> heard;
    Dravik::onLifeChangedE.Subscribe([&](int life) { heard.push_back("old" + std::to_string(life)); });
    root.BeginBattle();
    EXPECT_EQ(Dravik::onLifeChangedE.Count(), 0u);
    auto* newHub = engine::GameObject::Create("Hub")->AddComponent<Dravik>();
    Dravik::onLifeChangedE.Subscribe([&](int life) { heard.push_back("new" + std::to_string(life)); });
    Dravik::OnLifeChanged(1);
    // Had the old hub cleared the current list here, new2 would be missing below.
    engine::Object::DestroyImmediate(oldHub->gameObject());
    Dravik::OnLifeChanged(2);
    engine::Object::DestroyImmediate(newHub->gameObject());
    Dravik::OnLifeChanged(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"new1", "new2"}));
}

TEST_F(DravikTest, LayersAndWorldScale) {
    EXPECT_EQ(std::vector<int>({Dravik::GetLayerNoBuild(), Dravik::GetLayerObstacle(), Dravik::GetLayerPath(),
                                Dravik::GetLayerTerrain(), Dravik::GetLayerPlatform(), Dravik::GetLayerTower(),
                                Dravik::GetLayerCreep()}),
              (std::vector<int>{23, 24, 25, 26, 27, 29, 31}));
    auto* parent = engine::GameObject::Create("P")->transform();
    auto* child = engine::GameObject::Create("C")->transform();
    child->SetParent(parent, false);
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalScale({0.5f, 1, 3});
    EXPECT_EQ(Dravik::GetWorldScale(parent), (engine::Vector3{2, 2, 1}));
    // Scales multiply axis by axis up the parents: 0.5 * 2, 1 * 2 and 3 * 1.
    EXPECT_EQ(Dravik::GetWorldScale(child), (engine::Vector3{1, 2, 3}));
}

}  // namespace Dravik
