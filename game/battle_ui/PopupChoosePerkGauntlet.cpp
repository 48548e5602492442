/*
 * Draws weighted perks for a gauntlet level, offers them in a popup that pauses the battle, and
 * lists perks in a second popup. ShowChoosePerk opens the offer, ShowPopup prepares the draw and
 * rolls, ShowOffer fills the badges, and clicking a badge copies its perk into chosenPerks. A
 * reroll runs the same roll and fills the same badges again. The draw pools and chosen perks live
 * in the battle's state, not in the popup, so they carry over from one offer to the next until
 * OnQuorGameWakeup resets them.
 */
#include "game/battle_ui/PopupChoosePerkGauntlet.h"

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/UIElementPerk.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/skills/PerkDB.h"

namespace Tarvel {

namespace {

// What a battle keeps of its perk choice: the draw pools and the perks chosen.
struct PerkChoiceState {
    GauntletPerkDraw          draw;
    std::vector<Dravik::Perk> chosenPerks;
};

PerkChoiceState& S() { return BattleScope().State<PerkChoiceState>(); }

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The tier of the first row listing the perk, 0 when none does.
int32_t TierOf(int32_t perkId) {
    for (const auto& [tier, ids] : Tables::Instance().PerkTier().perkListByTier())
        if (Holds(ids, perkId)) return tier;
    return 0;
}

}  // namespace

// ---- Draws

void GauntletPerkDraw::Build(PerkTierTable& table) {
    // Weights are stored as repeated entries, so a uniform pick from a list is a weighted pick. A
    // row with perks 11 and 12 and a PerkChance of 2 adds 11, 11, 12, 12 to its tier's pool; rows
    // of the same tier share one pool.
    PerkPoolByTier.clear();
    TierChanceByLevel.clear();
    for (auto& row : table.items) {
        std::vector<int32_t>& pool = PerkPoolByTier[row.Tier];
        for (int32_t id : row.PerkList.ToListInt())
            for (int32_t k = 0; k < row.PerkChance; ++k) pool.push_back(id);
    }
    if (!table.items.empty()) {
        // The first row sets how many levels exist, counted from 0. A row with fewer weights adds
        // nothing at the levels it lacks, and a level where all weights are 0 still gets an entry,
        // an empty one, which RollOnePerk reports. Weights of 3 and 1 give four entries, so the
        // first tier comes up three times in four.
        const size_t levels = table.items.front().TierChance().size();
        for (size_t L = 0; L < levels; ++L) {
            std::vector<int32_t>& tiers = TierChanceByLevel[int32_t(L)];
            for (auto& row : table.items) {
                const std::vector<int32_t>& w = row.TierChance();
                for (int32_t k = 0; L < w.size() && k < w[L]; ++k) tiers.push_back(row.Tier);
            }
        }
    }
    built = true;
}

// Picks a tier by the level's weights, then a perk from that tier's pool. Two lists hold perks
// back: rolledIds has those drawn since the popup opened or since the list last ran out, and
// chosenPIds has those drawn for the current offer, whether or not the player takes them.
GauntletPerkDraw::Rolled GauntletPerkDraw::RollOnePerk(int32_t levelGauntlet) {
    if (TierChanceByLevel.empty()) {
        engine::Log::Error("The perk tiers have no weights; no perk is drawn");
        return {};
    }
    auto level = TierChanceByLevel.find(levelGauntlet);
    // A level the table does not list uses the last entry, so gauntlet levels beyond the table
    // keep its final weights.
    const std::vector<int32_t>& tiers = level != TierChanceByLevel.end() ? level->second : TierChanceByLevel.rbegin()->second;
    if (tiers.empty()) {
        engine::Log::Error("The perk tiers weigh nothing at gauntlet level " + std::to_string(levelGauntlet));
        return {};
    }
    const int32_t tier = tiers[size_t(engine::Random::Range(0, int(tiers.size())))];
    std::vector<int32_t>& pool = PerkPoolByTier[tier];
    std::vector<int32_t> candidates;
    // Repeated ids are copied as often as they occur, which keeps the perk weights among the
    // candidates.
    for (int32_t id : pool)
        if (!Holds(rolledIds, id) && !Holds(chosenPIds, id)) candidates.push_back(id);
    // When rerolls have used up the tier, perks from earlier offers of this opening are allowed
    // again, but never one already in the current offer. Clearing rolledIds starts the count
    // afresh for all tiers, not just this one.
    if (candidates.empty()) {
        for (int32_t id : pool)
            if (!Holds(chosenPIds, id)) candidates.push_back(id);
        rolledIds.clear();
    }
    const int32_t id = candidates.empty() ? 0 : candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    if (!Holds(rolledIds, id)) rolledIds.push_back(id);
    chosenPIds.push_back(id);
    // One copy leaves the pool for each draw, even if the player picks another perk, so a perk
    // grows rarer as it is shown. From 11, 11, 12 a draw of 11 leaves 11, 12, and its share falls
    // from two thirds to a half. The pool is only refilled by Build.
    if (auto copy = std::find(pool.begin(), pool.end(), id); copy != pool.end()) pool.erase(copy);
    if (!Dravik::PerkDB::GetItem(id)) {
        engine::Log::Error("perk id " + std::to_string(id) + " khong ton tai");
        return {id, 0};
    }
    return {id, tier};
}

std::vector<GauntletPerkDraw::Rolled> GauntletPerkDraw::RollThree(int32_t levelGauntlet) {
    // Cleared for each offer so its perks differ among themselves; rolledIds is left alone so that
    // a reroll avoids what was just shown.
    chosenPIds.clear();
    std::vector<Rolled> out;
    for (int i = 0; i < PopupChoosePerkGauntlet::OfferCount; ++i) out.push_back(RollOnePerk(levelGauntlet));
    return out;
}

// ---- The offer

std::vector<Dravik::Perk>& PopupChoosePerkGauntlet::chosenPerks() { return S().chosenPerks; }

GauntletPerkDraw& PopupChoosePerkGauntlet::Draw() { return S().draw; }

void PopupChoosePerkGauntlet::ShowChoosePerk(int32_t levelGauntlet) {
    // A battle played without its interface (the campaign check, benchmarks) has nobody to choose: no offer, so
    // the run is never paused for good.
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !GameScene::Instance()) return;
    // The level is captured by value, so the callback does not depend on this call's arguments
    // still being alive.
    popups->OpenPopup<PopupChoosePerkGauntlet>(PopupID::PopupChoosePerkGauntlet, [levelGauntlet](PopupChoosePerkGauntlet* p) {
        p->ShowPopup(levelGauntlet);
    });
}

void PopupChoosePerkGauntlet::OnQuorGameWakeup() {
    PerkChoiceState& s = S();
    s.chosenPerks.clear();
    // A fresh draw is not marked as built, so the next InitData fills the pools again, including
    // the copies that earlier draws removed.
    s.draw = GauntletPerkDraw{};
}

void PopupChoosePerkGauntlet::InitData() {
    if (btn_Reroll) btn_Reroll->gameObject()->SetActive(Dravik::RscManager::HasSufficientRsc(coinToReroll));
    if (!init) {
        init = true;
        if (btn_Reroll) btn_Reroll->gameObject()->SetActive(false);
        // The cost is read and the click handler wired once per popup object, while the draw below
        // is checked at every opening because it belongs to the battle.
        coin = GameConfigTable::GauntletRerollCost();
        coinToReroll = {coin};
        if (tmp_RerollCost) tmp_RerollCost->text = "x" + std::to_string(coin);
        MenuUi::Rewire(btn_Reroll.get(), [this] { OnReroll(); });
    }
    if (!Draw().built) Draw().Build(Tables::Instance().PerkTier());
}

void PopupChoosePerkGauntlet::ShowPopup(int32_t level) {
    // Must come before the roll, since RollOnePerk draws nothing from unbuilt tables.
    InitData();
    levelGauntlet = level;
    // The memory of shown perks covers one opening and its rerolls; a later level may offer the
    // same perks again.
    Draw().rolledIds.clear();
    ShowOffer(Draw().RollThree(levelGauntlet));
}

void PopupChoosePerkGauntlet::ShowOffer(const std::vector<GauntletPerkDraw::Rolled>& perks) {
    // Stops at the shorter of the two lists, so badges and rolls need not match in number. A perk
    // the database lacks still fills its badge, with an empty icon and text.
    for (size_t i = 0; i < PerkList.size() && i < perks.size(); ++i) {
        Dravik::UIElementPerk* badge = PerkList[i].get();
        if (!badge) continue;
        const Dravik::Perk* perk = Dravik::PerkDB::GetItem(perks[i].id);
        badge->Init(perks[i].id, perk ? perk->icon : "", perk ? perk->desp : "", perks[i].tier, true, [this](int32_t id) {
            skipClose(false);  // the choice closes the offer
            // The perk is looked up again by id and copied into the battle's state, so it stays
            // after the popup closes. An unknown id adds nothing.
            if (const Dravik::Perk* chosen = Dravik::PerkDB::GetItem(id)) {
                chosenPerks().push_back(*chosen);
                engine::Log::Info("Gauntlet perk chosen: " + chosen->name + " (" + std::to_string(id) + ") at level " +
                                  std::to_string(levelGauntlet));
            }
        });
    }
}

void PopupChoosePerkGauntlet::OnReroll() {
    MenuUi::Sound("BtnClick");
    // The new offer depends on the payment: if SpendRsc refuses, the current perks stay. The
    // button is then checked against what is left, so with a cost of 50 and 120 coins it stays
    // after the first reroll (70 left) and goes after the second (20 left).
    if (Dravik::RscManager::SpendRsc(coinToReroll)) ShowOffer(Draw().RollThree(levelGauntlet));
    if (btn_Reroll) btn_Reroll->gameObject()->SetActive(Dravik::RscManager::HasSufficientRsc(coinToReroll));
}

void PopupChoosePerkGauntlet::OnShow() {
    Popup::OnShow();
    // Only a choice closes the offer: the back key would leave the battle paused with nothing to resume it.
    skipClose(true);
    // Input is blocked for a moment so that a tap meant for the battle does not pick a perk as the
    // popup appears; AllowInputLater lifts the block.
    if (can_group) can_group->interactable = false;
    Dravik::GameControl::PauseGame();
    StartRoutine(AllowInputLater());
    // An open perk list is closed so that it does not stay up together with the offer.
    if (PopupManager* popups = PopupManager::Instance())
        if (Popup* list = popups->GetPopup(PopupID::PopupPerkList); list && list->gameObject()->activeSelf()) list->Close();
}

engine::Routine PopupChoosePerkGauntlet::AllowInputLater() {
    // Waits in real time because the battle has just been paused, so the block ends whatever the
    // game's time scale is.
    co_await engine::WaitRealSeconds{InputBlockSeconds};
    if (can_group) can_group->interactable = true;
}

void PopupChoosePerkGauntlet::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    // Only the references set by BuildTemplate are visited; init, the reroll cost and the level
    // are filled in at run time by InitData and ShowPopup.
    v.Field("PerkList", PerkList);
    v.Field("can_group", can_group);
    v.Field("btn_Reroll", btn_Reroll);
    v.Field("tmp_RerollCost", tmp_RerollCost);
}

engine::GameObject* PopupChoosePerkGauntlet::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupChoosePerkGauntlet>(scene, PopupID::PopupChoosePerkGauntlet, {980, 460}, &box);
    p->can_group = box->gameObject()->AddComponent<engine::CanvasGroup>();
    MenuUi::Label(box, "Title", {0, 170}, {700, 70}, "Choose a perk", {1, 0.85f, 0.3f, 1});
    // OfferCount also drives RollThree, so each roll has a badge. The first three sit at x -310, 0
    // and 310.
    for (int i = 0; i < OfferCount; ++i)
        p->PerkList.push_back(Dravik::UIElementPerk::Build(box, "Perk" + std::to_string(i + 1), {float(-310 + 310 * i), 20}));
    engine::Text* label = nullptr;
    p->btn_Reroll = MenuUi::MakeButton(box, "BtnReroll", {0, -160}, {240, 80}, "Reroll", &label, {0.2f, 0.6f, 0.3f, 1});
    // The label moves left to make room for the coin and the cost. The coin image ignores raycasts
    // so that it does not take clicks from the button under it, and the cost text is a placeholder
    // until InitData sets it.
    label->transform()->SetLocalPosition({-40, 0, 0});
    MenuUi::Panel(p->btn_Reroll->transform(), "Coin", {40, 0}, {36, 36}, "Coin", {1, 0.8f, 0.2f, 1})->raycastTarget = false;
    p->tmp_RerollCost = MenuUi::Label(p->btn_Reroll->transform(), "Cost", {85, 0}, {70, 50}, "x50");
    return p->gameObject();
}

void PopupChoosePerkGauntlet::RegisterTemplate() {
    Dravik::UIElementPerk::RegisterType();
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupChoosePerkGauntlet), BuildTemplate);
}

// ---- The perk list

void PopupPerkList::OnShow() {
    Popup::OnShow();
    // OnShow runs at each showing, so the flag keeps the close button from being wired more than
    // once.
    if (!inited) {
        inited = true;
        MenuUi::Rewire(btn_close.get(), [this] { Close(); });
    }
}

// Shows one badge per entry, so a perk chosen twice appears twice. Badges are reused between
// calls: hiding them all first marks them as free, and an inactive badge is what the search below
// takes. Copies are made only when none is free, and are kept for later calls.
void PopupPerkList::LoadPerks(const std::vector<Dravik::Perk>& perks) {
    for (auto& badge : workingList)
        if (badge) badge->gameObject()->SetActive(false);
    if (!perkTemplate) return;
    engine::Transform* parent = perkTemplate->transform()->parent();
    for (const Dravik::Perk& perk : perks) {
        Dravik::UIElementPerk* badge = nullptr;
        for (auto& b : workingList)
            if (b && !b->gameObject()->activeSelf()) {
                badge = b.get();
                break;
            }
        if (!badge) {
            engine::GameObject* copy = engine::Instantiate(perkTemplate->gameObject(), parent);
            badge = copy ? copy->GetComponent<Dravik::UIElementPerk>() : nullptr;
            if (!badge) continue;
            workingList.emplace_back(badge);
        }
        // Activating the badge also marks it as taken, so this has to happen before the next perk
        // searches the list.
        badge->gameObject()->SetActive(true);
        // Each badge goes to the front, which puts the last perk of the list first: A, B, C is
        // shown as C, B, A. Arrange reads this sibling order, so it runs after the loop.
        badge->transform()->SetAsFirstSibling();
        badge->Init(perk.prefabID, perk.icon, perk.desp, TierOf(perk.prefabID), false, nullptr);
    }
    Arrange();
}

// The shown badges in rows of `Columns`, in sibling order from the top left.
void PopupPerkList::Arrange() {
    if (!perkTemplate) return;
    engine::Transform* parent = perkTemplate->transform()->parent();
    int shown = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* t = parent->GetChild(i);
        // Hidden badges, the template among them, take no slot and leave no gap.
        if (!t->gameObject()->activeSelf() || !t->GetComponent<Dravik::UIElementPerk>()) continue;
        // With three columns the fifth badge has shown = 4, so it lands in column 1 of row 1, at x
        // 0 and y -15.
        t->SetLocalPosition({float(-300 + 300 * (shown % Columns)), float(120 - 135 * (shown / Columns)), 0});
        ++shown;
    }
}

void PopupPerkList::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btn_close", btn_close);
    v.Field("perkTemplate", perkTemplate);
}

engine::GameObject* PopupPerkList::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupPerkList>(scene, PopupID::PopupPerkList, {980, 640}, &box);
    MenuUi::Label(box, "Title", {0, 270}, {600, 60}, "Perks", {1, 0.85f, 0.3f, 1});
    engine::GameObject* list = MenuUi::Node(box, "List", {0, -20}, {940, 540});
    p->perkTemplate = Dravik::UIElementPerk::Build(list->transform(), "Perk", {0, 0});
    // The template stays hidden and outside workingList; it is only copied, and Arrange would give
    // it a slot if it were active.
    p->perkTemplate->gameObject()->SetActive(false);
    p->btn_close = MenuUi::MakeButton(box, "BtnClose", {450, 280}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    return p->gameObject();
}

void PopupPerkList::RegisterTemplate() {
    Dravik::UIElementPerk::RegisterType();
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupPerkList), BuildTemplate);
}

}  // namespace Tarvel
