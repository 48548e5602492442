/*
 * Checks the cache of loaded templates and the icon lookup by name. Load hands out the template it
 * already keeps as long as that object lives, and builds it again otherwise; a path that gave
 * nothing is not remembered. The fixture clears engine, templates and roots and then adds the
 * content directory, which the icon test needs for the shipped sheets.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/ResourcesGame.h"

using namespace engine;
using namespace Tarvel;

namespace {
class ResourcesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Templates::Clear();
        Resources::ClearRoots();
        Resources::AddRoot(TARVEL_CONTENT_DIR);
    }
    void TearDown() override {
        Engine::Reset();
        Templates::Clear();
        Resources::ClearRoots();
    }
};
}  // namespace

TEST_F(ResourcesGameTest, LoadKeepsATemplateAndTriesAMissingPathAgain) {
    // Static, so the builder can count without capturing anything; it is set to 0 separately
    // because a static keeps its value if the test is repeated in one process.
    static int builds = 0;
    builds = 0;
    Templates::Register("Effects/CacheProbe", [](Scene& s) {
        ++builds;
        return GameObject::Create("CacheProbe", &s);
    });
    GameObject* a = ResourcesGame::Load("Effects/CacheProbe");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ResourcesGame::Load("Effects/CacheProbe"), a);
    EXPECT_EQ(builds, 1);

    // Once the kept template is gone it is loaded again.
    Object::DestroyImmediate(a);
    GameObject* b = ResourcesGame::Load("Effects/CacheProbe");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "CacheProbe");
    EXPECT_EQ(builds, 2);

    EXPECT_EQ(ResourcesGame::Load("Effects/LateProbe"), nullptr);
    Templates::Register("Effects/LateProbe", [](Scene& s) { return GameObject::Create("LateProbe", &s); });
    EXPECT_NE(ResourcesGame::Load("Effects/LateProbe"), nullptr) << "a path that loaded nothing is tried again";
}

TEST_F(ResourcesGameTest, IconsComeFromTheShippedSheetsByName) {
    ResourcesGame* r = ResourcesGame::Instance();
    ASSERT_FALSE(r->EffectIcons.empty());
    ASSERT_FALSE(r->CreepIcons.empty());
    const Sprite* freeze = r->GetEffectIcon("Freeze");
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->name, "Freeze");
    EXPECT_NE(r->GetCreepIcon("Grunt"), nullptr);
    // Freeze exists among the effect icons, as shown above, so finding it here would mean that the
    // two sheets share one lookup.
    EXPECT_EQ(r->GetCreepIcon("Freeze"), nullptr) << "each sheet on its own";
    EXPECT_EQ(r->GetEffectIcon("freeze"), nullptr) << "names match exactly";
    EXPECT_EQ(ResourcesGame::Instance(), r);
}
