#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/data/ObjectPoolManager.h"

using namespace engine;
using namespace Tarvel;

namespace {
class ObjectPoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        manager = GameObject::Create("PoolManager")->AddComponent<ObjectPoolManager>();
        bullet = GameObject::Create("Bullet", SceneManager::TemplateScene());
    }
    void TearDown() override { Engine::Reset(); }

    Pool& PoolOf(GameObject* tpl) { return manager->poolList.at(size_t(manager->GetPoolID(tpl))); }
    // Whole frames of 0.1 s of game time.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 10 + 0.5f); ++i) Engine::Frame(0.1f);
    }
    bool Ready(GameObject* go) { return !go->activeSelf() && go->transform()->parent() == manager->transform(); }

    ObjectPoolManager* manager = nullptr;
    GameObject* bullet = nullptr;
};
}  // namespace

TEST_F(ObjectPoolManagerTest, SpawningAnUnknownTemplateMakesItsPoolAndWarnsOnlyWhenAsked) {
    for (bool warn : {false, true}) {
        GameObject* tpl = GameObject::Create(warn ? "Loud" : "Quiet", SceneManager::TemplateScene());
        manager->showUninitiatedPoolWarning = warn;
        LogCapture log;
        GameObject* go = ObjectPoolManager::Spawn(tpl, {1, 2, 3}, Quaternion::identity());
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), tpl->name() + "(Clone)");
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), nullptr);
        EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 3}));
        Pool& pool = PoolOf(tpl);
        EXPECT_EQ(pool.GetTotalObjectCount(), 1);
        EXPECT_EQ(pool.activeList.size(), 1u);
        EXPECT_EQ(log.Has(LogLevel::Warning, "ObjectPoolManager: trying to spawn uninitiated object (" + tpl->name() +
                                                 " (GameObject)), creating new pool"),
                  warn);
    }
}

TEST_F(ObjectPoolManagerTest, NewWarmsUpToACountWithinTheCap) {
    struct Case { int held; int asked; int total; };
    for (auto [held, asked, total] : std::vector<Case>{{3, 5, 5}, {3, 2, 3}, {3, 1001, 3}, {0, 1000, 1000}}) {
        GameObject* tpl = GameObject::Create("T", SceneManager::TemplateScene());
        int id = ObjectPoolManager::New(tpl, held);
        if (held) ObjectPoolManager::Spawn(tpl);  // handed-out instances count too
        EXPECT_EQ(ObjectPoolManager::New(tpl, asked), id);
        EXPECT_EQ(PoolOf(tpl).GetTotalObjectCount(), total) << held << " then " << asked;
        for (auto& r : PoolOf(tpl).inactiveList) EXPECT_TRUE(Ready(r.get()));
    }
}

TEST_F(ObjectPoolManagerTest, SpawnReusesReadyInstancesThenGrowsWithoutLimit) {
    ObjectPoolManager::New(bullet, 2);
    Pool& pool = PoolOf(bullet);
    GameObject* firstReady = pool.inactiveList[0].get();
    GameObject* a = ObjectPoolManager::Spawn(bullet, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(a, firstReady);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-3f);
    ObjectPoolManager::Spawn(bullet);
    for (int i = 0; i < 3; ++i) ObjectPoolManager::Spawn(bullet);
    EXPECT_EQ(pool.GetTotalObjectCount(), 5);
    EXPECT_TRUE(pool.inactiveList.empty());
}

TEST_F(ObjectPoolManagerTest, SpawnsBeyondTheCapStillMakeInstances) {
    for (int i = 0; i < 1001; ++i) ASSERT_NE(ObjectPoolManager::Spawn(bullet), nullptr);
    EXPECT_EQ(PoolOf(bullet).GetTotalObjectCount(), 1001);
}

TEST_F(ObjectPoolManagerTest, UnspawnTakesBackOnceAndDestroysForeignObjects) {
    GameObject* go = ObjectPoolManager::Spawn(bullet);
    ObjectPoolManager::Unspawn(go);
    EXPECT_TRUE(Ready(go));
    ObjectPoolManager::Unspawn(go);
    EXPECT_EQ(PoolOf(bullet).inactiveList.size(), 1u) << "given back twice, listed once";
    EXPECT_TRUE(PoolOf(bullet).activeList.empty());

    Ref<GameObject> stranger = GameObject::Create("Stranger");
    ObjectPoolManager::Unspawn(stranger->transform());
    Engine::Frame(0.02f);
    EXPECT_FALSE(stranger);
    ObjectPoolManager::Unspawn(static_cast<GameObject*>(nullptr));
}

TEST_F(ObjectPoolManagerTest, SpawningNoneWarnsAndGivesNone) {
    LogCapture log;
    EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<Transform*>(nullptr), {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "NullReferenceException: obj unspecified"));
    EXPECT_TRUE(manager->poolList.empty());
}

TEST_F(ObjectPoolManagerTest, ActiveDurationGivesTheInstanceBackInGameTime) {
    GameObject* go = ObjectPoolManager::Spawn(bullet, 1.0f);
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_TRUE(go->activeSelf()) << "paused: no game time passes";
    Time::SetTimeScale(1);
    Seconds(0.9f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Ready(go));
}

// A delayed return must never take back an instance that was given back and handed out again since, whichever
// way the delayed return was started.
TEST_F(ObjectPoolManagerTest, AnEarlierReturnCancelsEveryPendingDelayedReturn) {
    struct Case { const char* how; void (*start)(GameObject* go); };
    for (auto [how, start] : std::vector<Case>{
             {"by object", [](GameObject* go) { ObjectPoolManager::Unspawn(go, 2); }},
             {"by transform", [](GameObject* go) { ObjectPoolManager::Unspawn(go->transform(), 2); }},
             {"twice", [](GameObject* go) { ObjectPoolManager::Unspawn(go, 2); ObjectPoolManager::Unspawn(go, 1); }}}) {
        GameObject* go = ObjectPoolManager::Spawn(bullet);
        start(go);
        Seconds(0.5f);
        ObjectPoolManager::Unspawn(go);
        GameObject* again = ObjectPoolManager::Spawn(bullet);
        ASSERT_EQ(again, go) << how;
        Seconds(3);
        EXPECT_TRUE(go->activeSelf()) << how << ": taken back by a cancelled delayed return";
        ObjectPoolManager::Unspawn(go);
    }
    // The same for the return a spawn schedules for itself.
    GameObject* go = ObjectPoolManager::Spawn(bullet, 2.0f);
    Seconds(0.5f);
    ObjectPoolManager::Unspawn(go);
    ASSERT_EQ(ObjectPoolManager::Spawn(bullet), go);
    Seconds(3);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(ObjectPoolManagerTest, DelayedReturnOfADestroyedInstanceDoesNothing) {
    Ref<GameObject> go = ObjectPoolManager::Spawn(bullet);
    ObjectPoolManager::Unspawn(go.get(), 1);
    Object::Destroy(go.get());
    Engine::Frame(0.1f);
    EXPECT_FALSE(go);
    Seconds(2);
    EXPECT_EQ(PoolOf(bullet).GetTotalObjectCount(), 0);
    ASSERT_NE(ObjectPoolManager::Spawn(bullet), nullptr) << "the pool makes a new instance";
}

TEST_F(ObjectPoolManagerTest, WithoutAManagerSpawnFailsAndUnspawnDestroys) {
    Ref<GameObject> stranger = GameObject::Create("Stranger");
    Object::DestroyImmediate(manager->gameObject());
    LogCapture log;
    EXPECT_EQ(ObjectPoolManager::Spawn(bullet), nullptr);
    EXPECT_EQ(ObjectPoolManager::New(bullet, 3), -1);
    ObjectPoolManager::Unspawn(stranger.get());
    Engine::Frame(0.02f);
    EXPECT_FALSE(stranger);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectPoolManager: no pool manager in the scene"));
}
