/*
 * Darkens the screen around one element and waits for the tap on it, or shows a hand sliding
 * between two elements. Focus and DragDrop both store their request through Begin. Focus then
 * places hole and hand with CalculatePos and ends in FinishFocus, either at once or when Update
 * has run the shrink; DragDrop does its own placing and is ended from the start. The hole's
 * centre, size and scale are shared state: whoever changes them must call LayOutBlocks afterwards,
 * or the dark panels no longer match the hole. Hide closes either kind.
 */
#include "game/tutorial/UITutorialFocus.h"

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
#include "game/data/QuorView.h"
#include "game/tutorial/TutorialUi.h"
#include "game/tutorial/UITutorialButton.h"

namespace Tarvel {

using namespace TutorialUi;

namespace {

// Times are in seconds of unscaled time. One dip of the hand, out and back, takes HandJumpTime;
// the negative power makes it go down, since y points up.
constexpr float HoleShrinkTime = 0.15f;
constexpr float HandJumpTime = 1.5f;
constexpr float HandJumpPower = -20;

constexpr engine::Vector2 HandSize{90, 44};
constexpr float HandGap = 6;

// The hand at `hand` (its centre) moved out of the hole, so it never covers what is to be tapped: along the side
// its offset points to (across when it has one, else up or down), to just beyond the hole's edge; when that side
// is off the screen, the other. A hand authored on the hole's centre (no offset) stays there.
engine::Vector2 HandBeside(engine::Vector2 hole, engine::Vector2 holeSize, engine::Vector2 hand, engine::Vector2 offset,
                           float screenW, float screenH) {
    // Least centre distances at which hand and hole are clear of each other. For a 100 x 100 hole,
    // halfW is 50 + 45 + 6 = 101 and halfH is 50 + 22 + 6 = 78.
    const float halfW = holeSize.x / 2 + HandSize.x / 2 + HandGap;
    const float halfH = holeSize.y / 2 + HandSize.y / 2 + HandGap;
    // Both axes must be too close for an overlap. The comparison is strict, so a hand already
    // moved to exactly halfW or halfH counts as clear.
    const bool overlaps = std::abs(hand.x - hole.x) < halfW && std::abs(hand.y - hole.y) < halfH;
    if (!overlaps || (offset.x == 0 && offset.y == 0)) return hand;
    if (offset.x != 0) {
        const float right = hole.x + halfW, left = hole.x - halfW;
        const bool rightFits = right + HandSize.x / 2 <= screenW, leftFits = left - HandSize.x / 2 >= 0;
        // Right is also the last resort when neither side fits. With the hole above at x 683 and
        // an offset of 40, the hand goes from 723 to 784; its right edge at 829 is on the screen,
        // so it stays there. The y position is left as it was.
        hand.x = (offset.x > 0 && rightFits) || !leftFits ? right : left;
    } else {
        const float up = hole.y + halfH, down = hole.y - halfH;
        const bool upFits = up + HandSize.y / 2 <= screenH, downFits = down - HandSize.y / 2 >= 0;
        // Same choice as for the sides: up wins when neither direction fits.
        hand.y = (offset.y > 0 && upFits) || !downFits ? up : down;
    }
    return hand;
}

}  // namespace


// The margin is the total added to each dimension, not the amount per side: a box 200 wide with a
// margin of 20 gets a hole 220 wide, 10 more on each side. The viewport position comes from the
// element's own centre, so focusOffset moves the hole but has no say in the mirroring.
FocusPlacement UITutorialFocus::PlaceOnUi(engine::Rect bounds, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                                          engine::Vector2 handOffset) {
    FocusPlacement p;
    const engine::Vector2 c = bounds.center();
    p.viewport = {c.x / W, c.y / H};
    p.holeSize = {bounds.width + focusMargin.x, bounds.height + focusMargin.y};
    p.holePos = c + focusOffset;
    p.handPos = HandBeside(p.holePos, p.holeSize, p.holePos + handOffset, handOffset, W, H);
    p.handMirrored = p.viewport.x <= 0.5f;
    return p;
}

// The box is in viewport units, so its sides are turned into pixels before they are compared. A
// box of 0.1 by 0.1 is 136.6 by 76.8 pixels; the larger side gives a hole 273.2 pixels square,
// before the margin.
FocusPlacement UITutorialFocus::PlaceOnModel(engine::Rect box, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                                             engine::Vector2 handOffset) {
    FocusPlacement p;
    p.viewport = box.center();
    const float r = std::max(box.width * W, box.height * H);
    p.holePos = engine::Vector2{p.viewport.x * W, p.viewport.y * H} + focusOffset;
    p.holeSize = engine::Vector2{2 * r, 2 * r} + focusMargin;
    p.handPos = HandBeside(p.holePos, p.holeSize, p.holePos + handOffset, handOffset, W, H);
    p.handMirrored = p.viewport.x <= 0.5f;
    return p;
}

UITutorialFocus* UITutorialFocus::Build(engine::Transform* parent) {
    engine::GameObject* canvas = Node(parent, "UIFocus", {0, 0}, {W, H});
    auto* focus = canvas->AddComponent<UITutorialFocus>();
    focus->FocusCanvas = canvas;
    engine::GameObject* bg = Node(canvas->transform(), "Bg", {0, 0}, {W, H});
    focus->Rct_Bg = bg;
    // The order of these names must match the pieces in LayOutBlocks, which pairs panels and areas
    // by index.
    for (const char* name : {"BlockLeft", "BlockRight", "BlockBottom", "BlockTop"})
        focus->Rct_HoleBlocks.push_back(Panel(bg->transform(), name, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, true));
    engine::Image* hole =
        Panel(canvas->transform(), "Img_Hole", {W / 2, H / 2}, {100, 100}, {1, 0.95f, 0.6f, 0.12f}, false);
    focus->Img_Hole = hole;
    focus->Rct_Hole = hole->gameObject()->GetComponent<engine::RectTransform>();
    engine::GameObject* handGroup = Node(canvas->transform(), "Rct_HandGroup", {0, 0}, HandSize);
    focus->Rct_HandGroup = handGroup->GetComponent<engine::RectTransform>();
    engine::Image* hand = Panel(handGroup->transform(), "Rct_Hand", {0, 0}, HandSize, {1, 0.8f, 0.15f, 1}, false);
    focus->Rct_Hand = hand->gameObject()->GetComponent<engine::RectTransform>();
    Label(hand->transform(), "Text", {0, 0}, HandSize, "TAP", 24, {0.1f, 0.08f, 0.02f, 1});
    canvas->SetActive(false);
    return focus;
}

// Both a RectTransform and a canvas are required; anything else, null included, is handled as not
// being interface. Callers that go on to use the element must therefore check for null themselves.
bool UITutorialFocus::IsUi(engine::GameObject* element) {
    return element && element->GetComponent<engine::RectTransform>() && engine::Canvas::Of(element);
}

// Needs a non-null element. A scene object is measured at its transform's position, not at the
// centre of its renderers as in PlaceOnModel, so the two can differ. Without a main camera the
// result is {0, 0}.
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

// All failing cases (null element, no main camera, no renderers) return before a member or
// *viewport is written, so the previous placement stays valid.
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
        // Starting from inverted infinities lets the first renderer set all four edges; the others
        // can only widen the box.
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
        // The size is stored unscaled. The shrink is applied as a local scale in LayOutBlocks, so
        // multiplying it in here would count it twice.
        Rct_Hole->size = holeSize_;
        SetPos(Rct_Hole->transform(), holePos_);
    }
    SetPos(Rct_HandGroup ? Rct_HandGroup->transform() : nullptr, handPos_);
    LayOutBlocks();
    if (viewport) *viewport = p.viewport;
    return true;
}

// Leaves animTime_ alone, so each caller has to set it or go through Hide; a leftover value of 0
// or more would make Update go on with an earlier shrink.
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
    // The hand stays hidden while the hole shrinks; FinishFocus brings it back.
    if (Rct_HandGroup) Rct_HandGroup->gameObject()->SetActive(false);
    if (!element) {
        engine::Log::Error(NullElement);
        Hide();
        return {0, 0};
    }
    // This value is the fallback that gets returned when CalculatePos fails and leaves the
    // viewport untouched.
    engine::Vector2 viewport = ViewportOf(element);
    CalculatePos(element, focusMargin, focusOffset, handOffset, &viewport);
    // Kept for Update, which calls FinishFocus some frames later when the shrink is over.
    forceUseButton_ = forceUseButton;
    if (focusHasAnimation) {
        // The hole opens at ten times its size and closes in. An animTime_ of 0 or more is what
        // marks the shrink as running, and laying out now keeps the panels from showing the old
        // hole until the next Update.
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

// Reached from Focus directly or from Update after the shrink. If _element yields nothing by then,
// the focus still counts as ended, but no tap target is set.
void UITutorialFocus::FinishFocus(bool forceUseButton) {
    IsFocusEnd = true;
    holeScale_ = 1;
    LayOutBlocks();
    engine::GameObject* element = _element.get();
    if (Rct_HandGroup) {
        Rct_HandGroup->gameObject()->SetActive(true);
        const engine::Vector2 v = element ? ViewportOf(element) : engine::Vector2{0, 0};
        // In the left half of the screen, the middle included, the hand is flipped by a negative x
        // scale.
        Rct_HandGroup->transform()->SetLocalScale({v.x <= 0.5f ? -1.0f : 1.0f, 1, 1});
        SetPos(Rct_HandGroup->transform(), handPos_);
    }
    handTime_ = 0;
    if (!element) return;
    // The tap target: the hole itself when it must take the tap or the element is a scene object, else the
    // element, which keeps its own action.
    engine::GameObject* target = element;
    const bool holeCatches = forceUseButton || !IsUi(element);
    // The hole image takes raycasts only when it is itself the target; otherwise it must not take
    // the tap meant for the element.
    if (Img_Hole) Img_Hole->raycastTarget = holeCatches;
    if (holeCatches && Img_Hole) {
        target = Img_Hole->gameObject();
        // The hole is reused by later focuses, so its Button is added only once.
        if (!target->GetComponent<engine::Button>()) target->AddComponent<engine::Button>();
    }
    // The earlier catcher is retired first, so that focusing the same target again does not leave
    // two active ones on it.
    if (auto* old = target->GetComponent<UITutorialButton>()) old->Retire();
    target->AddComponent<UITutorialButton>();
    tapTarget_ = target;
}

// There is no shrink and no tap target here: the hint only shows the movement, and the hole image
// takes no raycasts.
void UITutorialFocus::DragDrop(engine::GameObject* element, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                               engine::Vector2 handOffset, engine::GameObject* elementEnd, float timeDrag,
                               TutorialEase easeDrag) {
    Begin(element, elementEnd, focusMargin, focusOffset, handOffset, true);
    if (!element || !elementEnd) {
        engine::Log::Error(NullElement);
        Hide();
        return;
    }
    const engine::Vector2 s = ViewportOf(element), e = ViewportOf(elementEnd);
    dragFrom_ = {s.x * W, s.y * H};
    dragTo_ = {e.x * W, e.y * H};
    // A duration of zero or less becomes 2 seconds, because Update divides by dragTime_.
    dragTime_ = timeDrag > 0 ? timeDrag : 2;
    dragEase_ = easeDrag;
    handTime_ = 0;
    if (Rct_HandGroup) {
        Rct_HandGroup->gameObject()->SetActive(true);
        // Undoes the mirroring that an earlier focus may have left on the group; the hand itself
        // is reset below because the jump may have left it off its holder.
        Rct_HandGroup->transform()->SetLocalScale({1, 1, 1});
        SetPos(Rct_HandGroup->transform(), dragFrom_);
    }
    if (Rct_Hand) SetPos(Rct_Hand->transform(), {0, 0});
    IsFocusEnd = true;
    if (Img_Hole) Img_Hole->raycastTarget = false;
    if (Rct_Hole) Rct_Hole->gameObject()->SetActive(true);
    if (Rct_Bg) Rct_Bg->SetActive(true);
    // The hole spans both ends. A drag from (200, 300) to (600, 100) gives the centre (400, 200)
    // and a size of 400 x 200, before offset and margin.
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

void UITutorialFocus::Hide() {
    IsFocusEnd = true;
    // Stops a running shrink; otherwise a later Update could finish it and set a tap target for a
    // closed overlay.
    animTime_ = -1;
    if (engine::GameObject* t = tapTarget_.get())
        for (auto* catcher : t->GetComponents<UITutorialButton>()) catcher->Retire();
    tapTarget_ = nullptr;
    if (Img_Hole) Img_Hole->raycastTarget = false;
    if (FocusCanvas) FocusCanvas->SetActive(false);
}

bool UITutorialFocus::shown() const { return FocusCanvas && FocusCanvas->activeSelf(); }

// The hole at its current scale, so during the shrink it is larger than holeSize_. A negative
// margin can push a size below zero; the absolute value keeps the box valid: 40 - 60 = -20 gives a
// width of 20.
engine::Rect UITutorialFocus::holeRect() const {
    const engine::Vector2 size = holeSize_ * holeScale_;
    return {holePos_.x - std::abs(size.x) / 2, holePos_.y - std::abs(size.y) / 2, std::abs(size.x), std::abs(size.y)};
}

void UITutorialFocus::LayOutBlocks() {
    if (Rct_Hole) Rct_Hole->transform()->SetLocalScale({holeScale_, holeScale_, 1});
    if (Rct_HoleBlocks.size() < 4) return;
    const engine::Rect hole = holeRect();
    // Edges on whole pixels, so that the pieces meet without a seam or an overlap.
    const float l = std::round(std::clamp(hole.xMin(), 0.0f, W)), r = std::round(std::clamp(hole.xMax(), 0.0f, W));
    // Clamping keeps a hole that reaches past the screen from giving panels a negative size. A 100
    // x 100 hole in the middle at scale 10 spans y -116 to 884, so b is 0, t is 768 and the bottom
    // and top panels have no height.
    const float b = std::round(std::clamp(hole.yMin(), 0.0f, H)), t = std::round(std::clamp(hole.yMax(), 0.0f, H));
    // Left and right take the full height; bottom and top fill only the hole's column. For a hole
    // over x 583 to 783 and y 334 to 434, the side panels are 583 x 768 and the other two 200 x
    // 334.
    const engine::Rect pieces[4] = {{0, 0, l, H}, {r, 0, W - r, H}, {l, 0, r - l, b}, {l, t, r - l, H - t}};
    for (int i = 0; i < 4; ++i) {
        engine::Image* img = Rct_HoleBlocks[i].get();
        if (!img) continue;
        if (auto* rt = img->gameObject()->GetComponent<engine::RectTransform>())
            rt->size = {pieces[i].width, pieces[i].height};
        SetPos(img->transform(), pieces[i].center());
    }
}

// Runs on unscaled time, so the game's time scale does not slow or stop the overlay. A running
// shrink comes first, then the drag hint, then the jumping hand of a focus.
void UITutorialFocus::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (animTime_ >= 0) {
        animTime_ += dt;
        const float k = Ease(TutorialEase::InQuad, animTime_ / HoleShrinkTime);
        // Goes from 10 to 1. Half way through the time the quadratic ease has reached 0.25, so the
        // scale is still 7.75. The last step may overshoot the duration; FinishFocus then sets the
        // scale to exactly 1.
        holeScale_ = 10 + (1 - 10) * k;
        LayOutBlocks();
        if (animTime_ >= HoleShrinkTime) {
            animTime_ = -1;
            FinishFocus(forceUseButton_);
        }
        return;
    }
    if (!IsFocusEnd || !shown()) return;
    handTime_ += dt;
    if (IsDrag) {
        // The remainder restarts the slide from its beginning each round: with a duration of 2
        // seconds, 5 seconds in is half way through the third slide.
        const float k = Ease(dragEase_, std::fmod(handTime_, dragTime_) / dragTime_);
        SetPos(Rct_HandGroup ? Rct_HandGroup->transform() : nullptr, dragFrom_ + (dragTo_ - dragFrom_) * k);
        return;
    }
    // A widget that hides itself as soon as it is pressed (the battle's start button) never sees the release:
    // a press inside the hole that took it away is its tap.
    if (engine::GameObject* target = tapTarget_.get();
        target && target == _element.get() && !target->activeInHierarchy() && engine::Input::GetMouseButtonDown(0)) {
        // The hole is still where an earlier frame put it, since this branch returns before the
        // position is worked out again.
        const engine::Vector3 p = engine::Input::mousePosition();
        if (holeRect().Contains(engine::Vector2{p.x, p.y}))
            if (auto* catcher = target->GetComponent<UITutorialButton>()) catcher->Catch();
        return;
    }
    // Follows an element that moves. When the placement fails, the last one is kept.
    if (_element) CalculatePos(_element.get(), _focusMargin, _focusOffset, _handOffset);
    // The hand jumps toward its holder and back, forever.
    const float phase = std::fmod(handTime_, 2 * HandJumpTime) / HandJumpTime;
    // Rises from 0 to 1 and falls back, so the sine gives two equal dips per period: the hand is
    // 20 below its holder at 0.75 s, back at 1.5 s and down again at 2.25 s.
    const float along = phase <= 1 ? phase : 2 - phase;
    if (Rct_Hand) SetPos(Rct_Hand->transform(), {0, HandJumpPower * std::sin(float(M_PI) * along)});
}

}  // namespace Tarvel
