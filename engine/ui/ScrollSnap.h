#pragma once
// A horizontal view of equal pages that always comes to rest on one page: its content holds the pages side by
// side, one page width apart; going to a page slides the content there in real time and announces the page. A
// drag moves the content with the pointer and, when it ends, settles on the page it was dragged toward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class ScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static constexpr float SlideSeconds = 0.25f;

    // Lays the pages out and rests on `startingScreen`; announces nothing.
    void Init();
    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    // Slides to a page (clamped to the pages); announces it when it differs from the current one.
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    // A drag that ended `dx` pixels from its start: past a fifth of a page it moves one page that way.
    void EndDrag(float dx);
    // How fast the content moved over the last frame, in pixels per second of real time; zero at rest.
    Vector2 velocity() const { return velocity_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Update() override;
    void Visit(FieldVisitor& v) override;

    Ref<Transform> content;
    float pageWidth = 1366;
    int startingScreen = 0;
    Event<int> OnSelectionPageChangedEvent;

private:
    float TargetX() const { return -pageWidth * float(currentPage_); }
    int currentPage_ = 0;
    float slideFrom_ = 0;
    float slideElapsed_ = SlideSeconds;
    bool dragging_ = false;
    Vector2 velocity_;
    float lastX_ = 0;
};

}  // namespace engine
