#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Field.h"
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
    // And for one asked while the instance was ready, cancelled by a return that finds it still ready: nothing
    // recycles the instance in between, so only the cancel keeps the delayed return from taking it back.
    ObjectPoolManager::Unspawn(go);
    ObjectPoolManager::Unspawn(go, 1.0f);
    ObjectPoolManager::Unspawn(go);
    ASSERT_EQ(ObjectPoolManager::Spawn(bullet), go);
    Seconds(2);
    EXPECT_TRUE(go->activeSelf()) << "taken back by the delayed return asked while it was ready";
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

namespace {
// A pooled shot: serialized fields, a reference into its own tree and one outside it, and a field that is
// not serialized.
struct Shot : Component {
    float speed = 10;
    std::string effect = "spark";
    std::vector<int32_t> hits;
    Ref<GameObject> trail;
    Ref<GameObject> target;
    int framesAlive = 0;  // not serialized: kept from life to life
    void Visit(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("effect", effect);
        v.Field("hits", hits);
        v.Field("trail", trail);
        v.Field("target", target);
    }
};
}  // namespace

TEST_F(ObjectPoolManagerTest, AReferenceToAReturnedInstanceReadsNoneAlsoAfterItIsSpawnedAgain) {
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(bullet->transform(), false);
    bullet->AddComponent<Shot>();
    GameObject* go = ObjectPoolManager::Spawn(bullet);
    Ref<GameObject> object = go;
    Ref<Shot> component = go->GetComponent<Shot>();
    Ref<Transform> child = go->transform()->GetChild(0);
    ObjectPoolManager::Unspawn(go, 1.0f);  // a delayed return still works on the instance itself
    Seconds(1.1f);
    ASSERT_TRUE(Ready(go));
    for (bool respawned : {false, true}) {
        EXPECT_FALSE(object) << (respawned ? "after the next spawn" : "once returned");
        EXPECT_FALSE(component);
        EXPECT_FALSE(child);
        if (!respawned) {
            ASSERT_EQ(ObjectPoolManager::Spawn(bullet), go);
        }
    }
    Ref<GameObject> fresh = go;
    EXPECT_EQ(fresh.get(), go) << "a reference taken in the new life holds";
    ObjectPoolManager::Unspawn(go);
    EXPECT_FALSE(fresh);
}

// A return makes the references of a life read none in every object and component of the tree, whether the
// instance's objects were given handle slots side by side or slots far apart (freed by objects destroyed before the
// copy was made), and references of the next life hold until its own return.
TEST_F(ObjectPoolManagerTest, AReturnRecyclesTheWholeTreeWhereverItsHandlesLie) {
    // Slots freed by earlier tests are taken first: once they are all taken, new objects get slots side by side.
    for (int i = 0; i < 20000; ++i) GameObject::Create("Filler");
    for (bool farApart : {false, true}) {
        const char* how = farApart ? "far apart" : "side by side";
        GameObject* tpl = GameObject::Create(farApart ? "Far" : "Near", SceneManager::TemplateScene());
        GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
        trail->transform()->SetParent(tpl->transform(), false);
        tpl->AddComponent<Shot>()->trail = trail;
        if (farApart) {
            // The slots freed last are handed out first: the copy's first objects take these two, hundreds apart.
            GameObject* low = GameObject::Create("Low");
            for (int i = 0; i < 300; ++i) GameObject::Create("Between");
            GameObject* high = GameObject::Create("High");
            Object::DestroyImmediate(low);
            Object::DestroyImmediate(high);
        }
        GameObject* go = ObjectPoolManager::Spawn(tpl);
        ASSERT_NE(go, nullptr);
        const auto gap = [&] {
            uint32_t lo = go->HandleIndex(), hi = lo;
            for (const Object* o : {static_cast<const Object*>(go->transform()),
                                    static_cast<const Object*>(go->GetComponent<Shot>()),
                                    static_cast<const Object*>(go->transform()->GetChild(0))}) {
                lo = std::min(lo, o->HandleIndex());
                hi = std::max(hi, o->HandleIndex());
            }
            return hi - lo;
        }();
        ASSERT_EQ(gap > 100, farApart) << how << ": the slots lie " << gap << " apart";
        for (int life = 0; life < 3; ++life) {
            GameObject* child = go->transform()->GetChild(0)->gameObject();
            const std::vector<Ref<Object>> refs = {go, go->transform(), go->GetComponent<Shot>(), child,
                                                   child->transform()};
            for (const Ref<Object>& r : refs) EXPECT_TRUE(r) << how << ", life " << life;
            EXPECT_EQ(go->GetComponent<Shot>()->trail.get(), child) << how << ", life " << life;
            ObjectPoolManager::Unspawn(go);
            ASSERT_TRUE(Ready(go));
            for (size_t i = 0; i < refs.size(); ++i) EXPECT_FALSE(refs[i]) << how << ", item " << i << ", life " << life;
            ASSERT_EQ(ObjectPoolManager::Spawn(tpl), go) << how << ": the same instance comes back";
        }
        ObjectPoolManager::Unspawn(go);
    }
}

TEST_F(ObjectPoolManagerTest, ARespawnedInstanceStartsFromItsTemplatesValues) {
    GameObject* outside = GameObject::Create("Tower");
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(bullet->transform(), false);
    trail->transform()->SetLocalPosition({0, 0, -1});
    auto* tpl = bullet->AddComponent<Shot>();
    tpl->speed = 25;
    tpl->hits = {1};
    tpl->trail = trail;
    tpl->target = outside;
    ObjectPoolManager::New(bullet, 1);
    GameObject* go = ObjectPoolManager::Spawn(bullet);
    auto* shot = go->GetComponent<Shot>();
    Transform* ownTrail = go->transform()->GetChild(0);
    EXPECT_EQ(shot->trail.get(), ownTrail->gameObject()) << "the copy's own child, not the template's";
    // A life that changes everything it can.
    shot->speed = 1;
    shot->effect = "smoke";
    shot->hits = {7, 8, 9};
    shot->trail = nullptr;
    shot->target = go;
    shot->framesAlive = 42;
    ownTrail->SetLocalPosition({5, 5, 5});
    go->transform()->SetLocalScale({3, 3, 3});
    ObjectPoolManager::Unspawn(go);
    ASSERT_EQ(ObjectPoolManager::Spawn(bullet, {2, 0, 0}, Quaternion::identity()), go);
    EXPECT_EQ(shot->speed, 25);
    EXPECT_EQ(shot->effect, "spark");
    EXPECT_EQ(shot->hits, (std::vector<int32_t>{1}));
    EXPECT_EQ(shot->trail.get(), ownTrail->gameObject());
    EXPECT_EQ(shot->target.get(), outside) << "references outside the template are kept";
    EXPECT_EQ(shot->framesAlive, 42) << "only serialized fields are reset";
    EXPECT_EQ(ownTrail->localPosition(), (Vector3{0, 0, -1}));
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    EXPECT_EQ(go->transform()->position(), (Vector3{2, 0, 0})) << "then placed where it was spawned";
}

TEST_F(ObjectPoolManagerTest, ATemplateThatCannotBeCopiedGivesNoInstanceAndNoBrokenPool) {
    struct Unregistrable : Component {
        explicit Unregistrable(int) {}
    };
    bullet->AddComponent<Unregistrable>(1);
    LogCapture log;
    EXPECT_EQ(ObjectPoolManager::New(bullet, 3), 0);
    EXPECT_EQ(ObjectPoolManager::Spawn(bullet), nullptr);
    EXPECT_EQ(PoolOf(bullet).GetTotalObjectCount(), 0);
    EXPECT_TRUE(log.Contains("has a type that is not registered"));
}

TEST_F(ObjectPoolManagerTest, ManyInstancesComeAndGoInOrderAndKeepTheSceneRootsInOrder) {
    // Handed out oldest-ready first, whatever the number of returns before.
    ObjectPoolManager::New(bullet, 40);
    std::vector<GameObject*> ready;
    for (auto& r : PoolOf(bullet).inactiveList) ready.push_back(r.get());
    std::vector<GameObject*> out;
    for (int i = 0; i < 40; ++i) out.push_back(ObjectPoolManager::Spawn(bullet));
    EXPECT_EQ(out, ready);
    for (int i = 0; i < 40; i += 2) ObjectPoolManager::Unspawn(out[size_t(i)]);
    for (int i = 0; i < 40; i += 2) EXPECT_EQ(ObjectPoolManager::Spawn(bullet), out[size_t(i)]);
    std::vector<GameObject*> roots;
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (go->name() == "Bullet(Clone)") roots.push_back(go);
    EXPECT_EQ(roots.size(), 40u);
    EXPECT_EQ(manager->transform()->childCount(), 0);
    for (GameObject* go : out) ObjectPoolManager::Unspawn(go);
    EXPECT_EQ(manager->transform()->childCount(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(manager->transform()->GetChild(i)->gameObject(), out[size_t(i)]);
    EXPECT_EQ(PoolOf(bullet).GetTotalObjectCount(), 40);
}

// Rounds of spawns, returns (twice, too), destroys while ready or handed out, and foreign objects that take over a
// destroyed instance's handle slot, checked after every move against a plain record of where each instance is.
TEST_F(ObjectPoolManagerTest, ThePoolsBookkeepingMatchesAPlainRecordOverRoundsOfMoves) {
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(bullet->transform(), false);
    std::vector<GameObject*> templates = {bullet, GameObject::Create("Spark", SceneManager::TemplateScene()),
                                          GameObject::Create("Smoke", SceneManager::TemplateScene())};
    struct Model {
        std::vector<GameObject*> ready;  // in the order they are handed out
        std::vector<GameObject*> out;
    };
    std::vector<Model> model(templates.size());
    for (size_t t = 0; t < templates.size(); ++t) {
        ObjectPoolManager::New(templates[t], int(t));
        for (auto& r : PoolOf(templates[t]).inactiveList) model[t].ready.push_back(r.get());
    }
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto check = [&](int round, const char* move) {
        for (size_t t = 0; t < templates.size(); ++t) {
            Pool& pool = PoolOf(templates[t]);
            // A destroyed instance reads as none in its list until the pool next counts its instances.
            std::vector<GameObject*> ready, out;
            for (auto& r : pool.inactiveList)
                if (r) ready.push_back(r.get());
            for (auto& r : pool.activeList)
                if (r) out.push_back(r.get());
            std::sort(out.begin(), out.end());
            std::vector<GameObject*> expectedOut = model[t].out;
            std::sort(expectedOut.begin(), expectedOut.end());
            ASSERT_EQ(ready, model[t].ready) << "round " << round << " after " << move << ", pool " << t;
            ASSERT_EQ(out, expectedOut) << "round " << round << " after " << move << ", pool " << t;
            for (GameObject* go : ready) ASSERT_TRUE(Ready(go));
            for (GameObject* go : out) ASSERT_TRUE(go->activeSelf() && go->transform()->parent() == nullptr);
        }
    };
    auto take = [](std::vector<GameObject*>& list, size_t i) {
        GameObject* go = list[i];
        list.erase(list.begin() + ptrdiff_t(i));
        return go;
    };
    for (int round = 0; round < 300; ++round) {
        const size_t t = next(uint32_t(templates.size()));
        Model& m = model[t];
        switch (next(6)) {
            case 0:
            case 1: {
                GameObject* expected = m.ready.empty() ? nullptr : m.ready.front();
                GameObject* go = ObjectPoolManager::Spawn(templates[t], {float(round), 0, 0}, Quaternion::identity());
                ASSERT_NE(go, nullptr);
                if (expected) {
                    ASSERT_EQ(go, expected) << "round " << round << ": the oldest ready instance first";
                    m.ready.erase(m.ready.begin());
                }
                m.out.push_back(go);
                check(round, "a spawn");
                break;
            }
            case 2:
            case 3:
                if (m.out.empty()) break;
                {
                    GameObject* go = take(m.out, next(uint32_t(m.out.size())));
                    ObjectPoolManager::Unspawn(go);
                    m.ready.push_back(go);
                    ObjectPoolManager::Unspawn(go);  // a second return changes nothing
                    check(round, "a return");
                }
                break;
            case 4: {
                // Destroyed while ready or handed out; a new object then takes over its handle slot, and giving
                // that object "back" destroys it instead of pooling it.
                std::vector<GameObject*>& from = m.out.empty() || (!m.ready.empty() && next(2)) ? m.ready : m.out;
                if (from.empty()) break;
                GameObject* gone = take(from, next(uint32_t(from.size())));
                const uint32_t slot = gone->HandleIndex();
                Object::DestroyImmediate(gone);
                Ref<GameObject> stranger = GameObject::Create("Stranger");
                EXPECT_EQ(stranger->HandleIndex(), slot) << "the fixture reuses the destroyed instance's slot";
                ObjectPoolManager::Unspawn(stranger.get());
                Engine::Frame(0.02f);
                ASSERT_FALSE(stranger) << "round " << round << ": a foreign object is destroyed";
                check(round, "a destroy");
                break;
            }
            case 5:
                ObjectPoolManager::New(templates[t], int(m.ready.size() + m.out.size()) + 2);
                for (size_t i = m.ready.size(); i < PoolOf(templates[t]).inactiveList.size(); ++i)
                    m.ready.push_back(PoolOf(templates[t]).inactiveList[i].get());
                check(round, "a warm-up");
                break;
        }
    }
    for (size_t t = 0; t < templates.size(); ++t)
        EXPECT_EQ(PoolOf(templates[t]).GetTotalObjectCount(), int(model[t].ready.size() + model[t].out.size()));
}

// Many handed out at once and given back in the order of the spawns, against it, or mixed, with more spawned and
// some destroyed along the way: every return finds its instance listed (none is destroyed as unknown), and the pool
// lists exactly the instances still out.
TEST_F(ObjectPoolManagerTest, ManyReturnsInAnyOrderFindEveryInstanceListed) {
    struct OrderCase { const char* name; int pick; };  // 0: oldest first, 1: newest first, 2: oldest, middle, newest
    for (auto [name, pick] : std::vector<OrderCase>{{"in spawn order", 0}, {"newest first", 1}, {"mixed", 2}}) {
        GameObject* tpl = GameObject::Create(name, SceneManager::TemplateScene());
        std::vector<GameObject*> out;  // a reference would read none once its instance is back
        int total = 0;
        auto spawn = [&](int n) {
            total += std::max(0, n - (total - int(out.size())));  // the ready ones first, then new ones
            for (int i = 0; i < n; ++i) out.push_back(ObjectPoolManager::Spawn(tpl, {}, Quaternion::identity()));
        };
        auto giveBack = [&](size_t at, const std::string& when) {
            GameObject* go = out[at];
            const auto life = go->Alive();
            out.erase(out.begin() + ptrdiff_t(at));
            ObjectPoolManager::Unspawn(go);
            Engine::Frame(0.02f);
            ASSERT_TRUE(life.alive() && Ready(go)) << name << ", " << when << ": taken back, not destroyed";
            std::vector<GameObject*> listed;
            for (auto& r : PoolOf(tpl).activeList)
                if (r) listed.push_back(r.get());
            std::vector<GameObject*> expected = out;
            std::sort(listed.begin(), listed.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(listed, expected) << name << ", " << when;
        };
        spawn(60);
        for (int step = 0; !out.empty(); ++step) {
            const size_t at = pick == 0 ? 0 : pick == 1 ? out.size() - 1 : size_t(step % 3) * (out.size() - 1) / 2;
            giveBack(at, "step " + std::to_string(step));
            // The ready ones go out again behind the rest, then new ones, once the front given back is longer
            // than what is left of the first ones.
            if (step == 35) spawn(40);
            if (step == 50) {
                // Destroyed while out: its place is dropped when the pool next counts its instances.
                Object::DestroyImmediate(out[1]);
                out.erase(out.begin() + 1);
                EXPECT_EQ(PoolOf(tpl).GetTotalObjectCount(), --total) << name;
            }
        }
        EXPECT_EQ(PoolOf(tpl).activeList.size(), 0u) << name;
        // All back: the next ones listed are found as well.
        spawn(3);
        for (int i = 0; i < 3; ++i) giveBack(0, "all back, then " + std::to_string(i));
        EXPECT_EQ(PoolOf(tpl).GetTotalObjectCount(), total) << name;
        EXPECT_EQ(int(PoolOf(tpl).inactiveList.size()), total) << name;
    }
}

// A handed-out instance destroyed stays in its pool's list as none; when a return moves it to another place, the
// handle slot it had may hold an instance of another pool by then, whose own place must stay as it is.
TEST_F(ObjectPoolManagerTest, AReturnMovingADestroyedInstanceLeavesTheSlotsNewOwnerAlone) {
    GameObject* spark = GameObject::Create("Spark", SceneManager::TemplateScene());
    GameObject* first = ObjectPoolManager::Spawn(bullet, {}, Quaternion::identity());
    GameObject* gone = ObjectPoolManager::Spawn(bullet, {}, Quaternion::identity());
    GameObject* sparkBefore = ObjectPoolManager::Spawn(spark, {}, Quaternion::identity());
    const uint32_t slot = gone->HandleIndex();
    Object::DestroyImmediate(gone);
    GameObject* heir = ObjectPoolManager::Spawn(spark, {}, Quaternion::identity());
    ASSERT_EQ(heir->HandleIndex(), slot) << "the fixture reuses the destroyed instance's slot";
    ObjectPoolManager::Unspawn(first);
    ObjectPoolManager::Unspawn(heir);
    ObjectPoolManager::Unspawn(sparkBefore);
    std::vector<GameObject*> ready;
    for (auto& r : PoolOf(spark).inactiveList) ready.push_back(r.get());
    ASSERT_EQ(ready, (std::vector<GameObject*>{heir, sparkBefore})) << "both taken back, none destroyed";
    Engine::Frame(0.02f);
    EXPECT_TRUE(Ready(heir) && Ready(sparkBefore));
}

// The child keeps the template's local pose through both lives, so its world pose comes only from its parent's.
TEST_F(ObjectPoolManagerTest, AChildLeftAsTheTemplateHasItFollowsItsRespawnedParent) {
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(bullet->transform(), false);
    trail->transform()->SetLocalPosition({0, 0, -1});
    GameObject* go = ObjectPoolManager::Spawn(bullet, {1, 0, 0}, Quaternion::identity());
    Transform* own = go->transform()->GetChild(0);
    EXPECT_EQ(own->position(), (Vector3{1, 0, -1}));
    manager->transform()->SetPosition({0, 5, 0});
    ObjectPoolManager::Unspawn(go);
    EXPECT_EQ(own->position(), (Vector3{1, 5, -1})) << "while ready, under the manager with its local pose";
    ASSERT_EQ(ObjectPoolManager::Spawn(bullet, {4, 0, 0}, Quaternion::Euler(0, 90, 0)), go);
    const Vector3 p = own->position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_EQ(own->localPosition(), (Vector3{0, 0, -1}));
}

namespace {
// Counts its updates; no switching hook of its own, so a return of its tree runs none of its code.
class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// Records, as it is switched off, whether a reference into its own tree still held then.
class DisableWitness : public Component {
public:
    void OnDisable() override { log.push_back(std::string(gameObject()->name()) + (root ? " sees root" : " sees none")); }
    void Visit(FieldVisitor& v) override { v.Field("root", root); }
    Ref<GameObject> root;
    static inline std::vector<std::string> log;
};
}  // namespace

// A return switches the tree off, puts it under the manager and recycles it. Each object below is switched off
// before any of the tree's references read none, so a switching hook still sees its tree; a tree whose switching
// runs no code of its own ends the same: its frame hooks stop, and its references (an inactive child's too) read none.
TEST_F(ObjectPoolManagerTest, AReturnSwitchesTheTreeOffBeforeItsReferencesReadNone) {
    struct Case {
        bool witness;       // a child with an OnDisable of its own
        bool inactiveChild;  // a child switched off in the template
    };
    for (auto [witness, inactiveChild] : std::vector<Case>{{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(std::string(witness ? "with" : "without") + " a hook, " + (inactiveChild ? "with" : "without") +
                     " an inactive child");
        Engine::Reset();
        manager = GameObject::Create("PoolManager")->AddComponent<ObjectPoolManager>();
        GameObject* tpl = GameObject::Create("Shell", SceneManager::TemplateScene());
        tpl->AddComponent<Counter>();
        for (const char* name : {"A", "B"}) {
            GameObject* child = GameObject::Create(name, SceneManager::TemplateScene());
            child->transform()->SetParent(tpl->transform(), false);
            if (witness) child->AddComponent<DisableWitness>()->root = tpl;
        }
        GameObject* idle = GameObject::Create("Idle", SceneManager::TemplateScene());
        idle->transform()->SetParent(tpl->transform()->GetChild(0), false);
        idle->SetActive(!inactiveChild);

        GameObject* go = ObjectPoolManager::Spawn(tpl);
        ASSERT_NE(go, nullptr);
        DisableWitness::log.clear();  // the warm-up's instance was switched off once as it was made
        Engine::Frame(0.1f);
        auto* counter = go->GetComponent<Counter>();
        ASSERT_EQ(counter->updates, 1);
        Ref<GameObject> child = go->transform()->GetChild(1)->gameObject();
        Ref<GameObject> grandchild = go->transform()->GetChild(0)->GetChild(0)->gameObject();
        ASSERT_TRUE(child && grandchild);
        ObjectPoolManager::Unspawn(go);
        EXPECT_TRUE(Ready(go));
        EXPECT_FALSE(child);
        EXPECT_FALSE(grandchild);
        const std::vector<std::string> seen =
            witness ? std::vector<std::string>{"A sees root", "B sees root"} : std::vector<std::string>{};
        EXPECT_EQ(DisableWitness::log, seen);
        Engine::Frame(0.1f);
        EXPECT_EQ(counter->updates, 1) << "no update once returned";
        ASSERT_EQ(ObjectPoolManager::Spawn(tpl), go);
        Engine::Frame(0.1f);
        EXPECT_EQ(counter->updates, 2) << "updated again once handed out again";
    }
}

namespace {
// Starts a routine when asked, as a unit does while it lives; no switching hook of its own.
class Waiter : public Component {
public:
    void Begin() {
        StartRoutine([](int* steps) -> Routine {
            for (;;) {
                ++*steps;
                co_await WaitSeconds{0.05f};
            }
        }(&steps));
    }
    int steps = 0;
};
}  // namespace

// What a life changes in the instance's tree (a component or a child added, a child gone or switched off, a
// routine started) is seen by its return: the whole tree as it is then goes quiet and its references read none, and
// the next life starts from the template again.
TEST_F(ObjectPoolManagerTest, AReturnSeesWhatTheLifeChangedInTheTree) {
    enum Change { kNothing, kComponentAdded, kChildAdded, kChildDestroyed, kChildSwitchedOff, kRoutineStarted };
    struct Case {
        Change change;
        const char* name;
    };
    for (auto [change, name] : std::vector<Case>{{kNothing, "nothing"},
                                                 {kComponentAdded, "a component added"},
                                                 {kChildAdded, "a child added"},
                                                 {kChildDestroyed, "a child destroyed"},
                                                 {kChildSwitchedOff, "a child switched off"},
                                                 {kRoutineStarted, "a routine started"}}) {
        SCOPED_TRACE(name);
        Engine::Reset();
        manager = GameObject::Create("PoolManager")->AddComponent<ObjectPoolManager>();
        GameObject* tpl = GameObject::Create("Shell", SceneManager::TemplateScene());
        tpl->AddComponent<Counter>();
        tpl->AddComponent<Waiter>();
        GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
        trail->transform()->SetParent(tpl->transform(), false);
        // Two lives first, so the return below goes through the match kept from the last reset.
        GameObject* go = ObjectPoolManager::Spawn(tpl);
        ObjectPoolManager::Unspawn(go);
        ASSERT_EQ(ObjectPoolManager::Spawn(tpl), go);
        Engine::Frame(0.1f);

        std::vector<Ref<Object>> tree = {go, go->transform(), go->GetComponent<Counter>(), go->GetComponent<Waiter>(),
                                         go->transform()->GetChild(0)->gameObject()};
        Counter* added = nullptr;
        auto* waiter = go->GetComponent<Waiter>();
        switch (change) {
            case kNothing: break;
            case kComponentAdded: tree.push_back(added = go->AddComponent<Counter>()); break;
            case kChildAdded: {
                GameObject* extra = GameObject::Create("Spark");
                extra->transform()->SetParent(go->transform(), false);
                added = extra->AddComponent<Counter>();
                tree.push_back(extra);
                tree.push_back(added);
                break;
            }
            case kChildDestroyed:
                Object::DestroyImmediate(go->transform()->GetChild(0)->gameObject());
                tree.pop_back();
                break;
            case kChildSwitchedOff: go->transform()->GetChild(0)->gameObject()->SetActive(false); break;
            case kRoutineStarted: waiter->Begin(); break;
        }
        Engine::Frame(0.1f);
        auto* counter = go->GetComponent<Counter>();
        const int updates = counter->updates, addedUpdates = added ? added->updates : 0, steps = waiter->steps;
        ASSERT_EQ(updates, 2);
        ObjectPoolManager::Unspawn(go);
        EXPECT_TRUE(Ready(go));
        for (size_t i = 0; i < tree.size(); ++i) EXPECT_FALSE(tree[i]) << "reference " << i;
        Seconds(0.5f);
        EXPECT_EQ(counter->updates, updates) << "no update once returned";
        if (added) {
            EXPECT_EQ(added->updates, addedUpdates);
        }
        EXPECT_EQ(waiter->steps, steps) << "its routine stopped";

        ASSERT_EQ(ObjectPoolManager::Spawn(tpl), go);
        Engine::Frame(0.1f);
        EXPECT_EQ(counter->updates, updates + 1) << "updated again once handed out again";
        Ref<Object> fresh = go->GetComponent<Counter>();
        ObjectPoolManager::Unspawn(go);
        EXPECT_FALSE(fresh) << "and recycled again by the next return";
    }
}

namespace {
// Logs its name at each update and, when asked, at each OnEnable of its own.
class UpdateLog : public Component {
public:
    void Update() override { log.push_back(name); }
    void Visit(FieldVisitor& v) override { v.Field("name", name); }
    std::string name;
    static inline std::vector<std::string> log;
};
class EnableLog : public UpdateLog {
public:
    void OnEnable() override { log.push_back(name + " enabled"); }
};
}  // namespace

// A spawn wakes the instance's tree as switching it on does: its components join the frame loop in walk order
// (object by object, depth first, each object's in its order), a child switched off in the template and one
// component disabled stay asleep, and a component with an OnEnable of its own has it called on every life.
TEST_F(ObjectPoolManagerTest, ASpawnWakesTheTreeInWalkOrder) {
    struct Case {
        bool ownHook;      // a component with an OnEnable of its own
        bool asleepChild;  // a child switched off in the template
    };
    for (auto [ownHook, asleepChild] : std::vector<Case>{{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(std::string(ownHook ? "with" : "without") + " an OnEnable of its own, " +
                     (asleepChild ? "with" : "without") + " a child switched off");
        Engine::Reset();
        manager = GameObject::Create("PoolManager")->AddComponent<ObjectPoolManager>();
        GameObject* tpl = GameObject::Create("Shell", SceneManager::TemplateScene());
        auto add = [&](GameObject* go, const char* name, bool hooked = false) {
            UpdateLog* c = hooked ? go->AddComponent<EnableLog>() : go->AddComponent<UpdateLog>();
            c->name = name;
            return c;
        };
        auto child = [&](GameObject* parent, const char* name) {
            GameObject* go = GameObject::Create(name, SceneManager::TemplateScene());
            go->transform()->SetParent(parent->transform(), false);
            return go;
        };
        add(tpl, "shell");
        GameObject* a = child(tpl, "A");
        add(a, "a1");
        add(a, "a2", ownHook);
        add(a, "off")->SetEnabled(false);
        add(child(a, "C"), "c");
        GameObject* b = child(tpl, "B");
        add(b, "b");
        b->SetActive(!asleepChild);
        add(child(tpl, "D"), "d");

        ASSERT_EQ(ObjectPoolManager::New(tpl, 1), 0);
        UpdateLog::log.clear();  // the warm-up's instance was switched on once as it was made
        std::vector<std::string> life = {"shell", "a1", "a2", "c", "b", "d"};
        if (asleepChild) life.erase(life.begin() + 4);
        if (ownHook) life.insert(life.begin(), "a2 enabled");
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("life " + std::to_string(round));
            GameObject* go = ObjectPoolManager::Spawn(tpl);
            ASSERT_NE(go, nullptr);
            EXPECT_TRUE(go->activeInHierarchy());
            std::vector<std::string> seen;
            std::swap(seen, UpdateLog::log);
            Engine::Frame(0.1f);
            seen.insert(seen.end(), UpdateLog::log.begin(), UpdateLog::log.end());
            EXPECT_EQ(seen, life);
            EXPECT_EQ(go->transform()->GetChild(1)->gameObject()->activeInHierarchy(), !asleepChild);
            UpdateLog::log.clear();
            ObjectPoolManager::Unspawn(go);
        }
    }
}

namespace {
// What a switching hook of a pooled tree may do to the tree: add a child to its object as it is switched off (while
// asked to), or switch a sibling off as it is switched on.
class Meddler : public Component {
public:
    void OnEnable() override {
        if (switchOff) switchOff->SetActive(false);
    }
    void OnDisable() override {
        if (!addChild) return;
        GameObject* extra = GameObject::Create("Extra");
        extra->transform()->SetParent(transform(), false);
        added = extra;
    }
    void Visit(FieldVisitor& v) override { v.Field("switchOff", switchOff); }
    Ref<GameObject> switchOff;
    static inline bool addChild = false;
    static inline Ref<GameObject> added;
};
}  // namespace

// A spawn and a return whose hooks change the instance's tree end as switching it on and off does: a sibling switched
// off by an OnEnable stays asleep, and a child added by an OnDisable is recycled with the rest of the tree, also on
// a later life through the kept match.
TEST_F(ObjectPoolManagerTest, SwitchingHooksThatChangeThePooledTreeAreFollowed) {
    GameObject* tpl = GameObject::Create("Shell", SceneManager::TemplateScene());
    auto* meddler = tpl->AddComponent<Meddler>();
    GameObject* sibling = GameObject::Create("B", SceneManager::TemplateScene());
    sibling->transform()->SetParent(tpl->transform(), false);
    sibling->AddComponent<UpdateLog>()->name = "b";
    tpl->AddComponent<UpdateLog>()->name = "shell";
    for (bool switchOff : {false, true}) {
        meddler->switchOff = switchOff ? sibling : nullptr;
        for (int life = 0; life < 3; ++life) {
            SCOPED_TRACE(std::string(switchOff ? "switching the sibling off" : "leaving the sibling") + ", life " +
                         std::to_string(life));
            GameObject* go = ObjectPoolManager::Spawn(tpl);
            ASSERT_NE(go, nullptr);
            GameObject* b = go->transform()->GetChild(0)->gameObject();
            EXPECT_EQ(b->activeInHierarchy(), !switchOff);
            UpdateLog::log.clear();
            Engine::Frame(0.1f);
            const std::vector<std::string> updated = switchOff ? std::vector<std::string>{"shell"}
                                                               : std::vector<std::string>{"shell", "b"};
            EXPECT_EQ(UpdateLog::log, updated);
            Ref<GameObject> root = go, child = b;
            Meddler::added = nullptr;
            Meddler::addChild = true;
            ObjectPoolManager::Unspawn(go);
            Meddler::addChild = false;
            EXPECT_TRUE(Ready(go));
            ASSERT_TRUE(Meddler::added.HeldTarget());
            EXPECT_FALSE(Meddler::added) << "the child its OnDisable added is recycled too";
            EXPECT_FALSE(root);
            EXPECT_FALSE(child);
            // The added child leaves again, so the next life matches the template's tree.
            ASSERT_EQ(go->transform()->childCount(), 2);
            Object::DestroyImmediate(go->transform()->GetChild(1)->gameObject());
        }
    }
}

// A respawned instance stands where a fresh copy spawned at the same pose does, bit for bit, however its last life
// left it: its root at the pose asked for with the template's scale, its child's world pose worked out anew even
// when it was read during the last life.
TEST_F(ObjectPoolManagerTest, ARespawnStandsWhereAFreshCopyDoes) {
    bullet->transform()->SetLocalPose({9, 9, 9}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(bullet->transform(), false);
    trail->transform()->SetLocalPosition({0, 0.5f, -1});
    ObjectPoolManager::New(bullet, 1);
    struct Pose { Vector3 at; Quaternion turn; };
    const std::vector<Pose> poses = {{{1, 2, 3}, Quaternion::Euler(0, 90, 0)}, {{-4, 0, 7.5f}, Quaternion::Euler(5, 6, 7)},
                                     {{0, 0, 0}, Quaternion::identity()}};
    GameObject* go = nullptr;
    for (size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE("pose " + std::to_string(i));
        const auto [at, turn] = poses[i];
        GameObject* spawned = ObjectPoolManager::Spawn(bullet, at, turn);
        if (go) {
            ASSERT_EQ(spawned, go) << "the same instance, life after life";
        }
        go = spawned;
        GameObject* fresh = Instantiate(bullet, at, turn);
        Transform *t = go->transform(), *f = fresh->transform();
        EXPECT_EQ(t->parent(), nullptr);
        EXPECT_EQ(t->localPosition(), f->localPosition());
        EXPECT_TRUE(SameBits(t->localRotation(), f->localRotation()));
        EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(t->GetChild(0)->position(), f->GetChild(0)->position());
        EXPECT_TRUE(SameBits(t->GetChild(0)->rotation(), f->GetChild(0)->rotation()));
        // A life that moves the child and reads its world pose, which is kept until something changes.
        t->GetChild(0)->SetLocalPosition({3, 3, 3});
        (void)t->GetChild(0)->position();
        Object::DestroyImmediate(fresh);
        ObjectPoolManager::Unspawn(go);
    }
}
