#include "game/combat/UnitStatusMark.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "game/combat/Unit.h"

namespace Dravik {

namespace {

constexpr int MarkSortingOrder = 7;

engine::GameObject* MakeMark(engine::GameObject* owner, const char* name, engine::ShapeKind shape, float size,
                             engine::Color color, engine::OutlineStyle outline, engine::Facing facing,
                             engine::Vector3 at) {
    if (engine::Transform* existing = owner->transform()->Find(name)) return existing->gameObject();
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(owner->transform(), false);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::ShapeRenderer>();
    r->shape = shape;
    r->size = {size, size};
    r->color = color;
    r->outline = outline;
    r->outlineWidth = 2;
    r->outlineColor = engine::Color{0.08f, 0.08f, 0.1f, 1.0f};
    r->facing = facing;
    r->sortingOrder = MarkSortingOrder;
    go->SetActive(false);
    return go;
}

}  // namespace

void UnitStatusMark::Attach(engine::GameObject* unitObj) {
    if (unitObj && !unitObj->GetComponent<UnitStatusMark>()) unitObj->AddComponent<UnitStatusMark>();
}

void UnitStatusMark::Awake() { MakeMarks(); }

void UnitStatusMark::FindOrMakeMarks() {
    const Unit* unit = GetComponent<Unit>();
    const float r = unit ? unit->GetRadius() : 0.3f;
    stunMark = MakeMark(gameObject(), StunName, engine::ShapeKind::Star, 0.55f, engine::Color{1.0f, 0.88f, 0.2f, 1.0f},
                        engine::OutlineStyle::Solid, engine::Facing::Camera, engine::Vector3(r + 0.1f, 1.0f, r + 0.1f));
    slowMark = MakeMark(gameObject(), SlowName, engine::ShapeKind::Ring, r * 2 + 0.35f,
                        engine::Color{0.55f, 0.8f, 1.0f, 0.9f}, engine::OutlineStyle::Dashed, engine::Facing::Ground,
                        engine::Vector3(0, 0.03f, 0));
    // Found again (a new life of a pooled unit): what they show is read from them once.
    stunShown_ = stunMark && stunMark->activeSelf();
    slowShown_ = slowMark && slowMark->activeSelf();
}

// Stunned (a freeze too) or slowed by the unit's active effects.
bool UnitStatusMark::Stunned() const {
    const Unit* unit = GetComponent<Unit>();
    return unit && !unit->IsDestroyed() && unit->IsStunned();
}
bool UnitStatusMark::Slowed() const {
    const Unit* unit = GetComponent<Unit>();
    return unit && !unit->IsDestroyed() && unit->IsSlowed();
}

void UnitStatusMark::Refresh() {
    MakeMarks();
    const Unit* unit = unit_.Of(*this);
    Show(unit && !unit->IsDestroyed() ? States{unit->IsStunned(), unit->IsSlowed()} : States{});
}

void UnitStatusMark::LateUpdate() {
    // Running, this component's object is active in the scene, and so is its unit's (the same object): the unit
    // is gone by its hit points alone. Its marks were found when it was switched on.
    Unit* unit = unit_.Of(*this);
    Show(unit && !(unit->hp <= 0) ? States{unit->IsStunned(), unit->IsSlowed()} : States{});
    // Showing nothing with nothing to show, whatever the hit points, the mark has nothing to do until the unit is
    // held: the frame loop passes it over until the unit's next stun or slow wakes it.
    if (unit && !stunShown_ && !slowShown_ && !unit->IsStunned() && !unit->IsSlowed()) {
        unit->WakeMarkOnHold(this);
        engine::Engine::SetHookIdle(this, kLateUpdate, true);
    }
}

void UnitStatusMark::Show(States now) {
    // Only this component shows or hides the marks, so they are touched only when what they should show changes.
    if (now.stunned == stunShown_ && now.slowed == slowShown_) return;
    MakeMarks();
    if (now.stunned != stunShown_)
        if (engine::GameObject* s = stunMark.get()) s->SetActive(stunShown_ = now.stunned);
    if (now.slowed != slowShown_)
        if (engine::GameObject* s = slowMark.get()) s->SetActive(slowShown_ = now.slowed);
}

}  // namespace Dravik
