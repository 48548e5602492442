#include "game/battle/BattleFieldSetup.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/SelectControl.h"
#include "game/combat/UnitCreep.h"

namespace Dravik {

namespace BattleFieldSetup {

namespace {

engine::ShapeRenderer* Shape(engine::GameObject* go, engine::ShapeKind kind, engine::Vector2 size, engine::Color color,
                             engine::Facing facing) {
    auto* r = go->AddComponent<engine::ShapeRenderer>();
    r->shape = kind;
    r->size = size;
    r->color = color;
    r->facing = facing;
    return r;
}

}  // namespace

void AddSelection(engine::GameObject* group) {
    SelectControl* select = group->AddComponent<SelectControl>();
    // The disc is scaled to a quarter of the range: a ring 8 across covers the range's diameter.
    engine::GameObject* disc = engine::GameObject::Create("RangeIndicator");
    disc->transform()->SetParent(group->transform(), false);
    Shape(disc, engine::ShapeKind::Ring, {8, 8}, engine::Color{0.3f, 0.8f, 1.0f, 0.35f}, engine::Facing::Ground);
    select->rIndicator = disc->AddComponent<RangeIndicator>();
    disc->SetActive(false);
    // One grid cell; the control scales it to the grid size.
    engine::GameObject* marker = engine::GameObject::Create("NodeIndicator");
    marker->transform()->SetParent(group->transform(), false);
    Shape(marker, engine::ShapeKind::Square, {1, 1}, engine::Color{1.0f, 1.0f, 1.0f, 0.3f}, engine::Facing::Ground);
    // Its sparkles start again, turned with the marker, each time it shows.
    auto* sparkles = marker->AddComponent<engine::ParticleSystem>();
    sparkles->loop = true;
    sparkles->rateOverTime = 6;
    sparkles->startLifetime = 0.8f;
    marker->AddComponent<SelectIndicator>();
    select->nIndicator = marker;
    marker->SetActive(false);
}

void EquipPlatform(BuildPlatform* platform) {
    if (!platform) return;
    engine::GameObject* go = platform->gameObject();
    // The tap box first: the build display takes the box it finds when it is added.
    if (!go->GetComponent<engine::BoxCollider>()) go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
    if (!go->GetComponent<BuildPlatformMoneyCheck>()) go->AddComponent<BuildPlatformMoneyCheck>();
}

Tarvel::AirDrop* AddAirDrop() {
    engine::GameObject* go = engine::GameObject::Create("AirDrop");
    Tarvel::AirDrop* drop = go->AddComponent<Tarvel::AirDrop>();

    engine::GameObject* crate = engine::GameObject::Create("AirDropCrate");
    crate->transform()->SetParent(go->transform(), false);
    // The supply crate under its parachute, as the unlock notice shows the air drop.
    auto* look = crate->AddComponent<engine::SpriteRenderer>();
    look->sprite = "AirDrop";
    look->size = {2.2f, 2.2f};
    look->facing = engine::Facing::Camera;
    crate->SetActive(false);
    drop->prefab_airdrop = crate;

    // The marker's area: the whole screen, from its bottom left corner.
    engine::GameObject* area = engine::GameObject::Create("AirDropCanvas");
    area->transform()->SetParent(go->transform(), false);
    auto* canvas = area->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 5;
    auto* areaRect = area->AddComponent<engine::RectTransform>();
    areaRect->size = {engine::Canvas::referenceWidth, engine::Canvas::referenceHeight};
    areaRect->pivot = {0, 0};
    drop->parentRect = areaRect;

    engine::GameObject* marker = engine::GameObject::Create("AirDropMarker");
    marker->transform()->SetParent(area->transform(), false);
    auto* markerRect = marker->AddComponent<engine::RectTransform>();
    markerRect->size = {90, 90};
    // A warm glow over the crate that says it can be tapped.
    auto* glow = marker->AddComponent<engine::Image>();
    glow->sprite = "Glow";
    glow->color = engine::Color{1.0f, 0.8f, 0.4f, 0.7f};
    drop->btnAirDrop = marker->AddComponent<engine::Button>();
    drop->canvasAirDrop = markerRect;
    marker->SetActive(false);
    return drop;
}

}  // namespace BattleFieldSetup

}  // namespace Dravik
