/*
 * Writes small JSON files into a temporary resource folder, loads them as templates and checks the
 * object trees that result. Load finds a template by its path under the root and keeps it, so
 * asking again gives the same object until the engine is reset; FromJson builds straight from text
 * under a label used in the log. References inside a template go by child path, those to other
 * templates by "@" and a name. The fixture's Gun component supplies a field of each kind the tests
 * need.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
// The gap between the values makes sure that a name is turned into its number, not into its
// position in the list.
enum class Mode : int32_t { First = 0, Strongest = 3 };
}
// The unnamed namespace is closed above because a specialization of an engine template must stand
// in a namespace that encloses engine. It must also come before Gun::Visit, which uses it for the
// mode field.
template <>
struct engine::EnumInfo<Mode> {
    static constexpr std::string_view name = "Test.Mode";
    static const std::vector<std::pair<std::string_view, int32_t>>& Names() {
        // Static, since the function returns a reference to it.
        static const std::vector<std::pair<std::string_view, int32_t>> names{{"First", 0}, {"Strongest", 3}};
        return names;
    }
};

namespace {
// A plain record, not a component: its Visit is found by type, and its fields appear as a nested
// JSON object.
struct Stat {
    float damage = 0;
    std::vector<int32_t> levels;
    void Visit(FieldVisitor& v) { v.Field("damage", damage); v.Field("levels", levels); }
};
struct Gun : Component {
    float range = 1;
    Mode mode = Mode::First;
    Stat stat;
    Ref<Transform> pivot;
    Ref<GameObject> shot;
    // The names given here are the keys the JSON must use; a key that matches none is logged.
    void Visit(FieldVisitor& v) override {
        v.Field("range", range);
        v.Field("mode", mode);
        v.Field("stat", stat);
        v.Field("pivot", pivot);
        v.Field("shot", shot);
    }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Templates::Clear();
        // JSON names component types by text, so "Gun" has to be registered before a template that
        // uses it is loaded.
        ComponentRegistry::Register<Gun>("Gun");
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("tpl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Shots");
        Resources::ClearRoots();
        Resources::AddRoot(dir);
        std::ofstream(dir / "Shots/Bullet.json") << R"({"name": "Bullet"})";
    }
    void TearDown() override {
        Engine::Reset();
        Templates::Clear();
        Resources::ClearRoots();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(TemplatesTest, JsonTemplateLoadsFieldsAndReferencesAndIsCopiedAlive) {
    std::ofstream(dir / "Tower.json") << R"({
      "name": "Tower", "layer": 29, "position": [1, 0, 0],
      "components": [{"type": "Gun", "fields": {"range": 4.5, "mode": "Strongest",
                      "stat": {"damage": 12, "levels": [1, 2]}, "pivot": "Head", "shot": "@Shots/Bullet"}}],
      "children": [{"name": "Head", "position": [0, 2, 0], "active": false}]
    })";
    GameObject* tpl = Templates::Load("Tower");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(Templates::Load("Tower"), tpl) << "loaded once";
    EXPECT_EQ(tpl->scene(), SceneManager::TemplateScene());
    auto* g = tpl->GetComponent<Gun>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->range, 4.5f);
    EXPECT_EQ(g->mode, Mode::Strongest);
    EXPECT_FLOAT_EQ(g->stat.damage, 12);
    EXPECT_EQ(g->stat.levels, (std::vector<int32_t>{1, 2}));
    // The path is resolved below the template's root, and Head is found although it is inactive.
    EXPECT_EQ(g->pivot->gameObject()->name(), "Head");
    // The "@" reference and a Load by the same name lead to one shared template, not to two
    // copies.
    EXPECT_EQ(g->shot.get(), Templates::Load("Shots/Bullet"));
    EXPECT_EQ(tpl->layer(), 29);

    GameObject* copy = Instantiate(tpl);
    auto* cg = copy->GetComponent<Gun>();
    // Head lies inside the copied tree, so the reference moves to the copy's own Head; the bullet
    // lies outside it and stays shared.
    EXPECT_EQ(cg->pivot.get(), copy->transform()->Find("Head"));
    EXPECT_FALSE(cg->pivot->gameObject()->activeSelf());
    EXPECT_EQ(cg->shot.get(), g->shot.get());
    EXPECT_NE(DebugString(*cg).find("\"mode\":\"Strongest\""), std::string::npos);
}

TEST_F(TemplatesTest, BadTemplatesAreLoggedNotFatal) {
    struct Case { const char* json; const char* logged; };
    for (auto c : std::vector<Case>{
             {"{not json", "is not valid JSON"},
             {R"({"components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
             {R"({"components": [{"type": "Gun", "fields": {"range": "far"}}]})", "wrong kind"},
             {R"({"components": [{"type": "Gun", "fields": {"pivot": "Missing/Child"}}]})", "does not resolve"},
             {R"({"components": [{"type": "Gun", "fields": {"rnage": 2}}]})", "is not a field"}}) {
        LogCapture log;
        // Most of these texts are valid JSON with a single mistake in a component, and each must
        // leave its own message in the log.
        Templates::FromJson(c.json, "Bad");
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
    }
    // A name with no file behind it and a name that climbs out of the resource folder both give
    // null.
    EXPECT_EQ(Templates::Load("Absent/Thing"), nullptr);
    EXPECT_EQ(Templates::Load("../etc/passwd"), nullptr);
}

TEST_F(TemplatesTest, CodeTemplatesAreBuiltOnceAndRebuiltAfterAReset) {
    int built = 0;
    Templates::Register("Misc/Thing", [&](Scene& s) {
        ++built;
        // The builder creates its object in the scene it is handed, not in the active one.
        return GameObject::Create("Thing", &s);
    });
    GameObject* a = Templates::Load("Misc/Thing");
    EXPECT_EQ(Templates::Load("Misc/Thing"), a);
    EXPECT_EQ(built, 1);
    // The reset discards the built object but not the registration, so the next Load runs the
    // builder a second time.
    Engine::Reset();
    EXPECT_NE(Templates::Load("Misc/Thing"), nullptr);
    EXPECT_EQ(built, 2);
}

TEST_F(TemplatesTest, ObjectKeysOfTheWrongKindAreLoggedNotThrown) {
    for (const char* text : {R"({"name": 5})", R"({"active": "yes"})", R"({"layer": "front"})",
                             R"({"components": 7})", R"({"components": [5]})", R"({"components": [{"type": 3}]})",
                             R"({"components": [{"type": "Gun", "enabled": "no"}]})", R"({"children": 5})",
                             R"({"children": {"name": "A"}})"}) {
        LogCapture log;
        // Starts as null, so a parse that threw would fail the check on the root as well.
        GameObject* root = nullptr;
        EXPECT_NO_THROW(root = Templates::FromJson(text, "Bad")) << text;
        EXPECT_NE(root, nullptr) << text;
        EXPECT_TRUE(log.Contains("Template Bad")) << text;
    }
}

TEST_F(TemplatesTest, DeepNestingIsCutOffWithAnError) {
    std::string text;
    const int depth = 100000;
    // Opens and closes the same number of levels, so the text is valid JSON and only its depth is
    // at issue. A depth of 2 would give {"children": [{"children": [{}]}]}. Reading 100000 levels
    // by plain recursion could exhaust the stack.
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    LogCapture log;
    GameObject* root = Templates::FromJson(text, "Deep");
    // The cut-off still yields a root: the levels above the limit are kept.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("nested too deeply"));
}

// A new game loads its templates again: the same file builds the same tree, and a file changed in between (or a
// text gone bad) is read as it is now, not as it was.
TEST_F(TemplatesTest, ATemplateLoadedAgainInANewGameIsReadAsItsFileIsNow) {
    // The temporary stream closes at the end of its statement, so the text is on disk before Load
    // reads it. Reset and Clear then drop the template of the previous game; without them Load
    // would answer the one it had kept.
    auto load = [&](const char* text) {
        std::ofstream(dir / "Tower.json") << text;
        Engine::Reset();
        Templates::Clear();
        return Templates::Load("Tower");
    };
    const char* first = R"({"name": "Tower", "components": [{"type": "Gun", "fields": {"range": 2.5}}]})";
    for (int game = 0; game < 2; ++game) {
        GameObject* t = load(first);
        ASSERT_NE(t, nullptr) << game;
        EXPECT_EQ(t->GetComponent<Gun>()->range, 2.5f) << game;
    }
    GameObject* changed = load(R"({"name": "Tower", "components": [{"type": "Gun", "fields": {"range": 7}}]})");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetComponent<Gun>()->range, 7.0f);
    LogCapture log;
    // The text breaks off after a comma. The result must be null, not the tree that loaded under
    // this name before.
    EXPECT_EQ(load(R"({"name": "Tower", )"), nullptr);
    EXPECT_TRUE(log.Contains("not valid JSON"));
}

TEST_F(TemplatesTest, TemplatesMayReferToEachOtherAndThemselves) {
    std::ofstream(dir / "Ping.json") << R"({"name": "Ping", "components": [{"type": "Gun",
        "fields": {"shot": "@Pong"}}]})";
    std::ofstream(dir / "Pong.json") << R"({"name": "Pong", "components": [{"type": "Gun",
        "fields": {"shot": "@Ping"}}]})";
    std::ofstream(dir / "Loop.json") << R"({"name": "Loop", "components": [{"type": "Gun",
        "fields": {"shot": "@Loop"}}]})";
    // Ping refers to Pong, which refers back to Ping. The second mention has to find the Ping
    // already begun, or loading would go round without end.
    GameObject* ping = Templates::Load("Ping");
    ASSERT_NE(ping, nullptr);
    GameObject* pong = Templates::Load("Pong");
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(ping->GetComponent<Gun>()->shot.get(), pong);
    EXPECT_EQ(pong->GetComponent<Gun>()->shot.get(), ping);
    GameObject* loop = Templates::Load("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetComponent<Gun>()->shot.get(), loop);
    // The scene was emptied by the reset in SetUp, so its roots are Ping, Pong and Loop; a
    // template built twice while resolving references would make a fourth.
    EXPECT_EQ(SceneManager::TemplateScene()->GetRootGameObjects().size(), 3u) << "each template built once";
}
