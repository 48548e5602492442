/*
 * Fills and places the battle's shared tooltip for a tower's price, upgrade or sale. The static
 * calls find the instance, then run Fill for the texts, amounts and minimum height, and Place for
 * the pivot, position and visibility. Update turns what Fill left behind into the height of the
 * rectangle. Hiding only drops the alpha to 0 and does not deactivate the object.
 */
#include "game/battle_ui/UITooltip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/RscManager.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/menus/MenuUi.h"
#include "engine/ui/Image.h"

namespace Dravik {

UITooltip::State& UITooltip::S() { return Tarvel::BattleScope().State<State>(); }

UITooltip* UITooltip::instance() {
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<UITooltip>(true);
    return S().instance;
}

void UITooltip::OnCreate() { S().instance = this; }

void UITooltip::OnDestroy() {
    // Another tooltip may have registered itself in the meantime; its pointer must survive the end
    // of this one.
    if (S().instance == this) S().instance = nullptr;
}

void UITooltip::Show(UnitTower* tower) {
    UITooltip* t = instance();
    if (!t || !tower) return;
    // Creation moves the screen to its parent's centre, so it has to be over before the corner
    // position is set and read back as a world position.
    t->EnsureCreated();
    if (t->rectT) t->transform()->SetLocalPosition({10, 10, 0});
    Show(tower, t->transform()->position(), 0, {});
}

void UITooltip::Show(UnitTower* tower, engine::Vector3 pos, int pivot, engine::Vector3 offset) {
    UITooltip* t = instance();
    if (!t || !tower) return;
    t->Fill(tower->unitName, &tower->desp, tower->GetCost(-1), 120);
    t->Place(pos, pivot, offset);
}

void UITooltip::ShowSell(UnitTower* tower, engine::Vector3 pos, int pivot, engine::Vector3 offset) {
    UITooltip* t = instance();
    if (!t || !tower) return;
    // The null description hides that label, and -1 switches off the minimum height.
    t->Fill("Sell " + tower->unitName, nullptr, tower->GetSellValue(), -1);
    t->Place(pos, pivot, offset);
}

void UITooltip::ShowUpgrade(UnitTower* tower, int upgradeIdx, engine::Vector3 pos, int pivot, engine::Vector3 offset) {
    UITooltip* t = instance();
    if (!t || !tower) return;
    std::string name = "Upgrade";
    // The target is named only when there is one; otherwise the plain "Upgrade" stays.
    if (tower->GetUpgradeType() != 0)
        if (UnitTower* next = tower->GetUpgradeTower(upgradeIdx)) name = "Upgrade to " + next->unitName;
    // A tower without upgrade options of its own goes up by the in-battle upgrade, at its price.
    t->Fill(name, nullptr, tower->GetUpgradeOptionCount() == 0 ? tower->GetUpgradeIngameCost() : tower->GetUpgradeCost(upgradeIdx), -1);
    t->Place(pos, pivot, offset);
}

void UITooltip::Hide() {
    UITooltip* t = instance();
    if (!t) return;
    t->EnsureCreated();
    if (t->canvasGroup) t->canvasGroup->alpha = 0;
}

void UITooltip::Fill(const std::string& name, const std::string* desp, const std::vector<float>& amounts, float minH) {
    EnsureCreated();
    if (labelName) labelName->text = name;
    if (labelDesp) {
        labelDesp->gameObject()->SetActive(desp != nullptr);
        if (desp) labelDesp->text = *desp;
    }
    // Row i stands for resource i. A row past the end of the amounts shows 0, and an amount of
    // 37.5 is shown as 38.
    for (size_t i = 0; i < rscItemList.size(); ++i) {
        UIObject& row = rscItemList[i];
        if (row.imgMain)
            if (const engine::Sprite* icon = RscManager::GetRscIcon(int(i))) row.imgMain->sprite = icon->name;
        const float amount = i < amounts.size() ? amounts[i] : 0;
        if (row.lbMain) row.lbMain->text = std::to_string(int64_t(std::lround(amount)));
    }
    minHeight = minH;
}

void UITooltip::Place(engine::Vector3 pos, int pivot, engine::Vector3 offset) {
    if (rectT) {
        // The pivot is the corner of the tooltip that lands on pos + offset; an unknown code keeps
        // the pivot set before.
        switch (pivot) {
            case 0: rectT->pivot = {0, 0}; break;
            case 1: rectT->pivot = {0, 1}; break;
            case 2: rectT->pivot = {1, 1}; break;
            case 3: rectT->pivot = {1, 0}; break;
            default: break;
        }
    }
    transform()->SetPosition(pos + offset);
    if (canvasGroup) canvasGroup->alpha = 1;
    gameObject()->SetActive(true);
}

void UITooltip::Update() {
    if (!rectT) return;
    const float nameH = rectName ? rectName->size.y : 0;
    const float despH = rectDesp && rectDesp->gameObject()->activeSelf() ? rectDesp->size.y : 0;
    float h = nameH + 43 + despH;
    // A name 30 high and a description 46 high give 30 + 43 + 46 = 119, raised to 120 by the
    // minimum Show sets. A sale has neither description nor minimum, so its height is 30 + 43 =
    // 73.
    if (minHeight > 0) h = std::max(h, minHeight);
    rectT->size.y = h;
}

}  // namespace Dravik

namespace Dravik {

UITooltip* UITooltip::Build(engine::Transform* canvas, int rows) {
    using Tarvel::MenuUi;
    engine::GameObject* go = MenuUi::Node(canvas, "UITooltip", {0, 0}, {260, 120});
    // Kept inactive until the labels and rows are in place; EnsureCreated below makes sure the
    // creation step has run even if activating the object did not run it.
    go->SetActive(false);
    auto* tip = go->AddComponent<UITooltip>();
    engine::Image* bg = go->AddComponent<engine::Image>();
    bg->color = {0, 0, 0, 0.8f};
    bg->raycastTarget = false;
    tip->labelName = MenuUi::Label(go->transform(), "Name", {0, 40}, {240, 30}, "");
    tip->rectName = tip->labelName->GetComponent<engine::RectTransform>();
    tip->labelDesp = MenuUi::Label(go->transform(), "Desp", {0, 0}, {240, 46}, "", {0.8f, 0.85f, 0.9f, 1});
    tip->rectDesp = tip->labelDesp->GetComponent<engine::RectTransform>();
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = MenuUi::Node(go->transform(), "Rsc" + std::to_string(i), {-60 + 120.0f * float(i), -40}, {110, 30});
        MenuUi::Panel(row->transform(), "Image", {-36, 0}, {26, 26}, "", engine::Color::white())->raycastTarget = false;
        MenuUi::Label(row->transform(), "Text", {16, 0}, {76, 28}, "")->raycastTarget = false;
        tip->rscItemList.push_back(UIObject(row));
    }
    go->SetActive(true);
    tip->EnsureCreated();
    // Needs the canvas group that the creation step set. With this off the tooltip does not take
    // the pointer from the buttons beneath it.
    if (tip->canvasGroup) tip->canvasGroup->blocksRaycasts = false;
    tip->gameObject()->SetActive(false);
    return tip;
}

}  // namespace Dravik
