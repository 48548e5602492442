#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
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

namespace {
enum class Lane : int32_t { Left, Middle, Right };

struct Wheel : Component {
    float grip = 1;
    Ref<GameObject> cart;
    void Visit(FieldVisitor& v) override {
        v.Field("grip", grip);
        v.Field("cart", cart);
    }
};

// Fields of every kind a reset copies on its own: plain values side by side (copied as one block), a member that
// is not serialized between two that are, fields listed out of their order in memory, and references of each sort.
struct Cargo : Component {
    bool loaded = true;
    int32_t crates = 3;
    float weight = 2.5f;
    Lane lane = Lane::Middle;
    double value = 9.25;
    int64_t serial = 1ll << 40;
    int32_t scratch = 0;  // not serialized: a reset leaves it
    float lateA = 1, lateB = 2;
    Vector3 offset{1, 2, 3};
    std::string label = "crate";
    std::vector<int32_t> stops{4, 5};
    Ref<GameObject> wheelObject;
    Ref<Wheel> wheel;
    Ref<Component> anyPart;
    Ref<Transform> self;
    Ref<GameObject> depot;  // outside the tree
    Ref<GameObject> none;
    std::vector<Ref<Transform>> route;
    void Visit(FieldVisitor& v) override {
        v.Field("loaded", loaded);
        v.Field("crates", crates);
        v.Field("weight", weight);
        v.Field("lane", lane);
        v.Field("value", value);
        v.Field("serial", serial);
        v.Field("lateB", lateB);
        v.Field("lateA", lateA);
        v.Field("offset", offset);
        v.Field("label", label);
        v.Field("stops", stops);
        v.Field("wheelObject", wheelObject);
        v.Field("wheel", wheel);
        v.Field("anyPart", anyPart);
        v.Field("self", self);
        v.Field("depot", depot);
        v.Field("none", none);
        v.Field("route", route);
    }
};

// Every serialized field of a tree as text, references by their place in the tree (or their name outside it).
class TreeText {
public:
    explicit TreeText(GameObject* root) : root_(root) { root->CollectTree(tree_, true); }
    std::string Of() {
        std::string out;
        for (size_t i = 0; i < tree_.size(); ++i) {
            GameObject* go = tree_[i];
            Transform* t = go->transform();
            // The root's name is its own: a copy's ends in "(Clone)".
            out += "#" + std::to_string(i) + " " + (i ? go->name() : "") + " " + Vec(t->localPosition()) +
                   Vec(t->localScale()) + "\n";
            for (auto& c : go->components())
                if (c.get() != t)
                    for (auto& f : CollectFields(*c)) out += std::string("  ") + f.name + "=" + Value(f.ref) + "\n";
        }
        return out;
    }

private:
    static std::string Vec(Vector3 v) {
        return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
    }
    std::string Place(Object* o) {
        if (!o) return "none";
        for (size_t i = 0; i < tree_.size(); ++i) {
            if (o == tree_[i]) return "#" + std::to_string(i);
            const auto& cs = tree_[i]->components();
            for (size_t j = 0; j < cs.size(); ++j)
                if (o == cs[j].get()) return "#" + std::to_string(i) + "." + std::to_string(j);
        }
        return "outside:" + o->name();
    }
    std::string Value(FieldRef r) {
        const TypeDesc* t = r.type;
        switch (t->kind) {
            case FieldKind::Bool: return *static_cast<bool*>(r.ptr) ? "true" : "false";
            case FieldKind::Int32: return std::to_string(*static_cast<int32_t*>(r.ptr));
            case FieldKind::Int64: return std::to_string(*static_cast<int64_t*>(r.ptr));
            case FieldKind::Float: return std::to_string(*static_cast<float*>(r.ptr));
            case FieldKind::Double: return std::to_string(*static_cast<double*>(r.ptr));
            case FieldKind::String: return *static_cast<std::string*>(r.ptr);
            case FieldKind::Enum: return std::to_string(t->getEnum(r.ptr));
            case FieldKind::ObjectRef: return Place(static_cast<const RefAccess*>(t->refInfo)->get(r.ptr));
            case FieldKind::List: {
                std::string out = "[";
                for (size_t i = 0; i < t->count(r.ptr); ++i) out += Value({t->at(r.ptr, i), t->elem}) + ",";
                return out + "]";
            }
            case FieldKind::Record: {
                std::string out = "{";
                for (auto& f : CollectFields(r)) out += std::string(f.name) + ":" + Value(f.ref) + ",";
                return out + "}";
            }
            default: return "?";
        }
    }
    GameObject* root_;
    std::vector<GameObject*> tree_;
};

void Scribble(GameObject* root) {
    auto* c = root->GetComponent<Cargo>();
    c->loaded = false;
    c->crates = c->scratch = -1;
    c->weight = c->lateA = c->lateB = -1;
    c->lane = Lane::Left;
    c->value = -1;
    c->serial = -1;
    c->offset = {-1, -1, -1};
    c->label = "junk";
    c->stops = {-1, -1, -1};
    c->wheelObject = c->depot = c->none = root;
    c->route = {root->transform()};
    c->self = nullptr;
    auto* w = root->transform()->GetChild(0)->gameObject()->GetComponent<Wheel>();
    w->grip = -1;
    w->cart = nullptr;
    w->transform()->SetLocalScale({7, 7, 7});
    root->transform()->SetLocalPosition({-1, -1, -1});
}
}  // namespace

// The plain copy: every field through CopyField, with the whole tree's objects and components mapped.
TEST_F(InstantiateTest, AResetGivesWhatAPlainFieldByFieldCopyGives) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* depot = GameObject::Create("Depot");
    GameObject* cart = GameObject::Create("Cart", templates);
    GameObject* axle = GameObject::Create("Axle", templates);
    axle->transform()->SetParent(cart->transform(), false);
    axle->transform()->SetLocalPosition({0, -1, 0});
    auto* wheel = axle->AddComponent<Wheel>();
    wheel->grip = 0.5f;
    wheel->cart = cart;
    auto* cargo = cart->AddComponent<Cargo>();
    cargo->wheelObject = axle;
    cargo->wheel = wheel;
    cargo->anyPart = wheel;
    cargo->self = cart->transform();
    cargo->depot = depot;
    cargo->route = {axle->transform(), depot->transform(), cart->transform()};

    GameObject* fast = Instantiate(cart);
    GameObject* plain = Instantiate(cart);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(plain, nullptr);
    const std::string expected = TreeText(cart).Of();
    EXPECT_EQ(TreeText(fast).Of(), expected) << "a copy is the template";
    // Twice: the second reset of each type goes by the plan the first made.
    for (int round = 0; round < 2; ++round) {
        Scribble(fast);
        Scribble(plain);
        ResetFromTemplate(fast, cart);
        std::unordered_map<const Object*, Object*> map;
        std::vector<GameObject*> from, to;
        cart->CollectTree(from, true);
        plain->CollectTree(to, true);
        ASSERT_EQ(from.size(), to.size());
        for (size_t i = 0; i < from.size(); ++i) {
            map[from[i]] = to[i];
            for (size_t j = 0; j < from[i]->components().size(); ++j)
                map[from[i]->components()[j].get()] = to[i]->components()[j].get();
        }
        for (size_t i = 0; i < from.size(); ++i)
            for (size_t j = 0; j < from[i]->components().size(); ++j) {
                auto src = CollectFields(*from[i]->components()[j]);
                auto dst = CollectFields(*to[i]->components()[j]);
                ASSERT_EQ(src.size(), dst.size());
                for (size_t k = 0; k < src.size(); ++k) CopyField(src[k].ref, dst[k].ref, &map);
            }
        EXPECT_EQ(TreeText(fast).Of(), TreeText(plain).Of()) << "round " << round;
        EXPECT_EQ(TreeText(fast).Of(), expected) << "round " << round;
        EXPECT_EQ(fast->GetComponent<Cargo>()->scratch, -1) << "a member between serialized ones is left";
    }
}

namespace {
// A cart whose two axles each hold a wheel, the front one a hub with another; the cargo points at parts of it.
GameObject* MakeCart() {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* cart = GameObject::Create("Cart", templates);
    auto* cargo = cart->AddComponent<Cargo>();
    for (const char* name : {"Front", "Back"}) {
        GameObject* axle = GameObject::Create(name, templates);
        axle->transform()->SetParent(cart->transform(), false);
        axle->AddComponent<Wheel>()->cart = cart;
    }
    GameObject* hub = GameObject::Create("Hub", templates);
    hub->transform()->SetParent(cart->transform()->GetChild(0), false);
    hub->AddComponent<Wheel>()->grip = 3;
    cargo->wheelObject = cart->transform()->GetChild(0)->gameObject();
    cargo->wheel = cart->transform()->GetChild(1)->gameObject()->GetComponent<Wheel>();
    cargo->route = {hub->transform(), cart->transform()->GetChild(1)};
    return cart;
}

void ScribbleAll(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectTree(tree, true);
    for (GameObject* go : tree) {
        go->transform()->SetLocalScale({7, 7, 7});
        for (Wheel* w : go->GetComponents<Wheel>()) {
            w->grip = -1;
            w->cart = nullptr;
        }
        if (auto* c = go->GetComponent<Cargo>()) {
            c->crates = -1;
            c->wheelObject = nullptr;
            c->route.clear();
        }
    }
}
}  // namespace

// A reset through a kept match does what a fresh match does, also after either tree changed its shape in a way
// the matching reads: the kept match no longer holds, and the next reset matches again.
TEST_F(InstantiateTest, AResetThroughAKeptMatchFollowsEveryChangeOfEitherTreesShape) {
    struct Case { const char* change; void (*apply)(GameObject* root); };
    const std::vector<Case> cases = {
        {"a child renamed", [](GameObject* r) { r->transform()->GetChild(0)->gameObject()->SetName("Back"); }},
        {"a grandchild renamed", [](GameObject* r) { r->transform()->GetChild(0)->GetChild(0)->gameObject()->SetName("X"); }},
        {"children reordered", [](GameObject* r) { r->transform()->GetChild(1)->SetAsFirstSibling(); }},
        {"a child added first", [](GameObject* r) {
             GameObject* extra = GameObject::Create("Front", r->scene());
             extra->AddComponent<Wheel>()->grip = 9;
             extra->transform()->SetParent(r->transform(), false);
             extra->transform()->SetAsFirstSibling();
         }},
        {"a child taken out", [](GameObject* r) { r->transform()->GetChild(0)->SetParent(nullptr, false); }},
        {"a child destroyed", [](GameObject* r) { Object::DestroyImmediate(r->transform()->GetChild(0)->gameObject()); }},
        {"a grandchild moved up", [](GameObject* r) {
             r->transform()->GetChild(0)->GetChild(0)->SetParent(r->transform(), false);
         }},
        {"a component added", [](GameObject* r) { r->transform()->GetChild(1)->gameObject()->AddComponent<Wheel>(); }},
        {"a component destroyed", [](GameObject* r) {
             Object::DestroyImmediate(r->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<Wheel>());
         }},
    };
    for (const Case& c : cases)
        for (bool onTemplate : {false, true}) {
            GameObject* cart = MakeCart();
            GameObject* kept = Instantiate(cart);
            GameObject* plain = Instantiate(cart);
            TemplateMatch match;
            ResetFromTemplate(kept, cart, match);
            ASSERT_TRUE(match.Holds(kept, cart)) << c.change;
            if (onTemplate) {
                c.apply(cart);
            } else {
                c.apply(kept);
                c.apply(plain);
            }
            EXPECT_FALSE(match.Holds(kept, cart)) << c.change << (onTemplate ? " in the template" : "");
            for (int round = 0; round < 2; ++round) {
                ScribbleAll(kept);
                ScribbleAll(plain);
                ResetFromTemplate(kept, cart, match);
                ResetFromTemplate(plain, cart);
                EXPECT_EQ(TreeText(kept).Of(), TreeText(plain).Of())
                    << c.change << (onTemplate ? " in the template" : "") << ", round " << round;
                EXPECT_TRUE(match.Holds(kept, cart));
            }
            Object::DestroyImmediate(kept);
            Object::DestroyImmediate(plain);
        }
}

// A kept match copies the template's values as they are at each reset: a changed value or reference of the
// template (which changes no shape, so the match still holds) reaches the instance as a plain reset gives it.
TEST_F(InstantiateTest, AResetThroughAKeptMatchCopiesTheTemplatesValuesAsTheyAreNow) {
    struct Case { const char* change; void (*apply)(GameObject* cart, GameObject* depot); };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject*, GameObject*) {}},
        {"a reference moved within the tree", [](GameObject* c, GameObject*) {
             c->GetComponent<Cargo>()->wheelObject = c->transform()->GetChild(1)->gameObject();
         }},
        {"a reference moved outside", [](GameObject* c, GameObject* depot) { c->GetComponent<Cargo>()->wheelObject = depot; }},
        {"a reference cleared", [](GameObject* c, GameObject*) { c->GetComponent<Cargo>()->wheel = nullptr; }},
        {"an outside target destroyed", [](GameObject*, GameObject* depot) { Object::DestroyImmediate(depot); }},
        {"plain values and a pose", [](GameObject* c, GameObject*) {
             c->GetComponent<Cargo>()->crates = 11;
             c->transform()->GetChild(0)->GetChild(0)->SetLocalPosition({4, 5, 6});
             c->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<Wheel>()->grip = 8;
         }},
    };
    for (const Case& c : cases) {
        GameObject* cart = MakeCart();
        GameObject* depot = GameObject::Create("Depot");
        cart->GetComponent<Cargo>()->depot = depot;
        GameObject* kept = Instantiate(cart);
        GameObject* plain = Instantiate(cart);
        TemplateMatch match;
        // The first reset matches and lays its copy out; the later ones go by that layout.
        ResetFromTemplate(kept, cart, match);
        ResetFromTemplate(kept, cart, match);
        c.apply(cart, depot);
        for (int round = 0; round < 2; ++round) {
            ScribbleAll(kept);
            ScribbleAll(plain);
            ResetFromTemplate(kept, cart, match);
            ResetFromTemplate(plain, cart);
            EXPECT_TRUE(match.Holds(kept, cart)) << c.change;
            EXPECT_EQ(TreeText(kept).Of(), TreeText(plain).Of()) << c.change << ", round " << round;
        }
        Object::DestroyImmediate(kept);
        Object::DestroyImmediate(plain);
        Object::DestroyImmediate(cart);
    }
}

// A reset to place, as a pool's spawn makes it, leaves the root's position and rotation to its caller and resets all
// else as the plain reset does: the root's scale, the poses below it, every field and reference; the first reset
// matches afresh, the later ones go through the kept match.
TEST_F(InstantiateTest, AResetToPlaceResetsAllButTheRootsPositionAndRotation) {
    GameObject* cart = MakeCart();
    cart->transform()->SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    GameObject* kept = Instantiate(cart);
    GameObject* plain = Instantiate(cart);
    TemplateMatch match;
    for (int round = 0; round < 3; ++round) {
        ScribbleAll(kept);
        ScribbleAll(plain);
        ResetFromTemplateToPlace(kept, cart, match);
        ResetFromTemplate(plain, cart);
        EXPECT_EQ(kept->transform()->localScale(), (Vector3{2, 2, 2})) << "round " << round;
        for (GameObject* r : {kept, plain}) {
            r->transform()->SetLocalPosition({7, 0, float(round)});
            r->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        }
        EXPECT_EQ(TreeText(kept).Of(), TreeText(plain).Of()) << "round " << round;
        EXPECT_TRUE(match.Holds(kept, cart));
    }
}

// A reset to place answers the instance's tree listed flat as the kept match lists it right after the reset: the
// whole tree while the match pairs all of it (a small tree's list held in the match, a larger one's on the heap), and
// none once the instance has more than its template, whether its first reset or a later one finds that.
TEST_F(InstantiateTest, AResetToPlaceAnswersTheTreeAsItsMatchListsItFlat) {
    auto axle = [] {
        GameObject* a = GameObject::Create("Axle", SceneManager::TemplateScene());
        a->AddComponent<Wheel>()->grip = 4;
        return a;
    };
    struct Case {
        const char* change;
        GameObject* (*make)();
        void (*apply)(GameObject* instance);
        bool listed;
    };
    const std::vector<Case> cases = {
        {"a small tree as copied", axle, [](GameObject*) {}, true},
        {"a small tree with a child more", axle, [](GameObject* i) {
             GameObject::Create("Extra", i->scene())->transform()->SetParent(i->transform(), false);
         }, false},
        {"a large tree as copied", MakeCart, [](GameObject*) {}, true},
        {"a large tree with a component more", MakeCart, [](GameObject* i) {
             i->transform()->GetChild(1)->gameObject()->AddComponent<Wheel>();
         }, false},
        {"a large tree with a child renamed", MakeCart, [](GameObject* i) {
             i->transform()->GetChild(0)->gameObject()->SetName("Spare");
         }, false},
    };
    for (const Case& c : cases)
        for (bool beforeFirst : {true, false}) {
            GameObject* original = c.make();
            GameObject* kept = Instantiate(original);
            TemplateMatch match;
            if (beforeFirst) c.apply(kept);
            ResetFromTemplateToPlace(kept, original, match);
            if (!beforeFirst) c.apply(kept);
            // The round after the change matches afresh (or finds the match holding); the next goes through it.
            for (int round = 0; round < 2; ++round) {
                const FlatTree tree = ResetFromTemplateToPlace(kept, original, match);
                const FlatTree flat = match.Flat(kept);
                EXPECT_EQ(tree.items != nullptr, c.listed) << c.change << ", round " << round;
                EXPECT_EQ(tree.items, flat.items) << c.change << ", round " << round;
                EXPECT_EQ(tree.nodes, flat.nodes) << c.change << ", round " << round;
                EXPECT_EQ(tree.components, flat.components) << c.change << ", round " << round;
                if (tree.items) EXPECT_EQ(tree.items[0], kept) << c.change;
            }
            Object::DestroyImmediate(kept);
            Object::DestroyImmediate(original);
        }
}

// The kept matches of many instances of one template share the copy they lay out, while each reset writes its own
// instance and points references into that instance's own tree: also while the template's references move between
// the resets of different instances, and for an instance paired apart from the others (its hub taken out).
TEST_F(InstantiateTest, KeptMatchesOfManyInstancesOfOneTemplateResetEachToItsOwnTree) {
    GameObject* cart = MakeCart();
    std::vector<GameObject*> kept, plain;
    std::vector<TemplateMatch> matches(3);
    for (int i = 0; i < 3; ++i) {
        kept.push_back(Instantiate(cart));
        plain.push_back(Instantiate(cart));
    }
    for (GameObject* r : {kept[2], plain[2]}) Object::DestroyImmediate(r->transform()->GetChild(0)->GetChild(0)->gameObject());
    auto* cargo = cart->GetComponent<Cargo>();
    GameObject* targets[] = {cart->transform()->GetChild(0)->gameObject(), cart->transform()->GetChild(1)->gameObject(),
                             nullptr, cart};
    for (int round = 0; round < 9; ++round) {
        const size_t i = size_t(round % 3);
        cargo->wheelObject = targets[round % 4];
        ScribbleAll(kept[i]);
        ScribbleAll(plain[i]);
        ResetFromTemplate(kept[i], cart, matches[i]);
        ResetFromTemplate(plain[i], cart);
        EXPECT_EQ(TreeText(kept[i]).Of(), TreeText(plain[i]).Of()) << "instance " << i << ", round " << round;
        EXPECT_TRUE(matches[i].Holds(kept[i], cart)) << "instance " << i << ", round " << round;
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(matches[i].Holds(kept[(i + 1) % 3], cart)) << "a match is its instance's";
}

namespace {
// A record holding a reference between plain values, as lists of effects are.
struct Slot {
    Ref<GameObject> item;
    bool on = true;
    float weight = 1;
    void Visit(FieldVisitor& v) {
        v.Field("item", item);
        v.Field("on", on);
        v.Field("weight", weight);
    }
};
// Lists one value or another under the same name, by its flag.
struct Either {
    bool first = false;
    int32_t a = 0, b = 0;
    Ref<GameObject> ref;
    void Visit(FieldVisitor& v) {
        v.Field("first", first);
        v.Field("value", first ? a : b);
        v.Field("ref", ref);
    }
};
struct Rack : Component {
    Slot main;
    std::vector<Slot> slots;
    Either either;
    void Visit(FieldVisitor& v) override {
        v.Field("main", main);
        v.Field("slots", slots);
        v.Field("either", either);
    }
};
}  // namespace

// Records that hold references are copied field by field as their Visit lists them, with references into the tree
// remapped; a record type whose fields sit at other places in the two records first copied is copied through its
// Visit from then on, pairing the fields as listed.
TEST_F(InstantiateTest, RecordsHoldingReferencesCopyAsTheirVisitListsThem) {
    Scene* templates = SceneManager::TemplateScene();
    GameObject* rack = GameObject::Create("Rack", templates);
    GameObject* shelf = GameObject::Create("Shelf", templates);
    shelf->transform()->SetParent(rack->transform(), false);
    auto* r = rack->AddComponent<Rack>();
    r->main = {shelf, false, 2};
    r->slots = {{shelf, true, 3}, {rack, false, 4}, {nullptr, true, 5}};
    r->either.first = true;
    r->either.a = 7;
    r->either.ref = shelf;
    GameObject* copy = Instantiate(rack);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Rack>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(c->main.item.get(), copy->transform()->GetChild(0)->gameObject()) << "round " << round;
        ASSERT_EQ(c->slots.size(), 3u);
        EXPECT_EQ(c->slots[1].item.get(), copy) << "round " << round;
        EXPECT_EQ(c->either.ref.get(), copy->transform()->GetChild(0)->gameObject());
        // The copy's own flag was off when its fields were listed, so the value went to its second field.
        EXPECT_TRUE(c->either.first);
        EXPECT_EQ(c->either.b, round == 0 ? 7 : 9) << "round " << round;
        EXPECT_EQ(c->either.a, round == 0 ? 0 : 1) << "round " << round;
        const std::string rackText = TreeText(rack).Of(), copyText = TreeText(copy).Of();
        EXPECT_EQ(copyText.substr(0, copyText.find("either")), rackText.substr(0, rackText.find("either")));
        c->main = {};
        c->slots = {{copy, false, 0}};
        c->either.first = false;
        c->either.a = 1;
        c->either.b = 0;
        r->either.a = 9;
        ResetFromTemplate(copy, rack);
    }
}

namespace {
// A base ahead of Component, so a reference to the type holds an address other than its object's.
struct Tagged {
    virtual ~Tagged() = default;
    int64_t tag = 7;
};
struct Hitch : Tagged, Component {
    int32_t pins = 2;
    void Visit(FieldVisitor& v) override { v.Field("pins", pins); }
};
struct Trailer : Component {
    Ref<Hitch> inside, outside;
    void Visit(FieldVisitor& v) override {
        v.Field("inside", inside);
        v.Field("outside", outside);
    }
};
}  // namespace

// A reset through a kept match points a reference of a type whose object does not start where the type does at the
// instance's own component, keeps one outside the tree, and follows the template's reference as it changes.
TEST_F(InstantiateTest, AResetPointsReferencesOfEveryLayoutAtTheInstancesOwnComponents) {
    GameObject* tpl = GameObject::Create("Rig", SceneManager::TemplateScene());
    GameObject* hitchObject = GameObject::Create("Hitch", SceneManager::TemplateScene());
    hitchObject->transform()->SetParent(tpl->transform(), false);
    auto* hitch = hitchObject->AddComponent<Hitch>();
    ASSERT_NE(static_cast<void*>(hitch), static_cast<void*>(static_cast<Object*>(hitch)));
    auto* yard = GameObject::Create("Yard")->AddComponent<Hitch>();
    auto* trailer = tpl->AddComponent<Trailer>();
    GameObject* copy = Instantiate(tpl);
    TemplateMatch match;
    Hitch* own = copy->transform()->GetChild(0)->gameObject()->GetComponent<Hitch>();
    auto* copied = copy->GetComponent<Trailer>();
    struct Case {
        const char* what;
        Hitch* inside;   // the template's
        Hitch* outside;
        Hitch* expectInside;  // the instance's after the reset
        Hitch* expectOutside;
    };
    for (const Case& c : std::vector<Case>{{"both set", hitch, yard, own, yard},
                                          {"again", hitch, yard, own, yard},
                                          {"swapped", yard, hitch, yard, own},
                                          {"cleared", nullptr, nullptr, nullptr, nullptr},
                                          {"set again", hitch, yard, own, yard}}) {
        trailer->inside = c.inside;
        trailer->outside = c.outside;
        copied->inside = copied->outside = nullptr;
        ResetFromTemplate(copy, tpl, match);
        EXPECT_EQ(copied->inside.get(), c.expectInside) << c.what;
        EXPECT_EQ(copied->outside.get(), c.expectOutside) << c.what;
    }
    Object::DestroyImmediate(yard->gameObject());
    ResetFromTemplate(copy, tpl, match);
    EXPECT_EQ(copied->outside.get(), nullptr) << "a destroyed outside target reads none";
    EXPECT_EQ(copied->inside.get(), own);
    copy->Recycle();
    copied->inside = nullptr;
    ResetFromTemplate(copy, tpl, match);
    EXPECT_EQ(copied->inside.get(), own) << "a recycled instance's reference is taken afresh";
}

namespace {
// A record that tells its own exact sameness, as a renderer's material does.
struct Tint {
    float shade = 0;
    std::string name = "base";
    bool SameBits(const Tint& o) const { return name == o.name && std::memcmp(&shade, &o.shade, sizeof shade) == 0; }
    bool operator==(const Tint&) const = default;
    void Visit(FieldVisitor& v) {
        v.Field("shade", shade);
        v.Field("name", name);
    }
};
struct Palette : Component {
    std::string label = "plain";
    std::vector<float> weights = {0, 1};
    std::vector<std::string> names = {"a", "b"};
    std::vector<Tint> tints = {Tint{}};
    void Visit(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("weights", weights);
        v.Field("names", names);
        v.Field("tints", tints);
    }
};
template <class T> std::string Bytes(const std::vector<T>& list) {
    return std::string(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
}
}  // namespace

// A reset through a kept match gives lists and texts the template's values bit for bit, also where the instance's
// differ only in ways a comparison of values misses (0 and -0, another NaN) and where they are the same already.
TEST_F(InstantiateTest, AKeptResetGivesListsAndTextsTheTemplatesBits) {
    GameObject* tpl = GameObject::Create("Palette", SceneManager::TemplateScene());
    auto* palette = tpl->AddComponent<Palette>();
    GameObject* copy = Instantiate(tpl);
    auto* own = copy->GetComponent<Palette>();
    TemplateMatch match;
    ResetFromTemplate(copy, tpl, match);
    const float otherNaN = std::bit_cast<float>(0x7fc00001u), nan = std::bit_cast<float>(0x7fc00000u);
    struct Case {
        const char* what;
        float weight, tintShade;
        std::string label, name;
    };
    for (const Case& c : std::vector<Case>{{"the same", 0.0f, 0.0f, "plain", "a"},
                                          {"minus zero", -0.0f, -0.0f, "plain", "a"},
                                          {"other text", 0.0f, 0.0f, "plan!", "z"},
                                          {"longer text", 0.0f, 0.0f, "plain and long enough to leave a short one", "a"},
                                          {"another NaN", otherNaN, otherNaN, "plain", "a"},
                                          {"the template's NaN", nan, nan, "plain", "a"}}) {
        for (bool templateNaN : {false, true}) {
            palette->weights[0] = palette->tints[0].shade = templateNaN ? nan : 0.0f;
            own->weights[0] = c.weight;
            own->tints[0].shade = c.tintShade;
            own->label = c.label;
            own->names[0] = c.name;
            ResetFromTemplate(copy, tpl, match);
            ASSERT_TRUE(match.Holds(copy, tpl));
            EXPECT_EQ(Bytes(own->weights), Bytes(palette->weights)) << c.what << (templateNaN ? ", NaN" : "");
            EXPECT_EQ(std::bit_cast<uint32_t>(own->tints[0].shade), std::bit_cast<uint32_t>(palette->tints[0].shade))
                << c.what << (templateNaN ? ", NaN" : "");
            EXPECT_EQ(own->label, palette->label) << c.what;
            EXPECT_EQ(own->names, palette->names) << c.what;
        }
    }
    own->tints.push_back(Tint{1, "extra"});
    own->weights.clear();
    ResetFromTemplate(copy, tpl, match);
    EXPECT_EQ(own->tints.size(), 1u) << "a longer list is cut to the template's";
    EXPECT_EQ(Bytes(own->weights), Bytes(palette->weights)) << "an emptied list is filled again";
}
