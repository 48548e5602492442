#include "game/battle_ui/UIPerkScreen.h"

#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/UI.h"
#include "game/data/GameRoot.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {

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
    if (!UseCustomLayout() || !rootT) return;
    for (int i = 0; i < rootT->childCount(); ++i) {
        engine::GameObject* child = rootT->GetChild(i)->gameObject();
        if (child->name() == "ConnectorBase") connectorB = child;
        else if (child->name() == "Connector") connector = child;
    }
}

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

bool UIPerkScreen::UseCustomLayout() {
    UIPerkScreen* s = S().instance.get();
    return s && s->customLayout;
}

void UIPerkScreen::ShowScreen(float duration) {
    cachedTimeScale = engine::Time::timeScale();
    pause_.Hold(0);
    UpdateList();
    UIScreen::ShowScreen(duration, false);
}

void UIPerkScreen::HideScreen(float duration) {
    pause_.Release();
    UIScreen::HideScreen(duration, false);
}

void UIPerkScreen::OnDestroy() {
    pause_.Release();
    if (S().instance.get() == this) S().instance.Reset();
}

// ---- Set-up

void UIPerkScreen::Start() {
    if (!PerkManager::IsEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    EnsureCreated();
    if (!costItemList.empty()) {
        costItemList[0].Init();
        if (PerkManager::UseRscManagerForCost()) {
            const int count = RscManager::GetResourceCount();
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
            for (size_t n = 0; n < perks.size(); ++n)
                if (perks[n].prefabID == item.linkedPerkPID) {
                    item.linkedPerkIdx = int32_t(n);
                    ShowIcon(item, &perks[n]);
                }
            if (item.linkedPerkIdx >= 0) {
                engine::Transform* parent = item.rootT ? item.rootT->parent() : nullptr;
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
        engine::GameObject* source = itemList[0].rootObj.get();
        for (size_t i = 0; i < perks.size(); ++i) {
            if (i > 0) itemList.push_back(UIPerkItem::Clone(source, "Item" + std::to_string(i)));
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
    HideScreen(0, true);
    if (!itemList.empty()) OnItem(itemList[0].rootObj.get(), -1);
}

// ---- Selection, list and purchase

int UIPerkScreen::GetItemIndex(engine::GameObject* button) const {
    for (size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.get() == button) return int(i);
    return 0;
}

void UIPerkScreen::OnItem(engine::GameObject* button, int) {
    if (itemList.empty()) return;
    selectedIdx = GetItemIndex(button);
    UIPerkItem& item = itemList[size_t(selectedIdx)];
    if (selectHighlightT && item.rootT) {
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
        for (size_t i = 0; i < cost.size() && i < costItemList.size(); ++i)
            if (costItemList[i].lbMain) costItemList[i].lbMain->text = NoDecimals(cost[i]);
    } else if (!costItemList.empty() && costItemList[0].lbMain) {
        costItemList[0].lbMain->text = std::to_string(perk->GetPurchaseCost());
    }
    buttonPurchase.SetActive(perk->IsAvailable() && !perk->IsPurchased());
}

void UIPerkScreen::UpdateList() {
    for (UIPerkItem& item : itemList) {
        Perk* perk = PerkManager::GetPerkFromList(item.linkedPerkIdx);
        if (!perk) continue;
        const bool bought = perk->IsPurchased();
        if (item.imgHighlight) item.imgHighlight->gameObject()->SetActive(bought);
        item.SetInteractable(bought || perk->IsAvailable());
        if (item.connector) item.connector->SetActive(bought);
    }
    if (lbPerkCount) lbPerkCount->text = std::string(PurchasedCountText) + std::to_string(PerkManager::GetPurchasedPerkCount());
}

void UIPerkScreen::OnPurchaseButton(engine::GameObject*, int) {
    if (selectedIdx < 0 || size_t(selectedIdx) >= itemList.size()) return;
    if (!PerkManager::PurchasePerk(itemList[size_t(selectedIdx)].linkedPerkIdx, true, true)) return;
    UpdateList();
    buttonPurchase.SetActive(false);
}

void UIPerkScreen::OnCloseButton(engine::GameObject*, int) { Hide(); }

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

}  // namespace Dravik
