/*
 * Drives the battle view through two transforms: the rig, which pans and tilts, and its child
 * camera, whose local z carries the zoom and whose local x and y carry the shake. Update steps the
 * shake, then hands input to the touch or the mouse path, which turn it into Pan, Rotate and
 * AddZoom calls and let ZoomStep ease the distance. The battle's start and end tween the
 * orthographic size instead. The camera, the current rig and the intro event are shared through
 * the battle scope, so Shake needs a rig that has passed Awake and Start.
 */
#include "game/battle/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/TowerManager.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"

namespace Dravik {

using engine::Vector2;
using engine::Vector3;

float EaseInOutCubic(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
}

namespace {
constexpr float PortraitAspect = 9.f / 16.f;
// One notch of the mouse wheel, in the units of the zoom speed.
constexpr float WheelNotch = 0.1f;

// The battle's camera rig and camera, and the end of its intro.
struct CameraControlState {
    engine::Ref<engine::Camera> mainCam;
    CameraControl* instance = nullptr;
    engine::Event<> OnAnimComplete;
};
CameraControlState& S() { return Tarvel::BattleScope().State<CameraControlState>(); }

float Multiple() { return Tarvel::GameConfigTable::CameraAnimStartSizeMultiple(); }
float Duration() { return Tarvel::GameConfigTable::CameraAnimStartDuration(); }

// The held arrow keys as a pan direction: -1, 0 or 1 on each axis.
float KeyAxis(engine::KeyCode minus, engine::KeyCode plus) {
    return float(engine::Input::GetKey(plus)) - float(engine::Input::GetKey(minus));
}

// A uniform draw in [-1, 1] from the shake's own generator.
float ShakeDraw(uint32_t& seed) {
    // Xorshift: a non-zero seed never becomes zero, while a zero seed would stay zero and make
    // each draw -1. The upper 24 bits fit a float exactly.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return float(seed >> 8) / float(1u << 23) - 1.f;
}
}  // namespace

engine::Camera* CameraControl::GetMainCam() { return S().mainCam ? S().mainCam.get() : InitMainCamera(); }
void CameraControl::SetMainCam(engine::Camera* cam) { S().mainCam = cam; }
CameraControl* CameraControl::Instance() { return S().instance; }
engine::Event<>& CameraControl::OnAnimComplete() { return S().OnAnimComplete; }

engine::Camera* CameraControl::InitMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Warning("Main camera not found");
        return nullptr;
    }
    S().mainCam = cam;
    return cam;
}

bool CameraControl::IsCursorOnUI(int inputID) { return engine::EventSystem::IsPointerOverGameObject(inputID); }

// Half the view's width is size times aspect. A size169 of 8 on a 9:20 screen (0.45) becomes 8 *
// 0.5625 / 0.45 = 10, and both give a half width of 4.5. An aspect of zero or less is never
// divided by.
float CameraControl::IntroTargetSize(float size169, float aspect) {
    if (aspect >= PortraitAspect || aspect <= 0) return size169;
    return size169 * PortraitAspect / aspect;
}

void CameraControl::Awake() {
    thisT = transform();
    S().instance = this;
    gameOverToken_ = Dravik::onGameOverE.Subscribe([this](bool win) { OnGameEnd(win); });
}

void CameraControl::Start() {
    if (transform()->childCount() > 0) camT = transform()->children().front();
    // The wanted zoom starts at the camera's present depth, so the first ZoomStep leaves it in
    // place unless it lies outside the zoom limits.
    if (camT) currentZoom = camT->localPosition().z;
}

void CameraControl::OnDestroy() {
    Dravik::onGameOverE.Unsubscribe(gameOverToken_);
    EndShake();
    // Another rig may have taken the slot since, so only this rig's own entry is cleared.
    if (CameraControlState* s = Tarvel::BattleScope().FindState<CameraControlState>(); s && s->instance == this)
        s->instance = nullptr;
}

void CameraControl::EaseOrthoSize(float from, float to, float duration, bool announce) {
    engine::Camera* cam = GetMainCam();
    if (!cam) return;
    engine::Tween::Kill(this);  // a new zoom replaces one still running
    engine::Ref<engine::Camera> camRef(cam);
    cam->orthographicSize = from;
    // `done` keeps the event to one call even if the end value arrives twice. The camera is looked
    // up at each step because it may go before the tween ends.
    auto set = [camRef, from, to, announce, done = false](float t) mutable {
        if (engine::Camera* c = camRef.get()) c->orthographicSize = from + (to - from) * EaseInOutCubic(t);
        if (t >= 1 && announce && !done) {
            done = true;
            S().OnAnimComplete.Invoke();
        }
    };
    // Without a duration the end size and the event come inside this call, so a listener has to
    // subscribe before AnimStart.
    if (duration <= 0) {
        set(1);
        return;
    }
    auto progress = std::make_shared<float>(0.f);
    engine::Tween::To(
        this, [progress] { return *progress; },
        [progress, set](float t) mutable {
            *progress = t;
            set(t);
        },
        1, duration);
}

void CameraControl::AnimStart(float cameraSize169) {
    engine::Camera* cam = GetMainCam();
    if (!cam) return;
    float target = IntroTargetSize(cameraSize169, cam->aspect());
    EaseOrthoSize(target * Multiple(), target, Duration(), true);
}

// Starts from the size of the moment, so a battle that ends during the intro zooms on without a
// jump.
void CameraControl::OnGameEnd(bool) {
    engine::Camera* cam = GetMainCam();
    if (!cam) return;
    float now = cam->orthographicSize;
    EaseOrthoSize(now, now * Multiple(), Duration(), false);
}

// At speed 5, dt 0.02 and h = 1 the rig moves 0.1 units. Only the yaw turns the move, so a tilted
// rig keeps its height.
void CameraControl::Pan(float h, float v, float dt) {
    if (scrollSpeed == 0 || !thisT) return;
    engine::Quaternion yaw = engine::Quaternion::Euler(0, thisT->eulerAngles().y, 0);
    Vector3 move = (yaw * Vector3::right()) * (scrollSpeed * dt * h) + (yaw * Vector3::forward()) * (scrollSpeed * dt * v);
    if (!home_) home_ = thisT->position();
    Vector3 p = thisT->position() + move;
    if (enablePositionLimit) {
        p.x = std::clamp(p.x, minPosX, maxPosX);
        p.z = std::clamp(p.z, minPosZ, maxPosZ);
    }
    thisT->SetPosition(ClampToMap(p));
}

// Gathers the box afresh on each call, then clamps x and z separately; y passes through. Before
// the first pan p stands in for the empty home_, so it comes back unchanged.
Vector3 CameraControl::ClampToMap(Vector3 p) const {
    bool any = false;
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    auto add = [&](const Vector3& at) {
        // The first point sets the box; growing it from the zeros would stretch it to the world
        // origin.
        if (!any) {
            x0 = x1 = at.x;
            z0 = z1 = at.z;
            any = true;
            return;
        }
        x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
        z0 = std::min(z0, at.z), z1 = std::max(z1, at.z);
    };
    for (BuildPlatform* b : engine::GameObject::FindObjectsOfType<BuildPlatform>())
        if (b->gameObject()->activeInHierarchy()) add(b->transform()->position());
    for (UnitMainBase* g : engine::GameObject::FindObjectsOfType<UnitMainBase>())
        if (g->gameObject()->activeInHierarchy()) add(g->transform()->position());
    if (!any) return p;  // no map yet: nothing to keep in view
    // The view's half extents on the ground; the map's box, a cell wider (what stands at its edge is drawn whole),
    // stays inside the view, or the view inside the box where the map is the larger.
    float halfW = 0, halfD = 0;
    // A tilted view covers more ground in depth: size 8 at a pitch of 30 degrees reaches 8 / 0.5 =
    // 16. A camera that isn't orthographic leaves both extents at 0, which keeps the rig's own
    // position inside the box.
    if (engine::Camera* cam = GetMainCam(); cam && cam->orthographic) {
        halfW = cam->orthographicSize * cam->aspect();
        float pitch = thisT ? thisT->eulerAngles().x * 0.01745329f : 1.5707963f;
        halfD = cam->orthographicSize / std::max(std::fabs(std::sin(pitch)), 0.1f);
    }
    const float margin = TowerManager::GetGridSize();
    // For a box of -6 to 6, half = 4 gives a = 2 and b = -2, while half = 10 gives a = -4 and b =
    // 4; taking the minimum and maximum serves both orders. A home of 5 widens the first range to
    // -2..5, so a rig that starts outside isn't snapped back by its first pan.
    auto keep = [](float v, float lo, float hi, float half, float home) {
        float a = hi - half, b = lo + half;  // the view's centre where its edge meets the box's far or near edge
        float from = std::min({a, b, home}), to = std::max({a, b, home});
        return std::clamp(v, from, to);
    };
    const Vector3 h = home_.value_or(p);
    p.x = keep(p.x, x0 - margin, x1 + margin, halfW, h.x);
    p.z = keep(p.z, z0 - margin, z1 + margin, halfD, h.z);
    return p;
}

void CameraControl::HoldDragPan() {
    dragPanHeld_ = true;
    dragScrolling = false;
}

// The camera sits at negative z, so distances of 8 to 30 become -30 to -8. A positive delta brings
// it nearer: -10 plus 3 stops at -8.
void CameraControl::AddZoom(float delta) {
    currentZoom = std::clamp(currentZoom + delta, -maxZoomDistance, -minZoomDistance);
}

void CameraControl::Rotate(float dx, float dy) {
    if (!thisT) return;
    Vector3 e = thisT->eulerAngles();
    // A tilt of -10 can be read as 350, which would otherwise clamp to the maximum angle instead
    // of the minimum.
    float x = e.x > 180 ? e.x - 360 : e.x;
    thisT->SetEulerAngles(Vector3(std::clamp(x - dy * rotateSpeed, minRotateAngle, maxRotateAngle),
                                  e.y + dx * rotateSpeed, 0));
}

void CameraControl::ZoomStep(float dt) {
    engine::Transform* cam = camT.get();
    if (!cam || !thisT) return;
    Vector3 local = cam->localPosition();
    if (avoidClipping) {
        Vector3 end = thisT->TransformPoint(Vector3(0, 0, currentZoom));
        Vector3 dir = end - thisT->position();
        float dist = dir.magnitude();
        engine::RaycastHit hit;
        hasObstacle = dist > 0 && engine::Physics::Raycast(thisT->position(), dir / dist, hit, dist);
        if (hasObstacle) {
            // A hit at distance 10 aims for z = -8.5, just in front of the obstacle, and from dt
            // 0.02 up the camera gets there in one step. currentZoom is left alone, so the camera
            // eases back once the way is clear.
            local.z = std::lerp(local.z, -0.85f * hit.distance, std::clamp(dt * 50, 0.f, 1.f));
            cam->SetLocalPosition(local);
            return;
        }
    }
    currentZoom = std::clamp(currentZoom, -maxZoomDistance, -minZoomDistance);
    local.z = std::lerp(local.z, currentZoom, std::clamp(dt * 4, 0.f, 1.f));
    cam->SetLocalPosition(local);
}

void CameraControl::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    ShakeStep(dt);
    if (useTouchInput)
        UpdateTouch(dt);
    else
        UpdateMouse(dt);
}

// Later sources overwrite earlier ones in h and v: an active drag replaces the arrow keys, and the
// screen edge replaces either on the axis it touches.
void CameraControl::UpdateMouse(float dt) {
    Vector3 mouse = engine::Input::mousePosition();
    if (enableRotate) {
        if (engine::Input::GetMouseButtonDown(1) && !IsCursorOnUI(-1)) {
            dragRotating = true;
            lastMousePos = mouse;
        }
        if (dragRotating && engine::Input::GetMouseButton(1)) {
            mouseDeltaPos = mouse - lastMousePos;
            lastMousePos = mouse;
            if (mouseDeltaPos.x != 0 || mouseDeltaPos.y != 0) Rotate(mouseDeltaPos.x, mouseDeltaPos.y);
        } else {
            dragRotating = false;
        }
    }
    if (scrollKey || scrollCursorDrag || scrollCursorOnEdge) {
        float h = 0, v = 0;
        if (scrollKey) {
            h = KeyAxis(engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow);
            v = KeyAxis(engine::KeyCode::DownArrow, engine::KeyCode::UpArrow);
        }
        if (scrollCursorDrag) {
            if (!engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0)) dragPanHeld_ = false;
            if (engine::Input::GetMouseButtonDown(0) && !IsCursorOnUI(-1) && !dragPanHeld_) {
                dragScrolling = true;
                lastMousePos = mouse;
            }
            if (dragScrolling && !dragPanHeld_ && engine::Input::GetMouseButton(0)) {
                Vector3 d = mouse - lastMousePos;
                lastMousePos = mouse;
                // Negated so that the map follows the pointer: 20 pixels to the right give h = -2.
                h = -0.1f * d.x;
                v = -0.1f * d.y;
            } else {
                dragScrolling = false;
            }
        }
        if (scrollCursorOnEdge && engine::Input::mousePresent()) {
            float w = float(engine::Screen::width()), hgt = float(engine::Screen::height());
            if (mouse.x >= w - scrollCursorOnEdgeTH) h = 1;
            else if (mouse.x <= scrollCursorOnEdgeTH) h = -1;
            if (mouse.y >= hgt - scrollCursorOnEdgeTH) v = 1;
            else if (mouse.y <= scrollCursorOnEdgeTH) v = -1;
        }
        if (h != 0 || v != 0) Pan(h, v, dt);
    }
    if (enableZoom) {
        float w = engine::Input::mouseScrollDelta().y * WheelNotch;
        if (w != 0) AddZoom(w * zoomSpeed);
        ZoomStep(engine::Time::deltaTime());
    }
}

void CameraControl::UpdateTouch(float dt) {
    if (scrollCursorDrag && engine::Input::touchCount() > 0) {
        engine::Touch t = engine::Input::GetTouch(0);
        Vector3 pos(t.position.x, t.position.y, 0);
        if (t.phase == engine::TouchPhase::Began && !IsCursorOnUI(t.fingerId) && !dragPanHeld_) {
            dragScrolling = true;
            lastMousePos = pos;
        } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            dragScrolling = false;
            dragPanHeld_ = false;
        } else if (dragScrolling && !dragPanHeld_) {
            Vector3 d = pos - lastMousePos;
            lastMousePos = pos;
            if (d.x != 0 || d.y != 0) Pan(-0.1f * d.x, -0.1f * d.y, dt);
        }
    } else {
        dragScrolling = false;
        if (engine::Input::touchCount() == 0) dragPanHeld_ = false;
    }
    if (engine::Input::touchCount() == 2) {
        engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        Vector2 p0 = a.position - a.deltaPosition, p1 = b.position - b.deltaPosition;
        if (enableZoom) {
            float angle = std::fabs(std::atan2(p0.y, p0.x) - std::atan2(p1.y, p1.x)) * 57.29578f;
            if (angle < 15) AddZoom(((p0 - p1).magnitude() - (a.position - b.position).magnitude()) * zoomSpeed * 0.1f);
        }
        if (enableRotate) {
            // Averaging unit directions makes opposite finger moves cancel, and keeps the input to
            // length 1 at most, however fast the swipe.
            Vector2 d = (a.deltaPosition.normalized() + b.deltaPosition.normalized()) * 0.5f;
            Rotate(d.x, d.y);
        }
    }
    if (enableZoom) ZoomStep(engine::Time::deltaTime());
}

void CameraControl::Shake(float duration, float magnitude) {
    // NaN passes the `< 0` tests, so finiteness is checked separately.
    if (!std::isfinite(duration) || !std::isfinite(magnitude) || duration < 0 || magnitude < 0) {
        engine::Log::Warning("A camera shake of " + std::to_string(duration) + " s by " + std::to_string(magnitude) +
                             " is no shake; ignored");
        return;
    }
    CameraControl* rig = S().instance;
    if (!rig || !rig->camT || duration == 0 || magnitude == 0) return;
    // The rest position is read only while no shake runs; read during one it would include the
    // offset, and the camera would settle off its place.
    if (!rig->IsShaking()) {
        const Vector3 at = rig->camT->localPosition();
        rig->shakeRest_ = {at.x, at.y};
        rig->shakeDuration_ = rig->shakeMagnitude_ = 0;
    }
    // The longer and stronger of the running shake and the new one; the decay starts again from its full reach.
    rig->shakeLeft_ = std::max(rig->shakeLeft_, duration);
    // Length and time left start equal, so the decay ratio starts at 1. With 0.4 s left at
    // magnitude 0.3, a new shake of 0.2 s by 0.5 gives 0.4 s by 0.5.
    rig->shakeDuration_ = rig->shakeLeft_;
    rig->shakeMagnitude_ = std::max(rig->shakeMagnitude_, magnitude);
}

void CameraControl::ShakeStep(float dt) {
    if (!IsShaking()) return;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0 || !camT) {
        EndShake();
        return;
    }
    // Fades linearly: magnitude 0.3 with 0.1 of 0.5 s left reaches 0.06. Offsets are taken from
    // the rest position, so they never add up.
    const float reach = shakeMagnitude_ * (shakeLeft_ / shakeDuration_);
    Vector3 at = camT->localPosition();
    at.x = shakeRest_.x + reach * ShakeDraw(shakeSeed_);
    at.y = shakeRest_.y + reach * ShakeDraw(shakeSeed_);
    camT->SetLocalPosition(at);
}

// The camera back exactly where the shake found it (its distance is the zoom's, which the shake never touches).
void CameraControl::EndShake() {
    // ShakeStep calls this with the time already used up, so a non-zero duration is what marks a
    // shake still to undo. Without one, returning early keeps the camera from jumping to a rest
    // position that belongs to no running shake.
    if (!IsShaking() && shakeDuration_ == 0) return;
    shakeLeft_ = shakeDuration_ = shakeMagnitude_ = 0;
    if (engine::Transform* cam = camT.get()) {
        Vector3 at = cam->localPosition();
        at.x = shakeRest_.x;
        at.y = shakeRest_.y;
        cam->SetLocalPosition(at);
    }
}

}  // namespace Dravik
