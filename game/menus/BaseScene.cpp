/*
 * Keeps a scene's currency bar in step with the player's items and tells other code which scene's
 * bar to use. Start records the scene, fills in the counters and subscribes to item changes;
 * OnDestroy ends that subscription. Popups call the Show and Hide methods in pairs, and a count
 * per feature lets nested popups share one change of the bar. Where counters share a place, the
 * one pushed out is remembered so that the last Hide can bring it back.
 */
#include "game/menus/MenuUi.h"
#include "game/menus/BaseScene.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Null while there is no UserData, so callers check the result before using it.
ItemManager* Items() {
    UserData* u = UserData::Instance();
    return u ? u->itemManager.get() : nullptr;
}

// Reads the button's own active flag, so a counter still passes as shown while the bar around it
// is switched off.
bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
// Displaces the counters `a` and `b` from the shared place for `shown`, remembering which one it took.
void TakePlace(const engine::Ref<engine::Button>& shown, const engine::Ref<engine::Button>& a,
               const engine::Ref<engine::Button>& b, engine::Ref<engine::Button>& memory) {
    MenuUi::Show(shown, true);
    // When neither counter is shown, `memory` keeps its earlier value, so taking the place twice
    // does not forget who held it. If both are shown, `b` is the one remembered.
    if (Shown(a)) {
        memory = a.get();
        MenuUi::Show(a, false);
    }
    if (Shown(b)) {
        memory = b.get();
        MenuUi::Show(b, false);
    }
}

void GivePlace(const engine::Ref<engine::Button>& shown, const engine::Ref<engine::Button>& playCard,
               const engine::Ref<engine::Button>& other, engine::Ref<engine::Button>& memory) {
    MenuUi::Show(shown, false);
    // With nothing remembered, the play-ticket counter gets the place by default.
    if (!memory) {
        MenuUi::Show(playCard, true);
        MenuUi::Show(other, false);
    } else {
        // Exactly the remembered counter returns: if the chip counter had displaced the droid-chip
        // one, `memory` is the droid-chip button, so `playCard` stays hidden and `other` is shown.
        MenuUi::Show(playCard, memory == playCard.get());
        MenuUi::Show(other, memory == other.get());
    }
}

}  // namespace

void BaseScene::Visit(engine::FieldVisitor& v) {
    v.Field("sceneName", sceneName);
    v.Field("tfCoin", tfCoin);
    v.Field("tfGem", tfGem);
    v.Field("coinGemCanvas", coinGemCanvas);
    v.Field("btnBuyGem", btnBuyGem);
    v.Field("txtGem", txtGem);
    v.Field("btnBuyCoin", btnBuyCoin);
    v.Field("txtCoin", txtCoin);
    v.Field("btnBuyPlayCard", btnBuyPlayCard);
    v.Field("txtPlayCard", txtPlayCard);
    v.Field("btnBuyChip", btnBuyChip);
    v.Field("txtChip", txtChip);
    v.Field("btnBuyDroidChip", btnBuyDroidChip);
    v.Field("txtDroidChip", txtDroidChip);
}

BaseScene* BaseScene::Of(SceneName scene) {
    for (BaseScene* s : engine::GameObject::FindObjectsOfType<BaseScene>(true))
        if (s->sceneName == scene && s->gameObject()->HooksLive()) return s;
    return nullptr;
}

BaseScene* BaseScene::Current() {
    return Of(currentSceneName() == SceneName::GameScene ? SceneName::GameScene : SceneName::MenuScene);
}

engine::Transform* BaseScene::GetTfCoin() {
    BaseScene* s = Current();
    return s ? s->tfCoin.get() : nullptr;
}

// The gem flights aim at the bar of the scene that shows them, also in the battle.
engine::Transform* BaseScene::GetTfGem() {
    BaseScene* s = Current();
    return s ? s->tfGem.get() : nullptr;
}

void BaseScene::Start() {
    // Current() and the coin and gem targets go by this name, so from here on they look for this
    // scene's controller.
    currentSceneName() = sceneName;
    showTopMenuCount(0);
    showChipCount(0);
    ItemManager* items = Items();
    if (items) {
        // Events arrive only on later changes, so each counter is filled once here. The 0 is a
        // dummy, as the handler ignores the value.
        for (ItemID id : {ItemID::Coin, ItemID::Gem, ItemID::PlayTicket, ItemID::Chip, ItemID::DroidChip})
            OnItemChange(id, 0);
        // The token check keeps a second Start from subscribing twice.
        if (!itemListener_)
            itemListener_ = items->OnItemChange.Subscribe([this](ItemID id, int32_t value) { OnItemChange(id, value); });
    }
    if (coinGemCanvas) UiCanvas::SetSortingOrder(coinGemCanvas.get(), BarOrderBelowPopups);
}

void BaseScene::OnDestroy() {
    // The listener captures `this`, so it must be gone before the controller is.
    if (ItemManager* items = Items()) items->OnItemChange.Unsubscribe(itemListener_);
}

void BaseScene::OnItemChange(ItemID itemID, int32_t) {
    engine::Text* text = nullptr;
    switch (itemID) {
        case ItemID::Coin: text = txtCoin.get(); break;
        case ItemID::Gem: text = txtGem.get(); break;
        case ItemID::PlayTicket: text = txtPlayCard.get(); break;
        case ItemID::Chip: text = txtChip.get(); break;
        case ItemID::DroidChip: text = txtDroidChip.get(); break;
        default: return;
    }
    ItemManager* items = Items();
    // The amount is read from the item manager and not from the event, so the text shows what is
    // held now.
    if (text && items) text->text = Formula::ShortNumber(items->Item(itemID));
}

void BaseScene::SetBuyButtonsInteractable(bool on) {
    for (auto* b : {&btnBuyGem, &btnBuyCoin, &btnBuyPlayCard, &btnBuyChip, &btnBuyDroidChip})
        if (*b) (*b)->interactable = on;
}

void BaseScene::ShowTopMenuInPopup() {
    showTopMenuCount(_showTopMenuCount + 1);
    // Only the step from 0 to 1 lifts the bar. With two popups open the count goes 1, 2, 1, 0, and
    // the bar drops back at the final 0.
    if (_showTopMenuCount != 1) return;
    if (coinGemCanvas) {
        coinGemCanvas->SetActive(true);
        UiCanvas::SetSortingOrder(coinGemCanvas.get(), BarOrderAbovePopups);
    }
    SetBuyButtonsInteractable(false);
}

void BaseScene::HideTopMenuInPopup() {
    showTopMenuCount(_showTopMenuCount - 1);
    if (_showTopMenuCount != 0) return;
    if (coinGemCanvas) {
        // In the battle the bar is visible only while a popup asks for it; in other scenes it
        // stays on and just returns to its lower order.
        if (currentSceneName() == SceneName::GameScene) coinGemCanvas->SetActive(false);
        UiCanvas::SetSortingOrder(coinGemCanvas.get(), BarOrderBelowPopups);
    }
    SetBuyButtonsInteractable(true);
}

void BaseScene::ShowChip(bool count) {
    if (count) {
        showChipCount(_showChipCount + 1);
        if (_showChipCount != 1) return;
    } else {
        // An uncounted show sets the count to 1 whatever it was, so a single HideChip ends it:
        // from 3 it goes to 1, then to 0.
        showChipCount(1);
    }
    TakePlace(btnBuyChip, btnBuyPlayCard, btnBuyDroidChip, btnHideOnShowChip);
}

void BaseScene::HideChip() {
    showChipCount(_showChipCount - 1);
    if (_showChipCount != 0) return;
    GivePlace(btnBuyChip, btnBuyPlayCard, btnBuyDroidChip, btnHideOnShowChip);
}

void BaseScene::ShowDroidChip(bool count) {
    if (count) {
        showDroidChipCount(_showDroidChipCount + 1);
        if (_showDroidChipCount != 1) return;
    } else {
        showDroidChipCount(1);
    }
    // The droid chip has its own memory, apart from the chip's, so each of the two restores what
    // it displaced itself.
    TakePlace(btnBuyDroidChip, btnBuyPlayCard, btnBuyChip, btnHideOnShowDroidChip);
}

void BaseScene::HideDroidChip() {
    showDroidChipCount(_showDroidChipCount - 1);
    if (_showDroidChipCount != 0) return;
    GivePlace(btnBuyDroidChip, btnBuyPlayCard, btnBuyChip, btnHideOnShowDroidChip);
}

}  // namespace Tarvel
