#pragma once
// How a shot that does not fly shows its way: a beam's shard travels from the tower to the target over the beam's
// time, and a bolt's zigzag band joins the tower to the target while it zaps. Flying shots need nothing of it.
// It changes nothing the fight reads.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Sibling.h"

namespace engine {
class PolylineRenderer;
}

namespace Dravik {

class ShootObject;

class alignas(64) ShotLook : public engine::Component {
public:
    static constexpr const char* LookName = "Look";
    static constexpr const char* BoltName = "Bolt";

    void OnEnable() override { elapsed_ = 0; launched_ = false; }
    void LateUpdate() override;

private:
    // The child of that name, found once a life (a pooled shot's references read as none once it is returned);
    // `lookedUp` tells whether it was looked for again.
    engine::Transform* Child(engine::Ref<engine::Transform>& found, const char* name, bool* lookedUp = nullptr);

    engine::Ref<engine::Transform> look_;
    engine::Ref<engine::Transform> bolt_;
    float elapsed_ = 0;
    bool launched_ = false;
    engine::Vector3 from_;
    Sibling<ShootObject> shot_;
    // The bolt's band, kept with the bolt it was found on: a bolt found again has its band looked up again.
    Sibling<engine::PolylineRenderer> band_;
};

}  // namespace Dravik
