// A kept sibling must answer as GetComponent does after whatever happens to the object: its component goes and
// another comes, the object goes back to its pool and out again, or there was none to begin with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "game/combat/Sibling.h"
#include "game/combat/UnitHealthBar.h"

namespace Dravik {
namespace {

TEST(Sibling, AnswersAsGetComponentWhateverBecomesOfTheComponent) {
    using Change = std::function<void(engine::GameObject*)>;
    struct Step {
        std::string what;
        Change change;
    };
    auto addBar = [](engine::GameObject* go) { go->AddComponent<engine::BarRenderer>(); };
    auto dropBar = [](engine::GameObject* go) {
        engine::Object::DestroyImmediate(go->GetComponent<engine::BarRenderer>());
    };
    auto recycle = [](engine::GameObject* go) { go->Recycle(); };
    auto frame = [](engine::GameObject*) { engine::Engine::Frame(0.02f); };
    const std::vector<std::vector<Step>> cases{
        {{"none yet", [](engine::GameObject*) {}}, {"added", addBar}, {"read again", frame}},
        {{"added", addBar}, {"gone", dropBar}, {"another added", addBar}},
        {{"added", addBar}, {"a second added", addBar}, {"the first gone", dropBar}},
        {{"added", addBar}, {"back to the pool and out", recycle}, {"read again", frame}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        engine::Engine::Reset();
        engine::GameObject* go = engine::GameObject::Create("unit");
        auto* holder = go->AddComponent<UnitHealthBar>();
        Sibling<engine::BarRenderer> bar;
        for (const Step& s : cases[k]) {
            s.change(go);
            EXPECT_EQ(bar.Of(*holder), go->GetComponent<engine::BarRenderer>()) << "case " << k << ": " << s.what;
        }
    }
    engine::Engine::Reset();
}

}  // namespace
}  // namespace Dravik
