/*
 * Builds and drives what the tutorial draws over the game: a dark backdrop with a hole around a
 * target, a pointing hand, and a dialogue box. Focus and DragDrop store a target and its geometry;
 * Update then shrinks the hole, follows the target and moves the hand. When a focus settles, a
 * one-shot catcher goes on the tap target, and its tap is raised as an event on the manager's
 * channel. Dialogue lines wait in a queue that taps on the box empty, until Hide marks the end.
 * Markers hand game objects to the manager. Animations run on unscaled time, since a step may hold
 * the battle at a tiny time scale.
 */
#include "game/tutorial/TutorialOverlays.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/QuorView.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {

// Positions and sizes here are in canvas reference units with the origin at the bottom left;
// dividing by W and H gives viewport fractions from 0 to 1.
constexpr float W = engine::Canvas::referenceWidth;
constexpr float H = engine::Canvas::referenceHeight;
constexpr float HoleShrinkTime = 0.15f;
constexpr float HandJumpTime = 1.5f;
// Negative, so the hand's jump goes down from its rest position.
constexpr float HandJumpPower = -20;
constexpr float NpcSlideTime = 0.35f;
constexpr engine::Vector2 DialogueCentre{683, 250};

engine::GameObject* Node(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size) {
    return TutorialUiNode(parent, name, pos, size);
}

// `raycast` decides whether the panel takes taps itself or lets them through to what lies beneath.
engine::Image* Panel(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Color color, bool raycast) {
    auto* img = Node(parent, name, pos, size)->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& text, int fontSize, engine::Color color = engine::Color::white()) {
    auto* t = Node(parent, name, pos, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

// Input outside 0 to 1 is clamped, so a frame that runs past the end of an animation still lands
// exactly on its final value. For InOutQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
float Ease(TutorialEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case TutorialEase::InQuad: return t * t;
        case TutorialEase::OutQuad: return t * (2 - t);
        case TutorialEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TutorialEase::Linear: break;
    }
    return t;
}

// An overshooting ease-out (the dialogue's character and arrow).
float OutBack(float t) {
    // Shifting t to the range -1 to 0 makes the curve start at 0 and end at exactly 1. It passes 1
    // on the way: halfway through, the result is about 1.09.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float s = 1.70158f;
    return t * t * ((s + 1) * t + s) + 1;
}

// Accepts null, so callers can pass a reference whose object is gone. Depth is reset to 0.
void SetPos(engine::Transform* t, engine::Vector2 p) {
    if (t) t->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

// The node is created in its parent's scene and placed relative to the parent. `parent` is
// dereferenced at once and must not be null.
engine::GameObject* TutorialUiNode(engine::Transform* parent, const char* name, engine::Vector2 pos,
                                   engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->gameObject()->scene());
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({pos.x, pos.y, 0});
    go->AddComponent<engine::RectTransform>()->size = size;
    return go;
}

// The one-shot tap catcher.

void UITutorialButton::Awake() {
    // Awake overwrites this field, so a different event has to be assigned after Awake has run.
    clickEv = TutorialEventType::OnClickButton;
    button_ = gameObject()->GetComponent<engine::Button>();
    // Without a button on the object, the tap is taken from the pointer release instead.
    if (!button_) return;
    // Dropping an earlier subscription keeps a repeated Awake from subscribing twice.
    if (token_) button_->onClick.Unsubscribe(token_);
    token_ = button_->onClick.Subscribe([this] { Catch(); });
}

// A button's click and the pointer release can both report the same tap; the spent_ flag lets the
// first one through and ignores the second.
void UITutorialButton::OnPointerUp(engine::PointerEventData&) {
    if (pressed_) Catch();
    pressed_ = false;
}

// An object disabled while pressed may never receive its release, so the press is counted as the
// tap here. A catcher already retired raises nothing.
void UITutorialButton::OnDisable() {
    if (pressed_) Catch();
}

void UITutorialButton::OnDestroy() {
    if (button_ && token_) button_->onClick.Unsubscribe(token_);
}

// Takes the catcher out of use without raising its event. The flag is set first because
// destruction may come later than this call, and the cleared token keeps OnDestroy from
// unsubscribing a second time.
void UITutorialButton::Retire() {
    if (spent_) return;
    spent_ = true;
    if (button_ && token_) button_->onClick.Unsubscribe(token_);
    token_ = {};
    engine::Object::Destroy(this);
}

void UITutorialButton::Catch() {
    if (spent_) return;
    // The event is copied and the catcher retired before the event is raised. A handler may start
    // the next step and focus the same object again, so this catcher must already be out of the
    // way.
    const TutorialEventType e = clickEv;
    Retire();
    if (TutorialManager* m = TutorialManager::GetInstance()) m->OnTutorialEvent.Invoke(e);
}

// The marker of an element.

UITutorialElement* UITutorialElement::Mark(engine::GameObject* go, TutorialElementType element,
                                           TutorialGameCanvas canvas) {
    // A null object yields null and no marker.
    if (!go) return nullptr;
    auto* marker = go->AddComponent<UITutorialElement>();
    marker->ElementType = element;
    marker->CanvasType = canvas;
    // Registration needs the types, which are filled in after the component is added, so it is
    // requested again here. If it has already happened, the call does nothing.
    marker->Register();
    return marker;
}

void UITutorialElement::Awake() { Register(); }

void UITutorialElement::Register() {
    if (registered_) return;
    if (ElementType == TutorialElementType::None && CanvasType == TutorialGameCanvas::None) return;
    // With no manager yet, registered_ stays false, so a later call can still register the marker.
    TutorialManager* m = TutorialManager::GetInstance();
    if (!m) return;
    registered_ = true;
    // A marker with both types set is registered in both roles.
    if (ElementType != TutorialElementType::None) m->AddUIObject(this);
    if (CanvasType != TutorialGameCanvas::None) m->AddCanvasObject(this);
}

void UITutorialElement::Visit(engine::FieldVisitor& v) {
    v.Field("ElementType", ElementType);
    v.Field("CanvasType", CanvasType);
}

// The focus.

FocusPlacement UITutorialFocus::PlaceOnUi(engine::Rect bounds, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                                          engine::Vector2 handOffset) {
    // The viewport point is the element's own centre, while the hole and hand also take the
    // offsets. Bounds at (100, 200) sized 80 by 40, with margin (20, 20) and offset (0, 10), give
    // a hole of 100 by 60 centred on (140, 230). The hand offset counts from the hole, not from
    // the element.
    FocusPlacement p;
    const engine::Vector2 c = bounds.center();
    p.viewport = {c.x / W, c.y / H};
    p.holeSize = {bounds.width + focusMargin.x, bounds.height + focusMargin.y};
    p.holePos = c + focusOffset;
    p.handPos = p.holePos + handOffset;
    p.handMirrored = p.viewport.x <= 0.5f;
    return p;
}

FocusPlacement UITutorialFocus::PlaceOnModel(engine::Rect box, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                                             engine::Vector2 handOffset) {
    FocusPlacement p;
    // Here the box is in viewport fractions, unlike the canvas units PlaceOnUi receives.
    p.viewport = box.center();
    // The larger side, in canvas units, sets a square hole with twice that side. A model covering
    // 60 by 90 units gets a hole of 180 by 180 before the margin.
    const float r = std::max(box.width * W, box.height * H);
    p.holePos = engine::Vector2{p.viewport.x * W, p.viewport.y * H} + focusOffset;
    p.holeSize = engine::Vector2{2 * r, 2 * r} + focusMargin;
    p.handPos = p.holePos + handOffset;
    p.handMirrored = p.viewport.x <= 0.5f;
    return p;
}

UITutorialFocus* UITutorialFocus::Build(engine::Transform* parent) {
    engine::GameObject* canvas = Node(parent, "UIFocus", {0, 0}, {W, H});
    auto* focus = canvas->AddComponent<UITutorialFocus>();
    focus->FocusCanvas = canvas;
    engine::GameObject* bg = Node(canvas->transform(), "Bg", {0, 0}, {W, H});
    focus->Rct_Bg = bg;
    // The order left, right, bottom, top must match the order of the rectangles in LayOutBlocks,
    // which pairs them by index. The pieces take taps, so the game outside the hole cannot be
    // reached while they are shown.
    for (const char* name : {"BlockLeft", "BlockRight", "BlockBottom", "BlockTop"})
        focus->Rct_HoleBlocks.push_back(Panel(bg->transform(), name, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, true));
    // The hole starts without taking taps; FinishFocus decides whether it should.
    engine::Image* hole =
        Panel(canvas->transform(), "Img_Hole", {W / 2, H / 2}, {100, 100}, {1, 0.95f, 0.6f, 0.12f}, false);
    focus->Img_Hole = hole;
    focus->Rct_Hole = hole->gameObject()->GetComponent<engine::RectTransform>();
    engine::GameObject* handGroup = Node(canvas->transform(), "Rct_HandGroup", {0, 0}, {90, 44});
    focus->Rct_HandGroup = handGroup->GetComponent<engine::RectTransform>();
    engine::Image* hand = Panel(handGroup->transform(), "Rct_Hand", {0, 0}, {90, 44}, {1, 0.8f, 0.15f, 1}, false);
    focus->Rct_Hand = hand->gameObject()->GetComponent<engine::RectTransform>();
    Label(hand->transform(), "Text", {0, 0}, {90, 44}, "TAP", 24, {0.1f, 0.08f, 0.02f, 1});
    // Stays hidden until Begin activates it.
    canvas->SetActive(false);
    return focus;
}

// A RectTransform outside a canvas does not count as interface; such an object is placed by its
// renderers through the camera.
bool UITutorialFocus::IsUi(engine::GameObject* element) {
    return element && element->GetComponent<engine::RectTransform>() && engine::Canvas::Of(element);
}

// The element must not be null. For a scene object this projects its position, not the centre of
// its renderers, and without a main camera the result is (0, 0).
engine::Vector2 UITutorialFocus::ViewportOf(engine::GameObject* element) {
    if (IsUi(element)) {
        engine::Vector2 c = element->GetComponent<engine::RectTransform>()->WorldBounds().center();
        return {c.x / W, c.y / H};
    }
    engine::Vector3 p = element->transform()->position();
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vector3 v = cam->WorldToViewportPoint(p);
        return {v.x, v.y};
    }
    return {0, 0};
}

// Returns false when there is no element, or when a scene object has no renderers or no main
// camera. The previous placement and `*viewport` are then left untouched.
bool UITutorialFocus::CalculatePos(engine::GameObject* element, engine::Vector2 focusMargin,
                                   engine::Vector2 focusOffset, engine::Vector2 handOffset, engine::Vector2* viewport) {
    if (!element) return false;
    FocusPlacement p;
    if (IsUi(element)) {
        p = PlaceOnUi(element->GetComponent<engine::RectTransform>()->WorldBounds(), focusMargin, focusOffset,
                      handOffset);
    } else {
        engine::Camera* cam = engine::Camera::main();
        std::vector<engine::Renderer*> renderers = element->GetComponentsInChildren<engine::Renderer>();
        if (!cam || renderers.empty()) return false;
        // Starting from opposite infinities lets the first renderer set all four edges; the others
        // can then only widen the box around the whole model.
        const float inf = std::numeric_limits<float>::infinity();
        float left = inf, bottom = inf, right = -inf, top = -inf;
        for (engine::Renderer* r : renderers) {
            engine::BoundingBox b = r->bounds();
            engine::Rect v = QuorView::GetViewportRect(b.center, b.extents, *cam);
            left = std::min(left, v.xMin());
            bottom = std::min(bottom, v.yMin());
            right = std::max(right, v.xMax());
            top = std::max(top, v.yMax());
        }
        p = PlaceOnModel({left, bottom, right - left, top - bottom}, focusMargin, focusOffset, handOffset);
    }
    holePos_ = p.holePos;
    holeSize_ = p.holeSize;
    handPos_ = p.handPos;
    if (Rct_Hole) {
        Rct_Hole->size = holeSize_;
        SetPos(Rct_Hole->transform(), holePos_);
    }
    SetPos(Rct_HandGroup ? Rct_HandGroup->transform() : nullptr, handPos_);
    // The pieces are laid out from holePos_ and holeSize_, so those must be stored before this
    // call.
    LayOutBlocks();
    if (viewport) *viewport = p.viewport;
    return true;
}

// Shared start of Focus and DragDrop. The margins and offsets are kept because Update places the
// hole again while the focus is shown.
void UITutorialFocus::Begin(engine::GameObject* element, engine::GameObject* elementEnd, engine::Vector2 focusMargin,
                            engine::Vector2 focusOffset, engine::Vector2 handOffset, bool drag) {
    _element = element;
    _elementEnd = elementEnd;
    _focusMargin = focusMargin;
    _focusOffset = focusOffset;
    _handOffset = handOffset;
    IsDrag = drag;
    tapTarget_ = nullptr;
    if (FocusCanvas) FocusCanvas->SetActive(true);
    IsFocusEnd = false;
}

engine::Vector2 UITutorialFocus::Focus(engine::GameObject* element, engine::Vector2 focusMargin,
                                       engine::Vector2 focusOffset, engine::Vector2 handOffset, bool focusHasAnimation,
                                       bool forceUseButton) {
    Begin(element, nullptr, focusMargin, focusOffset, handOffset, false);
    if (Rct_Hole) Rct_Hole->gameObject()->SetActive(true);
    if (Rct_Bg) Rct_Bg->SetActive(true);
    // The hand waits until the hole has settled; FinishFocus shows it.
    if (Rct_HandGroup) Rct_HandGroup->gameObject()->SetActive(false);
    if (!element) {
        engine::Log::Error(NullElement);
        Hide();
        return {0, 0};
    }
    // Serves as the result when CalculatePos cannot place the element.
    engine::Vector2 viewport = ViewportOf(element);
    CalculatePos(element, focusMargin, focusOffset, handOffset, &viewport);
    // Stored because an animated focus is finished later, from Update, where the argument is no
    // longer at hand.
    forceUseButton_ = forceUseButton;
    if (focusHasAnimation) {
        // The hole starts at ten times its size and closes in on the target. An animTime_ of 0 or
        // more means the shrink is running, -1 that it is not.
        holeScale_ = 10;
        animTime_ = 0;
        LayOutBlocks();
    } else {
        holeScale_ = 1;
        animTime_ = -1;
        FinishFocus(forceUseButton);
    }
    return viewport;
}

void UITutorialFocus::FinishFocus(bool forceUseButton) {
    IsFocusEnd = true;
    holeScale_ = 1;
    LayOutBlocks();
    engine::GameObject* element = _element.get();
    if (Rct_HandGroup) {
        Rct_HandGroup->gameObject()->SetActive(true);
        const engine::Vector2 v = element ? ViewportOf(element) : engine::Vector2{0, 0};
        // On the left half of the screen, the exact middle included, the hand group is flipped
        // horizontally.
        Rct_HandGroup->transform()->SetLocalScale({v.x <= 0.5f ? -1.0f : 1.0f, 1, 1});
        SetPos(Rct_HandGroup->transform(), handPos_);
    }
    handTime_ = 0;
    if (!element) return;
    // The tap target: the hole itself when it must take the tap or the element is a scene object, else the
    // element, which keeps its own action.
    engine::GameObject* target = element;
    const bool holeCatches = forceUseButton || !IsUi(element);
    // When the hole does not catch, it lets the tap through to the element below.
    if (Img_Hole) Img_Hole->raycastTarget = holeCatches;
    if (holeCatches && Img_Hole) {
        target = Img_Hole->gameObject();
        // The button must be there before the catcher is added, because the catcher looks for one
        // in its Awake.
        if (!target->GetComponent<engine::Button>()) target->AddComponent<engine::Button>();
    }
    // A catcher left from an earlier focus would raise a second event for the same tap.
    if (auto* old = target->GetComponent<UITutorialButton>()) old->Retire();
    target->AddComponent<UITutorialButton>();
    tapTarget_ = target;
}

// Shows a looping drag hint from one element to the other. No tap catcher is placed and the hole
// takes no taps, so the player's own drag can pass through it.
void UITutorialFocus::DragDrop(engine::GameObject* element, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                               engine::Vector2 handOffset, engine::GameObject* elementEnd, float timeDrag,
                               TutorialEase easeDrag) {
    Begin(element, elementEnd, focusMargin, focusOffset, handOffset, true);
    if (!element || !elementEnd) {
        engine::Log::Error(NullElement);
        Hide();
        return;
    }
    // Both ends are read once; the hint does not follow elements that move afterwards.
    const engine::Vector2 s = ViewportOf(element), e = ViewportOf(elementEnd);
    dragFrom_ = {s.x * W, s.y * H};
    dragTo_ = {e.x * W, e.y * H};
    // A zero or negative duration becomes 2 seconds, which also keeps Update from dividing by
    // zero.
    dragTime_ = timeDrag > 0 ? timeDrag : 2;
    dragEase_ = easeDrag;
    handTime_ = 0;
    if (Rct_HandGroup) {
        Rct_HandGroup->gameObject()->SetActive(true);
        Rct_HandGroup->transform()->SetLocalScale({1, 1, 1});
        SetPos(Rct_HandGroup->transform(), dragFrom_);
    }
    // An earlier focus may have left the hand partway through its jump.
    if (Rct_Hand) SetPos(Rct_Hand->transform(), {0, 0});
    IsFocusEnd = true;
    if (Img_Hole) Img_Hole->raycastTarget = false;
    if (Rct_Hole) Rct_Hole->gameObject()->SetActive(true);
    if (Rct_Bg) Rct_Bg->SetActive(true);
    // The hole covers the box between both ends. From (300, 200) to (700, 500) it is centred on
    // (500, 350) and measures 400 by 300, before offset and margin.
    holePos_ = (dragFrom_ + dragTo_) * 0.5f + focusOffset;
    // A hint whose end lies left of or below its start spans the same box.
    holeSize_ = {std::abs(dragTo_.x - dragFrom_.x) + focusMargin.x, std::abs(dragTo_.y - dragFrom_.y) + focusMargin.y};
    holeScale_ = 1;
    animTime_ = -1;
    if (Rct_Hole) {
        Rct_Hole->size = holeSize_;
        SetPos(Rct_Hole->transform(), holePos_);
    }
    LayOutBlocks();
}

// Catchers are retired before the canvas is switched off. Otherwise, disabling a pressed one would
// count as a tap and raise its event. IsFocusEnd is set here too, so a focus that failed to start
// also reads as ended.
void UITutorialFocus::Hide() {
    IsFocusEnd = true;
    animTime_ = -1;
    if (engine::GameObject* t = tapTarget_.get())
        for (auto* catcher : t->GetComponents<UITutorialButton>()) catcher->Retire();
    tapTarget_ = nullptr;
    if (Img_Hole) Img_Hole->raycastTarget = false;
    if (FocusCanvas) FocusCanvas->SetActive(false);
}

bool UITutorialFocus::shown() const { return FocusCanvas && FocusCanvas->activeSelf(); }

// The scale works around the centre: a 100 by 60 hole at scale 10 covers 1000 by 600 at the same
// position. Absolute values keep the rectangle valid when a negative margin exceeds the element's
// size.
engine::Rect UITutorialFocus::holeRect() const {
    const engine::Vector2 size = holeSize_ * holeScale_;
    return {holePos_.x - std::abs(size.x) / 2, holePos_.y - std::abs(size.y) / 2, std::abs(size.x), std::abs(size.y)};
}

void UITutorialFocus::LayOutBlocks() {
    if (Rct_Hole) Rct_Hole->transform()->SetLocalScale({holeScale_, holeScale_, 1});
    if (Rct_HoleBlocks.size() < 4) return;
    const engine::Rect hole = holeRect();
    // Clamping to the screen keeps the pieces from getting negative sizes while the enlarged hole
    // reaches past the edges. For a hole spanning x 200 to 300 and y 100 to 150, the left piece
    // ends at 201, the right one starts at 299, and the other two fill x 200 to 300 below 100 and
    // above 150.
    const float l = std::clamp(hole.xMin(), 0.0f, W), r = std::clamp(hole.xMax(), 0.0f, W);
    const float b = std::clamp(hole.yMin(), 0.0f, H), t = std::clamp(hole.yMax(), 0.0f, H);
    // The side pieces overlap the middle ones by a pixel, so that no seam shows between them.
    const engine::Rect pieces[4] = {{0, 0, l + 1, H}, {r - 1, 0, W - r + 1, H}, {l, 0, r - l, b}, {l, t, r - l, H - t}};
    for (int i = 0; i < 4; ++i) {
        engine::Image* img = Rct_HoleBlocks[i].get();
        if (!img) continue;
        if (auto* rt = img->gameObject()->GetComponent<engine::RectTransform>())
            rt->size = {pieces[i].width, pieces[i].height};
        SetPos(img->transform(), pieces[i].center());
    }
}

void UITutorialFocus::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (animTime_ >= 0) {
        animTime_ += dt;
        // The shrink starts slowly and speeds up: after 0.075 of its 0.15 seconds k is 0.25 and
        // the scale is 7.75.
        const float k = Ease(TutorialEase::InQuad, animTime_ / HoleShrinkTime);
        holeScale_ = 10 + (1 - 10) * k;
        LayOutBlocks();
        if (animTime_ >= HoleShrinkTime) {
            // Reset before finishing, so that the next frame goes on to the hand and does not
            // finish the focus again.
            animTime_ = -1;
            FinishFocus(forceUseButton_);
        }
        return;
    }
    if (!IsFocusEnd || !shown()) return;
    handTime_ += dt;
    if (IsDrag) {
        // The remainder restarts the drag each time it ends. With a 2 second linear drag, 2.5
        // seconds is 0.5 into the second pass, a quarter of the way.
        const float k = Ease(dragEase_, std::fmod(handTime_, dragTime_) / dragTime_);
        SetPos(Rct_HandGroup ? Rct_HandGroup->transform() : nullptr, dragFrom_ + (dragTo_ - dragFrom_) * k);
        return;
    }
    // A widget that hides itself as soon as it is pressed (the battle's start button) never sees the release:
    // a press inside the hole that took it away is its tap.
    if (engine::GameObject* target = tapTarget_.get();
        target && target == _element.get() && !target->activeInHierarchy() && engine::Input::GetMouseButtonDown(0)) {
        // The press must lie inside the hole, since the element may also have been hidden for
        // reasons unrelated to the tap.
        const engine::Vector3 p = engine::Input::mousePosition();
        if (holeRect().Contains(engine::Vector2{p.x, p.y}))
            if (auto* catcher = target->GetComponent<UITutorialButton>()) catcher->Catch();
        return;
    }
    // Placing the hole again every frame keeps it on an element that moves or changes size.
    if (_element) CalculatePos(_element.get(), _focusMargin, _focusOffset, _handOffset);
    // The hand jumps toward its holder and back, forever.
    const float phase = std::fmod(handTime_, 2 * HandJumpTime) / HandJumpTime;
    // Phase runs from 0 to 2 and is folded back after 1, so the hand retraces its path. At 2.25
    // seconds phase is 1.5, along is 0.5, and the hand is at its full 20 units.
    const float along = phase <= 1 ? phase : 2 - phase;
    if (Rct_Hand) SetPos(Rct_Hand->transform(), {0, HandJumpPower * std::sin(float(M_PI) * along)});
}

// The dialogue.

UITutorialDialogue* UITutorialDialogue::Build(engine::Transform* parent) {
    engine::GameObject* canvas = Node(parent, "UIDialogue", {0, 0}, {W, H});
    auto* d = canvas->AddComponent<UITutorialDialogue>();
    d->canvas_dialogue = canvas;
    // The backdrop takes taps, so while it is shown the game behind it does not get them.
    d->rct_bg = Panel(canvas->transform(), "rct_bg", {W / 2, H / 2}, {W, H}, {0, 0, 0, 0.55f}, true)->gameObject();
    engine::GameObject* pivot = Node(canvas->transform(), "rct_dialogPivot", DialogueCentre, {760, 170});
    d->rct_dialogPivot = pivot->transform();
    engine::Image* npc = Panel(pivot->transform(), "rct_npc", {-440, 0}, {120, 150}, {0.25f, 0.55f, 0.85f, 1}, false);
    d->rct_npc = npc->transform();
    Panel(npc->transform(), "Face", {0, 28}, {70, 70}, {0.95f, 0.82f, 0.66f, 1}, false);
    Panel(npc->transform(), "Cap", {0, 66}, {84, 20}, {0.12f, 0.3f, 0.5f, 1}, false);
    engine::Image* box =
        Panel(pivot->transform(), "rct_UIRebuilt", {0, 0}, {740, 150}, {0.08f, 0.1f, 0.18f, 0.96f}, false);
    d->txt_dialogue = Label(box->transform(), "txt_dialogue", {0, 6}, {700, 120}, "", 26);
    // A fully transparent panel over the whole box, so that a tap anywhere on the box turns the
    // page.
    engine::Image* next = Panel(box->transform(), "btn_nextDialogue", {0, 0}, {740, 150}, {0, 0, 0, 0}, true);
    d->btn_nextDialogue = next->gameObject()->AddComponent<engine::Button>();
    engine::Text* arrow = Label(box->transform(), "rct_arrow", {330, -52}, {40, 40}, ">", 28, {1, 0.8f, 0.15f, 1});
    d->rct_arrow = arrow->transform();
    // The handler holds a checked reference instead of a bare pointer, so a click after the
    // dialogue is gone does nothing.
    engine::Ref<UITutorialDialogue> self(d);
    d->btn_nextDialogue->onClick.Subscribe([self] {
        if (self) self->NextDialogue();
    });
    canvas->SetActive(false);
    return d;
}

void UITutorialDialogue::StartDialogue(const std::vector<std::string>& lines, engine::Vector2 npcOffset, bool showBg) {
    if (canvas_dialogue) canvas_dialogue->SetActive(true);
    if (rct_bg) rct_bg->SetActive(showBg);
    // Hide marks the dialogue as ended, so a caller waiting for IsDialogueEnd is not left waiting
    // by an empty list.
    if (lines.empty()) {
        engine::Log::Error(NoLines);
        Hide();
        return;
    }
    SetPos(rct_dialogPivot.get(), DialogueCentre + npcOffset);
    npcTime_ = 0;
    // The character starts 400 units below its place and slides up in Update.
    SetPos(rct_npc.get(), {-440, -400});
    // A single line without the backdrop gets no next button or arrow. Taps on the box cannot
    // dismiss it, so it stays until Hide is called from elsewhere.
    const bool paged = showBg || lines.size() > 1;
    if (btn_nextDialogue) btn_nextDialogue->gameObject()->SetActive(paged);
    if (rct_arrow) rct_arrow->gameObject()->SetActive(paged);
    // Replaces the lines still queued from an earlier dialogue.
    dialogues.assign(lines.begin(), lines.end());
    IsDialogueEnd = false;
    // Shows the first line at once. With two lines, the first tap shows the second, and the second
    // tap finds the queue empty and hides the box.
    NextDialogue();
}

void UITutorialDialogue::NextDialogue() {
    if (dialogues.empty()) {
        Hide();
        return;
    }
    std::string line = dialogues.front();
    dialogues.pop_front();
    // Lines may hold a line break written as a backslash followed by the letter n; each such pair
    // becomes one real newline character.
    for (size_t at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at + 1))
        line.replace(at, 2, "\n");
    if (txt_dialogue) txt_dialogue->text = line;
    // Restarts the arrow's delay for every line, with the arrow squeezed to zero width until it
    // ends.
    arrowTime_ = 0;
    if (rct_arrow) rct_arrow->SetLocalScale({0, 1, 1});
}

void UITutorialDialogue::Hide() {
    if (canvas_dialogue) canvas_dialogue->SetActive(false);
    IsDialogueEnd = true;
    dialogues.clear();
}

// Hide does not clear the text, so after the dialogue has ended this still returns its last line.
std::string UITutorialDialogue::shownText() const { return txt_dialogue ? txt_dialogue->text : std::string(); }

bool UITutorialDialogue::nextButtonShown() const {
    return btn_nextDialogue && btn_nextDialogue->gameObject()->activeSelf();
}

void UITutorialDialogue::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // A negative time means the animation is idle; StartDialogue restarts it from 0.
    if (npcTime_ >= 0) {
        npcTime_ += dt;
        // Halfway through the slide the character is already about 35 units above its place, then
        // settles back to 0.
        SetPos(rct_npc.get(), {-440, -400 + 400 * OutBack(npcTime_ / NpcSlideTime)});
        if (npcTime_ >= NpcSlideTime) npcTime_ = -1;
    }
    if (arrowTime_ >= 0) {
        arrowTime_ += dt;
        // The arrow stays hidden for 0.3 seconds and then widens over 0.15. At 0.375 seconds t is
        // 0.5 and the width scale is about 1.09, which returns to 1 at the end.
        const float t = (arrowTime_ - 0.3f) / 0.15f;
        if (rct_arrow) rct_arrow->SetLocalScale({t <= 0 ? 0.0f : OutBack(t), 1, 1});
        if (t >= 1) arrowTime_ = -1;
    }
}

}  // namespace Tarvel
