#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Field.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
struct Turret : Component {
    float range = 1;
    Ref<Transform> pivot;        // inside the tree: remapped
    Ref<GameObject> shot;        // a template outside the tree: kept
    std::vector<Ref<GameObject>> parts;
    std::vector<int32_t> levels;
    int notSerialized = 7;
    bool awakeSawRange = false;
    void Awake() override { awakeSawRange = range == 5; }
    void Visit(FieldVisitor& v) override {
        v.Field("range", range);
        v.Field("pivot", pivot);
        v.Field("shot", shot);
        v.Field("parts", parts);
        v.Field("levels", levels);
    }
};

// Its reading is held in a block of its own, so the field sits at another place in every gauge.
struct Gauge : Component {
    std::unique_ptr<float> reading = std::make_unique<float>(2);
    Ref<Transform> needle;
    void Visit(FieldVisitor& v) override {
        v.Field("reading", *reading);
        v.Field("needle", needle);
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(InstantiateTest, CopiesTreeRemapsInsideReferencesAndKeepsOutsideOnes) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* shot = GameObject::Create("Shot", templates);
    GameObject* tower = GameObject::Create("Tower", templates);
    GameObject* head = GameObject::Create("Head", templates);
    head->transform()->SetParent(tower->transform());
    head->transform()->SetLocalPosition({0, 2, 0});
    GameObject* barrel = GameObject::Create("Barrel", templates);
    barrel->transform()->SetParent(head->transform());
    barrel->SetActive(false);
    auto* t = tower->AddComponent<Turret>();
    t->range = 5;
    t->pivot = head->transform();
    t->shot = shot;
    t->parts = {head, barrel, shot};
    t->levels = {1, 2, 3};
    t->notSerialized = 9;

    GameObject* copy = Instantiate(tower, Vector3{10, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Tower(Clone)");
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
    auto* c = copy->GetComponent<Turret>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->awakeSawRange) << "fields are set before the copy wakes";
    EXPECT_EQ(c->notSerialized, 7) << "only declared fields are copied";
    Transform* copyHead = copy->transform()->Find("Head");
    ASSERT_NE(copyHead, nullptr);
    EXPECT_EQ(copyHead->gameObject()->name(), "Head");
    EXPECT_EQ(c->pivot.get(), copyHead);
    EXPECT_EQ(c->shot.get(), shot);
    ASSERT_EQ(c->parts.size(), 3u);
    EXPECT_EQ(c->parts[0].get(), copyHead->gameObject());
    EXPECT_EQ(c->parts[1].get(), copyHead->Find("Barrel")->gameObject());
    EXPECT_FALSE(c->parts[1]->activeSelf());
    EXPECT_EQ(c->parts[2].get(), shot);
    EXPECT_EQ(c->levels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_NEAR(copyHead->position().x, 10, 1e-5);
    EXPECT_NEAR(copyHead->position().y, 2, 1e-5);
    // The template is untouched and still inert.
    EXPECT_EQ(t->pivot.get(), head->transform());
    EXPECT_FALSE(t->awakeSawRange);
}

TEST_F(InstantiateTest, ACopyOfAChildStartsWhereTheChildStandsInTheWorld) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 2});
    GameObject* copy = Instantiate(child);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    Vector3 p = copy->transform()->position(), q = child->transform()->position();
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.z, q.z, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(copy->transform()->rotation(), child->transform()->rotation()), 0, 1e-2);
}

namespace {
struct Spawner : Component {
    Dictionary<int32_t, Ref<GameObject>> byLane;
    Dictionary<std::string, std::vector<Ref<Transform>>> routes;
    void Visit(FieldVisitor& v) override {
        v.Field("byLane", byLane);
        v.Field("routes", routes);
    }
};
struct NeedsArgument : Component {
    explicit NeedsArgument(int) {}
};
}  // namespace

TEST_F(InstantiateTest, ReferencesInDictionariesAreRemappedLikeAllOthers) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* outside = GameObject::Create("Goal", templates);
    GameObject* map = GameObject::Create("Map", templates);
    GameObject* lane = GameObject::Create("Lane", templates);
    lane->transform()->SetParent(map->transform());
    auto* s = map->AddComponent<Spawner>();
    s->byLane.Set(1, lane);
    s->byLane.Set(2, outside);
    s->routes.Set("north", {lane->transform(), outside->transform(), map->transform()});

    GameObject* copy = Instantiate(map);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Spawner>();
    GameObject* copyLane = copy->transform()->Find("Lane")->gameObject();
    EXPECT_EQ(c->byLane.Find(1)->get(), copyLane);
    EXPECT_EQ(c->byLane.Find(2)->get(), outside);
    const auto& route = *c->routes.Find("north");
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].get(), copyLane->transform());
    EXPECT_EQ(route[1].get(), outside->transform());
    EXPECT_EQ(route[2].get(), copy->transform());
    EXPECT_EQ(s->byLane.Find(1)->get(), lane) << "the template keeps its own";
}

TEST_F(InstantiateTest, AComponentTypeThatIsNotRegisteredFailsTheWholeCopy) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* tower = GameObject::Create("Tower", templates);
    GameObject* head = GameObject::Create("Head", templates);
    head->transform()->SetParent(tower->transform());
    tower->AddComponent<Turret>();
    head->AddComponent<NeedsArgument>(3);
    size_t before = SceneManager::GetActiveScene()->objectCount();
    LogCapture log;
    EXPECT_EQ(Instantiate(tower), nullptr);
    EXPECT_EQ(Instantiate(tower, Vector3{1, 0, 0}, Quaternion::identity()), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), before) << "no partial copy is left behind";
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Instantiate: Tower cannot be copied: a component of Head has a type that is not registered"));
}

TEST_F(InstantiateTest, AResetCopiesFieldsHeldOutsideTheComponentAndKeepsTheTemplateAsItWas) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* dial = GameObject::Create("Dial", templates);
    GameObject* needle = GameObject::Create("Needle", templates);
    needle->transform()->SetParent(dial->transform());
    auto* g = dial->AddComponent<Gauge>();
    *g->reading = 5;
    g->needle = needle->transform();
    auto* t = dial->AddComponent<Turret>();
    t->range = 3;
    t->pivot = needle->transform();

    std::vector<GameObject*> copies = {Instantiate(dial), Instantiate(dial)};
    // Each copy twice: the second reset of the type goes by what the first one learned of it.
    for (int round = 0; round < 2; ++round)
        for (GameObject* copy : copies) {
            ASSERT_NE(copy, nullptr);
            auto* cg = copy->GetComponent<Gauge>();
            auto* ct = copy->GetComponent<Turret>();
            *cg->reading = -1;
            cg->needle = nullptr;
            ct->range = -1;
            ct->pivot = nullptr;
            ResetFromTemplate(copy, dial);
            EXPECT_EQ(*cg->reading, 5);
            EXPECT_EQ(cg->needle.get(), copy->transform()->GetChild(0));
            EXPECT_EQ(ct->range, 3);
            EXPECT_EQ(ct->pivot.get(), copy->transform()->GetChild(0));
        }
    EXPECT_EQ(*g->reading, 5);
    EXPECT_EQ(g->needle.get(), needle->transform());
    EXPECT_EQ(t->range, 3);
}
