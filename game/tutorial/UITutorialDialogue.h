/*
 * Callers start the box with StartDialogue and can poll IsDialogueEnd, which turns false once
 * there are lines to show and true again in Hide.
 */
#pragma once
// The dialogue box of a tutorial step: a character with a speech box that pages through text lines.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Tarvel {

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
    // Lines still to come; the one on screen has already been taken out.
    std::deque<std::string> dialogues;

private:
    // Seconds since each animation began; below 0 it is not running, and setting 0 starts it.
    float npcTime_ = -1;
    float arrowTime_ = -1;
};

}  // namespace Tarvel
