/*
 * Checks the physics queries against small scenes worked out by hand and against a plain search
 * through the colliders. The fixture resets the engine around each test, and its helpers put a
 * collider on a layer at a place; the tests then move, disable, reparent or destroy objects and
 * ask casts and overlaps what they see. Some changes are queried at once and others after
 * Physics::SyncTransforms or Engine::Frame, and that choice is part of what a test states. The
 * random test keeps its own collider list in BruteForce, which has to follow every object it
 * destroys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class PhysicsQueries : public ::testing::Test {
protected:
    // Reset before and after, so a test neither starts with colliders from an earlier one nor
    // leaves its own behind; the queries look at shared, static state.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // The parent is set before the position, and the position is a world one, so `at` means the
    // same place with or without a parent. The collider is added once the object has its layer and
    // place.
    static SphereCollider* Sphere(Vector3 at, float radius, int layer, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("sphere");
        go->SetLayer(layer);
        if (parent) go->transform()->SetParent(parent->transform());
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    // The size is the full edge length: a box at z 20 that is 1 deep has its near face at 19.5.
    static BoxCollider* Box(Vector3 at, Vector3 size, int layer, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("box");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
};

// The same queries answered by trying every collider in the scenes, one by one.
struct BruteForce {
    // Plain pointers that own nothing. A collider whose object is destroyed has to be taken out
    // before the next search, or the search would read a dead object.
    std::vector<Collider*> all;

    // Disabled colliders and those on inactive objects stay in the list and are passed over here,
    // so they count again as soon as they are switched back on.
    bool Counts(Collider* c, LayerMask mask) const {
        return c->isActiveAndEnabled() && mask.Contains(c->gameObject()->layer());
    }
    // Works out each shape from its transform at the time of the call, so no earlier pose can
    // linger in the answer. The direction may have any length: it is normalised, and distances are
    // in world units.
    bool Cast(Vector3 o, Vector3 d, float r, float maxDistance, LayerMask mask, RaycastHit& hit) const {
        bool found = false;
        for (Collider* c : all) {
            ShapeHit s;
            if (!Counts(c, mask) || !c->ComputeWorldShape().Cast(o, d.normalized(), r, maxDistance, s)) continue;
            // Of two hits at equal distance the one earlier in the list stays. The physics query
            // may settle such a tie the other way, which the random test allows for.
            if (found && s.distance >= hit.distance) continue;
            hit = {c, s.point, s.normal, s.distance};
            found = true;
        }
        return found;
    }
    // Lists hits in the order of `all`, which need not be the order in which colliders last
    // entered the world, so results are compared after sorting.
    std::vector<Collider*> Overlap(Vector3 center, float radius, LayerMask mask) const {
        std::vector<Collider*> out;
        for (Collider* c : all)
            if (Counts(c, mask) && c->ComputeWorldShape().OverlapsSphere(center, radius)) out.push_back(c);
        return out;
    }
};

// Sorts by address. That order means nothing in itself; it just puts two lists of the same
// colliders into the same sequence.
std::vector<Collider*> Sorted(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(PhysicsQueries, NearestHitOnTheMaskedLayers) {
    SphereCollider* near = Sphere({0, 0, 5}, 1, 31);
    SphereCollider* far = Sphere({0, 0, 10}, 1, 29);
    Box({0, 0, 20}, {4, 4, 1}, 26);
    struct Case {
        LayerMask mask;
        Collider* expected;
        float distance;
    };
    // The spheres' near sides are at 5 - 1 = 4 and 10 - 1 = 9, and the box's at 20 - 0.5 = 19.5. A
    // null collider with a distance means the hit is checked by distance alone; layer 30 holds
    // nothing, so no hit is expected there.
    for (auto [mask, expected, distance] : std::vector<Case>{{LayerMask::All(), near, 4},
                                                             {LayerMask::Layer(29), far, 9},
                                                             {LayerMask::Of({26, 29}), far, 9},
                                                             {LayerMask::Layer(26), nullptr, 19.5f},
                                                             {LayerMask::Layer(30), nullptr, 0}}) {
        RaycastHit hit;
        bool hits = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, Physics::Infinity, mask);
        EXPECT_EQ(hits, mask != LayerMask::Layer(30)) << mask.value;
        if (!hits) continue;
        if (expected) {
            EXPECT_EQ(hit.collider, expected) << mask.value;
        }
        EXPECT_NEAR(hit.distance, distance, 1e-4f) << mask.value;
        EXPECT_EQ(hit.gameObject(), hit.collider->gameObject());
    }
    // The nearest surface on any layer is at 4, just out of reach of 3.9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100)) << "no direction, no ray";
}

TEST_F(PhysicsQueries, LinecastIsBlockedOnlyBetweenItsEnds) {
    Box({5, 0, 0}, {1, 1, 1}, 29);
    struct Case {
        Vector3 from, to;
        bool blocked;
    };
    // The box spans x 4.5 to 5.5. The second line stops 0.1 short of it, the third ends inside it,
    // and the last passes beside it at z 2. The fourth has no length but lies inside the box and
    // still counts as blocked, unlike a ray without a direction.
    for (auto [from, to, blocked] : std::vector<Case>{{{0, 0, 0}, {10, 0, 0}, true},
                                                      {{0, 0, 0}, {4.4f, 0, 0}, false},
                                                      {{10, 0, 0}, {5.2f, 0, 0}, true},
                                                      {{5, 0, 0}, {5, 0, 0}, true},
                                                      {{0, 0, 2}, {10, 0, 2}, false}})
        EXPECT_EQ(Physics::Linecast(from, to, LayerMask::Layer(29)), blocked) << from.x << "," << from.z << " -> " << to.x;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, LayerMask::Layer(24)));
}

TEST_F(PhysicsQueries, OverlapListsInEntryOrderAndFillsAtMostTheBuffer) {
    SphereCollider* a = Sphere({1, 0, 0}, 0.5f, 27);
    BoxCollider* b = Box({-1, 0, 0}, {1, 1, 1}, 27);
    SphereCollider* c = Sphere({0, 0, 1}, 0.5f, 27);
    Sphere({5, 0, 0}, 0.5f, 27);
    Sphere({0, 0, 0}, 0.5f, 26);
    std::array<Collider*, 8> buf{};
    // The first three reach to within 0.5 of the centre. The sphere at x 5 is too far away and the
    // one at the centre is on layer 26, so neither is counted.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, buf, LayerMask::Layer(27)), 3);
    EXPECT_EQ((std::vector<Collider*>{buf[0], buf[1], buf[2]}), (std::vector<Collider*>{a, b, c}));
    std::array<Collider*, 2> small{};
    // The result is the number written, 2, and not the 3 that overlap; the two kept are the first
    // to have entered.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, small, LayerMask::Layer(27)), 2);
    EXPECT_EQ(small[0], a);
    EXPECT_EQ(small[1], b);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, LayerMask::Layer(26)));
    // Covers x 2.5 to 3.5, between the sphere that ends at 1.5 and the one that starts at 4.5.
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.5f));
}

// Colliders leave and come back in a random order, so that slots are reused out of order and the order of entry
// closes its gaps now and then: an overlap lists its hits in the order they last entered, also when cut short.
TEST_F(PhysicsQueries, OverlapKeepsEntryOrderWhileCollidersLeaveAndComeBack) {
    std::mt19937 rng(5);
    std::vector<SphereCollider*> all;
    std::vector<Collider*> entered;  // the order the test expects
    for (int i = 0; i < 150; ++i) {
        // A few off to the side and on another layer, which no query finds.
        const bool aside = i % 10 == 3;
        // The others crowd within x 0 to 0.6 and z 0 to 0.4, so the query sphere below reaches
        // each of them while it is enabled. Of the 150, 15 stand aside and 15 are on layer 26,
        // leaving 120 that count.
        all.push_back(Sphere({aside ? 30.0f : float(i % 7) * 0.1f, 0, aside ? 0.0f : float(i % 5) * 0.1f}, 0.5f,
                             i % 10 == 7 ? 26 : 27));
        if (!aside && i % 10 != 7) entered.push_back(all.back());
    }
    // Larger than the number of colliders, so this query is not cut short, while the buffer of 7
    // below it usually is.
    std::vector<Collider*> buffer(200);
    std::array<Collider*, 7> few{};
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 12; ++k) {
            // The same collider can be drawn twice in a round; it then leaves and comes back, and
            // ends up last in the order.
            SphereCollider* c = all[rng() % all.size()];
            // Tells the 120 from the rest by place and layer. The others are toggled too, so they
            // take and free places in the order without showing up in the results.
            const bool counted = c->transform()->position().x < 10 && c->gameObject()->layer() == 27;
            c->SetEnabled(!c->enabled());
            if (!counted) continue;
            // Coming back puts a collider at the end, not where it stood before, so the expected
            // list appends it and erases it on leaving.
            if (c->enabled()) entered.push_back(c);
            else entered.erase(std::find(entered.begin(), entered.end(), c));
        }
        const std::string what = "round " + std::to_string(round);
        const int n = Physics::OverlapSphere({0.3f, 0, 0.2f}, 1, buffer, LayerMask::Layer(27));
        EXPECT_EQ(std::vector<Collider*>(buffer.begin(), buffer.begin() + n), entered) << what;
        const int m = Physics::OverlapSphere({0.3f, 0, 0.2f}, 1, few, LayerMask::Layer(27));
        // Has to hold before the next line, which reads m entries from both lists.
        ASSERT_EQ(size_t(m), std::min(entered.size(), few.size())) << what;
        EXPECT_TRUE(std::equal(few.begin(), few.begin() + m, entered.begin())) << what;
    }
}

TEST_F(PhysicsQueries, QueriesWithBadNumbersFindNothingAndHugeOnesStillAnswer) {
    // One sphere is close and one about 1273 away, so that the wide queries at the end have
    // something far off to find.
    Sphere({0, 0, 5}, 1, 31);
    Sphere({900, 0, -900}, 1, 31);
    const float nan = std::nanf(""), inf = Physics::Infinity;
    RaycastHit hit;
    // A number that is not finite, in the origin, direction, length, radius or end point, gives no
    // hit, and so does a negative radius. The default maxDistance is not among these bad numbers,
    // though it may be infinite.
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, nan));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, inf, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, inf}));
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, inf, found), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, nan, 0}, 10, found), 0);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, nan));
    // Far wider than the grid's cells: still every collider within reach, once.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2000, found), 2);
    // The swept sphere already covers the one at z 5 when it starts, as that centre is just 105
    // away, so the distance is 0.
    EXPECT_TRUE(Physics::SphereCast({0, 0, -100}, 400, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 0, 1e-4f) << "starts over both";
}

TEST_F(PhysicsQueries, CollidersLeaveAndReturnWithTheirObjects) {
    SphereCollider* s = Sphere({0, 0, 5}, 1, 31);
    auto hitsIt = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Layer(31)); };
    ASSERT_TRUE(hitsIt());
    // Enabling and activating are expected to show in the very next query, with no sync or frame
    // between.
    s->SetEnabled(false);
    EXPECT_FALSE(hitsIt()) << "disabled";
    s->SetEnabled(true);
    EXPECT_TRUE(hitsIt()) << "enabled again";
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(hitsIt()) << "object inactive";
    EXPECT_EQ(Physics::colliderCount(), 0);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(hitsIt()) << "object active again";
    Physics::SyncTransforms();
    // The small radius matters for the move below: at 0.5 off the ray a sphere of radius 0.1 is
    // missed, while the first radius of 1 would still be hit.
    s->SetRadius(0.1f);
    EXPECT_TRUE(hitsIt()) << "shrunk, still on the ray";
    s->transform()->SetPosition({0.5f, 0, 5});
    Physics::SyncTransforms();
    EXPECT_FALSE(hitsIt()) << "moved aside";
    s->transform()->SetPosition({0, 0, 5});
    Engine::Frame(0.02f);
    EXPECT_TRUE(hitsIt()) << "moved back, seen at the next frame";
    // A frame of zero length follows, and the checks come after it, so the test asks nothing about
    // the time between Destroy and the end of that frame.
    Object::Destroy(s->gameObject());
    Engine::Frame(0.0f);
    EXPECT_FALSE(hitsIt()) << "destroyed";
    EXPECT_EQ(Physics::colliderCount(), 0);
}

TEST_F(PhysicsQueries, ObjectsTakenFromAPoolAreSeenWhereTheyArePutAtOnce) {
    // Synced while the scene is still empty, so what is added next has not been through a sync of
    // its own.
    Physics::SyncTransforms();
    // A platform made in code gets its collider first, then its parent and layer; a pooled creep is enabled, then
    // moved to its spawn point. Queries in the same frame see both where they were put.
    GameObject* tower = GameObject::Create("tower");
    tower->transform()->SetPosition({3, 0, 3});
    GameObject* platform = GameObject::Create("platform");
    platform->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // With false the local position stays at zero, which puts the platform on the tower at (3, 0,
    // 3).
    platform->transform()->SetParent(tower->transform(), false);
    platform->SetLayer(27);
    SphereCollider* creep = Sphere({0, 0, 0}, 0.4f, 31);
    creep->gameObject()->SetActive(false);
    // Runs while the creep is inactive. From here to the queries there is no further sync, so they
    // have to pick up its return and its move by themselves.
    Physics::SyncTransforms();
    creep->gameObject()->SetActive(true);
    creep->transform()->SetPosition({-5, 0, 0});
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 3}, 1, found, LayerMask::Layer(27)), 1);
    EXPECT_TRUE(Physics::CheckSphere({-5, 0, 0}, 0.1f, LayerMask::Layer(31)));
    // The creep must also be gone from where it stood when it was enabled, not merely be found at
    // its new place.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, LayerMask::Layer(31)));
}

// Steps in which colliders only move ask no object its layer; the first step after an object changes layer sees it
// on its new layer, however many steps went by without a change, and so do the steps after it.
TEST_F(PhysicsQueries, ALayerChangedAfterStepsWithoutOneIsSeenAtTheNextStep) {
    SphereCollider* a = Sphere({0, 0, 0}, 0.5f, 24);
    SphereCollider* b = Sphere({2, 0, 0}, 0.5f, 24);
    auto onLayer = [](int layer) {
        Collider* hits[4];
        // The sphere reaches 3 around x 1, so it holds both colliders at every step and the counts
        // depend on layers alone.
        return Physics::OverlapSphere({1, 0, 0}, 3, hits, LayerMask::Layer(layer));
    };
    struct Step {
        int changeLayerOfB;  // -1: none
        int on24, on25;
    };
    // Three steps without a layer change come first, then a change to 25, a quiet step, the change
    // back and another quiet step. The two counts add up to 2 throughout.
    const std::vector<Step> steps = {{-1, 2, 0}, {-1, 2, 0}, {-1, 2, 0}, {25, 1, 1}, {-1, 1, 1}, {24, 2, 0}, {-1, 2, 0}};
    float x = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Both objects move at each step, so a step without a layer change is still one with work
        // to do. The second line uses the x this one has just advanced.
        a->transform()->SetPosition({x += 0.01f, 0, 0});
        b->transform()->SetPosition({2 + x, 0, 0});
        if (steps[i].changeLayerOfB >= 0) b->gameObject()->SetLayer(steps[i].changeLayerOfB);
        Engine::Frame(0.02f);
        EXPECT_EQ(onLayer(24), steps[i].on24) << "step " << i;
        EXPECT_EQ(onLayer(25), steps[i].on25) << "step " << i;
    }
}

TEST_F(PhysicsQueries, TemplatesCarryCollidersAndOnlyTheirCopiesAreFound) {
    // Comes before the template is read, as the JSON names its component type by a string.
    Physics::RegisterComponentTypes();
    Templates::Clear();
    GameObject* tmpl = Templates::FromJson(R"({ "name": "Platform", "layer": 27, "rotation": [90, 0, 0],
        "components": [ { "type": "BoxCollider",
                          "fields": { "size": { "x": 1.8, "y": 1.8, "z": 0.3 }, "center": { "x": 0, "y": 0, "z": -0.15 } } } ] })",
                                           "Test/Platform");
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->GetComponent<BoxCollider>(), nullptr);
    // The template object exists and has its collider, yet it must not be counted until a copy is
    // made.
    EXPECT_EQ(Physics::colliderCount(), 0) << "a template is not in the world";
    GameObject* copy = Instantiate(tmpl, Vector3{4, 0, 0}, Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(Physics::colliderCount(), 1);
    RaycastHit hit;
    // Turned upright, the thin side of the box faces up and its centre sits 0.15 above the object.
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit, Physics::Infinity, LayerMask::Layer(27)));
    EXPECT_EQ(hit.gameObject(), copy);
    // The box reaches from y 0 to 0.3, its centre at 0.15 plus half of its thickness of 0.3, and
    // the ray from above meets the top.
    EXPECT_NEAR(hit.point.y, 0.3f, 1e-4f);
    Templates::Clear();
}

TEST_F(PhysicsQueries, ScaleAndParentsShapeTheCollider) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetEulerAngles({0, 90, 0});
    SphereCollider* s = Sphere({}, 0.5f, 31, parent);
    // The helper placed the sphere by world position, so the local pose is set here: the object
    // sits exactly on its parent and takes turn and scale from it.
    s->transform()->SetLocalPosition({0, 0, 0});
    s->transform()->SetLocalRotation(Quaternion::identity());
    s->transform()->SetLocalScale(Vector3::one());
    s->SetCenter({0, 0, 1});  // two units along the parent's forward, which is world +x
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // The offset of 1 is doubled by the parent's scale, so the centre is at 10 + 2 = 12. The
    // radius doubles too, to 1, and the ray first touches at x 11.
    EXPECT_NEAR(hit.distance, 12 - 1, 1e-4f);
    EXPECT_NEAR(hit.point.x, 11, 1e-4f);
}

// A root collider that only moves keeps its turn and scale from its last pose: each step's hits must be bit for
// bit those of its shape worked out afresh, for shapes centred on the object and off it.
TEST_F(PhysicsQueries, ARootColliderThatOnlyMovesIsHitExactlyWhereItsShapeIsWorkedOutAfresh) {
    struct MoverCase {
        bool box;
        Vector3 center, euler, scale;
    };
    const std::vector<MoverCase> cases{{false, {}, {}, {1, 1, 1}},
                                       {false, {0.3f, 0.2f, -0.4f}, {0, 37, 0}, {1.5f, 0.7f, 1.2f}},
                                       {true, {}, {10, 25, -5}, {1.3f, 0.8f, 2}},
                                       {true, {0.25f, -0.1f, 0.35f}, {-20, 113, 7}, {0.6f, 1.7f, 1.1f}}};
    for (size_t k = 0; k < cases.size(); ++k) {
        // Each case starts from an empty world, so the one collider made below is all the queries
        // can hit.
        Engine::Reset();
        const MoverCase& m = cases[k];
        Collider* c = m.box ? static_cast<Collider*>(Box({}, {1.1f, 0.9f, 1.3f}, 31, m.euler))
                            : static_cast<Collider*>(Sphere({}, 0.6f, 31));
        Transform* t = c->transform();
        // Turn and scale are set once, before the steps; inside the loop just the position
        // changes, which is the situation under test.
        t->SetEulerAngles(m.euler);
        t->SetLocalScale(m.scale);
        c->SetCenter(m.center);
        for (int step = 0; step < 12; ++step) {
            t->SetLocalPosition({0.37f * float(step) - 2.1f, 0.013f * float(step), 4.3f - 0.29f * float(step)});
            Engine::Frame(0.02f);
            // The rays aim at the object's position and not at the shape's centre; the offsets in
            // the cases are small enough for them to hit all the same.
            const Vector3 at = t->position();
            for (Vector3 from : {Vector3{-6, 0.4f, -5}, Vector3{7, 3, 2}, Vector3{0.5f, 9, -0.7f}}) {
                std::string what = "case " + std::to_string(k) + " step " + std::to_string(step);
                const Vector3 d = (at - from).normalized();
                RaycastHit got, want;
                ASSERT_TRUE(Physics::Raycast(from, d, got, 50, LayerMask::Layer(31))) << what;
                ASSERT_TRUE(c->Raycast(Ray{from, d}, want, 50)) << what;
                // Compared without a tolerance: a kept turn or scale that differs in its last bits
                // from the fresh one could show up here.
                EXPECT_EQ(got.distance, want.distance) << what;
                EXPECT_EQ(got.point, want.point) << what;
                ShapeHit swept;
                ASSERT_TRUE(Physics::SphereCast(from, 0.2f, d, got, 50, LayerMask::Layer(31))) << what;
                // d is a unit vector already, but normalising it again can shift its last bits,
                // which counts when the results are compared exactly.
                ASSERT_TRUE(c->ComputeWorldShape().Cast(from, d.normalized(), 0.2f, 50, swept)) << what;
                EXPECT_EQ(got.distance, swept.distance) << what;
                EXPECT_EQ(got.point, swept.point) << what;
            }
        }
    }
}

TEST_F(PhysicsQueries, RandomScenesAgreeWithTryingEveryCollider) {
    // Cells much smaller and larger than the colliders, and the usual size.
    struct Scene {
        uint32_t seed;
        float cellSize;
    };
    for (auto [seed, cellSize] : std::vector<Scene>{{1, 2}, {2, 0.5f}, {3, 7}, {4, 2}}) {
        Engine::Reset();
        Physics::SetCellSize(cellSize);
        // A fixed seed makes a failing scene repeatable. The braced lists below evaluate their
        // draws from left to right, so adding, removing or swapping a draw changes everything that
        // follows it.
        std::mt19937 rng(seed);
        auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        BruteForce brute;
        std::vector<GameObject*> parents;
        for (int i = 0; i < 4; ++i) {
            parents.push_back(GameObject::Create("group"));
            parents.back()->transform()->SetPosition({uni(-20, 20), 0, uni(-20, 20)});
            parents.back()->transform()->SetEulerAngles({0, uni(0, 360), 0});
        }
        for (int i = 0; i < 300; ++i) {
            GameObject* go = GameObject::Create("c");
            // Gives layers 23 to 31, the same nine that the query masks below choose from.
            go->SetLayer(23 + pick(9));
            // About a third join a group. The pose that follows is local, so for these it is
            // measured from the group's place and turn.
            if (pick(3) == 0) go->transform()->SetParent(parents[size_t(pick(4))]->transform());
            go->transform()->SetLocalPosition({uni(-40, 40), uni(-2, 2), uni(-40, 40)});
            go->transform()->SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)});
            go->transform()->SetLocalEulerAngles({uni(-30, 30), uni(0, 360), uni(-30, 30)});
            Collider* c;
            if (pick(2)) {
                auto* s = go->AddComponent<SphereCollider>();
                s->SetRadius(uni(0.1f, 1.5f));
                c = s;
            } else {
                auto* b = go->AddComponent<BoxCollider>();
                // A few large ones, as terrain is.
                b->SetSize(pick(30) == 0 ? Vector3{60, 0.5f, 60} : Vector3{uni(0.2f, 3), uni(0.2f, 3), uni(0.2f, 3)});
                c = b;
            }
            c->SetCenter({uni(-0.5f, 0.5f), 0, uni(-0.5f, 0.5f)});
            // Disabled colliders and inactive objects are put in the list as well, so that the
            // queries are also tested on leaving them out.
            if (pick(10) == 0) c->SetEnabled(false);
            if (pick(10) == 0) go->SetActive(false);
            brute.all.push_back(c);
        }
        auto compareAll = [&](const std::string& phase) {
            // Holds more than the 300 colliders of a scene, so no overlap is cut short and the
            // full sets can be compared.
            std::vector<Collider*> buffer(400);
            for (int q = 0; q < 300; ++q) {
                // The constant keeps bits 23 to 31, so each layer in use is in or out at random.
                LayerMask mask = pick(4) == 0 ? LayerMask::All() : LayerMask(uint32_t(rng()) & 0xFF800000u);
                Vector3 o{uni(-50, 50), uni(-5, 20), uni(-50, 50)};
                Vector3 d = Vector3{uni(-1, 1), uni(-1, 0.3f), uni(-1, 1)}.normalized();
                if (pick(6) == 0) {  // from far outside, aimed into the field
                    Vector3 target{uni(-30, 30), 0, uni(-30, 30)};
                    o = Vector3{uni(-500, 500), uni(0, 300), uni(-500, 500)};
                    d = (target - o).normalized();
                }
                float maxDistance = pick(3) == 0 ? Physics::Infinity : uni(0, 60);
                // Half of the casts have no radius and so act as plain rays.
                float radius = pick(2) ? 0 : uni(0.05f, 2);
                std::string what = phase + " seed " + std::to_string(seed) + " query " + std::to_string(q);
                RaycastHit got, want;
                bool g = Physics::SphereCast(o, radius, d, got, maxDistance, mask);
                bool w = brute.Cast(o, d, radius, maxDistance, mask, want);
                ASSERT_EQ(g, w) << what;
                if (g) {
                    EXPECT_NEAR(got.distance, want.distance, 1e-4f) << what;
                    if (got.collider == want.collider) {
                        // The points are comparable just when both name the same collider.
                        EXPECT_NEAR((got.point - want.point).magnitude(), 0, 1e-3f) << what;
                    }
                    if (got.collider != want.collider) {
                        // A different collider is accepted if it is a tie, that is if the
                        // distances differ by no more than a millionth.
                        EXPECT_NEAR(got.distance, want.distance, 1e-6f) << what;
                    }
                }
                Vector3 end = o + d * uni(0, 30);
                // The line is checked as a cast from o along end - o for the length of that
                // difference. `want` merely takes the hit and is not read again.
                EXPECT_EQ(Physics::Linecast(o, end, mask), brute.Cast(o, end - o, 0, (end - o).magnitude(), mask, want))
                    << what;
                float r = uni(0, 6);
                int n = Physics::OverlapSphere(o, r, buffer, mask);
                std::vector<Collider*> overlap(buffer.begin(), buffer.begin() + n);
                EXPECT_EQ(Sorted(overlap), Sorted(brute.Overlap(o, r, mask))) << what;
                EXPECT_EQ(Physics::CheckSphere(o, r, mask), n > 0) << what;
            }
        };
        // Asked straight after building, with no frame in between, so new colliders must be found
        // where they were put.
        compareAll("placed");
        // Rounds of steps in which some objects move, turn, grow, change layer or join a group, some groups
        // turn, and the rest stand still: each step's queries see every collider where it stands then.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 60; ++i) {
                Transform* t = brute.all[size_t(pick(int(brute.all.size())))]->transform();
                switch (pick(6)) {
                    case 0: t->SetLocalPosition(t->localPosition() + Vector3{uni(-3, 3), 0, uni(-3, 3)}); break;
                    case 1: t->SetLocalEulerAngles({0, uni(0, 360), 0}); break;
                    case 2: t->SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)}); break;
                    case 3: t->gameObject()->SetLayer(23 + pick(9)); break;
                    // A null parent takes the object out of its group.
                    case 4: t->SetParent(pick(2) ? parents[size_t(pick(4))]->transform() : nullptr); break;
                    default: t->SetLocalPosition(t->localPosition()); break;  // set, but to where it was
                }
            }
            // Turning a group moves its members although none of their own transforms was touched,
            // and the queries have to follow.
            parents[size_t(pick(4))]->transform()->SetEulerAngles({0, uni(0, 360), 0});
            Engine::Frame(0.02f);
            compareAll("step " + std::to_string(round));
        }
        // Objects move, groups turn, some leave and others come back; a frame later every query sees it.
        for (int i = 0; i < 100; ++i) {
            // Relies on all 300 colliders still being listed, so this loop has to stay ahead of
            // the one that destroys some.
            Collider* c = brute.all[size_t(pick(300))];
            c->transform()->SetLocalPosition({uni(-40, 40), uni(-2, 2), uni(-40, 40)});
            if (pick(5) == 0) c->gameObject()->SetActive(!c->gameObject()->activeSelf());
            if (pick(8) == 0) c->SetEnabled(!c->enabled());
        }
        for (GameObject* p : parents) p->transform()->SetEulerAngles({0, uni(0, 360), 0});
        for (int i = 0; i < 20; ++i) {
            // The range is taken from the list's present size, as it shrinks with each pass.
            size_t k = size_t(pick(int(brute.all.size())));
            Object::Destroy(brute.all[k]->gameObject());
            // Erased at once, so that no object is destroyed twice and the search does not meet it
            // after the next frame.
            brute.all.erase(brute.all.begin() + ptrdiff_t(k));
        }
        Engine::Frame(0.02f);
        // Resized with the colliders already in place, so those have to be found under the new
        // cells too.
        Physics::SetCellSize(cellSize * 1.5f);
        compareAll("moved, cells resized");
    }
    // The last scene leaves a cell size of 2 * 1.5 = 3; it is set back so that later tests do not
    // depend on this one having run.
    Physics::SetCellSize(2);
}
