/*
 * Keeps the booster buttons in step with AbilityManager and turns presses into activations. Build
 * makes the node and its cancel button; Start then reads the configured ids, adds a slot for each
 * matching ability and subscribes to activations, item changes and the end of the warm-up. Those
 * events and the per-frame Update refresh the slots. A press runs through OnAbilityButton, which
 * settles stock, cancelling, readiness and the touch pick, and ends in UseBooster, which starts
 * aiming through UIControl or fires at once. Slots hold an ability's index, and the ability is
 * looked up again whenever it is needed.
 */
#include "game/battle_ui/UIAbilityButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/UIControl.h"
#include "game/combat/Dravik.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupID.h"
#include "game/menus/PopupManager.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/skills/Ability.h"
#include "game/skills/AbilityManager.h"

namespace Dravik {

namespace {

using Tarvel::MenuUi;

constexpr engine::Vector2 ButtonSize{96, 96};
constexpr float           ButtonStep = 112;
constexpr float           BarY = 62;        // screen points from the bottom
constexpr float           BarCentreX = 683;
// Update divides by this, so it must stay above zero.
constexpr float           FlashSeconds = 0.5f;

struct BarState {
    UIAbilityButton* instance = nullptr;
};

BarState& S() { return Tarvel::BattleScope().State<BarState>(); }

Tarvel::ItemManager* Items() {
    Tarvel::UserData* u = Tarvel::UserData::Instance();
    return u ? u->itemManager.get() : nullptr;
}

// Gives 0 when there is no user data, no item manager or no booster item for the ability, so each
// of these shows as "+" and a press takes the path for an empty stock.
int32_t Held(const Ability& a) {
    Tarvel::ItemID item{};
    Tarvel::ItemManager* items = Items();
    return items && a.GetBoosterItem(item) ? items->Item(item) : 0;
}

// Ready has no message: UseBooster asks for the status again after a failed activation, and that
// answer may be Ready.
void Refused(Ability::Status s) {
    switch (s) {
    case Ability::Status::OnCooldown: GameControl::InvalidAction("Ability is on cooldown"); break;
    case Ability::Status::InsufficientRsc: GameControl::InvalidAction("Insufficient resource"); break;
    case Ability::Status::UseLimitReached: GameControl::InvalidAction("Use limit exceeded"); break;
    case Ability::Status::Ready: break;
    }
}

}  // namespace

UIAbilityButton* UIAbilityButton::Instance() { return S().instance; }

UIAbilityButton* UIAbilityButton::Build(engine::Transform* canvas) {
    RegisterType();
    engine::GameObject* bar = MenuUi::Node(canvas, "AbilityButtons", {0, 0}, MenuUi::ScreenSize);
    auto* self = bar->AddComponent<UIAbilityButton>();
    engine::Text* label = nullptr;
    self->buttonClearSelect = MenuUi::MakeButton(bar->transform(), "ClearSelect", {BarCentreX - ButtonStep * 3.2f, BarY},
                                                 {96, 56}, "Cancel", &label, {0.55f, 0.2f, 0.2f, 1});
    self->buttonClearSelect->onClick.Subscribe([] { ClearSelect(); });
    self->buttonClearSelect->gameObject()->SetActive(false);
    return self;
}

// isInit turns true on the last line, so Update and NewAbility do nothing until the slots are
// complete. With abilities disabled the bar switches itself off and isInit stays false for good.
void UIAbilityButton::Start() {
    S().instance = this;
    isInit = false;
    if (!AbilityManager::IsEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    abilityIdsToBooster = Tarvel::GameConfigTable::AbilityToBoosterIds();
    const std::vector<Ability>& list = AbilityManager::GetAbilityList();
    // The buttons follow the order of the ability list, not that of the configured ids. The list
    // position is stored as the slot's index and later compared with an ability's instanceID, so
    // the two must agree.
    for (size_t i = 0; i < list.size(); ++i)
        if (std::find(abilityIdsToBooster.begin(), abilityIdsToBooster.end(), list[i].prefabID) !=
            abilityIdsToBooster.end())
            AddAbilityButton(int32_t(i));
    // The handlers capture a bare this, so OnDestroy has to unsubscribe them before the bar is
    // gone.
    activateToken_ = AbilityManager::onActivateAbility().Subscribe([this](Ability* a) { OnActivateAbility(a); });
    if (Tarvel::ItemManager* items = Items())
        itemToken_ = items->OnItemChange.Subscribe([this](Tarvel::ItemID id, int32_t n) { OnItemChange(id, n); });
    // The bar appears when the warm-up ends; a battle without a warm-up shows it at once.
    QuorGameControl* q = QuorGameControl::HasInstance() ? QuorGameControl::Instance() : nullptr;
    if (q) warmupToken_ = q->WarmupEndAction.Subscribe([this] { WarmupEndAction(); });
    // Buttons are held back when a QuorGameControl exists and the game has not started;
    // WarmupEndAction then shows them.
    const bool warming = q && !GameControl::HasGameStarted();
    for (Slot& s : abilityButtons) s.button->gameObject()->SetActive(!warming);
    ShowClear(false);
    isInit = true;
}

void UIAbilityButton::AddAbilityButton(int32_t abilityIndex) {
    const Ability* a = AbilityManager::GetAbility(abilityIndex);
    if (!a) return;
    const size_t k = abilityButtons.size();
    // The third button sits on the bar's centre: k = 0 gives 683 - 224 = 459, k = 2 gives 683 and
    // k = 4 gives 907, so five buttons are centred and further ones extend to the right.
    const engine::Vector2 pos{BarCentreX - ButtonStep * 2 + ButtonStep * float(k), BarY};
    Slot s;
    s.abilityIndex = abilityIndex;
    const std::string itemName = Ability::BoosterItemName(a->name);
    s.button = MenuUi::MakeButton(transform(), itemName, pos, ButtonSize, "", nullptr, {0.18f, 0.22f, 0.3f, 1});
    engine::Transform* t = s.button->transform();
    // The booster's own picture; a booster without one shows its name's badge rather than a blank square.
    s.imgMain = MenuUi::Panel(t, "Icon", {0, 6}, {72, 72}, a->icon.empty() ? itemName : a->icon, engine::Color::white());
    // The pictures laid over the button are no raycast targets, which leaves the pointer to the
    // button beneath them.
    s.imgMain->raycastTarget = false;
    s.imgDisabled = MenuUi::Panel(t, "Disabled", {0, 6}, {72, 72}, "", {0.05f, 0.05f, 0.08f, 0.55f});
    s.imgDisabled->raycastTarget = false;
    s.imgAlt = MenuUi::Panel(t, "Cooldown", {0, 6}, {72, 72}, "", {0.02f, 0.02f, 0.05f, 0.7f});
    s.imgAlt->type = engine::ImageType::Filled;
    s.imgAlt->fillMethod = engine::FillMethod::Radial360;
    s.imgAlt->SetFillAmount(0);
    s.imgAlt->raycastTarget = false;
    s.imgHighlight = MenuUi::Panel(t, "Highlight", {0, 0}, ButtonSize, "", {1, 0.92f, 0.016f, 0});
    s.imgHighlight->raycastTarget = false;
    s.lbAlt = MenuUi::Label(t, "Count", {30, 32}, {40, 28}, "", {1, 1, 1, 1});
    s.lbAlt->fontSize = 20;
    s.lbCost = MenuUi::Label(t, "Cost", {0, -36}, {90, 24}, "", {0.55f, 0.85f, 1, 1});
    s.lbCost->fontSize = 18;
    s.lbUses = MenuUi::Label(t, "Uses", {-28, 32}, {44, 28}, "", {1, 0.85f, 0.4f, 1});
    s.lbUses->fontSize = 16;
    abilityButtons.push_back(s);
    const size_t slot = abilityButtons.size() - 1;
    // The callback captures the slot's number rather than a reference, because a later push_back
    // may move the slots in memory. Slots are never removed here, so the number stays right.
    abilityButtons.back().button->onClick.Subscribe([this, slot] { OnAbilityButton(slot); });
    RefreshCount(abilityButtons.back());
}

// Reads everything afresh from the ability and the item manager, so it can be called at any time
// and any number of times. With none held the dark cover goes on; a cost of 0 leaves the price
// blank.
void UIAbilityButton::RefreshCount(Slot& s) {
    const Ability* a = AbilityManager::GetAbility(s.abilityIndex);
    if (!a) return;
    const int32_t held = Held(*a);
    if (s.lbAlt) s.lbAlt->text = held <= 0 ? "+" : std::to_string(held);
    if (s.imgDisabled) s.imgDisabled->gameObject()->SetActive(held <= 0);
    if (s.lbCost) s.lbCost->text = a->GetCost() > 0 ? std::to_string(a->GetCost()) : "";
    if (s.lbUses) s.lbUses->text = a->GetUseLimitText();
}

void UIAbilityButton::Update() {
    if (!isInit) return;
    // Unscaled time lets the flash run out even while the game's time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    for (Slot& s : abilityButtons) {
        const Ability* a = AbilityManager::GetAbility(s.abilityIndex);
        if (!a || !s.imgAlt) continue;
        if (a->OnCooldown()) {
            s.imgAlt->gameObject()->SetActive(true);
            // The cover shrinks as the ratio grows: a ratio of 0.25 leaves three quarters of the
            // icon covered.
            s.imgAlt->SetFillAmount(1 - a->GetCDRatio());
        } else {
            if (s.imgAlt->fillAmount() > 0) {
                s.imgAlt->SetFillAmount(0);
                s.flash = FlashSeconds;
            }
            // A booster at its use limit stays covered.
            s.imgAlt->gameObject()->SetActive(a->UseLimitReached());
            if (a->UseLimitReached()) s.imgAlt->SetFillAmount(1);
        }
        if (s.imgHighlight) {
            s.flash = std::max(0.0f, s.flash - dt);
            // Opacity and size fall together with the time left: at 0.25 of the 0.5 seconds the
            // alpha is 0.4 and the scale 1.175; at 0 the flash is invisible and back to normal
            // size.
            s.imgHighlight->color.a = s.flash / FlashSeconds * 0.8f;
            const float scale = 1 + 0.35f * (s.flash / FlashSeconds);
            s.imgHighlight->transform()->SetLocalScale({scale, scale, 1});
        }
        if (s.lbUses) s.lbUses->text = a->GetUseLimitText();
        if (s.lbCost) s.lbCost->text = a->GetCost() > 0 ? std::to_string(a->GetCost()) : "";
    }
}

// The order of the tests matters: stock comes first, then cancelling an aim, then readiness, then
// the touch pick. Cancelling must precede the readiness test, or a booster that became unready
// while aiming could not be put down with its own button.
void UIAbilityButton::OnAbilityButton(size_t slot) {
    if (slot >= abilityButtons.size()) return;
    MenuUi::Sound("BtnClick");
    const int32_t i = abilityButtons[slot].abilityIndex;
    const Ability* a = AbilityManager::GetAbility(i);
    if (!a) return;
    if (Held(*a) <= 0) {
        if (Tarvel::TutorialManager::IsPlaying()) return;
        // The counter runs down: it starts at 2, each accepted offer takes one off, and at 0 a
        // press opens the shop instead. During a tutorial neither is offered.
        if (rewardsWatched <= 0) {
            if (Tarvel::PopupManager* popups = Tarvel::PopupManager::Instance())
                popups->OpenPopupAny(Tarvel::PopupID::PopupShopBoosterInGame, nullptr);
            return;
        }
        Tarvel::GameScene* scene = Tarvel::GameScene::Instance();
        if (!scene) return;
        // The offer can be answered after the bar has been destroyed, so the callback holds a Ref
        // and tests it first.
        engine::Ref<UIAbilityButton> self(this);
        scene->OfferPaidUse("Are you activating this booster?\nAttempt left: " + std::to_string(rewardsWatched),
                            PaidUseGems, [self, slot] {
                                if (!self) return;
                                --self->rewardsWatched;
                                self->UseBooster(slot);
                            });
        return;
    }
    pendingTgtSelectIdx = -1;
    // The same booster pressed again while it waits for its target: the aim is cancelled.
    if (AbilityManager::GetPendingTargetAbilityIndex() == i || Tarvel::UIControl::GetPendingAbilityIdx() == i) {
        Tarvel::UIControl::ClearSelectedAbility();
        ShowClear(false);
        return;
    }
    // Tested before the touch pick, so a booster that is not ready is refused on the first tap and
    // never becomes the picked one.
    const Ability::Status status = AbilityManager::IsReady(i);
    if (status != Ability::Status::Ready) {
        Refused(status);
        return;
    }
    // By touch, a booster that fires at once takes two presses: the first only picks it.
    if (Tarvel::UIControl::InTouchMode() && !AbilityManager::RequireTargetSelection(i)) {
        // Example: a tap on booster 2 stores 2 and shows the cancel button; a tap on booster 3
        // moves the pick to 3; a second tap on 3 clears the pick and goes on to UseBooster.
        if (touchModeButtonIdx != i) {
            touchModeButtonIdx = i;
            ShowClear(true);
            return;
        }
        touchModeButtonIdx = -1;
        ShowClear(false);
    }
    UseBooster(slot);
}

// The common end of a normal press and an accepted paid offer. An aimed booster is only selected
// here and fires later, once a target is given; the others need no point and are activated with a
// zero position.
void UIAbilityButton::UseBooster(size_t slot) {
    const int32_t i = abilityButtons[slot].abilityIndex;
    if (AbilityManager::RequireTargetSelection(i)) {
        Tarvel::UIControl::SelectAbility(i);
        ShowClear(true);
        pendingTgtSelectIdx = i;
        return;
    }
    if (!AbilityManager::ActivateAbility(i, {0, 0, 0})) Refused(AbilityManager::IsReady(i));
}

// Runs for an activation from any source, not just this bar's buttons. The cover is filled at
// once, without waiting for Update, and the cancel button goes because the aim or pick is over.
void UIAbilityButton::OnActivateAbility(Ability* ability) {
    if (!ability) return;
    for (Slot& s : abilityButtons)
        if (s.abilityIndex == ability->instanceID && s.imgAlt) {
            s.imgAlt->gameObject()->SetActive(true);
            s.imgAlt->SetFillAmount(1);
        }
    ShowClear(false);
    pendingTgtSelectIdx = -1;
}

// The count passed in is ignored, since RefreshCount reads the holding itself; only slots whose
// booster uses this item are redrawn.
void UIAbilityButton::OnItemChange(Tarvel::ItemID item, int32_t) {
    for (Slot& s : abilityButtons) {
        const Ability* a = AbilityManager::GetAbility(s.abilityIndex);
        Tarvel::ItemID own{};
        if (a && a->GetBoosterItem(own) && own == item) RefreshCount(s);
    }
}

void UIAbilityButton::WarmupEndAction() {
    for (Slot& s : abilityButtons)
        if (s.button) s.button->gameObject()->SetActive(true);
}

// A call before Start has finished is dropped, as Start reads the whole ability list itself. An
// ability outside the configured ids gets no button.
void UIAbilityButton::NewAbility(Ability* ability) {
    UIAbilityButton* bar = Instance();
    if (!bar || !ability || !bar->isInit) return;
    if (std::find(bar->abilityIdsToBooster.begin(), bar->abilityIdsToBooster.end(), ability->prefabID) ==
        bar->abilityIdsToBooster.end())
        return;
    for (Slot& s : bar->abilityButtons)
        if (s.abilityIndex == ability->instanceID) {
            // A booster that took another's place: the same button now fires it.
            s.imgMain->sprite = ability->icon;
            bar->RefreshCount(s);
            return;
        }
    bar->AddAbilityButton(ability->instanceID);
}

// A touch pick exists only in this bar, so clearing it leaves UIControl alone; otherwise the
// selection in UIControl is cleared, which also works when there is no bar.
void UIAbilityButton::ClearSelect() {
    if (!AbilityManager::IsEnabled()) return;
    UIAbilityButton* bar = Instance();
    if (bar && bar->touchModeButtonIdx >= 0) bar->touchModeButtonIdx = -1;
    else Tarvel::UIControl::ClearSelectedAbility();
    if (bar) {
        bar->ShowClear(false);
        bar->pendingTgtSelectIdx = -1;
    }
}

void UIAbilityButton::ShowClear(bool on) {
    if (buttonClearSelect) buttonClearSelect->gameObject()->SetActive(on);
}

void UIAbilityButton::OnDestroy() {
    AbilityManager::onActivateAbility().Unsubscribe(activateToken_);
    if (Tarvel::ItemManager* items = Items()) items->OnItemChange.Unsubscribe(itemToken_);
    if (QuorGameControl* q = QuorGameControl::HasInstance() ? QuorGameControl::Instance() : nullptr)
        q->WarmupEndAction.Unsubscribe(warmupToken_);
    // Only the bar's own entry is cleared, so a newer bar that has already registered stays in
    // place.
    if (S().instance == this) S().instance = nullptr;
}

void UIAbilityButton::Visit(engine::FieldVisitor& v) { v.Field("rewardsWatched", rewardsWatched); }

void UIAbilityButton::RegisterType() { engine::ComponentRegistry::Register<UIAbilityButton>("UIAbilityButton"); }

}  // namespace Dravik
