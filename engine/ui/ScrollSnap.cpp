/*
 * Keeps a row of pages resting on the current one by moving their parent, content, to minus the
 * page index times the page width. Init places the pages and must run before the first slide;
 * GoToScreen only records the goal and restarts the clock, and Update does the moving. A drag
 * shifts the content directly and hands over to GoToScreen when it ends.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void ScrollSnap::Visit(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("pageWidth", pageWidth);
    v.Field("startingScreen", startingScreen);
}

int ScrollSnap::PageCount() const { return content ? content->childCount() : 0; }

void ScrollSnap::Init() {
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* page = content->GetChild(i);
        Vector3 p = page->localPosition();
        page->SetLocalPosition({pageWidth * float(i), p.y, p.z});
    }
    currentPage_ = std::clamp(startingScreen, 0, std::max(0, PageCount() - 1));
    Vector3 c = content->localPosition();
    content->SetLocalPosition({TargetX(), c.y, c.z});
    // Marks the slide as finished, so Update leaves the content where it was just put.
    slideElapsed_ = SlideSeconds;
    lastX_ = TargetX();
    velocity_ = {};
}

void ScrollSnap::GoToScreen(int page) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (content) slideFrom_ = content->localPosition().x;
    // Restarted even for the current page, so that a short drag slides back.
    slideElapsed_ = 0;
    if (page == currentPage_) return;
    currentPage_ = page;
    OnSelectionPageChangedEvent.Invoke(page);
}

void ScrollSnap::EndDrag(float dx) {
    // Dragging left shows the next page: at width 1366 the limit is 273.2, so -300 advances and
    // -200 returns.
    if (dx < -pageWidth / 5) GoToScreen(currentPage_ + 1);
    else if (dx > pageWidth / 5) GoToScreen(currentPage_ - 1);
    else GoToScreen(currentPage_);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    // Ends a running slide, which would otherwise resume from its old start if the drag changed no
    // page clock.
    slideElapsed_ = SlideSeconds;
}

void ScrollSnap::OnDrag(PointerEventData& e) {
    if (!content) return;
    Vector3 c = content->localPosition();
    content->SetLocalPosition({c.x + e.delta.x, c.y, c.z});
}

void ScrollSnap::OnEndDrag(PointerEventData& e) {
    dragging_ = false;
    EndDrag(e.position.x - e.pressPosition.x);
}

void ScrollSnap::Update() {
    if (!content) return;
    if (!dragging_ && slideElapsed_ < SlideSeconds) {
        slideElapsed_ = std::min(SlideSeconds, slideElapsed_ + Time::unscaledDeltaTime());
        float t = slideElapsed_ / SlideSeconds;
        // Eases out: halfway through the time, 0.75 of the way is covered.
        t = 1 - (1 - t) * (1 - t);
        Vector3 c = content->localPosition();
        content->SetLocalPosition({slideFrom_ + (TargetX() - slideFrom_) * t, c.y, c.z});
    }
    // The content's move since the last frame, whether dragged or sliding.
    float x = content->localPosition().x;
    float dt = Time::unscaledDeltaTime();
    // A frame of zero length reports the plain move instead of dividing by zero.
    velocity_ = {dt > 0 ? (x - lastX_) / dt : x - lastX_, 0};
    lastX_ = x;
}

}  // namespace engine
