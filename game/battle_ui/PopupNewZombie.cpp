/*
 * Turns a first encounter with a creep into a timed notice over the battle. ShowNewZombie raises
 * the encounter event, gathers the texts and flags from the creep and its table row, and hands
 * them to the popup through the setup callback of OpenPopup. OnShow then starts one routine that
 * waits out the lead, slows the battle, fills the widgets, steps through the introduction and
 * closes. The button and the line loop meet only in lineDone, which a tap sets and the loop polls
 * each frame.
 */
#include "game/battle_ui/PopupNewZombie.h"

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitCreep.h"
#include "game/data/Tables.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"

namespace Tarvel {

// Empty pieces are dropped, so a text of "A;;B" yields two lines, not three with a blank pause
// between them.
std::vector<std::string> PopupNewZombie::IntroLines(const Dravik::UnitCreep& unit) {
    const CreepRecord* row = Tables::Instance().Creep().Get(unit);
    std::vector<std::string> lines;
    if (!row) return lines;
    for (std::string& line : row->introText.ToListString())
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void PopupNewZombie::ShowNewZombie(Dravik::UnitCreep* unit) {
    if (!unit) return;
    // The event goes out before the popup manager is looked up, so its listeners hear of the creep
    // even when no notice can open.
    Dravik::Dravik::OnNewZombieEncounter(unit);
    PopupManager* popups = PopupManager::GetOrCreate();
    if (!popups) return;
    engine::Ref<Dravik::UnitCreep> creep(unit);
    std::vector<std::string> lines = IntroLines(*unit);
    const CreepRecord* row = Tables::Instance().Creep().Get(*unit);
    // The table's name wins; a missing row or an empty CallName falls back to the unit's own name.
    const std::string name = row && !row->CallName.empty() ? row->CallName : unit->unitName;
    const std::string icon = row ? row->IconName : std::string();
    const bool boss = unit->IsBoss(), flying = unit->IsFlying();
    popups->OpenPopup<PopupNewZombie>(PopupID::PopupNewZombie, [creep, lines, name, icon, boss, flying](PopupNewZombie* p) {
        p->element = creep;
        p->boss = boss;
        p->flying = flying;
        p->dialogues = lines;
        p->displayName = name;
        p->icon = icon;
    });
}

void PopupNewZombie::OnShow() {
    Popup::OnShow();
    // Nothing of the notice shows while the battle runs on for its lead.
    gameObject()->transform()->Find("Backdrop")->gameObject()->SetActive(false);
    if (root) root->gameObject()->SetActive(false);
    StartRoutine(RoutineShow());
}

// The lead runs on game time, but every wait after the hold must use real time: at a scale of
// 0.001, EndSeconds of game time would last about 100 real seconds.
engine::Routine PopupNewZombie::RoutineShow() {
    co_await engine::WaitSeconds{LeadSeconds};
    // Read before the hold below, since afterwards the effective scale would include the notice's
    // own freeze.
    currentTimeScale = engine::TimeScaleArbiter::effectiveScale();
    freeze_.Hold(FreezeScale);
    gameObject()->transform()->Find("Backdrop")->gameObject()->SetActive(true);
    if (root) root->gameObject()->SetActive(true);
    if (txtName) txtName->text = displayName;
    // The creep's picture in its own colours, framed in its kind's colour: a boss dark red, a flyer violet, a
    // walker red; a creep without a picture shows its kind's colour alone.
    const engine::Color kind = boss ? engine::Color{0.75f, 0.12f, 0.12f, 1}
                               : flying ? engine::Color{0.85f, 0.45f, 0.85f, 1}
                                        : engine::Color{0.9f, 0.3f, 0.25f, 1};
    // Boss is tested before flying, so a flying boss is dark red. The frame takes 45% of the
    // kind's colour: a boss's red of 0.75 becomes about 0.34.
    if (imgCreep) {
        imgCreep->sprite = icon;
        imgCreep->color = icon.empty() ? kind : engine::Color::white();
        if (auto* frame = imgCreep->transform()->parent()->gameObject()->GetComponent<engine::Image>())
            frame->color = {kind.r * 0.45f, kind.g * 0.45f, kind.b * 0.45f, 1};
    }
    co_await RoutineShowDialogue(dialogues);
    co_await engine::WaitRealSeconds{EndSeconds};
    // The battle goes back to the speed it had (fast play included): only this notice's hold goes.
    freeze_.Release();
    Close();
}

// The lines are taken by value so that the coroutine owns its copy across every suspension.
engine::Routine PopupNewZombie::RoutineShowDialogue(std::vector<std::string> lines) {
    if (lines.empty()) {
        if (txtLine) txtLine->gameObject()->SetActive(false);
        co_return;
    }
    if (txtLine) txtLine->gameObject()->SetActive(true);
    // Subscribed once and kept in next_; a second subscription would be redundant, as the handler
    // only sets a flag.
    if (btnNext && !next_) next_ = btnNext->onClick.Subscribe([this] { lineDone = true; });
    for (const std::string& line : lines) {
        if (txtLine) txtLine->text = line;
        // Cleared for each line, or the tap that ended one line would skip all the following ones
        // too.
        lineDone = false;
        float shown = 0;
        while (!lineDone && shown < LineSeconds) {
            co_await engine::WaitNextFrame{};
            shown += engine::Time::unscaledDeltaTime();
        }
    }
}

void PopupNewZombie::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("imgCreep", imgCreep);
    v.Field("txtName", txtName);
    v.Field("txtLine", txtLine);
    v.Field("btnNext", btnNext);
}

engine::GameObject* PopupNewZombie::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupNewZombie>(scene, PopupID::PopupNewZombie, {760, 300}, &box);
    MenuUi::Label(box, "Title", {0, 115}, {700, 44}, "New zombie!", {1, 0.85f, 0.2f, 1});
    engine::Image* frame = MenuUi::Panel(box, "Picture", {-255, -10}, {180, 180}, "", {0.35f, 0.12f, 0.12f, 1});
    // The icon must stay a direct child of the Picture panel: RoutineShow reaches the frame to
    // tint through the icon's parent.
    p->imgCreep = MenuUi::Panel(frame->transform(), "Icon", {0, 0}, {150, 150}, "", {0.9f, 0.3f, 0.25f, 1});
    p->txtName = MenuUi::Label(box, "Name", {95, 55}, {480, 50}, "");
    p->txtLine = MenuUi::Label(box, "Line", {95, -25}, {480, 110}, "");
    p->btnNext = MenuUi::MakeButton(box, "BtnNext", {245, -110}, {180, 56}, "Next");
    return p->gameObject();
}

void PopupNewZombie::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupNewZombie), BuildTemplate);
}

}  // namespace Tarvel
