#pragma once
// The battle camera rig (its first child is the camera): the intro zoom when a battle starts, the zoom-out when
// it ends, and, by its switches, panning (arrow keys, drag, screen edge), zooming (wheel, pinch) and tilting by
// mouse or touch within limits, and the short shake of a heavy death.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Dravik {

class CameraControl : public engine::Component {
public:
    static engine::Camera* GetMainCam();
    static engine::Camera* InitMainCamera();
    // The battle camera (the battle world sets it); the camera tagged main when none is set.
    static void SetMainCam(engine::Camera* cam);
    // The battle's camera rig, when one is awake.
    static CameraControl* Instance();
    // Raised when the battle intro's zoom ends.
    static engine::Event<>& OnAnimComplete();
    static bool IsCursorOnUI(int inputID);
    // Orthographic size of the intro's end: `size169` is fitted for a 9:16 screen and kept in width when narrower.
    static float IntroTargetSize(float size169, float aspect);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The battle intro toward the level's 9:16 size; raises OnAnimComplete when done.
    void AnimStart(float cameraSize169);
    void OnGameEnd(bool win);
    // Moves the rig by input h along its right and v along its forward (yaw only), then keeps it in its limits.
    void Pan(float h, float v, float dt);
    // Stops the pointer's drag from panning until the pointer is released: the press grabbed something (a tower)
    // that the drag moves instead of the view.
    void HoldDragPan();
    bool IsDragPanHeld() const { return dragPanHeld_; }
    // The rig's position kept over the map: its x and z within the box of the level's platforms and gate (the
    // play area the intro frames), so a pan never scrolls the map off the screen.
    engine::Vector3 ClampToMap(engine::Vector3 p) const;
    // Changes the wanted camera distance by `delta`, kept in the zoom limits.
    void AddZoom(float delta);
    // Tilts by `dx` around y and `dy` around x, the tilt kept in its limits.
    void Rotate(float dx, float dy);
    // Shakes the battle camera for `duration` seconds by up to `magnitude` world units (a heavy death): a random
    // offset across the view that decays to nothing, after which the camera is exactly where it was. A shake
    // during a shake lasts and reaches as far as the longer and stronger of the two.
    static void Shake(float duration, float magnitude);
    bool IsShaking() const { return shakeLeft_ > 0; }
    // One zoom step: the camera eases toward the wanted distance (or in front of an obstacle).
    void ZoomStep(float dt);

    bool useTouchInput = false;
    bool enableZoom = true;
    bool enableRotate = true;
    bool scrollKey = true;
    bool scrollCursorDrag = true;
    bool scrollCursorOnEdge = true;
    float scrollCursorOnEdgeTH = 10;
    bool avoidClipping = false;
    bool hasObstacle = false;
    float scrollSpeed = 5;
    float zoomSpeed = 5;
    float rotateSpeed = 1;
    bool enablePositionLimit = true;
    float minPosX = -10, maxPosX = 10, minPosZ = -10, maxPosZ = 10;
    float minZoomDistance = 8, maxZoomDistance = 30;
    float minRotateAngle = 10, maxRotateAngle = 89;
    float currentZoom = 0;
    engine::Ref<engine::Transform> camT;
    engine::Ref<engine::Transform> thisT;
    engine::Vector3 lastMousePos;
    engine::Vector3 mouseDeltaPos;
    bool dragRotating = false;
    bool dragScrolling = false;

private:
    void EaseOrthoSize(float from, float to, float duration, bool announce);
    void UpdateMouse(float dt);
    void UpdateTouch(float dt);
    void ShakeStep(float dt);
    void EndShake();
    engine::EventToken gameOverToken_;
    bool dragPanHeld_ = false;
    std::optional<engine::Vector3> home_;  // where the rig stood before its first pan: always inside the limits
    // The shake: time left of it, its length and reach, and the camera's local x and y it returns to.
    float shakeLeft_ = 0, shakeDuration_ = 0, shakeMagnitude_ = 0;
    engine::Vector2 shakeRest_;
    uint32_t shakeSeed_ = 0x9E3779B9u;  // its own draws, so a shake never changes the battle's random order
};

// Cubic ease-in-out of t in [0, 1].
float EaseInOutCubic(float t);

}  // namespace Dravik
