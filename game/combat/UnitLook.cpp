/*
 * Adjusts a unit's shapes after each frame's updates: a flash towards white when hit points or
 * shield drop, level marks on towers, and the release of a clip once the unit has moved clear of
 * it. The shapes and their resting colours are collected once, and later tints are computed from
 * those colours. A creep disabled with no hit points left leaves copies of its shapes behind, and
 * LookFade shrinks, fades and destroys them independently of the unit.
 */
#include "game/combat/UnitLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitTower.h"
#include "game/skills/SCTransporter.h"

namespace Dravik {
namespace {

// `t` is not clamped; callers keep it within 0 to 1.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small mark standing over a tower's plate, facing the camera.
void AddMark(engine::GameObject* parent, engine::ShapeKind kind, engine::Color color, engine::Vector3 at) {
    // The mark is parented before its local position is set, so `at` is an offset from the marks
    // object and moves with the tower.
    engine::GameObject* go = engine::GameObject::Create("Mark");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::ShapeRenderer>();
    r->shape = kind;
    r->size = {0.2f, 0.2f};
    r->color = color;
    r->outline = engine::OutlineStyle::Solid;
    r->outlineWidth = 1.5f;
    r->outlineColor = engine::Color{0.08f, 0.08f, 0.1f, 1.0f};
    r->facing = engine::Facing::Camera;
    r->sortingOrder = 4;
}

}  // namespace

void UnitLook::Start() { CollectLook(); }

// Must run before the first tint, since the colour read here becomes the resting colour that
// flashes start from and return to. Shapes added after this are not picked up.
void UnitLook::CollectLook() {
    if (collected_) return;
    collected_ = true;
    look_.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::ShapeRenderer>(true))
        if (r->gameObject()->name() == LookName) look_.push_back({r, r->color});
}

void UnitLook::OnEnable() {
    // Taken from the pool: a fresh unit, unflashed, at full strength.
    flash_ = 0;
    // Below 0 means no reading yet, so the first LateUpdate of a new life only records the total.
    // Otherwise a unit reused with less health than it last had would flash on spawning.
    lastHp_ = -1;
    for (auto& t : look_) t.shape->color = t.color, t.shape->clipped = false;
}

// The resting colours are put back last, so a unit put away in mid-flash does not keep the tint.
void UnitLook::OnDisable() {
    const Unit* unit = GetComponent<Unit>();
    // Killed, not merely put away (a creep at the gate, a battle closing): it fades where it fell.
    if (unit && unit->IsCreep() && unit->GetHP() <= 0) SpawnFadingCopy();
    for (auto& t : look_) t.shape->color = t.color;
}

// The copy takes the shape's world position, rotation and scale. Its colour is the resting one,
// because the shape may be white from the killing hit. Scale and colour are set before LookFade is
// added, as that component captures both as the start of its fade.
void UnitLook::SpawnFadingCopy() {
    for (auto& t : look_) {
        engine::Transform* from = t.shape->transform();
        engine::GameObject* copy = engine::Instantiate(t.shape->gameObject(), from->position(), from->rotation());
        if (!copy) continue;
        copy->SetName("Fading");
        copy->transform()->SetLocalScale(from->lossyScale());
        if (auto* r = copy->GetComponent<engine::ShapeRenderer>()) r->color = t.color;
        auto* fade = copy->AddComponent<LookFade>();
        fade->duration = FadeSeconds;
        fade->grow = 0.8f;
        fade->destroyAtEnd = true;
    }
}

void UnitLook::LateUpdate() {
    CollectLook();
    const Unit* unit = unit_.Of(*this);
    if (!unit) return;
    const float now = unit->GetHP() + unit->GetSH();
    // Hit points and shield are summed, so a hit absorbed by the shield flashes too: 100 + 20
    // falling to 100 + 15 is a drop from 120 to 115. The small margin ignores rounding noise, and
    // healing only raises the recorded total.
    if (lastHp_ >= 0 && now < lastHp_ - 1e-4f) flash_ = FlashSeconds;
    lastHp_ = now;
    if (flash_ > 0) {
        flash_ = std::max(0.0f, flash_ - engine::Time::deltaTime());
        // The blend target has the shape's own alpha, so a flash changes colour but not
        // transparency. At k = 0.8 a channel of 0.5 becomes 0.9.
        const float k = 0.8f * FlashAmount();
        for (auto& t : look_) t.shape->color = Lerp(t.color, engine::Color{1, 1, 1, t.color.a}, k);
    }
    if (unit->IsTower()) ShowTowerMarks(*static_cast<const UnitTower*>(unit));
    // Only a transporter's hatch cuts a look: with none of its own cut and no cut since, there is nothing to let go.
    if (cutSeen_ || cutsChecked_ != Tarvel::SCTransporter::LooksCut()) {
        cutsChecked_ = Tarvel::SCTransporter::LooksCut();
        ReleaseClip();
    }
}

// LateUpdate keeps calling this while cutSeen_ is set. cutFrom_ is where the first clipped shape
// stood when the cut was noticed, and the whole look measures its travel from there.
void UnitLook::ReleaseClip() {
    bool anyCut = false;
    for (auto& t : look_) {
        engine::ShapeRenderer* r = t.shape;
        if (!r->clipped) continue;
        const engine::Vector3 p = r->transform()->position();
        if (!cutSeen_) cutSeen_ = true, cutFrom_ = p;
        // Wholly through the plane the cut has nothing more to hide; one that walked along it or away from it
        // is not left cut either, once it has gone a few body lengths.
        const engine::Vector4& c = r->clipPlane;
        // Three quarters of the longer side exceeds half the diagonal of a square (about 0.71 of
        // its side), so the shape is past the plane at any rotation. For a 1 by 1 shape, and a
        // plane with a unit normal, the clip ends beyond 0.75 on the positive side or after 2.25
        // of travel.
        const float reach = std::max(r->size.x, r->size.y) * 0.75f;
        if (c.x * p.x + c.y * p.y + c.z * p.z + c.w > reach || engine::Vector3::Distance(p, cutFrom_) > 3 * reach)
            r->clipped = false;
        anyCut = anyCut || r->clipped;
    }
    // With no shape clipped the start point is forgotten, so the next cut records its own.
    if (!anyCut) cutSeen_ = false;
}

// Rebuilds the marks only when a level differs from the last one shown. Each of the two level
// parts is floored at 0 before adding, so -1 and 2 count as 2, not 1.
void UnitLook::ShowTowerMarks(const UnitTower& tower) {
    if (tower.isPreview) return;
    const int lvl = std::max(level, 0) + std::max(tower.levelAttributeIngame, 0);
    const int evolve = std::clamp(tower.levelEvolve, 0, 5);
    if (lvl == shownLevel_ && evolve == shownEvolve_) return;
    shownLevel_ = lvl;
    shownEvolve_ = evolve;
    if (engine::Transform* old = transform()->Find(LevelMarksName)) engine::Object::Destroy(old->gameObject());
    engine::GameObject* marks = engine::GameObject::Create(LevelMarksName);
    marks->transform()->SetParent(transform(), false);
    marks->transform()->SetLocalPosition({0, 0.1f, -0.52f});
    // Levels along the plate's front edge, evolve levels above them.
    const int shown = std::min(lvl, 6);
    // The row is centred on the plate: three marks stand at -0.22, 0 and 0.22, two at -0.11 and
    // 0.11. Levels above 6 add no more diamonds.
    for (int i = 0; i < shown; ++i)
        AddMark(marks, engine::ShapeKind::Diamond, engine::Color::white(), {(float(i) - float(shown - 1) / 2) * 0.22f, 0, 0});
    for (int i = 0; i < evolve; ++i)
        AddMark(marks, engine::ShapeKind::Triangle, engine::Color{1.0f, 0.78f, 0.15f, 1.0f},
                {(float(i) - float(evolve - 1) / 2) * 0.22f, 0.24f, 0});
}

void UnitLook::Visit(engine::FieldVisitor& v) {
    engine::Component::Visit(v);
    v.Field("level", level);
}

// ---- LookFade -------------------------------------------------------------------------------------------------

void LookFade::CaptureOnce() {
    captured_ = true;
    thisT_ = transform();
    scale_ = thisT_->localScale();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::ShapeRenderer>(true))
        shapes_.push_back({r, r->color, r->outlineColor});
    oneShape_ = shapes_.size() == 1;
    if (oneShape_) shape_ = shapes_[0].shape, alpha_ = shapes_[0].color.a, outlineAlpha_ = shapes_[0].outline.a;
}

// Restarts the fade from the captured look, so an object enabled again does not begin faded or
// shrunk.
void LookFade::OnEnable() {
    Capture();
    elapsed_ = 0;
    for (auto& s : shapes_) s.shape->color = s.color, s.shape->outlineColor = s.outline;
    thisT_->SetLocalScale(scale_);
}

// Alpha and scale come from the captured values each frame rather than from the previous frame's
// result, so the fade does not compound.
void LookFade::Update() {
    Capture();
    elapsed_ += engine::Time::deltaTime();
    const float k = std::min(Progress(), 1.0f);
    if (oneShape_) {
        shape_->color.a = alpha_ * (1 - k);
        shape_->outlineColor.a = outlineAlpha_ * (1 - k);
    } else {
        for (auto& s : shapes_) {
            s.shape->color.a = s.color.a * (1 - k);
            s.shape->outlineColor.a = s.outline.a * (1 - k);
        }
    }
    // `grow` is the scale factor reached at the end: with 0.8, half way gives 0.9 of the starting
    // scale. Without destroyAtEnd the object stays, fully transparent, until it is enabled anew.
    thisT_->SetLocalScale(scale_ * (1 + (grow - 1) * k));
    if (k >= 1 && destroyAtEnd) engine::Object::Destroy(gameObject());
}

void LookFade::Visit(engine::FieldVisitor& v) {
    engine::Component::Visit(v);
    v.Field("duration", duration);
    v.Field("grow", grow);
    v.Field("destroyAtEnd", destroyAtEnd);
}

}  // namespace Dravik
