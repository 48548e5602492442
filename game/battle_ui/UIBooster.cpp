/*
 * Shows a timed marker for each announced strike. Build wires the layer into the battle scope as
 * its BoosterAimMarker, and OnDestroy unwires it; each MeteorAimTarget call starts its own ShowFor
 * routine, so several markers can stand at once.
 */
#include "game/battle_ui/UIBooster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/battle/CameraList.h"
#include "game/data/GameRoot.h"
#include "game/menus/MenuUi.h"

namespace Dravik {

using Tarvel::MenuUi;

UIBooster* UIBooster::Build(engine::Transform* canvas) {
    RegisterType();
    engine::GameObject* layer = MenuUi::Node(canvas, "BoosterMarkers", {0, 0}, MenuUi::ScreenSize);
    auto* self = layer->AddComponent<UIBooster>();
    Tarvel::BattleScope().Wire<BoosterAimMarker>(*self);
    return self;
}

// Off-screen points land on the border: a viewport position of (1.2, 0.5) gives the right edge at
// half height.
engine::Vector2 UIBooster::MarkerPoint(engine::Vector3 viewport) {
    return {std::clamp(viewport.x, 0.0f, 1.0f) * MenuUi::ScreenSize.x,
            std::clamp(viewport.y, 0.0f, 1.0f) * MenuUi::ScreenSize.y};
}

void UIBooster::MeteorAimTarget(engine::Vector3 world, float seconds) { StartRoutine(ShowFor(world, seconds)); }

engine::Routine UIBooster::ShowFor(engine::Vector3 world, float seconds) {
    engine::Camera* cam = CameraList::Instance() ? CameraList::Instance()->CameraGame.get() : nullptr;
    if (!cam) cam = engine::Camera::main();
    // With neither the battle camera nor a main camera there is no way to place the point, so no
    // marker is shown.
    if (!cam) co_return;
    // Placed once: the marker does not follow a target that moves on.
    const engine::Vector2 at = MarkerPoint(cam->WorldToViewportPoint(world));
    engine::Image* marker = MenuUi::Panel(transform(), "MeteorTarget", at, MarkerSize, "meteor_target", {1, 0.3f, 0.25f, 0.9f});
    marker->raycastTarget = false;
    // The marker may be destroyed during the wait, so it is held by a Ref and tested afterwards.
    engine::Ref<engine::GameObject> ref(marker->gameObject());
    // A zero or negative delay still shows the marker for 0.05 seconds.
    co_await engine::WaitSeconds{std::max(seconds, 0.05f)};
    if (ref) engine::Object::Destroy(ref.get());
}

void UIBooster::OnDestroy() { Tarvel::BattleScope().Unwire<BoosterAimMarker>(this); }

void UIBooster::RegisterType() { engine::ComponentRegistry::Register<UIBooster>("UIBooster"); }

}  // namespace Dravik
