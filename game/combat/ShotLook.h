#pragma once
// How a shot that does not fly shows its way: a beam's shard travels from the tower to the target over the beam's
// time, and a bolt's zigzag band joins the tower to the target while it zaps. Flying shots need nothing of it.
// It changes nothing the fight reads.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Dravik {

class ShootObject;

class ShotLook : public engine::Component {
public:
    static constexpr const char* LookName = "Look";
    static constexpr const char* BoltName = "Bolt";

    void OnEnable() override { elapsed_ = 0; launched_ = false; }
    void LateUpdate() override;

private:
    float elapsed_ = 0;
    bool launched_ = false;
    engine::Vector3 from_;
};

}  // namespace Dravik
