/*
 * Drives the engine by hand through its object lifecycle and checks which hooks ran, in which
 * order, and what was still alive afterwards. Components append "tag.Hook" strings to one shared
 * log, so a whole sequence is checked with a single vector comparison, while references that read
 * as none once their target is gone show when a destroy took effect. Tests build a small tree,
 * clear the log, act or advance a frame, then compare; the clearing between phases is what keeps
 * earlier hooks out of an expected list. The fixture resets the engine around each test, and tests
 * that run several cases reset it again for each one. Frame lengths matter: 0.02 seconds gives one
 * fixed step on a fresh engine, while a zero-length frame gives none but still updates and carries
 * out destroys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
// Shared by the probes and by many components declared inside the tests. An engine reset does not
// empty it, so a test that resets in a loop must also clear it before comparing.
std::vector<std::string> calls;

// The tag is read at the moment a hook runs, so it has to be set before the first hook; a probe
// without one logs ".Awake" and so on.
struct Probe : Component {
    std::string tag;
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// For an active object the probe's Awake and OnEnable are logged before this returns. The object's
// other enabled components are switched off and on along the way, which also moves them to the end
// of the update order.
Probe* AddProbe(GameObject* go, const std::string& tag) {
    // Hooks of an active object run inside AddComponent, before the tag could be set: add to an inactive one.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    // Restores only the object's own flag. Under an inactive ancestor no hook runs here, and the
    // probe wakes when that ancestor is switched on.
    go->SetActive(was);
    return p;
}

class Lifecycle : public ::testing::Test {
protected:
    // The log is cleared after the reset, so anything logged while old objects are dropped cannot
    // leak into the test.
    void SetUp() override { Engine::Reset(); calls.clear(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

// Follows one probe from waking to destruction: Awake and OnEnable at once, Start at the next
// frame, OnDisable and OnDestroy at the end of the frame after the destroy was asked for.
TEST_F(Lifecycle, HooksRunInPlatformOrder) {
    GameObject* go = GameObject::Create("A");
    AddProbe(go, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    Engine::Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy is deferred to the end of the frame";
    // No time passes, so there is no fixed step and FixedUpdate is absent, yet the object still
    // gets a full Update and LateUpdate before the deferred destroy is carried out.
    Engine::Frame(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Each object finishes both Awake and OnEnable before the walk goes down to its child, so a
// child's Awake may rely on its parent being enabled. Switching off visits the tree in the same
// top-down order, not in reverse.
TEST_F(Lifecycle, ActivatingAParentWakesDescendantsInHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("child");
    // The child's own flag is still on; it is inactive only through its root, which is why
    // switching on the root alone later wakes it.
    child->transform()->SetParent(root->transform());
    GameObject* grandchild = GameObject::Create("grandchild");
    grandchild->transform()->SetParent(child->transform());
    AddProbe(root, "r");
    AddProbe(child, "c");
    AddProbe(grandchild, "g");
    EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive root";
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable", "g.Awake",
                                               "g.OnEnable"}));
    calls.clear();
    root->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "c.OnDisable", "g.OnDisable"}));
    calls.clear();
    // The second switching on logs OnEnable alone, because Awake belongs to the component's
    // lifetime and not to each activation.
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "c.OnEnable", "g.OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, InactiveChildStaysAsleepAndDisabledComponentGetsNoUpdates) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    // Turns off the child's own flag, so an active root is not enough to wake it and its probe
    // logs nothing at all, not even Awake.
    child->SetActive(false);
    AddProbe(child, "c");
    Probe* r = AddProbe(root, "r");
    // Takes effect inside the call, hence the immediate OnDisable. The probe was waiting for its
    // Start, and being disabled at its turn it gets neither Start nor updates in the frame below.
    r->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    calls.clear();
    Engine::Frame(0.01f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
}

// An object in the template scene can be switched off and on, as AddProbe does, and have a frame
// run, without waking its components.
TEST_F(Lifecycle, TemplatesNeverRunHooks) {
    GameObject* tpl = GameObject::Create("T", SceneManager::TemplateScene());
    AddProbe(tpl, "t");
    Engine::Frame(0.02f);
    EXPECT_TRUE(calls.empty());
}

// Destroy only queues the object, so references keep giving the pointer until the end of the
// frame. After that the object's reference and those to its components read as none together.
TEST_F(Lifecycle, RefReadsNoneAfterDestroyButNotBefore) {
    GameObject* go = GameObject::Create("A");
    Probe* p = go->AddComponent<Probe>();
    Ref<GameObject> rg = go;
    Ref<Probe> rp = p;
    // A reference to a derived type converts to one of its base, and the converted one must notice
    // the destruction just like the one it came from.
    Ref<Component> rc = rp;
    Object::Destroy(go);
    EXPECT_EQ(rg.get(), go);
    EXPECT_EQ(rp.get(), p);
    Engine::Frame(0.0f);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(rp == nullptr);
}

// A list keyed by its references' handles finds a gone target's old entry, and none for a reference given none.
TEST_F(Lifecycle, RefKeepsItsTargetsHandleAfterTheTargetIsGone) {
    GameObject* go = GameObject::Create("A");
    // Read while the object is alive, because the raw pointer must not be followed once the frame
    // below has destroyed it.
    const uint32_t handle = go->HandleIndex();
    Ref<GameObject> r = go;
    Object::Destroy(go);
    Engine::Frame(0.0f);
    ASSERT_FALSE(r);
    // Tells a reference whose target is gone from one that was given nothing: both read as false,
    // but only the first still holds a handle to look up an old entry by.
    EXPECT_TRUE(r.HeldTarget());
    EXPECT_EQ(r.TargetHandle(), handle);
    // Resetting forgets the handle too, after which the reference is like one made empty.
    r.Reset();
    EXPECT_FALSE(r.HeldTarget());
    EXPECT_FALSE(Ref<GameObject>().HeldTarget());
}

// Destroying a component is deferred just like destroying an object, but takes only that component
// off its object.
TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, "a");
    Ref<Probe> rp = p;
    calls.clear();
    Object::Destroy(p);
    // The probe has not started yet, and the pending destroy does not hold that back: it gets
    // Start, Update and LateUpdate first and is removed at the end. FixedUpdate is missing because
    // the frame has no length.
    Engine::Frame(0.0f);
    EXPECT_FALSE(rp);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> r = go;
    Object::Destroy(go, 1.0f);
    // Nine frames of 0.1 add up to about 0.9 seconds, short of the delay of 1, so the object must
    // still be there.
    for (int i = 0; i < 9; ++i) Engine::Frame(0.1f);
    EXPECT_TRUE(r);
    Engine::Frame(0.1f);
    // Ten additions of 0.1 in floating point need not land exactly on 1. This short extra frame
    // carries the clock clearly past the delay, so the check does not hang on rounding.
    Engine::Frame(0.01f);
    EXPECT_FALSE(r);
}

// Delayed destroys due in a frame go in the order they were asked for, the others wait their turn in theirs, and
// one asked for while the frame's destroys run waits for a later frame even when it is due at once.
TEST_F(Lifecycle, DelayedDestroysGoInTheOrderAskedForWhenDue) {
    // Logs under a fixed name and, from inside the frame's destroys, asks for one more without a
    // delay.
    struct Asker : Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            calls.push_back("b.OnDestroy");
            Object::Destroy(next);
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    GameObject* e = GameObject::Create("e");
    // The object b gets no probe, since its Asker logs the destroy itself and a probe would add a
    // second entry.
    for (auto [go, tag] : std::vector<std::pair<GameObject*, const char*>>{{a, "a"}, {c, "c"}, {d, "d"}, {e, "e"}})
        AddProbe(go, tag);
    b->AddComponent<Asker>()->next = e;
    // The frames end at about 0.1, 0.2, 0.3 and 0.4 seconds. So b and d (0.05) are due in the
    // first, c (0.15) in the second and a (0.25) in the third, although a was asked for first.
    // Nothing is asked for e here: b does that as it dies.
    for (auto [go, delay] : std::vector<std::pair<GameObject*, float>>{{a, 0.25f}, {b, 0.05f}, {c, 0.15f}, {d, 0.05f}})
        Object::Destroy(go, delay);
    std::vector<std::vector<std::string>> byFrame;
    for (int i = 0; i < 4; ++i) {
        calls.clear();
        Engine::Frame(0.1f);
        // Keeps just the destroy entries, as the probes also log their starts, updates and
        // disables in these frames.
        std::erase_if(calls, [](const std::string& c) { return !c.ends_with(".OnDestroy"); });
        byFrame.push_back(calls);
    }
    // In the second frame c comes before e, because c was asked for before the frames began and e
    // during the first one. The empty last frame shows that nothing is destroyed twice.
    EXPECT_EQ(byFrame, (std::vector<std::vector<std::string>>{
                           {"b.OnDestroy", "d.OnDestroy"}, {"c.OnDestroy", "e.OnDestroy"}, {"a.OnDestroy"}, {}}));
}

// A lookup matches derived types as well as the exact one, and passes over inactive objects unless
// the flag asks for them.
TEST_F(Lifecycle, ComponentsFoundByTypeIncludingBaseTypesAndInactiveChildren) {
    struct Unit : Component {};
    struct Creep : Unit {};
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    child->SetActive(false);
    Creep* c = child->AddComponent<Creep>();
    EXPECT_EQ(root->GetComponentInChildren<Unit>(false), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Unit>(true), c);
    EXPECT_EQ(GameObject::FindObjectOfType<Unit>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Unit>(true), c);
    child->SetActive(true);
    EXPECT_EQ(GameObject::FindObjectOfType<Creep>(), c);
    // The search begins at the component's own object, so it gives the child's transform and not
    // the root's.
    EXPECT_EQ(c->GetComponentInParent<Transform>(), child->transform());
}

// A load asked for outside a frame is complete when the call returns, so the references can be
// checked without running one.
TEST_F(Lifecycle, PersistentObjectsSurviveSceneLoads) {
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("fresh"); });
    GameObject* keep = GameObject::Create("keep");
    GameObject* lose = GameObject::Create("lose");
    Ref<GameObject> rk = keep, rl = lose;
    // Has to come before the load, which destroys the objects of the scene being left.
    SceneManager::DontDestroyOnLoad(keep);
    SceneManager::LoadScene("Next");
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rl);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

// With activation held back, progress climbs but stops at 0.9, and the old scene stays active
// however many frames pass.
TEST_F(Lifecycle, AsyncLoadRisesToNinetyPercentAndHoldsActivation) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    auto op = SceneManager::LoadSceneAsync("Next");
    // Set before the first frame, so that the load cannot activate its scene while progress is
    // being watched.
    op->allowSceneActivation = false;
    float last = op->progress();
    EXPECT_EQ(last, 0.0f);
    for (int i = 0; i < 10; ++i) {
        Engine::Frame(0.016f);
        // Progress may stand still between frames but may not fall, hence the comparison with the
        // previous value.
        EXPECT_GE(op->progress(), last);
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Next");
    op->allowSceneActivation = true;
    // Permission alone switches nothing; the next frame activates the scene and marks the
    // operation done.
    Engine::Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* b = GameObject::Create("b");
    // Given in world space while b is still a root, so this is the pose that the reparenting has
    // to keep.
    b->transform()->SetPosition({0, 0, 5});
    b->transform()->SetParent(a->transform());
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    // The world offset from a is (0,0,5) - (1,2,3) = (-1,-2,2). The parent's local x axis lies
    // along world -z, which gives -2, its y axis is unchanged, which gives -2, and its local z
    // axis lies along world x, which gives -1.
    Vector3 local = b->transform()->localPosition();
    EXPECT_NEAR(local.x, -2, 1e-5);  // 90 degrees of yaw turns world -x into local +z
    EXPECT_NEAR(local.y, -2, 1e-5);
    EXPECT_NEAR(local.z, -1, 1e-5);
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    // Once b hangs under a it must leave the scene's list of roots, which leaves a alone in it.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
}

TEST_F(Lifecycle, DeactivatingTheHostStopsItsRoutines) {
    struct Host : Component {
        int ticks = 0;
        // Counts before each wait, so the number equals how often the routine has run: once when
        // started and once for each frame it was resumed in.
        Routine Tick() {
            while (true) {
                ++ticks;
                co_await WaitNextFrame{};
            }
        }
    };
    GameObject* go = GameObject::Create("host");
    auto* h = go->AddComponent<Host>();
    RoutineHandle r = h->StartRoutine(h->Tick());
    EXPECT_EQ(h->ticks, 1) << "a routine runs to its first wait at once";
    Engine::Frame(0.016f);
    EXPECT_EQ(h->ticks, 2);
    go->SetActive(false);
    // Deactivation ends the routine instead of pausing it, so the handle reports it as stopped at
    // once and the next frame adds no tick.
    EXPECT_FALSE(r.IsRunning());
    Engine::Frame(0.016f);
    EXPECT_EQ(h->ticks, 2);
    // The routine passed in never reaches its first statement, and the handle that comes back
    // tests as false.
    EXPECT_FALSE(h->StartRoutine(h->Tick())) << "an inactive host starts nothing";
}

// Routines may be resumed in the same frame that starts one. The wait must still last until the
// next frame and not end later in the one it began in.
TEST_F(Lifecycle, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    struct Starter : Component {
        std::vector<int64_t> resumedAt;
        bool started = false;
        Routine WaitOne() {
            co_await WaitNextFrame{};
            resumedAt.push_back(Time::frameCount());
        }
        void Update() override {
            // Without the flag each update would start another routine, and the list would hold
            // more than the one resumption under test.
            if (!started) { started = true; StartRoutine(WaitOne()); }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    Engine::Frame(0.016f);
    EXPECT_TRUE(s->resumedAt.empty());
    Engine::Frame(0.016f);
    // The update of frame 1 starts the routine and frame 2 resumes it; a resumption too early
    // would have recorded 1.
    EXPECT_EQ(s->resumedAt, (std::vector<int64_t>{2}));
}

// Changes the set of live objects from inside hooks while the engine is going through it, which
// must neither skip nor repeat a component nor touch one that is gone.
TEST_F(Lifecycle, HooksMayCreateDestroyAndDeactivateWhileTheFrameRuns) {
    // A spawner that creates an object every update, destroys the previous one and deactivates a third.
    struct Spawned : Component {
        int updates = 0;
        bool started = false;
        void Start() override { started = true; }
        void Update() override { ++updates; }
    };
    struct Spawner : Component {
        Ref<GameObject> last;
        Ref<GameObject> victim;
        std::vector<Ref<Spawned>> all;
        // In frame n this makes object n and queues object n-1, which goes at the end of that
        // frame. The victim is switched off in odd frames and on in even ones, so enabling and
        // disabling also happen in the middle of the updates.
        void Update() override {
            if (last) Object::Destroy(last.get());
            GameObject* go = GameObject::Create("spawned");
            all.push_back(go->AddComponent<Spawned>());
            last = go;
            if (victim) victim->SetActive(!victim->activeSelf());
        }
    };
    struct SelfDestroyer : Component {
        void Awake() override { Object::DestroyImmediate(gameObject()); }
    };
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->victim = GameObject::Create("victim");
    spawner->victim->AddComponent<Spawned>();
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> doomedRef = doomed;
    // The object is active, so Awake runs inside AddComponent and destroys both object and
    // component before the call returns. The returned pointer must therefore not be used.
    doomed->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(doomedRef) << "an object may destroy itself inside its own Awake";
    for (int i = 0; i < 5; ++i) Engine::Frame(0.02f);
    ASSERT_EQ(spawner->all.size(), 5u);
    // Five frames made five objects, and each of the first four was destroyed one frame after it
    // was made. The bound written as i + 1 leaves out the last one, which is still alive.
    for (size_t i = 0; i + 1 < spawner->all.size(); ++i) EXPECT_FALSE(spawner->all[i]) << i;
    ASSERT_TRUE(spawner->all.back());
    // An object made during an update starts, and first updates, in the next frame.
    EXPECT_FALSE(spawner->all.back()->started);
    EXPECT_EQ(spawner->all.back()->updates, 0);
    Spawned* fifth = spawner->all.back().get();
    // LateUpdate comes after the updates and before the end-of-frame destroys, which makes it the
    // one place here to see the fifth object started and updated once although its destroy is
    // already queued.
    struct Watch : Component {
        Spawned* target = nullptr;
        bool sawStartedAndUpdated = false;
        void LateUpdate() override { sawStartedAndUpdated = target->started && target->updates == 1; }
    };
    auto* watch = GameObject::Create("watch")->AddComponent<Watch>();
    // The watcher has no update of its own, so its target need only be set before the next frame's
    // LateUpdate.
    watch->target = fifth;
    Engine::Frame(0.02f);
    EXPECT_TRUE(watch->sawStartedAndUpdated);
    EXPECT_EQ(spawner->all[4].get(), nullptr) << "destroyed at the end of the frame";
}

// Goes through four moments at which a hook may destroy its owner or a neighbour: during OnEnable,
// during Awake, during OnDisable and during the destroy itself.
TEST_F(Lifecycle, HooksThatDestroyWhatIsBeingWokenOrDestroyedAreSafe) {
    // Each probe destroys something in one of its hooks; nothing may be touched after it is gone.
    struct KillsOwnerOnEnable : Component {
        void OnEnable() override { Object::DestroyImmediate(gameObject()); }
    };
    struct KillsNeighbourOnAwake : Component {
        Component* neighbour = nullptr;
        void Awake() override { if (neighbour) Object::DestroyImmediate(neighbour); }
    };
    struct KillsOwnerOnDisable : Component {
        void OnDisable() override { Object::DestroyImmediate(gameObject()); }
    };
    struct KillsSelfAgainOnDestroy : Component {
        void OnDestroy() override { Object::DestroyImmediate(gameObject()); }
    };

    Ref<GameObject> a = GameObject::Create("a");
    // Awake and OnEnable run inside this call, so a is gone when it returns, and only the
    // reference can be asked about it.
    a->AddComponent<KillsOwnerOnEnable>();
    EXPECT_FALSE(a);

    GameObject* b = GameObject::Create("b");
    // Keeps both components asleep until they are linked. On an active object the first would run
    // its Awake at once, with no neighbour to destroy.
    b->SetActive(false);
    auto* first = b->AddComponent<KillsNeighbourOnAwake>();
    auto* second = b->AddComponent<Probe>();
    second->tag = "n";
    first->neighbour = second;
    Ref<Probe> secondRef = second;
    // Waking goes through the components in the order they were added, so the first destroys the
    // second before its turn, and the rest of the walk has to notice that.
    b->SetActive(true);
    EXPECT_FALSE(secondRef) << "destroyed by its neighbour's Awake before its own";

    Ref<GameObject> c = GameObject::Create("c");
    c->AddComponent<KillsOwnerOnDisable>();
    auto* own = c->AddComponent<Probe>();
    Object::DestroyImmediate(own);  // not the one that kills
    // The object is destroyed from within its own deactivation, so the switch must not go on using
    // it after the hook returns.
    c->SetActive(false);
    EXPECT_FALSE(c);

    Ref<GameObject> d = GameObject::Create("d");
    // Asks to destroy an object whose destroy is already running. The nested request must not
    // start the destroy over, or OnDestroy would call itself without end.
    d->AddComponent<KillsSelfAgainOnDestroy>();
    Object::Destroy(d.get());
    Engine::Frame(0.0f);
    EXPECT_FALSE(d);
}

TEST_F(Lifecycle, ObjectsMovedIntoOrOutOfADyingTreeByItsHooksDieWithIt) {
    // A hook of the dying child either parents a new object under the dying tree, or moves the dying child
    // under an object outside it. Either way no survivor may keep a link to a freed transform.
    struct Mover : Component {
        bool adopt = false;
        Transform* keeper = nullptr;
        Ref<GameObject> moved;
        // Runs while the tree is being taken apart. One branch adds an object that was not there
        // when the destroy began, the other tries to move the dying object to a parent that lives
        // on.
        void OnDestroy() override {
            if (adopt) {
                GameObject* effect = GameObject::Create("effect");
                effect->transform()->SetParent(transform());
                moved = effect;
            } else {
                transform()->SetParent(keeper);
                moved = gameObject();
            }
        }
    };
    for (bool adopt : {true, false}) {
        // Both variants need an empty scene, as the checks at the end count everything in it.
        Engine::Reset();
        GameObject* keeper = GameObject::Create("keeper");
        GameObject* root = GameObject::Create("root");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(root->transform());
        auto* mover = child->AddComponent<Mover>();
        mover->adopt = adopt;
        // Points outside the tree being destroyed, so this object has to come through with no
        // child left attached.
        mover->keeper = keeper->transform();
        Ref<Mover> moverRef = mover;
        Object::Destroy(root);
        Engine::Frame(0.02f);
        EXPECT_FALSE(moverRef) << "adopt " << adopt;
        // The dying child had moved itself under the keeper, and its destruction must also take it
        // off the keeper's list of children.
        EXPECT_EQ(keeper->transform()->childCount(), 0) << "adopt " << adopt;
        std::vector<GameObject*> everything;
        // Walking down from the roots finds what can still be reached, while the object count
        // below also covers an object that has lost its links to any root.
        for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects()) r->CollectTree(everything);
        EXPECT_EQ(everything, (std::vector<GameObject*>{keeper})) << "adopt " << adopt;
        EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 1u) << "adopt " << adopt;
    }
}

TEST_F(Lifecycle, LoadingASceneFromAHookOfADyingObjectFinishesThatDestroyFirst) {
    // Creates its object in the scene being built by passing that scene along, so the final checks
    // find it there.
    SceneManager::RegisterScene("Next", [](Scene& s) { GameObject::Create("next", &s); });
    struct LoadsOnDestroy : Component {
        int destroyed = 0;
        std::string after;
        // Asks for a load while the child is half destroyed. Leaving the old scene destroys its
        // objects too, so without care the child would be destroyed a second time or freed under
        // this hook.
        void OnDestroy() override {
            ++destroyed;
            SceneManager::LoadScene("Next");
            after = name();  // this component is still alive while its own hook runs
        }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    AddProbe(root, "r");
    auto* loader = child->AddComponent<LoadsOnDestroy>();
    // Kept outside the component, which no longer exists when the count is checked.
    int destroyedCount = 0;
    struct Counter : Component {
        int* count = nullptr;
        void OnDestroy() override { ++*count; }
    };
    // Added after the loader on the same object, so it shows that the hooks following the load
    // request still run, and run once.
    child->AddComponent<Counter>()->count = &destroyedCount;
    Ref<LoadsOnDestroy> loaderRef = loader;
    calls.clear();
    Object::Destroy(child);
    Engine::Frame(0.02f);
    EXPECT_FALSE(loaderRef);
    EXPECT_EQ(destroyedCount, 1) << "each hook of the dying child runs once";
    // The root was not asked to be destroyed itself; it goes with the scene being left, and
    // exactly once although the load began inside its child's destroy.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 1);
    auto live = SceneManager::LiveScenes();
    // The scene that was left must be gone and not merely inactive. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->name(), "Next");
    EXPECT_EQ(live[0], SceneManager::GetActiveScene());
    ASSERT_EQ(live[0]->GetRootGameObjects().size(), 1u);
    EXPECT_EQ(live[0]->GetRootGameObjects()[0]->name(), "next");
}

TEST_F(Lifecycle, ALoadAskedForInAnUpdateWaitsForTheEndOfTheFrame) {
    // The component does not survive the frame, so the result cannot be kept in it, and a struct
    // declared inside a function can use that function's static variables but not its ordinary
    // locals.
    static bool aliveAfterAsking;
    // A static keeps its value when the test is run again in the same process, so it is set back
    // by hand.
    aliveAfterAsking = false;
    struct Leaver : Component {
        void Update() override {
            SceneManager::LoadScene("Next");
            aliveAfterAsking = gameObject()->name() == "leaver";  // the switch has not happened yet
        }
    };
    SceneManager::RegisterScene("Next", [](Scene&) {});
    Ref<Leaver> ref = GameObject::Create("leaver")->AddComponent<Leaver>();
    Engine::Frame(0.016f);  // starts, updates, asks for the load; the scene switches after the updates
    EXPECT_TRUE(aliveAfterAsking);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

// Switching off and on leaves and rejoins the update list at the end each time. After 500 such
// switches the list must still hold each probe once, in the place of its last enabling.
TEST_F(Lifecycle, ObjectsSwitchedOffAndOnManyTimesBetweenFramesUpdateOnceEach) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("o");
        AddProbe(go, std::to_string(i));
        objects.push_back(go);
    }
    // Gets the starts out of the way, so the switching below acts on probes already in the normal
    // update cycle.
    Engine::Frame(0.01f);
    for (int round = 0; round < 5; ++round)
        for (int i = 99; i >= 0; --i) {
            objects[size_t(i)]->SetActive(false);
            objects[size_t(i)]->SetActive(true);
        }
    calls.clear();
    Engine::Frame(0.01f);
    std::vector<std::string> updates;
    for (auto& c : calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i) expected.push_back(std::to_string(i) + ".Update");
    // Each round goes from 99 down to 0, so the last enabling leaves 99 first and 0 last, whatever
    // the order of creation was.
    std::reverse(expected.begin(), expected.end());  // the order they were last enabled in
    EXPECT_EQ(updates, expected);
}

// A component switched off and on before its first frame waits in the start list once, in the place of its first
// switching on; one that is off at its turn is listed again when it is next switched on. The list keeps its room.
TEST_F(Lifecycle, ComponentsSwitchedOnAgainBeforeTheirStartWaitOnceInTheirFirstPlace) {
    // A reference into the engine's own state, so it follows the list as frames run and no copy
    // goes stale.
    const auto& pending = detail::State().loop.pendingStart;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    AddProbe(a, "a");
    AddProbe(b, "b");
    AddProbe(c, "c");
    for (int round = 0; round < 50; ++round)
        for (GameObject* go : {c, a}) {
            go->SetActive(false);
            go->SetActive(true);
        }
    // Leaves the entry of b in the list; it is passed over when its turn comes, which is why the
    // size is still 3.
    b->SetActive(false);
    EXPECT_EQ(pending.size(), 3u);
    calls.clear();
    Engine::Frame(0.0f);
    // Starts follow the first switching on, a before c, while updates follow the latest one. Each
    // round ended with c and then a, so c updates first. The object b is off and appears in
    // neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "c.Start", "c.Update", "a.Update", "c.LateUpdate",
                                               "a.LateUpdate"}));
    EXPECT_TRUE(pending.empty());
    // Taken when the list has just been emptied, to show later that going through it keeps the
    // storage and does not allocate it again.
    const size_t room = pending.capacity();
    EXPECT_GE(room, 3u);

    for (int round = 0; round < 50; ++round) {
        b->SetActive(true);
        b->SetActive(false);
    }
    // The list was emptied with b not yet started, so b has to be listed anew, and 51 switchings
    // on still give one entry.
    b->SetActive(true);
    EXPECT_EQ(pending.size(), 1u);
    calls.clear();
    Engine::Frame(0.0f);
    // Only b is left to start, and as the one enabled last it updates after c and a, whose order
    // has not changed.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "c.Update", "a.Update", "b.Update", "c.LateUpdate",
                                               "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(pending.capacity(), room);
}

namespace {
// Behaviours that override some of the per-frame hooks each.
struct Ticks : Component {
    std::string tag;
    void Update() override { calls.push_back(tag + ".Update"); }
};
struct LateTicks : Component {
    std::string tag;
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
};
// Inherits Update and adds FixedUpdate, so it has two per-frame hooks, one of them overridden only
// in its base.
struct StepAndTicks : Ticks {
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
};
struct Quiet : Component {
    void Start() override { calls.push_back("quiet.Start"); }
};
// A type's hooks are a bit mask worked out at compile time, with one bit for each per-frame hook
// it overrides, directly or through a base. Start is not among them, so Quiet gives 0. A wrong
// mask stops the build here.
static_assert(Component::HooksOf<Ticks>() == 1u << Component::kUpdate);
static_assert(Component::HooksOf<LateTicks>() == 1u << Component::kLateUpdate);
static_assert(Component::HooksOf<StepAndTicks>() == ((1u << Component::kUpdate) | (1u << Component::kFixedUpdate)));
static_assert(Component::HooksOf<Quiet>() == 0);
}  // namespace

// Each per-frame hook runs on the components that override it, in the order they were enabled, whichever way they
// were made (by type, by the registry as copies are, or handed over ready-made); one with none still starts.
TEST_F(Lifecycle, EachHookRunsOnItsOverridersInEnableOrder) {
    GameObject* go = GameObject::Create("A");
    // Holds all four components back until they are added and tagged, so they are then enabled
    // together in the order they were added.
    go->SetActive(false);
    go->AddComponent<Ticks>()->tag = "t";
    go->AddComponent<Quiet>();
    go->AddComponent<StepAndTicks>()->tag = "s";
    // Handed over below as a plain Component, so its overrides cannot be read from a type given to
    // AddComponent. The object takes ownership, and the raw pointer is used only to set the tag
    // first.
    auto* made = new LateTicks();
    made->tag = "made";
    go->AddComponent(std::unique_ptr<Component>(made));
    go->SetActive(true);
    // Registration has to come before the creation by type below, which looks the type up at run
    // time.
    ComponentRegistry::Register<LateTicks>("LateTicks");
    GameObject* copy = GameObject::Create("B");
    copy->AddComponent(std::unique_ptr<Component>(ComponentRegistry::Create(std::type_index(typeid(LateTicks)))));
    // The object is active and the component already enabled, but it logs nothing before its
    // LateUpdate, so setting the tag now is early enough.
    copy->GetComponent<LateTicks>()->tag = "copy";
    Engine::Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"quiet.Start", "s.FixedUpdate", "t.Update", "s.Update",
                                               "made.LateUpdate", "copy.LateUpdate"}));
    // Switched off and on again, the first goes last.
    calls.clear();
    // Leaves the update list and joins again at its end, so s now updates before t. No second
    // Start follows, and the order of the other hooks is unchanged.
    go->GetComponent<Ticks>()->SetEnabled(false);
    go->GetComponent<Ticks>()->SetEnabled(true);
    Engine::Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "t.Update", "made.LateUpdate",
                                               "copy.LateUpdate"}));
}

// Components leaving the update list over many frames leave holes that are closed up only now and then: whether a
// frame runs over holes or over a closed-up list, the ones left update in enable order and the ones gone never.
TEST_F(Lifecycle, UpdatesKeepEnableOrderWhileTheListHasHolesAndAfterItIsClosedUp) {
    std::vector<Ticks*> ticks;
    for (int i = 0; i < 64; ++i) {
        auto* t = GameObject::Create("T")->AddComponent<Ticks>();
        t->tag = std::to_string(i);
        ticks.push_back(t);
    }
    Engine::Frame(0.02f);
    // Holds indexes into ticks in enable order. Entries are never removed from ticks, so an index
    // stays valid and equals the tag of its component.
    std::vector<int> live(64);
    for (int i = 0; i < 64; ++i) live[size_t(i)] = i;
    // One leaves each frame, from the front, the middle and the back in turn; a new one joins every fourth frame.
    for (int frame = 0; frame < 40; ++frame) {
        // With 64 live at first, frame 0 takes position 0, frame 1 takes position 31 of the 63
        // left and frame 2 takes position 61, the last of 62. Holes therefore open at both ends
        // and inside the list.
        const size_t at = frame % 3 == 0 ? 0 : frame % 3 == 1 ? live.size() / 2 : live.size() - 1;
        ticks[size_t(live[at])]->SetEnabled(false);
        live.erase(live.begin() + long(at));
        if (frame % 4 == 3) {
            auto* t = GameObject::Create("T")->AddComponent<Ticks>();
            // Read before the push below, so the tag equals the index the new component is about
            // to get; the first to join is 64.
            t->tag = std::to_string(ticks.size());
            live.push_back(int(ticks.size()));
            ticks.push_back(t);
            // It joins through a frame of its own, so the frame checked below holds only updates.
            Engine::Frame(0.02f);
        }
        calls.clear();
        Engine::Frame(0.02f);
        std::vector<std::string> want;
        for (int i : live) want.push_back(std::to_string(i) + ".Update");
        // Stops at the first mismatch, since each frame builds on the list left by the one before
        // and later failures would add nothing.
        ASSERT_EQ(calls, want) << "frame " << frame;
    }
}

// A component passed over for one hook keeps its other hooks and its place: called again, it runs where it was
// enabled, also after the list was closed up around it; switched off it is gone, and a new listing calls it again.
TEST_F(Lifecycle, HookPassedOverKeepsItsPlaceThroughClosingUp) {
    std::vector<StepAndTicks*> t;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = GameObject::Create("T");
        // Lets the tag be set before the component is enabled, and enabling one object after
        // another fixes the order 0 to 7.
        go->SetActive(false);
        t.push_back(go->AddComponent<StepAndTicks>());
        t.back()->tag = std::to_string(i);
        go->SetActive(true);
    }
    Engine::Frame(0.02f);
    // Runs one frame and gives the tags that updated, cutting the 7 characters of ".Update".
    // Entries for FixedUpdate do not match, as the dot is part of the suffix, and the full log
    // stays in calls for the caller to look at.
    auto frame = [] {
        calls.clear();
        Engine::Frame(0.02f);
        std::vector<std::string> updates;
        for (const std::string& c : calls)
            if (c.ends_with(".Update")) updates.push_back(c.substr(0, c.size() - 7));
        return updates;
    };
    using Tags = std::vector<std::string>;
    Engine::SetHookIdle(t[2], Component::kUpdate, true);
    Engine::SetHookIdle(t[5], Component::kUpdate, true);
    Engine::SetHookIdle(t[6], Component::kHookCount, true);  // no such hook: nothing changes
    EXPECT_EQ(frame(), (Tags{"0", "1", "3", "4", "6", "7"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "2.FixedUpdate"), 1) << "its other hooks still run";
    // Three leave in front of the idle ones: the list is closed up at the frame's end.
    for (int i : {0, 1, 3}) t[size_t(i)]->SetEnabled(false);
    EXPECT_EQ(frame(), (Tags{"4", "6", "7"}));
    Engine::SetHookIdle(t[2], Component::kUpdate, false);
    // The idle component returns in front of 4, where it was enabled, although the list was closed
    // up while it was passed over.
    EXPECT_EQ(frame(), (Tags{"2", "4", "6", "7"}));
    t[2]->SetEnabled(false);
    t[5]->SetEnabled(false);
    // Disabled while idle and then enabled, it is listed afresh: the idle mark is gone without
    // being cleared, and its place is now the last.
    t[5]->SetEnabled(true);
    EXPECT_EQ(frame(), (Tags{"4", "6", "7", "5"}));
    Engine::SetHookIdle(t[2], Component::kUpdate, false);  // not listed: nothing changes
    EXPECT_EQ(frame(), (Tags{"4", "6", "7", "5"}));
}

// GetComponent's answers follow the list of components: a type found nowhere is found once added, and the first of
// two of a type is found until it is destroyed.
TEST_F(Lifecycle, ComponentLookupsFollowAddsAndDestroys) {
    struct Unit : Component {};
    struct Creep : Unit {};
    struct Tower : Unit {};
    GameObject* go = GameObject::Create("A");
    // Asked once before anything is added, so that an answer of none that the object might
    // remember would show up as a failure below.
    EXPECT_EQ(go->GetComponent<Unit>(), nullptr);
    Tower* tower = go->AddComponent<Tower>();
    Creep* creep = go->AddComponent<Creep>();
    // Both components are a Unit, and the one added first is the answer.
    EXPECT_EQ(go->GetComponent<Unit>(), tower);
    EXPECT_EQ(go->GetComponent<Creep>(), creep);
    EXPECT_EQ(tower->GetComponent<Transform>(), go->transform());
    Object::DestroyImmediate(tower);
    // The answer for the base type has to move on to the next match, and must not remain a pointer
    // to the destroyed tower.
    EXPECT_EQ(go->GetComponent<Unit>(), creep);
    EXPECT_EQ(go->GetComponent<Tower>(), nullptr);
    Object::DestroyImmediate(creep);
    EXPECT_EQ(go->GetComponent<Unit>(), nullptr);
    EXPECT_EQ(go->GetComponent<Creep>(), nullptr);
}

// Objects that hold nothing but their transform, and components without per-frame hooks, switched on and off
// in a chain: the hooks below them still run in order, Start runs once, and a routine on a transform stops.
TEST_F(Lifecycle, SwitchingPassesThroughBareObjectsAndComponentsWithoutFrameHooks) {
    struct Quiet : Component {
        std::string tag;
        void Awake() override { calls.push_back(tag + ".Awake"); }
        void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
        void Start() override { calls.push_back(tag + ".Start"); }
        void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    };
    // Captures nothing on purpose: a coroutine reads a lambda's captures from the lambda object,
    // which would then have to outlive the routine.
    auto wait = []() -> Routine {
        while (true) co_await WaitNextFrame{};
    };
    GameObject* root = GameObject::Create("root");
    // Has no component but its transform, so the switch must pass through it to reach the leaf and
    // must still stop a routine running on it.
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(root->transform());
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(mid->transform());
    root->SetActive(false);
    AddProbe(leaf, "p");
    // Added while the root is off, so no hook runs before the tag is set on the next line.
    auto* q = leaf->AddComponent<Quiet>();
    q->tag = "q";
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "q.Awake", "q.OnEnable"}));
    calls.clear();
    Engine::Frame(0.02f);
    // Both components start, but only the probe is called each frame, since Quiet overrides none
    // of the per-frame hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "q.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    RoutineHandle onTransform = mid->transform()->StartRoutine(wait());
    ASSERT_TRUE(onTransform.IsRunning());
    for (int round = 0; round < 3; ++round) {
        calls.clear();
        root->SetActive(false);
        EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "q.OnDisable"})) << "round " << round;
        EXPECT_FALSE(onTransform.IsRunning()) << "round " << round;
        EXPECT_FALSE(leaf->activeInHierarchy());
        calls.clear();
        root->SetActive(true);
        EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "q.OnEnable"})) << "round " << round;
        EXPECT_TRUE(q->isActiveAndEnabled());
        calls.clear();
        Engine::Frame(0.02f);
        EXPECT_EQ(calls, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}))
            << "round " << round << ": Start runs once, and only overriders get frame hooks";
        // Switching off ended the routine for good, so a new one is needed for the next round to
        // have something to stop.
        onTransform = mid->transform()->StartRoutine(wait());
    }
}

// A hook that changes the tree being switched on or off is seen by the rest of that same switch.
TEST_F(Lifecycle, HooksThatChangeTheRestOfTheTreeBeingSwitchedAreSeenAtOnce) {
    // Sits on the parent, whose hooks run before the child is reached, so whatever it does to the
    // child happens with the child's turn still to come.
    struct Meddler : Component {
        enum What { DeactivateChild, DestroyChild, MoveChildUnderInactive, DisableChildProbe } what{};
        bool onDisable = false;  // meddle when switched off instead of on
        GameObject* child = nullptr;
        GameObject* elsewhere = nullptr;
        void Meddle() {
            switch (what) {
                case DeactivateChild: child->SetActive(false); break;
                case DestroyChild: Object::DestroyImmediate(child); break;
                case MoveChildUnderInactive: child->transform()->SetParent(elsewhere->transform(), false); break;
                case DisableChildProbe: child->GetComponent<Probe>()->SetEnabled(false); break;
            }
        }
        void OnEnable() override { if (!onDisable) Meddle(); }
        void OnDisable() override { if (onDisable) Meddle(); }
    };
    struct Case {
        Meddler::What what;
        bool onDisable;
        // What the switch as a whole logs, with the meddling included, as the Meddler itself logs
        // nothing.
        std::vector<std::string> childCalls;  // the child's probe's hooks during the switch
    };
    // When switched on, a child that is deactivated, destroyed or moved away never wakes, while
    // one whose probe is merely disabled still gets Awake but no OnEnable. When switched off, the
    // probe gets OnDisable once, from the meddling, and not again when the walk reaches it.
    const std::vector<Case> cases = {
        {Meddler::DeactivateChild, false, {}},
        {Meddler::DestroyChild, false, {}},
        {Meddler::MoveChildUnderInactive, false, {}},
        {Meddler::DisableChildProbe, false, {"kid.Awake"}},
        {Meddler::DeactivateChild, true, {"kid.OnDisable"}},
        {Meddler::DestroyChild, true, {"kid.OnDisable", "kid.OnDestroy"}},
        {Meddler::DisableChildProbe, true, {"kid.OnDisable"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Engine::Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform(), false);
        GameObject* elsewhere = GameObject::Create("elsewhere");
        elsewhere->SetActive(false);
        parent->SetActive(false);
        // The parent is off at this point, so the fields below are set before OnEnable reads them.
        auto* m = parent->AddComponent<Meddler>();
        m->what = c.what;
        m->onDisable = c.onDisable;
        m->child = child;
        m->elsewhere = elsewhere;
        AddProbe(child, "kid");
        // For the cases that meddle on the way down, the tree is first brought up in full; the log
        // is cleared afterwards, so only the switch under test counts.
        if (c.onDisable) parent->SetActive(true);
        calls.clear();
        parent->SetActive(!c.onDisable);
        EXPECT_EQ(calls, c.childCalls) << "case " << i;
    }
}

// Switching walks the objects whose components run no switching hook of their own without listing them first, until
// it reaches one that does. A twin tree made of the same components added without their types known (so every
// hook counts as their own) takes the listed way throughout: both give the same calls, in the same order, and the
// same update order afterwards, also when a hook on the way changes the rest of the tree.
TEST_F(Lifecycle, SwitchingWithoutHooksOfTheirOwnDoesWhatTheListedWayDoes) {
    struct Quiet : Component {
        std::string tag;
        void Update() override { calls.push_back(tag + ".Update"); }
    };
    // Logs its own switching hooks and can change the object that comes after it in the walk,
    // which has not been reached yet.
    struct Loud : Component {
        enum What { Nothing, DeactivateNext, DestroyNext, MoveNextOut, MoveNextUnderInactive, AddQuietToNext };
        What what = Nothing;
        std::string tag;
        GameObject* next = nullptr;
        GameObject* holder = nullptr;  // an inactive root
        void Meddle() {
            switch (what) {
                case Nothing: break;
                // Flips the object's own flag, so it really changes the object whichever state it
                // is in.
                case DeactivateNext: next->SetActive(!next->activeSelf()); break;
                case DestroyNext: Object::DestroyImmediate(next); break;
                case MoveNextOut: next->transform()->SetParent(nullptr, false); break;
                case MoveNextUnderInactive: next->transform()->SetParent(holder->transform(), false); break;
                // The added component gets no tag, so its updates are logged as plain ".Update"
                // and still show where it stands in the order.
                case AddQuietToNext: next->AddComponent(std::unique_ptr<Component>(new Quiet))->SetName("late"); break;
            }
            // Meddles once for each time it is armed. The tree is switched several times in a run,
            // and after a destroy the stored pointer must not be used again.
            what = Nothing;
        }
        void OnEnable() override { calls.push_back(tag + ".OnEnable"); Meddle(); }
        void OnDisable() override { calls.push_back(tag + ".OnDisable"); Meddle(); }
        void Update() override { calls.push_back(tag + ".Update"); }
    };
    // root{q0} > a{qa} > a1{la}; root > b{qb, lb}; root > c{qc}; the loud one of a1 meddles with b.
    auto build = [](bool typed, Loud::What what) {
        // Passes the component as its base type, so the concrete type is not known to the call;
        // this is what sends the twin tree the listed way.
        auto add = [](GameObject* go, Component* c) { return go->AddComponent(std::unique_ptr<Component>(c)); };
        GameObject* holder = GameObject::Create("holder");
        holder->SetActive(false);
        GameObject* root = GameObject::Create("root");
        // Off until the tree is complete, so tags and pointers are in place before the first hook
        // runs.
        root->SetActive(false);
        auto child = [](const char* name, GameObject* parent) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(parent->transform(), false);
            return go;
        };
        GameObject* a = child("a", root);
        GameObject* a1 = child("a1", a);
        GameObject* b = child("b", root);
        GameObject* c = child("c", root);
        auto quiet = [&](GameObject* go, const char* tag) {
            Quiet* q = typed ? go->AddComponent<Quiet>() : static_cast<Quiet*>(add(go, new Quiet));
            q->tag = tag;
        };
        auto loud = [&](GameObject* go, const char* tag) {
            Loud* l = typed ? go->AddComponent<Loud>() : static_cast<Loud*>(add(go, new Loud));
            l->tag = tag;
            return l;
        };
        quiet(root, "q0");
        quiet(a, "qa");
        // Comes before b in hierarchy order, with silent components on both objects above it, so
        // the walk is already under way when it meets the first hook that can change the tree.
        Loud* la = loud(a1, "la");
        quiet(b, "qb");
        loud(b, "lb");
        quiet(c, "qc");
        la->what = what;
        la->next = b;
        la->holder = holder;
        return root;
    };
    auto run = [&](bool typed, Loud::What what, bool meddleOnDisable) {
        Engine::Reset();
        calls.clear();
        // When the meddling belongs to the switching off, the tree is built unarmed, as the first
        // switching on would otherwise use it up.
        GameObject* root = build(typed, meddleOnDisable ? Loud::Nothing : what);
        root->SetActive(true);
        Engine::Frame(0.02f);
        if (meddleOnDisable) {
            // Follows the first children from root to a to a1, the order in which they were
            // parented, to reach the loud component there.
            Loud* la = root->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<Loud>();
            la->what = what;
        }
        root->SetActive(false);
        // Switching on again after the meddling shows whether the changed tree is left in a state
        // that both ways handle alike, and the frame after it shows the update order.
        root->SetActive(true);
        Engine::Frame(0.02f);
        std::vector<std::string> out = calls;
        // Adds each root's name and state, such as "holder off", so a difference in where the
        // moved object ended up is caught even if the hooks agree.
        for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects())
            out.push_back(go->name() + (go->activeInHierarchy() ? " on" : " off"));
        return out;
    };
    // Six kinds of meddling, each on switching on and on switching off, make twelve comparisons.
    // The expected log is not written out: the listed way serves as the reference for the other.
    for (auto what : {Loud::Nothing, Loud::DeactivateNext, Loud::DestroyNext, Loud::MoveNextOut,
                      Loud::MoveNextUnderInactive, Loud::AddQuietToNext})
        for (bool onDisable : {false, true}) {
            const auto typed = run(true, what, onDisable);
            const auto listed = run(false, what, onDisable);
            EXPECT_EQ(typed, listed) << "meddling " << int(what) << (onDisable ? " when switched off" : " when switched on");
            EXPECT_FALSE(typed.empty());
        }
}
