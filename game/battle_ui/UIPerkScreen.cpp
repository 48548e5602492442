/*
 * Lists the perks, shows the selected one with its cost and buys it, with the battle paused while
 * the screen is open. Start links items to perks by index into PerkManager's list, either matching
 * items already placed in a custom layout or cloning one template into a paged grid. A press on an
 * item goes through OnItem, which fills the details and decides whether the purchase button shows;
 * a successful purchase runs UpdateList to refresh all items. The static calls find the screen
 * through the instance in the battle scope, and item set-up depends on it as well.
 */
#include "game/battle_ui/UIPerkScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIItemCallback.h"
#include "game/menus/MenuUi.h"
#include "game/data/GameRoot.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {

// Rounds halves away from zero, since the cast to int cuts toward zero: 2.5 gives 3, 2.4 gives 2
// and -2.5 gives -3.
std::string NoDecimals(float v) { return std::to_string(int(v < 0 ? v - 0.5f : v + 0.5f)); }

void ShowIcon(UIObject& item, const Perk* perk) {
    if (perk && item.imgMain) item.imgMain->sprite = perk->icon;
}

}  // namespace

UIPerkScreen::State& UIPerkScreen::S() { return Tarvel::BattleScope().State<State>(); }

void UIPerkScreen::OnCreate() { S().instance = this; }

// ---- Items

void UIPerkScreen::UIPerkItem::Init() {
    UIButton::Init();
    // Connectors are looked up in a custom layout only, and only among direct children. In the
    // grid both stay unset, so later code has to test them before use.
    if (!UseCustomLayout() || !rootT) return;
    for (int i = 0; i < rootT->childCount(); ++i) {
        engine::GameObject* child = rootT->GetChild(i)->gameObject();
        if (child->name() == "ConnectorBase") connectorB = child;
        else if (child->name() == "Connector") connector = child;
    }
}

// Wraps the copied object without calling Init on the new item; Start does that after adding it to
// the list.
UIPerkScreen::UIPerkItem UIPerkScreen::UIPerkItem::Clone(engine::GameObject* source, std::string_view name,
                                                         engine::Vector3 offset) {
    return UIPerkItem(UI::Clone(source, name, offset));
}

// ---- Opening and closing

void UIPerkScreen::Show() {
    if (UIPerkScreen* s = S().instance.get()) s->ShowScreen(FadeDuration);
}

void UIPerkScreen::Hide() {
    if (UIPerkScreen* s = S().instance.get()) s->HideScreen(FadeDuration);
}

// Follows the request, not the fade: it turns false as soon as HideScreen is called, while the
// screen may still be fading out.
bool UIPerkScreen::IsShowing() {
    UIPerkScreen* s = S().instance.get();
    return s && s->showing_;
}

// Answers false until an instance is registered, so the instance must be set before any item's
// Init runs or the connectors are not found.
bool UIPerkScreen::UseCustomLayout() {
    UIPerkScreen* s = S().instance.get();
    return s && s->customLayout;
}

void UIPerkScreen::ShowScreen(float duration) {
    cachedTimeScale = engine::Time::timeScale();
    // Held through the screen's own request, which HideScreen and OnDestroy release.
    pause_.Hold(0);
    showing_ = true;
    // Perks may have changed while the screen was closed, so the items are refreshed before the
    // fade begins.
    UpdateList();
    UIScreen::ShowScreen(duration, false);
}

void UIPerkScreen::HideScreen(float duration) {
    pause_.Release();
    showing_ = false;
    UIScreen::HideScreen(duration, false);
}

void UIPerkScreen::OnDestroy() {
    // A screen destroyed while open must give up its hold, or the battle would stay paused.
    pause_.Release();
    if (S().instance.get() == this) S().instance.Reset();
}

// ---- Set-up

void UIPerkScreen::Start() {
    // With perks disabled the screen switches itself off before any item or button is set up.
    if (!PerkManager::IsEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    EnsureCreated();
    if (!costItemList.empty()) {
        costItemList[0].Init();
        if (PerkManager::UseRscManagerForCost()) {
            const int count = RscManager::GetResourceCount();
            // The first cost item serves as resource 0 and as the template for the rest: 3
            // resources add Cost1 and Cost2.
            for (int i = 1; i < count; ++i) costItemList.push_back(costItemList[0].Clone("Cost" + std::to_string(i)));
            for (int i = 0; i < count && size_t(i) < costItemList.size(); ++i)
                if (const engine::Sprite* icon = RscManager::GetRscIcon(i); icon && costItemList[size_t(i)].imgMain)
                    costItemList[size_t(i)].imgMain->sprite = icon->name;
        } else if (costItemList[0].imgMain) {
            costItemList[0].imgMain->sprite = PerkDB::GetRscIcon();
        }
    }

    std::vector<Perk>& perks = PerkManager::GetPerkList();
    const CallbackInputDependent onItem = [this](engine::GameObject* b, int p) { OnItem(b, p); };
    if (customLayout) {
        for (UIPerkItem& item : itemList) {
            item.Init();
            item.SetCallback(nullptr, nullptr, onItem, nullptr);
            // The search does not stop at the first match, so if two perks share a prefabID the
            // later one is linked.
            for (size_t n = 0; n < perks.size(); ++n)
                if (perks[n].prefabID == item.linkedPerkPID) {
                    item.linkedPerkIdx = int32_t(n);
                    ShowIcon(item, &perks[n]);
                }
            if (item.linkedPerkIdx >= 0) {
                engine::Transform* parent = item.rootT ? item.rootT->parent() : nullptr;
                // The lines leave their item and go to the front of its parent's child list, so
                // they come before the buttons in sibling order. The item keeps its references,
                // which lets UpdateList go on switching the connector.
                for (engine::GameObject* line : {item.connector.get(), item.connectorB.get()})
                    if (line && parent) {
                        line->transform()->SetParent(parent);
                        line->transform()->SetAsFirstSibling();
                    }
            } else {
                engine::Log::Warning(std::string(NoMatchWarning));
                item.SetActive(false);
            }
        }
    } else if (!itemList.empty()) {
        // The object is fetched before the loop because push_back may move the list's elements;
        // for the same reason the reference to the new item is taken only after the push.
        engine::GameObject* source = itemList[0].rootObj.get();
        const int32_t perPage = PerPage();
        for (size_t i = 0; i < perks.size(); ++i) {
            // The cell of item i on its page, from the template's.
            const int32_t cell = perPage > 0 ? int32_t(i) % perPage : 0;
            // Cells repeat on every page, so items of different pages overlap and ShowPage shows
            // one page's worth. With 32 cells per page, 8 columns and a step of 86, perk 42 is
            // cell 10: column 2, row 1, offset (172, -86).
            const engine::Vector3 offset =
                perPage > 0 ? engine::Vector3{float(cell % columns) * cellStep.x, -float(cell / columns) * cellStep.y, 0}
                            : engine::Vector3{};
            // Perk 0 uses the template itself. The list must hold just that one item at the start,
            // or itemList[i] would not be the item for perk i.
            if (i > 0) itemList.push_back(UIPerkItem::Clone(source, "Item" + std::to_string(i), offset));
            UIPerkItem& item = itemList[i];
            item.Init();
            item.SetCallback(nullptr, nullptr, onItem, nullptr);
            item.linkedPerkIdx = int32_t(i);
            ShowIcon(item, &perks[i]);
        }
    }

    buttonPurchase.Init();
    buttonPurchase.SetCallback(nullptr, nullptr, [this](engine::GameObject* b, int p) { OnPurchaseButton(b, p); }, nullptr);
    buttonClose.Init();
    buttonClose.SetCallback(nullptr, nullptr, [this](engine::GameObject* b, int p) { OnCloseButton(b, p); }, nullptr);
    // The page buttons are optional. Their actions may ask for a page out of range, since ShowPage
    // clamps it.
    if (buttonPrevPage.rootObj) {
        buttonPrevPage.Init();
        buttonPrevPage.SetCallback(nullptr, nullptr, PressAction([this] { ShowPage(page - 1); }), nullptr);
    }
    if (buttonNextPage.rootObj) {
        buttonNextPage.Init();
        buttonNextPage.SetCallback(nullptr, nullptr, PressAction([this] { ShowPage(page + 1); }), nullptr);
    }
    HideScreen(0, true);
    // Selects the first item so the details are filled before the screen is first opened. ShowPage
    // comes after it because it has the last word on whether the highlight is visible.
    if (!itemList.empty()) OnItem(itemList[0].rootObj.get(), -1);
    ShowPage(0);
}

int32_t UIPerkScreen::PageCount() const {
    const int32_t perPage = PerPage();
    // Never less than 1, which keeps the clamp range in ShowPage valid even for an empty list.
    if (customLayout || perPage == 0 || itemList.empty()) return 1;
    // Rounds up: with 32 per page, 32 items give 1 page and 33 give 2.
    return (int32_t(itemList.size()) + perPage - 1) / perPage;
}

void UIPerkScreen::ShowPage(int32_t p) {
    const int32_t pages = PageCount();
    page = std::clamp(p, int32_t(0), pages - 1);
    // Pages count from 0 in the code and from 1 on the label.
    if (lbPage) lbPage->text = std::to_string(page + 1) + " / " + std::to_string(pages);
    buttonPrevPage.SetActive(pages > 1);
    buttonNextPage.SetActive(pages > 1);
    const int32_t perPage = PerPage();
    if (customLayout || perPage == 0) return;
    for (size_t i = 0; i < itemList.size(); ++i) itemList[i].SetActive(int32_t(i) / perPage == page);
    // The highlight marks the selected item only on its own page.
    if (selectHighlightT)
        selectHighlightT->gameObject()->SetActive(selectedIdx >= 0 && selectedIdx / perPage == page);
}

// ---- Selection, list and purchase

int UIPerkScreen::GetItemIndex(engine::GameObject* button) const {
    for (size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.get() == button) return int(i);
    // An unknown button falls back to the first item, so callers must make sure the list is not
    // empty, as OnItem does.
    return 0;
}

void UIPerkScreen::OnItem(engine::GameObject* button, int) {
    if (itemList.empty()) return;
    // The selection changes even if the item has no perk; the details then keep their previous
    // text.
    selectedIdx = GetItemIndex(button);
    UIPerkItem& item = itemList[size_t(selectedIdx)];
    if (selectHighlightT) {
        selectHighlightT->gameObject()->SetActive(true);
        selectHighlightT->transform()->SetAsLastSibling();
    }
    if (selectHighlightT && item.rootT) {
        // Copying the local position works only while the highlight and the items share a parent.
        // An item at (-500, 200) puts the highlight's top-left corner at (-535, 235), which
        // centres the 70 by 70 square on it.
        const engine::Vector3 p = item.rootT->localPosition();
        selectHighlightT->transform()->SetLocalPosition({p.x - 35, p.y + 35, p.z});
    }
    Perk* perk = PerkManager::GetPerkFromList(item.linkedPerkIdx);
    if (!perk) return;
    if (lbPerkName) lbPerkName->text = perk->name;
    if (lbPerkDesp) lbPerkDesp->text = perk->desp;
    if (lbPerkUnavailable) lbPerkUnavailable->text = perk->GetDespUnavailable();
    if (PerkManager::UseRscManagerForCost()) {
        const std::vector<float> cost = perk->GetPurchaseCostRsc();
        // Bounded by both lists, so a cost with more entries than there are cost items is cut
        // short and not written past the end.
        for (size_t i = 0; i < cost.size() && i < costItemList.size(); ++i)
            if (costItemList[i].lbMain) costItemList[i].lbMain->text = NoDecimals(cost[i]);
    } else if (!costItemList.empty() && costItemList[0].lbMain) {
        costItemList[0].lbMain->text = std::to_string(perk->GetPurchaseCost());
    }
    // The button promises no success: PurchasePerk can still refuse, and OnPurchaseButton then
    // leaves the screen as it is.
    buttonPurchase.SetActive(perk->IsAvailable() && !perk->IsPurchased());
}

void UIPerkScreen::UpdateList() {
    for (UIPerkItem& item : itemList) {
        Perk* perk = PerkManager::GetPerkFromList(item.linkedPerkIdx);
        if (!perk) continue;
        const bool bought = perk->IsPurchased();
        if (item.imgHighlight) item.imgHighlight->gameObject()->SetActive(bought);
        // A bought perk stays selectable so that its details can still be read.
        item.SetInteractable(bought || perk->IsAvailable());
        if (item.connector) item.connector->SetActive(bought);
    }
    if (lbPerkCount) lbPerkCount->text = std::string(PurchasedCountText) + std::to_string(PerkManager::GetPurchasedPerkCount());
}

void UIPerkScreen::OnPurchaseButton(engine::GameObject*, int) {
    if (selectedIdx < 0 || size_t(selectedIdx) >= itemList.size()) return;
    // On refusal nothing is redrawn. On success the whole list is, because one purchase can change
    // which other perks are available.
    if (!PerkManager::PurchasePerk(itemList[size_t(selectedIdx)].linkedPerkIdx, true, true)) return;
    UpdateList();
    // The selected perk is now owned, so its purchase button goes without waiting for a new
    // selection.
    buttonPurchase.SetActive(false);
}

void UIPerkScreen::OnCloseButton(engine::GameObject*, int) { Hide(); }

// Uses the screen again after the wait, so the screen must still exist one frame later.
engine::Routine UIPerkScreen::DelayUpdateList() {
    co_await engine::WaitNextFrame{};
    UpdateList();
}

void UIPerkScreen::Visit(engine::FieldVisitor& v) {
    v.Field("customLayout", customLayout);
    v.Field("selectHighlightT", selectHighlightT);
    v.Field("lbPerkCount", lbPerkCount);
    v.Field("lbPerkName", lbPerkName);
    v.Field("lbPerkDesp", lbPerkDesp);
    v.Field("lbPerkUnavailable", lbPerkUnavailable);
    v.Field("buttonPurchase", buttonPurchase.rootObj);
    v.Field("buttonClose", buttonClose.rootObj);
}

UIPerkScreen* UIPerkScreen::Build(engine::Transform* canvas) {
    using Tarvel::MenuUi;
    engine::GameObject* go = MenuUi::Node(canvas, "UIPerkScreen", {0, 0}, MenuUi::ScreenSize);
    // Inactive while it is put together, because Start reads the templates, grid sizes and buttons
    // assigned below.
    go->SetActive(false);
    auto* s = go->AddComponent<UIPerkScreen>();
    engine::Transform* root = go->transform();
    // The dimmed field takes the pointer, so a tap beside the panel reaches nothing under it.
    MenuUi::Panel(root, "Backdrop", {683, 384}, MenuUi::ScreenSize, "", {0, 0, 0, 0.55f});
    engine::Transform* box = MenuUi::Panel(root, "Panel", {683, 384}, {1100, 640}, "", {0.08f, 0.1f, 0.14f, 0.95f})->transform();
    MenuUi::Label(box, "Title", {0, 284}, {500, 44}, "Perks")->fontSize = 30;
    s->lbPerkCount = MenuUi::Label(box, "PerkCount", {-380, 284}, {300, 36}, "", {0.8f, 0.85f, 0.9f, 1});
    s->buttonClose = UIButton(MenuUi::MakeButton(box, "Close", {505, 275}, {70, 70}, "X", nullptr, {0.7f, 0.3f, 0.2f, 1})->gameObject());
    // Eight by four cells on the left, the selected perk on the right.
    s->columns = 8;
    s->rows = 4;
    // The eight columns run from x = -500 to 102, and with half an item's width of 38 the grid
    // ends at 140, just where the 380 wide details column around 330 begins. A wider step or
    // another column would run into it.
    s->cellStep = {86, 86};
    // The highlight is placed by its top-left corner, 35 in from the item's centre: a square over the item's face.
    engine::Image* highlight = MenuUi::Panel(box, "SelectHighlight", {0, 0}, {70, 70}, "", {1, 0.9f, 0.3f, 0.45f});
    highlight->raycastTarget = false;
    highlight->GetComponent<engine::RectTransform>()->pivot = {0, 1};
    s->selectHighlightT = highlight->GetComponent<engine::RectTransform>();
    engine::Button* item = MenuUi::MakeButton(box, "Item", {-500, 200}, {76, 76}, "", nullptr, {0.2f, 0.24f, 0.32f, 1});
    // The picture ignores the pointer so that presses reach the button beneath it.
    MenuUi::Panel(item->transform(), "Image", {0, 0}, {60, 60}, "", engine::Color::white())->raycastTarget = false;
    engine::Image* bought = MenuUi::Panel(item->transform(), "Highlight", {0, -30}, {60, 10}, "", {0.3f, 0.9f, 0.4f, 1});
    bought->raycastTarget = false;
    // Hidden until UpdateList finds the perk purchased; clones of the template start out the same
    // way.
    bought->gameObject()->SetActive(false);
    // Only a template goes into the list; Start adds the other items, and likewise the other cost
    // items.
    s->itemList.emplace_back(item->gameObject());
    s->buttonPrevPage = UIButton(MenuUi::MakeButton(box, "PrevPage", {-420, -260}, {90, 56}, "<")->gameObject());
    s->buttonNextPage = UIButton(MenuUi::MakeButton(box, "NextPage", {-60, -260}, {90, 56}, ">")->gameObject());
    s->lbPage = MenuUi::Label(box, "Page", {-240, -260}, {180, 44}, "");
    s->lbPerkName = MenuUi::Label(box, "PerkName", {330, 190}, {380, 44}, "");
    s->lbPerkDesp = MenuUi::Label(box, "PerkDesp", {330, 80}, {380, 150}, "", {0.8f, 0.85f, 0.9f, 1});
    s->lbPerkUnavailable = MenuUi::Label(box, "PerkUnavailable", {330, -30}, {380, 60}, "", {1, 0.55f, 0.45f, 1});
    engine::GameObject* cost = MenuUi::Node(box, "Cost", {330, -110}, {200, 48});
    MenuUi::Panel(cost->transform(), "Image", {-60, 0}, {40, 40}, "", engine::Color::white())->raycastTarget = false;
    MenuUi::Label(cost->transform(), "Text", {30, 0}, {120, 44}, "");
    s->costItemList.emplace_back(cost);
    s->buttonPurchase = UIButton(MenuUi::MakeButton(box, "Purchase", {330, -200}, {200, 64}, "Buy", nullptr,
                                                    {0.2f, 0.6f, 0.3f, 1})->gameObject());
    go->SetActive(true);
    return s;
}

}  // namespace Dravik
