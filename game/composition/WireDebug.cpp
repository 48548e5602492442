#include "game/composition/WiringParts.h"

#ifdef TARVEL_DEBUG
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/debug/DebugPage.h"
#include "game/debug/Demo_Menu.h"
#endif

namespace Tarvel::wiring {

namespace {

#ifdef TARVEL_DEBUG
// Marks a root whose scenes get the debug page.
struct DebugPageWired {};

// Every scene of a debug build gets the debug page (the Tab key); the demo scenes are there to open from it.
void WireGame(RootScope& game) {
    if (game.FindState<DebugPageWired>()) return;
    game.State<DebugPageWired>();
    Demo_Menu::Register();
    engine::SceneManager::sceneLoaded().push_back([](engine::Scene* scene) {
        if (scene && GameRoot::Current().Game().FindState<DebugPageWired>()) DebugPage::Build(*scene);
    });
}
#else
// A release build has no debug tools.
void WireGame(RootScope&) {}
#endif

}  // namespace

const WiringPart Debug{"Debug", WireGame, nullptr, nullptr};

}  // namespace Tarvel::wiring
