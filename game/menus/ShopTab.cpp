/*
 * Runs the menu's shop: it builds the page, binds packs to cells, takes payment by currency or
 * video, and scrolls between sections. Each section node carries a state component, which knows
 * whether the free video is ready, and a view that binds the cells from it. A purchase goes from a
 * cell's button through payment or video to the reward claim, then OnBuyDone tells the section,
 * which updates its state and binds again. Scrolling moves one content node and hides the sections
 * that do not fit in the view.
 */
#include "game/menus/ShopTab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupBoosterInfo.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/SplashServices.h"
#include "game/menus/UIActionQueue.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/SettingManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/rewards/ShopBooster.h"
#include "game/rewards/ShopChest.h"
#include "game/rewards/ShopGem.h"
#include "game/rewards/ShopGold.h"
#include "game/services/AdsManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Said by a free pack tapped before its video is ready again.
constexpr const char* NotReadyText = "The next free pack is not ready yet.";

// Layout, scrolling and snapping all count on this one height: four sections of 300 make the
// content height of 1200 set in Build.
constexpr float SectionHeight = 300;

std::string Location(const char* place, const ShopPack& pack) { return std::string(place) + "_" + EnumName(pack.id); }

void AdsNotAvailable() { PopupMessage::ShowAdsNotAvailable(); }

// A rewarded video for `location`; `watched` runs only when it was watched to the end.
void ShowVideo(const std::string& location, std::function<void()> watched) {
    auto done = [watched](bool ok) {
        if (ok) watched();
        else AdsNotAvailable();
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(location, done);
    else done(false);
}

// Pays the pack's price in its currency and saves; with too little, the "Not enough" box and nothing spent.
bool PayFor(const ShopPack& pack, const std::string& location) {
    MenuUi::Sound("BtnClick");
    ItemManager* items = PlayerAccess::Items();
    std::string name = EnumName(pack.priceItem);
    // The balance is compared with the full price, while the amount spent below is the price cut
    // to a whole number. A missing item manager counts as too little.
    if (!items || double(items->Item(pack.priceItem)) < double(pack.price)) {
        PopupMessage::Show("Not enough " + name, "You need enough " + name + " to purchase this item", nullptr,
                           nullptr, "Yes", "No");
        return false;
    }
    int32_t price = int32_t(pack.price);
    // A refused spend ends here, before anything is saved or reported, and the caller grants
    // nothing.
    if (!items->SpendItem(pack.priceItem, price)) return false;
    items->Save();
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->spend_virtual_currency(pack.priceItem, price, location);
    return true;
}

// Hands a paid pack to the reward claim, which earns, saves and presents it; without the claim the items are
// earned and saved here, so that a paid pack is never lost. `done` runs when the presentation ends.
void Grant(ItemSourceEarn source, const std::vector<ItemValue>& items, const std::string& location,
           std::function<void()> done, int32_t chestID) {
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    // A true result means the claim has taken over the items and `done`, so the code below must
    // not run as well: it would earn the items twice.
    if (fx && fx->OnShowList(source, items, location, done, true, nullptr, 0, chestID)) return;
    engine::Log::Error("Shop: no reward claim for " + location + "; the items are earned without it");
    if (ItemManager* player = PlayerAccess::Items()) {
        for (const ItemValue& item : items) player->EarnItem(item.item, item.value, source);
        player->Save();
    }
    if (done) done();
}

// Runs `f` on the section's scene singleton, when it exists.
template <class F>
void WithSection(ShopID section, F f) {
    // Callers pass generic lambdas that are compiled for all four section classes, so a member
    // used in one of them must exist in each class. When the singleton is missing `f` is skipped
    // without notice, so callers set their defaults beforehand.
    switch (section) {
        case ShopID::ShopChest:
            if (ShopChest* s = ShopChest::Instance()) f(*s);
            break;
        case ShopID::ShopGem:
            if (ShopGem* s = ShopGem::Instance()) f(*s);
            break;
        case ShopID::ShopGold:
            if (ShopGold* s = ShopGold::Instance()) f(*s);
            break;
        case ShopID::ShopBooster:
            if (ShopBooster* s = ShopBooster::Instance()) f(*s);
            break;
    }
}

}  // namespace

// ---- GemCellView

void GemCellView::Visit(engine::FieldVisitor& v) {
    v.Field("btnAds", btnAds);
    v.Field("txtAdsTime", txtAdsTime);
    v.Field("btnBuy", btnBuy);
    v.Field("priceIcon", priceIcon);
    v.Field("txtPrice", txtPrice);
    v.Field("rewardIcon", rewardIcon);
    v.Field("txtReward", txtReward);
    v.Field("btnInfo", btnInfo);
}

int32_t GemCellView::GetGoldAdsByLevel() { return ShopGold::GoldAdsByLevel(PlayerAccess::HighestLevel()); }

// isOpenByAds chooses between the video and the price button; canOpenByAds matters to the video
// button alone. A null pack leaves the old picture in place, but the purchase handlers check
// shopPack and then do nothing.
void GemCellView::SetShopPack(ShopPack* pack, bool isOpenByAds, bool canOpenByAds) {
    shopPack = pack;
    if (!pack) return;
    MenuUi::Show(btnAds, isOpenByAds);
    MenuUi::Show(btnBuy, !isOpenByAds);
    ItemValue first = pack->itemValues.empty() ? ItemValue{ItemID::None, 0} : pack->itemValues.front();
    // The gold video's amount depends on the player's level, not on the pack's value. OnBuySuccess
    // makes the same choice, so the amount shown and the amount granted must be changed together.
    int32_t reward = pack->id == ShopPackID::Gold_Ads ? GetGoldAdsByLevel() : first.value;
    if (txtReward) txtReward->text = "x" + Formula::ShortNumber(reward);
    if (rewardIcon) rewardIcon->sprite = ItemSprite(first.item);
    // The item is captured by value, so the info button does not depend on the pack pointer after
    // binding.
    MenuUi::Rewire(btnInfo, [item = first.item] {
        MenuUi::Sound("BtnClick");
        PopupBoosterInfo::Open(item);
    });
    if (isOpenByAds) {
        // A free pack not ready yet says so when tapped instead of doing nothing.
        if (canOpenByAds) MenuUi::Rewire(btnAds, [this] { OnVideoPurchase(); });
        else MenuUi::Rewire(btnAds, [] {
            MenuUi::Sound("BtnClick");
            PopupMessage::Show("Not ready", NotReadyText);
        });
        // Half opacity marks a pack that is still waiting; the button keeps its listener so that
        // the tap can explain why.
        if (btnAds) UiCanvas::SetGroupAlpha(btnAds->gameObject(), canOpenByAds ? 1.0f : 0.5f, true);
        return;
    }
    MenuUi::Rewire(btnBuy, [this] { OnCurrencyPurchase(); });
    if (priceIcon) priceIcon->sprite = ItemSprite(pack->priceItem);
    if (txtPrice) txtPrice->text = Formula::ShortNumber(int32_t(pack->price));
}

void GemCellView::OnVideoPurchase() {
    MenuUi::Sound("BtnClick");
    if (!shopPack) return;
    // The video ends later, when the cell may be gone. The callback therefore holds a Ref and
    // tests it, where a bare `this` could dangle.
    engine::Ref<GemCellView> self(this);
    ShowVideo(Location("PopupShop", *shopPack), [self] {
        if (self) self->OnBuySuccess();
    });
}

void GemCellView::OnCurrencyPurchase() {
    if (shopPack && PayFor(*shopPack, Location("PopupShop", *shopPack))) OnBuySuccess();
}

// Reached after a watched video or a completed payment, so it does not check either again. Only
// the first item of a pack is granted, matching the one icon and amount on the cell.
void GemCellView::OnBuySuccess() {
    if (!shopPack) return;
    ShopPackID id = shopPack->id;
    std::vector<ItemValue> reward;
    if (id == ShopPackID::Gold_Ads) reward.push_back({ItemID::Coin, GetGoldAdsByLevel()});
    else if (!shopPack->itemValues.empty()) reward.push_back(shopPack->itemValues.front());
    Grant(ItemSourceEarn::IAP, reward, Location("PopupShop", *shopPack), nullptr, 9999);
    // Sent as soon as Grant returns, without waiting for the presentation; a chest cell sends its
    // event when the presentation ends.
    OnBuyDone.Invoke(id);
}

// ---- ChestCellView

void ChestCellView::Visit(engine::FieldVisitor& v) {
    v.Field("chestIcon", chestIcon);
    v.Field("btnInfo", btnInfo);
    v.Field("btnAds", btnAds);
    v.Field("txtAdsTime", txtAdsTime);
    v.Field("btnBuy", btnBuy);
    v.Field("txtPrice", txtPrice);
    v.Field("imgPriceIcon", imgPriceIcon);
}

void ChestCellView::SetShopPack(ShopPack* pack, bool openByAds) {
    shopPack = pack;
    if (!pack) return;
    // The chest's contents, by its place among the basic, rare and epic chests.
    const int32_t detail = pack->id == ShopPackID::Chest_Basic ? 0 : pack->id == ShopPackID::Chest_Rare ? 1
                         : pack->id == ShopPackID::Chest_Epic ? 2 : -1;
    // The booster video pack gets -1 and so has no contents button, while a rare chest gets 1 and
    // opens detail 1.
    MenuUi::Show(btnInfo, detail >= 0);
    if (detail >= 0) MenuUi::Rewire(btnInfo, [detail] {
        MenuUi::Sound("BtnClick");
        PopupRewardDetail::Open(detail);
    });
    // Both buttons lie at the same spot, so exactly one is shown. Without a ready video the cell
    // falls back to the price button, unlike a gem cell, which keeps its video button and dims it.
    MenuUi::Show(btnAds, openByAds);
    MenuUi::Show(btnBuy, !openByAds);
    if (openByAds) {
        MenuUi::Rewire(btnAds, [this] { OnVideoPurchase(); });
        if (btnAds) btnAds->interactable = true;
        return;
    }
    MenuUi::Rewire(btnBuy, [this] { OnCurrencyPurchase(); });
    if (txtPrice) txtPrice->text = Formula::ShortNumber(int32_t(pack->price));
    if (imgPriceIcon) imgPriceIcon->sprite = ItemSprite(pack->priceItem);
}

void ChestCellView::OnVideoPurchase() {
    MenuUi::Sound("BtnClick");
    if (!shopPack) return;
    engine::Ref<ChestCellView> self(this);
    ShowVideo(Location("PopupOpenChest", *shopPack), [self] {
        // The pack is tested again because the cell may have been bound anew while the video
        // played.
        if (!self || !self->shopPack) return;
        // Only the basic chest's video counts as a free chest; the booster video is no chest.
        if (self->shopPack->id == ShopPackID::Chest_Basic) MissionManager::Achieve(MissionID::Open_Free_Basic_Chest, 1);
        self->OnBuySuccess();
    });
}

void ChestCellView::OnCurrencyPurchase() {
    if (shopPack && PayFor(*shopPack, Location("PopupShop", *shopPack))) OnBuySuccess();
}

// Shared by the video and the currency path. It counts the missions, then hands the contents to
// Grant under the earn source that matches the chest.
void ChestCellView::OnBuySuccess() {
    if (!shopPack) return;
    ShopPackID id = shopPack->id;
    ItemID chest = ItemID::Chest_Basic;
    ItemSourceEarn source = ItemSourceEarn::ChestBasic;
    // The values set above stand for the basic chest. The booster video falls to the default case,
    // which changes the source alone, so it is presented with the basic chest's id.
    switch (id) {
        case ShopPackID::Chest_Basic: MissionManager::Achieve(MissionID::Open_Basic_Chest, 1); break;
        case ShopPackID::Chest_Rare:
            chest = ItemID::Chest_Rare;
            source = ItemSourceEarn::ChestRare;
            MissionManager::Achieve(MissionID::Open_Rare_Chest, 1);
            break;
        case ShopPackID::Chest_Epic:
            chest = ItemID::Chest_Epic;
            source = ItemSourceEarn::ChestEpic;
            MissionManager::Achieve(MissionID::Open_Epic_Chest, 1);
            break;
        default: source = ItemSourceEarn::ChestBooster; break;
    }
    // A real chest advances two missions, its own kind and this general one: a rare chest counts
    // for Open_Rare_Chest and for Open_Chest.
    if (id != ShopPackID::Booster_Ads) MissionManager::Achieve(MissionID::Open_Chest, 1);
    // The contents are earned and saved before the chest's presentation starts; its end announces the purchase.
    std::vector<ItemValue> contents = shopPack->itemValues;
    engine::Ref<ChestCellView> self(this);
    bool askRating = id == ShopPackID::Chest_Rare || id == ShopPackID::Chest_Epic;
    // Runs after the presentation, so the section rebinds and the rating popup opens only then.
    // Pack id and rating choice are copied in, because the cell may be gone; in that case the
    // event is skipped but the rating question can still appear.
    auto done = [self, id, askRating] {
        if (self) self->OnBuyDone.Invoke(id);
        UserData* u = UserData::HasInstance() ? UserData::Instance() : nullptr;
        SplashServices* device = GameScope().Find<SplashServices>();
        // Missing user data or settings count as not rated. The popup also needs a rare or epic
        // chest and a mobile device.
        bool rated = u && u->settingManager && u->settingManager->ratedGame();
        if (askRating && !rated && device && device->isMobilePlatform())
            if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupRateGame, nullptr);
    };
    Grant(source, contents, "PopupOpenChest_" + EnumName(id), done, int32_t(chest));
}

// ---- ShopSectionView

void ShopSectionView::Visit(engine::FieldVisitor& v) {
    v.Field("section", section);
    v.Field("videoCell", videoCell);
    v.Field("videoChestCell", videoChestCell);
    v.Field("cells", cells);
    v.Field("chestCells", chestCells);
}

void ShopSectionView::Start() {
    WithSection(section, [this](auto& s) {
        // The section's state must be ready before Bind reads it below, whichever of the two
        // components starts first; isInit keeps it from being started twice.
        if (!s.isInit) s.Start();
        engine::Ref<ShopSectionView> self(this);
        // A video that becomes ready while the shop is open rebinds the cells. The token is kept
        // so that OnDestroy can take this listener off the section.
        availableListener_ = s.OnVideoAvailable.Subscribe([self] {
            if (self) self->Bind();
        });
    });
    // The section hears the purchases of its video cell (and of every chest).
    auto listen = [this](engine::Event<ShopPackID>& bought) {
        // Clearing first leaves one listener per cell, so a purchase is not reported to the
        // section twice. The currency cells in `cells` are not listened to, since their binding
        // does not depend on the video.
        bought.Clear();
        bought.Subscribe([this](ShopPackID id) { OnCellBought(id); });
    };
    if (videoCell) listen(videoCell->OnBuyDone);
    if (videoChestCell) listen(videoChestCell->OnBuyDone);
    for (auto& c : chestCells)
        if (c) listen(c->OnBuyDone);
    Bind();
}

void ShopSectionView::OnDestroy() {
    WithSection(section, [this](auto& s) { s.OnVideoAvailable.Unsubscribe(availableListener_); });
}

void ShopSectionView::OnCellBought(ShopPackID id) {
    // The section hears of the purchase before Bind, so the cells show its state after the
    // purchase and not the one before.
    WithSection(section, [id](auto& s) { s.OnBuyDone(id); });
    Bind();
}

void ShopSectionView::Bind() {
    ShopData& shop = ShopData::Game();
    bool available = false;
    // Stays false when the section's singleton is missing, so a video is not offered without its
    // state component.
    WithSection(section, [&available](auto& s) { available = s.canOpenByAds; });
    // Packs are matched to cells by position. The index also advances past a missing cell, so with
    // cells[1] empty Gem_3 still lands in cells[2].
    auto bindCells = [&](std::initializer_list<ShopPackID> ids) {
        size_t i = 0;
        for (ShopPackID id : ids) {
            if (i < cells.size() && cells[i]) cells[i]->SetShopPack(shop.GetShopPack(id), false, false);
            ++i;
        }
    };
    switch (section) {
        case ShopID::ShopChest:
            // The basic chest is free while its video is ready and sold for currency otherwise, so
            // one cell serves both offers.
            if (videoChestCell) videoChestCell->SetShopPack(shop.GetShopPack(ShopPackID::Chest_Basic), available);
            if (chestCells.size() > 0 && chestCells[0]) chestCells[0]->SetShopPack(shop.GetShopPack(ShopPackID::Chest_Rare), false);
            if (chestCells.size() > 1 && chestCells[1]) chestCells[1]->SetShopPack(shop.GetShopPack(ShopPackID::Chest_Epic), false);
            break;
        case ShopID::ShopGem:
            if (videoCell) videoCell->SetShopPack(shop.GetShopPack(ShopPackID::Gem_Ads), true, available);
            bindCells({ShopPackID::Gem_1, ShopPackID::Gem_2, ShopPackID::Gem_3, ShopPackID::Gem_4, ShopPackID::Gem_5});
            break;
        case ShopID::ShopGold:
            if (videoCell) videoCell->SetShopPack(shop.GetShopPack(ShopPackID::Gold_Ads), true, available);
            bindCells({ShopPackID::Gold_1, ShopPackID::Gold_2});
            break;
        case ShopID::ShopBooster:
            if (videoChestCell) videoChestCell->SetShopPack(shop.GetShopPack(ShopPackID::Booster_Ads), available);
            bindCells({ShopPackID::Booster_Meteor, ShopPackID::Booster_Scanning, ShopPackID::Booster_Freeze,
                       ShopPackID::Booster_ThunderBall, ShopPackID::Booster_Flashing});
            break;
    }
}

void ShopSectionView::Update() {
    bool shown = false;
    std::string text;
    // The countdown shows only while the video is not ready and the section wants a timer; its
    // text is not asked for otherwise. With no singleton `shown` stays false and the label is
    // hidden.
    WithSection(section, [&](auto& s) {
        shown = !s.canOpenByAds && s.showTimer;
        if (shown) text = s.TimerText();
    });
    engine::Text* timer = videoCell ? videoCell->txtAdsTime.get() : videoChestCell ? videoChestCell->txtAdsTime.get() : nullptr;
    if (!timer) return;
    timer->gameObject()->SetActive(shown);
    if (shown) timer->text = text;
}

// ---- ShopTab

void ShopTab::Visit(engine::FieldVisitor& v) {
    v.Field("scrollRect", scrollRect);
    v.Field("placeHolder", placeHolder);
    v.Field("shopTransforms", shopTransforms);
    v.Field("viewHeight", viewHeight);
    v.Field("contentHeight", contentHeight);
}

// Returns the first tab whose object reports live hooks, or null when there is none, so callers
// must test the result.
ShopTab* ShopTab::Instance() {
    for (ShopTab* t : engine::GameObject::FindObjectsOfType<ShopTab>())
        if (t->gameObject()->HooksLive()) return t;
    return nullptr;
}

// `y` is the content's wanted height in the view's coordinates, where the top edge is 300 for a
// view of 600. The offset is how far the content has moved up, held between 0 and 1200 - 600 =
// 600. So y = 300 shows the start, and y = 1000 is held at offset 600, placing the content at 900.
// Content shorter than the view gets the range 0 to 0 and does not scroll.
void ShopTab::ScrollTo(float y) {
    if (!placeHolder) return;
    float top = viewHeight / 2;
    float offset = std::clamp(y - top, 0.0f, std::max(0.0f, contentHeight - viewHeight));
    engine::Vector3 p = placeHolder->localPosition();
    placeHolder->SetLocalPosition({p.x, top + offset, p.z});
    // The view does not clip: what is not wholly inside it is hidden, so nothing runs over the bars around it.
    for (auto& section : shopTransforms) {
        if (!section) continue;
        float y = top + offset + section->localPosition().y;  // the section's centre in the view
        // One unit of slack keeps rounding from hiding a section that fits exactly. At offset 0
        // the first section is centred at 150, spans 0 to 300 and is shown; the third is centred
        // at -450 and is hidden. At offset 150 only the second section, centred at 0, fits whole.
        bool inside = y + SectionHeight / 2 <= top + 1 && y - SectionHeight / 2 >= -top - 1;
        // Only the children are switched, so the section's own object, with its state and view
        // components, stays active while scrolled out of sight.
        for (engine::Transform* child : section->children()) child->gameObject()->SetActive(inside);
    }
}

void ShopTab::SnapTo(engine::Transform* target) {
    if (!target || !placeHolder) return;
    // The content moves by the target's distance from the view's top edge.
    float targetTop = placeHolder->localPosition().y + target->localPosition().y + SectionHeight / 2;
    // The current position cancels out, so the result is the same from any scroll position. The
    // second section lies at -450 and gives y = 600, which is offset 300. The fourth, at -1050,
    // would need offset 900 and is held at 600, so it comes to rest in the lower half of the view.
    ScrollTo(placeHolder->localPosition().y - (targetTop - viewHeight / 2));
}

void ShopTab::MoveTo(ShopID shopID) {
    // The enum's value is the index, so shopTransforms must be filled in the order of ShopID. A
    // negative value turns into a huge index and is caught by the same check.
    size_t i = size_t(shopID);
    if (i >= shopTransforms.size()) {
        engine::Log::Error("ShopTab: no shop section " + std::to_string(int32_t(shopID)));
        return;
    }
    SnapTo(shopTransforms[i].get());
}

ShopID ShopTab::CurrentSection() const {
    float offset = placeHolder ? placeHolder->localPosition().y - viewHeight / 2 : 0;
    // Rounds to the nearest section: offset 200 gives 0.67 and so index 1, offset 100 gives index
    // 0. Without a placeholder the offset counts as 0.
    int i = int(std::lround(offset / SectionHeight));
    return ShopID(std::clamp(i, 0, int(ShopID::ShopBooster)));
}

void ShopTab::OnBeginDrag(engine::PointerEventData&) {}
void ShopTab::OnDrag(engine::PointerEventData& e) {
    // Each event adds the pointer's latest movement, and ScrollTo clamps it, so dragging past
    // either end has no effect.
    if (placeHolder) ScrollTo(placeHolder->localPosition().y + e.delta.y);
}
// A drag comes to rest on the nearest section.
void ShopTab::OnEndDrag(engine::PointerEventData&) { MoveTo(CurrentSection()); }

void ShopTab::Open(ShopID shopID) {
    MenuScene* menu = MenuScene::Instance();
    if (!menu) return;
    menu->OpenTab(MenuScene::MenuTab::Shop);
    // The tab is opened before it is looked up, as Instance accepts only a tab with live hooks.
    if (ShopTab* tab = Instance()) tab->MoveTo(shopID);
}

void ShopTab::Trip(MissionID fromBattle, ShopID shopID) {
    if (PopupManager* popups = PopupManager::Instance()) popups->OnClosePopup<Popup>(PopupID::PopupSelectTower);
    if (BaseScene::currentSceneName() == SceneName::GameScene) {
        // The action is queued before the menu starts loading, so it is already waiting when the
        // scene changes. On this path shopID is not used: the mission id alone tells the menu
        // where to go.
        UIActionQueue::AddAction(fromBattle);
        if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
        return;
    }
    Open(shopID);
}

// ---- the shop page

namespace {

engine::Transform* CellBG(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size) {
    return MenuUi::Panel(parent, std::move(name), pos, size, "ShopCellBG", {0.22f, 0.2f, 0.32f, 1})->transform();
}

// A price button: the currency's icon and the price beside it.
engine::Button* PriceButton(engine::Transform* cell, engine::Image** icon, engine::Text** price) {
    // The button is made without an action; SetShopPack attaches one when a pack is bound. `icon`
    // and `price` are written without a check and must not be null.
    engine::Button* b = MenuUi::MakeButton(cell, "BtnBuy", {0, -78}, {170, 54}, "", nullptr, {0.2f, 0.6f, 0.3f, 1});
    *icon = MenuUi::Panel(b->transform(), "PriceIcon", {-55, 0}, {36, 36}, "", engine::Color::white());
    *price = MenuUi::Label(b->transform(), "Price", {18, 0}, {110, 44}, "");
    return b;
}

// Builds both the price and the video button at one spot and leaves the choice to SetShopPack.
// btnInfo stays unset here; the row builder adds it for booster cells.
GemCellView* BuildGemCell(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    engine::Transform* t = CellBG(parent, std::move(name), pos, {190, 230});
    auto* cell = t->gameObject()->AddComponent<GemCellView>();
    cell->rewardIcon = MenuUi::Panel(t, "Icon", {0, 40}, {90, 90}, "", engine::Color::white());
    cell->txtReward = MenuUi::Label(t, "Reward", {0, -20}, {180, 36}, "");
    engine::Image* icon = nullptr;
    engine::Text* price = nullptr;
    cell->btnBuy = PriceButton(t, &icon, &price);
    cell->priceIcon = icon;
    cell->txtPrice = price;
    cell->btnAds = MenuUi::MakeButton(t, "BtnAds", {0, -78}, {170, 54}, "Free", nullptr, MenuUi::AccentColor);
    cell->txtAdsTime = MenuUi::Label(t, "AdsTime", {0, 98}, {186, 28}, "");
    cell->txtAdsTime->fontSize = 16;
    // Hidden from the start, because the section's Update drives the label of its video cell
    // alone; the other cells never show theirs.
    cell->txtAdsTime->gameObject()->SetActive(false);
    return cell;
}

ChestCellView* BuildChestCell(engine::Transform* parent, std::string name, engine::Vector2 pos, std::string_view title,
                              std::string_view icon) {
    engine::Transform* t = CellBG(parent, std::move(name), pos, {280, 230});
    auto* cell = t->gameObject()->AddComponent<ChestCellView>();
    MenuUi::Label(t, "Title", {0, 95}, {270, 30}, title)->fontSize = 20;
    cell->chestIcon = MenuUi::Panel(t, "Icon", {0, 20}, {110, 110}, icon, engine::Color::white());
    cell->btnInfo = MenuUi::MakeButton(t, "BtnInfo", {110, 60}, {44, 44}, "i", nullptr, {0.25f, 0.45f, 0.8f, 1});
    engine::Image* priceIcon = nullptr;
    engine::Text* price = nullptr;
    cell->btnBuy = PriceButton(t, &priceIcon, &price);
    cell->imgPriceIcon = priceIcon;
    cell->txtPrice = price;
    cell->btnAds = MenuUi::MakeButton(t, "BtnAds", {0, -78}, {170, 54}, "Free", nullptr, MenuUi::AccentColor);
    cell->txtAdsTime = MenuUi::Label(t, "AdsTime", {0, -40}, {270, 26}, "");
    cell->txtAdsTime->fontSize = 16;
    cell->txtAdsTime->gameObject()->SetActive(false);
    return cell;
}

// A section: its free-video state component, its title and a row of cells.
template <class Section>
ShopSectionView* BuildSection(engine::Transform* content, ShopID id, const char* title, int index,
                              std::vector<engine::Ref<engine::Transform>>& out) {
    // Places the section's centre half a height below its top edge: index 0 lies at -150, index 1
    // at -450, index 3 at -1050. ScrollTo and SnapTo rely on these centres.
    engine::GameObject* node = MenuUi::Node(content, EnumName(id), {0, -SectionHeight * (float(index) + 0.5f)},
                                            {1300, SectionHeight});
    // The state component joins the node before the view, whose Start looks it up through the
    // section's singleton.
    node->AddComponent<Section>();
    auto* view = node->AddComponent<ShopSectionView>();
    view->section = id;
    engine::Text* label = MenuUi::Label(node->transform(), "Title", {-530, 125}, {240, 40}, title);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->bold = true;
    // The call order in Build becomes the order of shopTransforms, which MoveTo indexes by ShopID.
    out.push_back(node->transform());
    return view;
}

}  // namespace

ShopTab* ShopTab::Build(engine::Transform* page) {
    engine::GameObject* view = MenuUi::Node(page, "ShopScroll", {0, 10}, {1366, 600});
    // The drag surface behind the cells.
    MenuUi::Panel(view->transform(), "Surface", {0, 0}, {1366, 600}, "", engine::Color::clear());
    auto* tab = view->AddComponent<ShopTab>();
    tab->scrollRect = view;
    tab->viewHeight = 600;
    tab->contentHeight = SectionHeight * 4;
    // The content starts at 300, the view's top edge, and the sections hang below it at negative
    // heights.
    engine::GameObject* content = MenuUi::Node(view->transform(), "PlaceHolder", {0, 300}, {1300, 10});
    tab->placeHolder = content->transform();
    engine::Transform* c = content->transform();

    ShopSectionView* chests = BuildSection<ShopChest>(c, ShopID::ShopChest, "Chests", 0, tab->shopTransforms);
    engine::Transform* row = chests->transform();
    chests->videoChestCell = BuildChestCell(row, "BasicChest", {-320, -15}, "Basic Chest", "Chest_Basic");
    chests->chestCells.push_back(BuildChestCell(row, "RareChest", {0, -15}, "Rare Chest", "Chest_Rare"));
    chests->chestCells.push_back(BuildChestCell(row, "EpicChest", {320, -15}, "Epic Chest", "Chest_Epic"));

    // A video cell, then the bought cells, 205 apart; the booster video is a wider chest cell at the left.
    auto gemRow = [](ShopSectionView* s, int buyCells, bool chestVideo) {
        engine::Transform* r = s->transform();
        // Centres the video cell and the bought cells as one row. Five gem cells put the video at
        // -512.5 and the cells from -307.5 to 512.5; two gold cells give -205, then 0 and 205.
        float first = -205.0f * float(buyCells) / 2;
        if (chestVideo) s->videoChestCell = BuildChestCell(r, "VideoCell", {-535, -15}, "3 Boosters", "BoosterPack");
        else s->videoCell = BuildGemCell(r, "VideoCell", {first, -15});
        // The booster video cell is 280 wide and ends at -395. Cells 190 wide starting at -285
        // begin at -380, just clear of it, and a step of 200 puts the fifth at 515, inside the
        // section's width.
        float start = chestVideo ? -285.0f : first + 205.0f;
        for (int i = 0; i < buyCells; ++i) {
            GemCellView* cell = BuildGemCell(r, "Cell" + std::to_string(i + 1), {start + (chestVideo ? 200.0f : 205.0f) * float(i), -15});
            // Booster cells tell what their booster does.
            if (chestVideo)
                cell->btnInfo = MenuUi::MakeButton(cell->transform(), "BtnInfo", {70, 70}, {40, 40}, "i", nullptr,
                                                   {0.25f, 0.45f, 0.8f, 1});
            s->cells.push_back(cell);
        }
    };
    // Index and call order must both follow ShopID here: the index sets the place on the page, the
    // order sets the entry MoveTo finds.
    gemRow(BuildSection<ShopGem>(c, ShopID::ShopGem, "Gems", 1, tab->shopTransforms), 5, false);
    gemRow(BuildSection<ShopGold>(c, ShopID::ShopGold, "Gold", 2, tab->shopTransforms), 2, false);
    gemRow(BuildSection<ShopBooster>(c, ShopID::ShopBooster, "Boosters", 3, tab->shopTransforms), 5, true);
    // Half the view's height means offset 0. The content does not move, but the call hides the
    // sections below the view, which would otherwise show until the first scroll.
    tab->ScrollTo(tab->viewHeight / 2);
    return tab;
}

}  // namespace Tarvel
