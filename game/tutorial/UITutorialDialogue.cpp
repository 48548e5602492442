/*
 * Pages queued lines through a speech box and animates its character and arrow. StartDialogue
 * fills the queue and calls NextDialogue for the first line; each press of the button then calls
 * it again. The press that finds the queue empty hides the box, so two lines take two presses to
 * close. Update only advances the two animation clocks, which StartDialogue and NextDialogue
 * restart.
 */
#include "game/tutorial/UITutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/tutorial/TutorialGame.h"
#include "game/tutorial/TutorialUi.h"

namespace Tarvel {

using namespace TutorialUi;

namespace {

constexpr float NpcSlideTime = 0.35f;
constexpr engine::Vector2 DialogueCentre{683, 250};

}  // namespace


UITutorialDialogue* UITutorialDialogue::Build(engine::Transform* parent) {
    engine::GameObject* canvas = Node(parent, "UIDialogue", {0, 0}, {W, H});
    auto* d = canvas->AddComponent<UITutorialDialogue>();
    d->canvas_dialogue = canvas;
    d->rct_bg = Panel(canvas->transform(), "rct_bg", {W / 2, H / 2}, {W, H}, {0, 0, 0, 0.55f}, true)->gameObject();
    engine::GameObject* pivot = Node(canvas->transform(), "rct_dialogPivot", DialogueCentre, {760, 170});
    d->rct_dialogPivot = pivot->transform();
    // Positions count from the pivot: the character spans x -500 to -380, just left of the box,
    // whose edge is at -370.
    engine::Image* npc = Panel(pivot->transform(), "rct_npc", {-440, 0}, {120, 150}, {0.25f, 0.55f, 0.85f, 1}, false);
    d->rct_npc = npc->transform();
    Panel(npc->transform(), "Face", {0, 28}, {70, 70}, {0.95f, 0.82f, 0.66f, 1}, false);
    Panel(npc->transform(), "Cap", {0, 66}, {84, 20}, {0.12f, 0.3f, 0.5f, 1}, false);
    engine::Image* box =
        Panel(pivot->transform(), "rct_UIRebuilt", {0, 0}, {740, 150}, {0.08f, 0.1f, 0.18f, 0.96f}, false);
    d->txt_dialogue = Label(box->transform(), "txt_dialogue", {0, 6}, {700, 120}, "", 26);
    // Fully transparent but taking pointers, so a tap anywhere on the box turns the page.
    engine::Image* next = Panel(box->transform(), "btn_nextDialogue", {0, 0}, {740, 150}, {0, 0, 0, 0}, true);
    d->btn_nextDialogue = next->gameObject()->AddComponent<engine::Button>();
    engine::Text* arrow = Label(box->transform(), "rct_arrow", {330, -52}, {40, 40}, ">", 28, {1, 0.8f, 0.15f, 1});
    d->rct_arrow = arrow->transform();
    // The handler holds a Ref and tests it, so a click after the dialogue is gone does nothing.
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
    // Without lines the box closes again at once and IsDialogueEnd is true, so a caller waiting on
    // it is not held up.
    if (lines.empty()) {
        engine::Log::Error(NoLines);
        Hide();
        return;
    }
    // The offset moves the pivot, and with it the box and the character together.
    SetPos(rct_dialogPivot.get(), DialogueCentre + npcOffset);
    npcTime_ = 0;
    SetPos(rct_npc.get(), {-440, -400});
    // A single line without the background gets no button or arrow; it stays until Hide or
    // NextDialogue is called from elsewhere.
    const bool paged = showBg || lines.size() > 1;
    if (btn_nextDialogue) btn_nextDialogue->gameObject()->SetActive(paged);
    if (rct_arrow) rct_arrow->gameObject()->SetActive(paged);
    dialogues.assign(lines.begin(), lines.end());
    IsDialogueEnd = false;
    NextDialogue();
}

void UITutorialDialogue::NextDialogue() {
    if (TutorialGame* game = GameScope().Find<TutorialGame>()) game->PlaySound("BtnClick");
    if (dialogues.empty()) {
        Hide();
        return;
    }
    std::string line = dialogues.front();
    dialogues.pop_front();
    // Turns each backslash followed by the letter n into a real line break; the search resumes one
    // past it because two characters became one.
    for (size_t at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at + 1))
        line.replace(at, 2, "\n");
    if (txt_dialogue) txt_dialogue->text = line;
    arrowTime_ = 0;
    if (rct_arrow) rct_arrow->SetLocalScale({0, 1, 1});
}

void UITutorialDialogue::Hide() {
    if (canvas_dialogue) canvas_dialogue->SetActive(false);
    IsDialogueEnd = true;
    dialogues.clear();
}

std::string UITutorialDialogue::shownText() const { return txt_dialogue ? txt_dialogue->text : std::string(); }

bool UITutorialDialogue::nextButtonShown() const {
    return btn_nextDialogue && btn_nextDialogue->gameObject()->activeSelf();
}

void UITutorialDialogue::Update() {
    // Unscaled time keeps the animations running when game time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (npcTime_ >= 0) {
        npcTime_ += dt;
        // Rises from -400 to 0, going about 35 above its resting place halfway through.
        SetPos(rct_npc.get(), {-440, -400 + 400 * OutBack(npcTime_ / NpcSlideTime)});
        if (npcTime_ >= NpcSlideTime) npcTime_ = -1;
    }
    if (arrowTime_ >= 0) {
        arrowTime_ += dt;
        // The arrow stays at zero width for 0.3 s, then opens over 0.15 s, finishing 0.45 s after
        // the line appears.
        const float t = (arrowTime_ - 0.3f) / 0.15f;
        if (rct_arrow) rct_arrow->SetLocalScale({t <= 0 ? 0.0f : OutBack(t), 1, 1});
        if (t >= 1) arrowTime_ = -1;
    }
}

}  // namespace Tarvel
