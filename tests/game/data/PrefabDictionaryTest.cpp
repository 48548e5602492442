/*
 * Checks that prefabs are looked up by id in a dictionary which is itself a component on a
 * template, found through PrefabDictionary::AssetPath. The first test registers builders in code,
 * so it needs no content directory; the second reads the shipped asset from a resource root.
 * Engine, templates and roots are shared state, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/PrefabDictionary.h"

using namespace engine;
using namespace Tarvel;
using PrefabId = PrefabDictionary::PrefabId;

namespace {
class PrefabDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Templates::Clear();
    }
    void TearDown() override {
        Engine::Reset();
        Templates::Clear();
        Resources::ClearRoots();
    }
};
}  // namespace

TEST_F(PrefabDictionaryTest, GetGivesTheFirstEntryOfAnIdAndNoneForAMissingOne) {
    Templates::Register("Fx/A", [](Scene& s) { return GameObject::Create("A", &s); });
    Templates::Register("Fx/B", [](Scene& s) { return GameObject::Create("B", &s); });
    Templates::Register(std::string(PrefabDictionary::AssetPath), [](Scene& s) {
        GameObject* go = GameObject::Create("PrefabDictionary", &s);
        auto* d = go->AddComponent<PrefabDictionary>();
        // RedFire is listed twice, first with A and then with B, so the lookup must stop at the
        // first match. Bullet_Coin shows that B itself loads.
        d->PrefabList = {{PrefabId::RedFire, Templates::Load("Fx/A")},
                         {PrefabId::RedFire, Templates::Load("Fx/B")},
                         {PrefabId::Bullet_Coin, Templates::Load("Fx/B")}};
        return go;
    });
    ASSERT_NE(PrefabDictionary::Get(PrefabId::RedFire), nullptr);
    EXPECT_EQ(PrefabDictionary::Get(PrefabId::RedFire)->name(), "A");
    EXPECT_EQ(PrefabDictionary::Get(PrefabId::Bullet_Coin)->name(), "B");
    EXPECT_EQ(PrefabDictionary::Get(PrefabId::Fireworks), nullptr);

    // Gone with the engine's reset: loaded again on the next use.
    Engine::Reset();
    // The builders are not registered again here: the reload has to work from the registrations
    // made above.
    Templates::Clear();
    ASSERT_NE(PrefabDictionary::Instance(), nullptr);
    ASSERT_NE(PrefabDictionary::Get(PrefabId::RedFire), nullptr);
    EXPECT_EQ(PrefabDictionary::Get(PrefabId::RedFire)->name(), "A");
}

TEST_F(PrefabDictionaryTest, TheShippedAssetLoadsAndAMissingAssetGivesNone) {
    // This lookup fails before the root is added, yet Instance must succeed afterwards, so a
    // failed load must not be remembered.
    EXPECT_EQ(PrefabDictionary::Get(PrefabId::Fireworks), nullptr) << "no asset anywhere";
    Resources::AddRoot(TARVEL_CONTENT_DIR);
    ASSERT_NE(PrefabDictionary::Instance(), nullptr);
}
