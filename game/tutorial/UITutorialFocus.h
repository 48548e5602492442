#pragma once
// The focus of a tutorial step: the screen darkened but for a hole over one interface element or scene object, a
// bouncing hand beside it, and the next tap on it caught once; or a drag hint, a hand sliding again and again from
// one element to another. Positions are logical screen pixels (1366 x 768, y up); viewport positions run from 0 to
// 1 on each axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tarvel {

// Where a focus puts its hole and hand (pure placement, also used by the tests).
struct FocusPlacement {
    engine::Vector2 viewport;  // the element's viewport position
    engine::Vector2 holePos;   // the hole's centre
    engine::Vector2 holeSize;
    engine::Vector2 handPos;
    bool            handMirrored = false;
};

class UITutorialFocus : public engine::Component {
public:
    static constexpr const char* NullElement = "Cannot focus! Element is null.";

    // The hole over an interface element whose world box is `bounds` (screen space), with the margin and offsets.
    static FocusPlacement PlaceOnUi(engine::Rect bounds, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                                    engine::Vector2 handOffset);
    // The hole over a scene object whose renderers span the viewport box `viewportBox`: a square twice its larger side.
    static FocusPlacement PlaceOnModel(engine::Rect viewportBox, engine::Vector2 focusMargin,
                                       engine::Vector2 focusOffset, engine::Vector2 handOffset);

    // Builds the overlay's pieces under `parent` (its canvas).
    static UITutorialFocus* Build(engine::Transform* parent);

    engine::Vector2 Focus(engine::GameObject* element, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                          engine::Vector2 handOffset, bool focusHasAnimation, bool forceUseButton);
    void DragDrop(engine::GameObject* element, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                  engine::Vector2 handOffset, engine::GameObject* elementEnd, float timeDrag, TutorialEase easeDrag);
    // Places hole and hand on the element; false (nothing changed) for a scene object without renderers.
    bool CalculatePos(engine::GameObject* element, engine::Vector2 focusMargin, engine::Vector2 focusOffset,
                      engine::Vector2 handOffset, engine::Vector2* viewport = nullptr);
    void Hide();

    void Update() override;

    bool IsFocusEnd = true;
    bool IsDrag = false;
    bool shown() const;
    engine::Rect holeRect() const;
    // The object that takes the caught tap (the element itself or the hole), none before the focus ends.
    engine::GameObject* tapTarget() const { return tapTarget_.get(); }

    engine::Ref<engine::GameObject> FocusCanvas;
    engine::Ref<engine::RectTransform> Rct_Hole;
    engine::Ref<engine::RectTransform> Rct_HandGroup;
    engine::Ref<engine::RectTransform> Rct_Hand;
    engine::Ref<engine::GameObject> Rct_Bg;
    engine::Ref<engine::Image> Img_Hole;
    std::vector<engine::Ref<engine::Image>> Rct_HoleBlocks;

private:
    // Keeps the values of a focus or drag hint and opens the overlay, not yet ended.
    void Begin(engine::GameObject* element, engine::GameObject* elementEnd, engine::Vector2 focusMargin,
               engine::Vector2 focusOffset, engine::Vector2 handOffset, bool drag);
    void FinishFocus(bool forceUseButton);
    void LayOutBlocks();
    static engine::Vector2 ViewportOf(engine::GameObject* element);
    static bool IsUi(engine::GameObject* element);

    engine::Ref<engine::GameObject> _element;
    engine::Ref<engine::GameObject> _elementEnd;
    engine::Ref<engine::GameObject> tapTarget_;
    engine::Vector2 _focusMargin, _focusOffset, _handOffset;
    engine::Vector2 holePos_, holeSize_, handPos_, dragFrom_, dragTo_;
    float holeScale_ = 1;
    float animTime_ = -1;  // the hole's shrink, in real seconds; below 0: none
    float handTime_ = 0;
    float dragTime_ = 2;
    TutorialEase dragEase_ = TutorialEase::Linear;
    bool forceUseButton_ = false;
};

}  // namespace Tarvel
