#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// The world pose composed from the local poses, without any cache.
Vector3 ChainPosition(const Transform* t) {
    Vector3 p = t->localPosition();
    for (const Transform* a = t->parent(); a; a = a->parent())
        p = a->localRotation() * Vector3::Scale(p, a->localScale()) + a->localPosition();
    return p;
}

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

Transform* Node(const char* name, Transform* parent, Vector3 local) {
    Transform* t = GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(local);
    return t;
}
}  // namespace

// Every read below comes after the world pose was read once (and kept): each change must reach the subtree.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
    Transform* root = Node("root", nullptr, {1, 0, 0});
    Transform* mid = Node("mid", root, {0, 2, 0});
    Transform* leaf = Node("leaf", mid, {0, 0, 3});
    Transform* other = Node("other", nullptr, {-5, 0, 0});
    struct Step { const char* what; void (*change)(Transform* root, Transform* mid, Transform* other); };
    const std::vector<Step> steps{
        {"root moved", [](Transform* r, Transform*, Transform*) { r->SetPosition({4, 0, 0}); }},
        {"root turned", [](Transform* r, Transform*, Transform*) { r->SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"root scaled", [](Transform* r, Transform*, Transform*) { r->SetLocalScale({2, 1, 1}); }},
        {"mid translated", [](Transform*, Transform* m, Transform*) { m->Translate({1, 0, 0}); }},
        {"mid rotated", [](Transform*, Transform* m, Transform*) { m->Rotate({0, 0, 45}); }},
        {"mid reparented keeping its local pose",
         [](Transform*, Transform* m, Transform* o) { m->SetParent(o, false); }},
        {"new parent moved", [](Transform*, Transform*, Transform* o) { o->SetLocalPosition({0, 7, 0}); }},
        {"mid made a root keeping its world pose", [](Transform*, Transform* m, Transform*) { m->SetParent(nullptr); }},
    };
    for (auto& step : steps) {
        Vector3 leafWorldBefore = leaf->position();
        step.change(root, mid, other);
        ExpectNear(leaf->position(), ChainPosition(leaf), step.what);
        ExpectNear(mid->position(), ChainPosition(mid), step.what);
        ExpectNear(leaf->InverseTransformPoint(leaf->position()), Vector3::zero(), step.what);
        if (std::string(step.what) == "mid made a root keeping its world pose")
            ExpectNear(leaf->position(), leafWorldBefore, "keeps its world pose");
    }
    EXPECT_EQ(mid->parent(), nullptr);
}

// A point taken into an object's space and back lands where it was, at any depth of its parent chain; a very deep
// chain of whole-number moves gives the exact answer and never exhausts the stack.
TEST_F(TransformTest, APointTakenIntoAChainsSpaceComesBackAtAnyDepth) {
    for (int depth : {1, 2, 8, 9, 10, 30}) {
        Transform* leaf = nullptr;
        for (int i = 0; i < depth; ++i) {
            leaf = Node("link", leaf, {float(i % 3), 1, -float(i % 2)});
            leaf->SetLocalRotation(Quaternion::Euler(0, float(10 + i), float(i % 4)));
            leaf->SetLocalScale({i % 5 == 1 ? 2.0f : 1.0f, 1, i % 7 == 3 ? 0.5f : 1.0f});
        }
        const Vector3 world{3, -2, 5};
        ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(world)), world, std::to_string(depth));
    }
    // Grown from the top, so that no step walks the chain below it.
    const int deep = 200000;
    Transform* leaf = Node("leaf", nullptr, {1, 0, -1});
    Transform* top = leaf;
    for (int i = 1; i < deep; ++i) {
        Transform* up = Node("link", nullptr, {1, 0, -1});
        top->SetParent(up, false);
        top = up;
    }
    const Vector3 local = leaf->InverseTransformPoint({0, 0, 0});
    EXPECT_EQ(local.x, -float(deep));
    EXPECT_EQ(local.z, float(deep));
}

// A world position worked out when asked, and a point taken into an object's space, are to the bit the chain's
// sums, at every depth and whether the parent's pose was read before or just changed.
TEST_F(TransformTest, PointsGoUpAndDownAChainToTheBitAtAnyDepth) {
    auto chainInverse = [](const Transform* t, Vector3 world) {
        std::vector<const Transform*> chain;
        for (; t; t = t->parent()) chain.push_back(t);
        auto inv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
        for (size_t i = chain.size(); i-- > 0;) {
            const Vector3 p = Quaternion::Inverse(chain[i]->localRotation()) * (world - chain[i]->localPosition());
            const Vector3 s = chain[i]->localScale();
            world = {inv(p.x, s.x), inv(p.y, s.y), inv(p.z, s.z)};
        }
        return world;
    };
    for (int depth : {1, 2, 3, 9}) {
        Engine::Reset();
        std::vector<Transform*> links;
        for (int i = 0; i < depth; ++i) {
            links.push_back(Node("link", links.empty() ? nullptr : links.back(), {0.3f * float(i) - 1.1f, 0.7f, 2.9f}));
            links.back()->SetLocalRotation(Quaternion::Euler(13.0f * float(i), 31.0f + float(i), -7.0f));
            links.back()->SetLocalScale({i % 2 ? 1.7f : 0.9f, 1.3f, i == 1 ? 0.0f : 1.1f});
        }
        Transform* leaf = links.back();
        for (int step = 0; step < 3; ++step) {
            const std::string what = "depth " + std::to_string(depth) + " step " + std::to_string(step);
            // Step 0 reads a fresh chain, step 1 after its root moved, step 2 after its parent was read.
            if (step == 1) links.front()->SetLocalPosition({4.1f, -0.2f, 0.6f});
            if (step == 2 && leaf->parent()) leaf->parent()->position();
            EXPECT_TRUE(SameBits(leaf->position(), ChainPosition(leaf))) << what;
            const Vector3 world{2.3f, -1.9f, 5.1f};
            EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(world), chainInverse(leaf, world))) << what;
        }
    }
}

TEST_F(TransformTest, RotationAndScaleFollowTheParentToo) {
    Transform* root = Node("root", nullptr, {});
    Transform* child = Node("child", root, {1, 0, 0});
    EXPECT_EQ(child->lossyScale(), Vector3::one());
    root->SetLocalScale({2, 3, 4});
    root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child->lossyScale(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3f);
    ExpectNear(child->position(), {0, 0, -2}, "turned and scaled");
}

TEST_F(TransformTest, FieldsWrittenThroughVisitMoveTheObject) {
    Transform* root = Node("root", nullptr, {});
    Transform* child = Node("child", root, {1, 0, 0});
    ExpectNear(child->position(), {1, 0, 0}, "before");
    ReadFields([root](FieldVisitor& v) { root->Visit(v); }, nlohmann::json::parse(R"({"localPosition": {"x": 0, "y": 5, "z": 0}})"),
               {}, "test");
    ExpectNear(child->position(), {1, 5, 0}, "after the parent's fields were read");
}

TEST_F(TransformTest, ChildrenAndRootsKeepTheirOrderAsManyLeave) {
    Transform* parent = Node("parent", nullptr, {});
    std::vector<Transform*> kids;
    for (int i = 0; i < 30; ++i) kids.push_back(Node(("k" + std::to_string(i)).c_str(), parent, {}));
    // Every third stays; the others become roots one by one.
    std::vector<Transform*> kept;
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 0) kept.push_back(kids[size_t(i)]);
        else kids[size_t(i)]->SetParent(nullptr);
    }
    ASSERT_EQ(parent->childCount(), int(kept.size()));
    for (int i = 0; i < parent->childCount(); ++i) {
        EXPECT_EQ(parent->GetChild(i), kept[size_t(i)]);
        EXPECT_EQ(kept[size_t(i)]->GetSiblingIndex(), i);
    }
    kept.back()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), kept.back());
    EXPECT_EQ(parent->GetChild(1), kept.front());
    EXPECT_EQ(parent->Find("k3"), kids[3]);

    const auto& roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    std::vector<std::string> names;
    for (GameObject* go : roots) names.push_back(go->name());
    EXPECT_EQ(names.size(), 21u);
    EXPECT_EQ(names[0], "parent");
    EXPECT_EQ(names[1], "k1");
    EXPECT_EQ(names[2], "k2");
    EXPECT_EQ(names.back(), "k29");
    kids[29]->SetSiblingIndex(0);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front(), kids[29]->gameObject());
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 3);
}

// A child read since its parent last changed follows the parent's next change wherever its place among the children
// went meanwhile: a short list closes up at once, a long one keeps gaps until it closes up, a sibling moves. Only
// every other child is read, so that a child kept up to date may land on the place of one that is not.
TEST_F(TransformTest, ChildrenReadBeforeTheirPlacesChangeFollowTheirParent) {
    struct Case {
        const char* what;
        int kids;
        std::function<void(std::vector<Transform*>&)> change;
    };
    const std::vector<Case> cases{
        {"a child ahead left a short list", 6, [](auto& k) { k[1]->SetParent(nullptr); }},
        {"most of a long list left and it closed up", 40,
         [](auto& k) {
             for (int i = 0; i < 30; ++i) k[size_t(i)]->SetParent(nullptr);
             k.back()->parent()->GetChild(0);
         }},
        {"the last child became the first", 20, [](auto& k) { k.back()->SetAsFirstSibling(); }},
        {"the first child became the last", 20, [](auto& k) { k.front()->SetAsLastSibling(); }},
    };
    for (const Case& c : cases) {
        Transform* parent = Node("parent", nullptr, {});
        std::vector<Transform*> kids;
        for (int i = 0; i < c.kids; ++i) kids.push_back(Node("kid", parent, {float(i), 0, 0}));
        Transform* grandchild = Node("grandchild", kids.back(), {0, 1, 0});
        for (size_t i = 1; i < kids.size(); i += 2) kids[i]->position();
        grandchild->position();
        c.change(kids);
        parent->SetPosition({0, 0, 5});
        for (Transform* k : kids) ExpectNear(k->position(), ChainPosition(k), c.what);
        ExpectNear(grandchild->position(), ChainPosition(grandchild), c.what);
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        for (Transform* k : kids) ExpectNear(k->position(), ChainPosition(k), std::string(c.what) + ", then turned");
        ExpectNear(grandchild->position(), ChainPosition(grandchild), std::string(c.what) + ", then turned");
    }
}

namespace {
struct CountingWatcher : PoseWatcher {
    void PoseChanged(int32_t) override { ++told; }
    void WatchedTransformGone(int32_t) override {}
    int told = 0;
};
}  // namespace

// Setting both world parts at once leaves the local pose bit for bit as the two setters one after the other do,
// at the root and under parents that move, turn and scale; its watcher is told and its child follows.
TEST_F(TransformTest, PositionAndRotationAtOnceLeaveWhatTheTwoSettersLeave) {
    Transform* top = Node("top", nullptr, {1, 2, 3});
    top->SetLocalRotation(Quaternion::Euler(10, 70, -20));
    top->SetLocalScale({2, 0.5f, 3});
    Transform* mid = Node("mid", top, {0.3f, -1, 4});
    // Not quite of unit length, as rotations composed many times become: the turn set is normalized.
    mid->SetLocalRotation({0.1f, 0.5f, 0.3f, 0.8f});
    const Vector3 p{-2.5f, 0.7f, 9.1f};
    const Quaternion q = Quaternion::Euler(33, -140, 12);
    for (Transform* parent : {static_cast<Transform*>(nullptr), top, mid}) {
        const std::string what = parent ? "under " + parent->gameObject()->name() : "at the root";
        Transform* apart = Node("apart", parent, {1, 1, 1});
        Transform* atOnce = Node("atOnce", parent, {1, 1, 1});
        Transform* child = Node("child", atOnce, {0, 0, 2});
        CountingWatcher watcher;
        atOnce->SetWatcher(&watcher, 0);
        child->position();
        apart->SetPosition(p);
        apart->SetRotation(q);
        atOnce->SetPositionAndRotation(p, q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(atOnce->localPosition()[i], apart->localPosition()[i]) << what;
            EXPECT_EQ(atOnce->localScale()[i], apart->localScale()[i]) << what;
        }
        const Quaternion a = atOnce->localRotation(), b = apart->localRotation();
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << what;
        EXPECT_GE(watcher.told, 1) << what;
        ExpectNear(child->position(), ChainPosition(child), what);
        atOnce->SetWatcher(nullptr, 0);
    }
}

// A turn under a parent that leaves the local rotation bit for bit as it is changes nothing: no watcher is told and
// the poses kept below stay as they are; the least change of the local rotation reaches the subtree.
TEST_F(TransformTest, ATurnThatKeepsTheLocalRotationTellsNoOne) {
    Transform* top = Node("top", nullptr, {1, 2, 3});
    top->SetLocalRotation(Quaternion::Euler(10, 70, -20));
    Transform* turret = Node("turret", top, {0, 1, 0});
    Transform* barrel = Node("barrel", turret, {0, 0, 2});
    CountingWatcher watcher;
    turret->SetWatcher(&watcher, 0);
    const Quaternion aim = Quaternion::Euler(5, 40, 0);
    Quaternion nudged = aim;
    nudged.w = std::nextafter(aim.w, 2.0f);
    struct Case { const char* what; Quaternion world; bool turns; };
    for (auto [what, world, turns] : std::vector<Case>{{"an aim", aim, true},
                                                       {"the same aim again", aim, false},
                                                       {"an aim the least bit off", nudged, true},
                                                       {"back on the aim", aim, true},
                                                       {"held there", aim, false},
                                                       {"a new aim", Quaternion::Euler(0, -60, 0), true}}) {
        barrel->position();
        const Quaternion before = turret->localRotation();
        const int told = watcher.told;
        turret->SetRotation(world);
        EXPECT_EQ(!SameBits(turret->localRotation(), before), turns) << what;
        EXPECT_EQ(watcher.told > told, turns) << what;
        EXPECT_TRUE(SameBits(barrel->position(), ChainPosition(barrel))) << what;
    }
    turret->SetWatcher(nullptr, 0);
}

namespace {
struct HookCount : Component {
    void OnEnable() override { ++hooks; }
    void OnDisable() override { ++hooks; }
    int hooks = 0;
};
}  // namespace

// An object switched off itself moves between parents and the roots keeping its local pose and running no hook: its
// world pose (and its child's) follows the new place, the lists keep their order, and a move under an object of
// another scene takes its tree there.
TEST_F(TransformTest, AnObjectSwitchedOffMovesKeepingItsLocalPoseAndTheListsInOrder) {
    Transform* left = Node("Left", nullptr, {5, 0, 0});
    Transform* right = Node("Right", nullptr, {0, 0, 7});
    right->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    right->SetLocalScale({2, 2, 2});
    Transform* inner = Node("Inner", right, {1, 1, 1});
    Scene* other = SceneManager::CreateScene("Other");
    Transform* away = GameObject::Create("Away", other)->transform();
    away->SetLocalPosition({0, -3, 0});
    Transform* mover = Node("Mover", left, {1, 2, 3});
    Transform* child = Node("Child", mover, {0, 0, 1});
    auto* count = mover->gameObject()->AddComponent<HookCount>();
    mover->gameObject()->SetActive(false);
    const int hooks = count->hooks;
    struct Case { const char* to; Transform* parent; };
    for (auto [to, parent] : std::vector<Case>{{"a rotated root", right}, {"the roots", nullptr}, {"a nested object", inner},
                                               {"a root again", left}, {"another scene", away}}) {
        (void)child->position();  // worked out and kept: the move must mark it stale
        mover->SetParent(parent, false);
        EXPECT_EQ(mover->parent(), parent) << to;
        EXPECT_EQ(mover->localPosition(), (Vector3{1, 2, 3})) << to;
        ExpectNear(mover->position(), ChainPosition(mover), to);
        ExpectNear(child->position(), ChainPosition(child), to);
        Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
        EXPECT_EQ(mover->gameObject()->scene(), scene) << to;
        EXPECT_EQ(child->gameObject()->scene(), scene) << to;
        const auto& roots = scene->GetRootGameObjects();
        EXPECT_EQ(std::count(roots.begin(), roots.end(), mover->gameObject()), parent ? 0 : 1) << to;
        if (parent) EXPECT_EQ(parent->GetChild(parent->childCount() - 1), mover) << to << ": joins its new parent last";
        else EXPECT_EQ(roots.back(), mover->gameObject()) << to << ": joins the roots last";
        EXPECT_EQ(count->hooks, hooks) << to;
    }
    EXPECT_EQ(left->childCount(), 0);
    EXPECT_EQ(right->childCount(), 1);
    EXPECT_EQ(inner->childCount(), 0);
}

namespace {
// A holder with many children (its list keeps gaps), a switched-off holder, a holder in a second scene, and a mover
// with a child under the first holder, all in scenes of their own.
struct MoveWorld {
    Transform *holder, *shut, *away, *mover, *child;
    HookCount* count;
    Scene *scene, *second;
    explicit MoveWorld(const std::string& name) {
        scene = SceneManager::CreateScene(name);
        second = SceneManager::CreateScene(name + "2");
        auto node = [](const char* n, Scene* s, Transform* parent, Vector3 local) {
            Transform* t = GameObject::Create(n, s)->transform();
            if (parent) t->SetParent(parent, false);
            t->SetLocalPosition(local);
            return t;
        };
        holder = node("Holder", scene, nullptr, {1, 0, 0});
        holder->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        for (int i = 0; i < 20; ++i) node("Ready", scene, holder, {0, 0, float(i)});
        shut = node("Shut", scene, nullptr, {0, 4, 0});
        shut->gameObject()->SetActive(false);
        away = node("Away", second, nullptr, {0, 0, -2});
        mover = node("Mover", scene, holder, {1, 2, 3});
        child = node("Child", scene, mover, {0, 0, 1});
        count = mover->gameObject()->AddComponent<HookCount>();
        mover->gameObject()->SetActive(false);
    }
    std::string Text() const {
        std::string out;
        std::function<void(const Transform*, int)> tree = [&](const Transform* t, int depth) {
            out += std::string(size_t(depth) * 2, ' ') + t->gameObject()->name() + "\n";
            for (int i = 0; i < t->childCount(); ++i) tree(t->GetChild(i), depth + 1);
        };
        for (Scene* s : {scene, second})
            for (GameObject* root : s->GetRootGameObjects()) tree(root->transform(), 0);
        const Vector3 p = child->position();
        out += "child at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
               ", hooks " + std::to_string(count->hooks) + (mover->gameObject()->scene() == scene ? ", in the first scene" : ", in the second scene");
        return out;
    }
};
}  // namespace

// A pool's moves between a holder and the roots leave the hierarchy, the poses and the hooks as SetParent leaves
// them, also where they are not what they are made for (an object switched on, one already there, a holder of
// another scene) and so go through SetParent.
TEST_F(TransformTest, APoolsMovesDoWhatSetParentDoes) {
    MoveWorld plain("A"), moved("B");
    struct Step { const char* what; bool on; Transform* MoveWorld::*to; };
    const std::vector<Step> steps{
        {"out to the roots", false, nullptr},        {"back under the holder", false, &MoveWorld::holder},
        {"under the holder again", false, &MoveWorld::holder}, {"out again", false, nullptr},
        {"out while at the roots", false, nullptr},  {"switched on, under the shut holder", true, &MoveWorld::shut},
        {"switched on, out", true, nullptr},         {"off, under another scene's holder", false, &MoveWorld::away},
        {"off, out there", false, nullptr},          {"off, back under the holder", false, &MoveWorld::holder},
    };
    for (const Step& s : steps) {
        for (MoveWorld* w : {&plain, &moved}) {
            (void)w->child->position();  // worked out and kept: a move must mark it stale
            w->mover->gameObject()->SetActive(s.on);
        }
        Transform* to = s.to ? plain.*s.to : nullptr;
        plain.mover->SetParent(to, false);
        if (s.to) moved.mover->MoveInUnder(moved.*s.to);
        else moved.mover->MoveOutToRoot();
        EXPECT_EQ(plain.Text(), moved.Text()) << s.what;
    }
}

// A pool's holder hands out and takes back many switched-off objects in runs and in mixed order, its list and the
// roots keeping gaps and closing up between reads: after each round both read in the order the moves left, each
// object knows its place, and one read before the round follows its holder.
TEST_F(TransformTest, AHoldersLongListKeepsItsOrderThroughRunsOfMoves) {
    Transform* holder = Node("Holder", nullptr, {1, 0, 0});
    std::vector<Transform*> under;  // the holder's children as they should read
    for (int i = 0; i < 60; ++i) {
        Transform* t = Node(("r" + std::to_string(i)).c_str(), holder, {float(i), 0, 0});
        t->gameObject()->SetActive(false);
        under.push_back(t);
    }
    std::vector<GameObject*> roots(SceneManager::GetActiveScene()->GetRootGameObjects());
    struct Round { const char* what; int out; int stride; };  // the first `out` go, back in steps of `stride`
    const std::vector<Round> rounds{{"all out, back in order", 60, 1},   {"most out, back every seventh", 55, 7},
                                    {"a few out, back every third", 12, 3}, {"all out, back every eleventh", 60, 11},
                                    {"half out, back in order", 30, 1}};
    for (const Round& r : rounds) {
        std::vector<Transform*> out(under.begin(), under.begin() + r.out);
        under.erase(under.begin(), under.begin() + r.out);
        for (Transform* t : out) {
            t->MoveOutToRoot();
            roots.push_back(t->gameObject());
        }
        Transform* read = under.empty() ? nullptr : under.back();
        if (read) (void)read->position();
        // Every `stride`-th of those out first, then the ones left over, again in steps.
        std::vector<Transform*> back;
        for (int start = 0; start < r.stride; ++start)
            for (size_t i = size_t(start); i < out.size(); i += size_t(r.stride)) back.push_back(out[i]);
        for (Transform* t : back) {
            t->MoveInUnder(holder);
            roots.erase(std::find(roots.begin(), roots.end(), t->gameObject()));
            under.push_back(t);
        }
        holder->SetLocalPosition({0, 2, 0});
        if (read) ExpectNear(read->position(), ChainPosition(read), r.what);
        ASSERT_EQ(holder->childCount(), int(under.size())) << r.what;
        for (size_t i = 0; i < under.size(); ++i) {
            EXPECT_EQ(holder->GetChild(int(i)), under[i]) << r.what << ", child " << i;
            EXPECT_EQ(under[i]->GetSiblingIndex(), int(i)) << r.what << ", child " << i;
        }
        EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects(), roots) << r.what;
    }
}
