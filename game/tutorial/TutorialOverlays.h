#pragma once
// What the player sees and touches of a tutorial step: the focus (the screen darkened but for a hole over one
// element, a bouncing hand beside it, and the next tap on it caught once), the drag hint (a hand sliding from one
// element to another), the dialogue box that pages through lines, the one-shot tap catcher, and the marker that
// registers an interface element or scene object with the tutorial runner under its element or canvas value.
//
// Positions are logical screen pixels (1366 x 768, y up); viewport positions run from 0 to 1 on each axis.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tarvel {

// An object of the tutorial canvas with a rectangle of `size` at `pos` from its parent.
engine::GameObject* TutorialUiNode(engine::Transform* parent, const char* name, engine::Vector2 pos,
                                   engine::Vector2 size);

// The one-shot tap catcher: on the first tap of its object (a press released on it, or a click of its button) it
// raises its event on the tutorial runner's channel and removes itself, so it reacts to one tap only. A widget
// that hides itself while a press is on it (the battle's start button) counts the press. The widget's own action
// runs as well.
class UITutorialButton : public engine::Component, public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(engine::PointerEventData&) override;
    void SetEvent(TutorialEventType e) { clickEv = e; }
    // Takes the tap: raises the event once and removes the catcher.
    void Catch();
    // Removes the catcher without raising anything.
    void Retire();
    bool spent() const { return spent_; }

    TutorialEventType clickEv = TutorialEventType::OnClickButton;

private:
    engine::Ref<engine::Button> button_;
    engine::EventToken token_;
    bool pressed_ = false;
    bool spent_ = false;
};

// Marks an interface element (or canvas) with its tutorial value and registers it with the runner when created.
class UITutorialElement : public engine::Component {
public:
    // Puts a marker on `go` (none when `go` is none) and registers it.
    static UITutorialElement* Mark(engine::GameObject* go, TutorialElementType element,
                                   TutorialGameCanvas canvas = TutorialGameCanvas::None);
    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

    TutorialElementType ElementType = TutorialElementType::None;
    TutorialGameCanvas  CanvasType = TutorialGameCanvas::None;

private:
    bool registered_ = false;
    void Register();
};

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

class UITutorialDialogue : public engine::Component {
public:
    static constexpr const char* NoLines = "Cannot show dialogues! Dialogues is null or empty";

    static UITutorialDialogue* Build(engine::Transform* parent);

    void StartDialogue(const std::vector<std::string>& lines, engine::Vector2 npcOffset, bool showBg);
    void NextDialogue();
    void Hide();
    void Update() override;

    bool IsDialogueEnd = true;
    std::string shownText() const;
    bool nextButtonShown() const;

    engine::Ref<engine::GameObject> canvas_dialogue;
    engine::Ref<engine::Text> txt_dialogue;
    engine::Ref<engine::Button> btn_nextDialogue;
    engine::Ref<engine::GameObject> rct_bg;
    engine::Ref<engine::Transform> rct_dialogPivot;
    engine::Ref<engine::Transform> rct_npc;
    engine::Ref<engine::Transform> rct_arrow;
    std::deque<std::string> dialogues;

private:
    float npcTime_ = -1;
    float arrowTime_ = -1;
};

}  // namespace Tarvel
