#include <gtest/gtest.h>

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
