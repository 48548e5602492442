#pragma once
// How a unit's state shows on its drawn look (the shapes on its "Look" objects): a creep struck flashes white for
// a moment, a killed one leaves a copy of its look that fades out where it fell, and a tower carries a white
// diamond for each level (its tier and its upgrade in battle) and a gold triangle for each evolve level; a look cut
// by a plane (a creep coming out through a hatch) is whole again once it has walked through. Kept in step after
// the fight's updates; it changes nothing the fight reads.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Sibling.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class Transform;
}  // namespace engine

namespace Dravik {

class LookFade;
class Unit;
class UnitTower;

class alignas(64) UnitLook : public engine::Component {
public:
    static constexpr const char* LookName = "Look";
    static constexpr const char* LevelMarksName = "LevelMarks";
    static constexpr float FlashSeconds = 0.12f;
    static constexpr float FadeSeconds = 0.5f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    // How far into the flash of the last hit (1 just struck, 0 none).
    float FlashAmount() const { return flash_ / FlashSeconds; }
    // The tower's shown level and evolve marks.
    int LevelMarks() const { return shownLevel_; }
    int EvolveMarks() const { return shownEvolve_; }

    // The tower's tier, as its template says (1 for the first).
    int level = 0;

private:
    // What every frame reads comes first, on the two cache lines the frame pass reads anyway.
    bool collected_ = false;
    bool cutSeen_ = false;  // a shape of its own was still cut at the last check
    uint64_t cutsChecked_ = 0;  // the transporters' count of cuts at the last check

    struct Tinted {
        engine::ShapeRenderer* shape;
        engine::Color color;
    };
    void CollectLook();
    // The level and evolve marks of `tower`, this look's own unit, remade only when either changes.
    void ShowTowerMarks(const UnitTower& tower);
    void SpawnFadingCopy();
    void ReleaseClip();

    std::vector<Tinted> look_;
    float lastHp_ = -1;
    float flash_ = 0;
    Sibling<Unit> unit_;
    int shownLevel_ = -1;
    int shownEvolve_ = -1;
    engine::Vector3 cutFrom_;
};

// Fades every shape of its object out over `duration` seconds while growing it by `grow`; the object goes when
// done (`destroyAtEnd`) or is left to its pool. A pooled object starts over each time it is taken.
class alignas(64) LookFade : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    float duration = 0.3f;
    float grow = 1.0f;
    bool destroyAtEnd = false;

    float Progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }

private:
    // The object's shapes and their colours, its transform and its scale, read once.
    void Capture() {
        if (!captured_) CaptureOnce();
    }
    void CaptureOnce();
    struct Tinted {
        engine::ShapeRenderer* shape;
        engine::Color color;
        engine::Color outline;
    };
    // What every frame reads, on the line after the component's own: most fading objects have one shape, whose
    // alphas are kept here too, so that a frame reads no list.
    bool captured_ = false;
    bool oneShape_ = false;  // shapes_ holds one shape, the one below
    float elapsed_ = 0;
    engine::Vector3 scale_{1, 1, 1};
    engine::Transform* thisT_ = nullptr;  // its transform, taken with the shapes: every frame scales it
    engine::ShapeRenderer* shape_ = nullptr;
    float alpha_ = 1, outlineAlpha_ = 1;
    std::vector<Tinted> shapes_;
};

}  // namespace Dravik
