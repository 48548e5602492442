/*
 * Fills the item displays of the reward screens from ItemValue data and from a mission manager's
 * points. The cards and cells turn an item into a picture, a shortened amount and a "new" mark,
 * and most widget references are tested first so that a template may leave parts out. The progress
 * bar works differently: it stays subscribed to its manager's claim event and redraws itself after
 * each claim. Its card positions and its fill both divide the bar into equal segments, so the two
 * calculations have to change together.
 */
#include "game/menus/ItemWidgets.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SpriteManager.h"
#include "game/data/Formula.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemType.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupAnimator.h"
#include "game/menus/RewardCells.h"
#include "game/progress/BaseMissionManager.h"
#include "game/progress/ItemManager.h"
#include "game/services/EnumName.h"
#include "game/startup/UserData.h"

namespace Tarvel {

// From the sprite catalogue (a tower shows the look of its evolve level); the item's name when the catalogue has
// no sprite for it, so that every item still shows a picture of its own.
std::string ItemSprite(ItemID id) {
    // A missing sprite manager, a missing entry and an entry with an empty name all end in the
    // same fallback.
    const Dravik::SpriteManager* sprites = Dravik::SpriteManager::Instance();
    const Dravik::SpriteRef* s = sprites ? sprites->GetSprite(id) : nullptr;
    return s && !s->name.empty() ? s->name : EnumName(id);
}
// Empty when the catalogue gives the item no background.
std::string ItemBGSprite(ItemID id) {
    const Dravik::SpriteManager* sprites = Dravik::SpriteManager::Instance();
    const Dravik::SpriteRef* s = sprites ? sprites->GetBGSprite(id) : nullptr;
    return s ? s->name : std::string();
}

namespace {
bool In(const std::vector<ItemID>& list, ItemID id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

// ---- ItemValueCard

void ItemValueCard::Visit(engine::FieldVisitor& v) {
    v.Field("imgBG", imgBG);
    v.Field("imgItem", imgItem);
    v.Field("txtValue", txtValue);
    v.Field("towerBGs", towerBGs);
    v.Field("defaultBG", defaultBG);
    v.Field("objNew", objNew);
}

void ItemValueCard::SetData(const ItemValue& itemValue, bool isNew) {
    if (imgItem) imgItem->sprite = ItemSprite(itemValue.item);
    if (txtValue) txtValue->text = "x" + Formula::ShortNumber(itemValue.value);
    if (objNew) objNew->SetActive(isNew);
    // The picture, amount and mark are already set here, so a card without a background image
    // still shows them.
    if (!imgBG) return;
    bool tower = In(ItemType::allTowers(), itemValue.item) || In(ItemType::allParts(), itemValue.item);
    // Towers and parts pick a background by item number modulo the list size: with four
    // backgrounds, number 6 takes index 2. Changing the list's length therefore changes which
    // background an item gets. Other items, or an empty list, use defaultBG.
    imgBG->sprite = tower && !towerBGs.empty() ? towerBGs[size_t(int32_t(itemValue.item)) % towerBGs.size()] : defaultBG;
}

// ---- HideItemValueCard

void HideItemValueCard::Visit(engine::FieldVisitor& v) {
    ItemValueCard::Visit(v);
    v.Field("animator", animator);
    v.Field("btnOpen", btnOpen);
    v.Field("objHoiCham", objHoiCham);
    v.Field("objAds", objAds);
    v.Field("index", index);
}

// Every enabling puts the ads icon away, so ShowAdsIcon has to be called after the card is
// activated for its icon to stay.
void HideItemValueCard::OnEnable() { HideAdsIcon(); }

void HideItemValueCard::HideAdsIcon() {
    if (objHoiCham) objHoiCham->SetActive(true);
    if (objAds) objAds->SetActive(false);
}

void HideItemValueCard::ShowAdsIcon() {
    if (objHoiCham) objHoiCham->SetActive(false);
    if (objAds) objAds->SetActive(true);
}

// Prepares the card for one opening and may be called again to reuse it. The index and callback
// are stored even without a button, so a direct call to Open still reports to the owner.
void HideItemValueCard::Init(int32_t _index, std::function<void(int32_t)> onOpenAction) {
    index = _index;
    OnOpen = std::move(onOpenAction);
    if (!btnOpen) return;
    btnOpen->interactable = true;
    // Clearing first keeps a reused card from calling Open once per earlier Init. It also removes
    // listeners that other code put on this button.
    btnOpen->onClick.Clear();
    btnOpen->onClick.Subscribe([this] { Open(); });
}

void HideItemValueCard::Open() {
    // The button is locked before the callback runs, so a second press cannot report the same card
    // again. Init unlocks it.
    if (btnOpen) btnOpen->interactable = false;
    MenuUi::Sound("ReceiveReward");
    if (OnOpen) OnOpen(index);
}

// Open does not start this animation; the owner calls it when the card should turn.
void HideItemValueCard::PlayAnim() {
    if (animator) animator->Play("Open");
}

// ---- ItemValueCell

void ItemValueCell::Visit(engine::FieldVisitor& v) {
    v.Field("imgItem", imgItem);
    v.Field("bgItem", bgItem);
    v.Field("img_NewTag", img_NewTag);
    v.Field("txtValue", txtValue);
    v.Field("itemValue", itemValue);
    v.Field("spriteDefault", spriteDefault);
}

void ItemValueCell::SetData(const ItemValue& _itemValue) {
    itemValue = _itemValue;
    if (imgItem) imgItem->sprite = ItemSprite(itemValue.item);
    if (txtValue) txtValue->text = "x" + Formula::ShortNumber(itemValue.value);
    if (bgItem) {
        std::string bg = ItemBGSprite(itemValue.item);
        // An empty name means that the catalogue has no background for this item, so the cell's
        // default is used. Assigning it each time also clears the background of the item shown
        // before.
        bgItem->sprite = bg.empty() ? spriteDefault : bg;
    }
    if (!img_NewTag) return;
    UserData* u = UserData::Instance();
    // Without user data or an item manager the item counts as not new, and the tag stays hidden.
    bool isNew = u && u->itemManager && u->itemManager->IsNewItem(itemValue.item);
    img_NewTag->gameObject()->SetActive(isNew);
    engine::Transform* tag = img_NewTag->transform();
    // A rebinding restarts the pulse instead of adding another one.
    engine::Tween::Kill(tag);
    if (!isNew) return;
    tag->SetLocalScale({0.85f, 0.85f, 1});
    // The scale runs from 0.85 to 1.1 and back without end, PulseSeconds each way. The tween
    // targets the tag's transform, which is what lets the Kill above find it.
    engine::Tween::To(tag, [tag] { return tag->localScale().x; }, [tag](float s) { tag->SetLocalScale({s, s, 1}); }, 1.1f,
                      PulseSeconds)
        ->SetLoops(-1, engine::Tween::LoopType::Yoyo)
        ->SetUpdate(true);
    tag->SetLocalEulerAngles({0, 0, 10});
    // Angles above 180 are read as negative, 350 as -10, so the value keeps its sign and the tag
    // swings from 10 to -10 through 0 instead of going the long way round.
    engine::Tween::To(tag, [tag] { return tag->localEulerAngles().z > 180 ? tag->localEulerAngles().z - 360 : tag->localEulerAngles().z; },
                      [tag](float a) { tag->SetLocalEulerAngles({0, 0, a}); }, -10.0f, PulseSeconds)
        ->SetLoops(-1, engine::Tween::LoopType::Yoyo)
        ->SetUpdate(true);
}

// ---- ItemValueProgressBar

void ItemValueProgressBar::Visit(engine::FieldVisitor& v) {
    v.Field("progressBar", progressBar);
    v.Field("txtPoint", txtPoint);
    v.Field("cards", cards);
}

// Spreads the cards over the bar's width with the last one at the full width: a bar 400 wide with
// four cards puts them at 100, 200, 300 and 400. The width is read once here, so a later resize
// does not move them.
void ItemValueProgressBar::Start() {
    auto* rect = progressBar ? progressBar->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    float width = rect ? rect->size.x : 0;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) cards[i]->transform()->SetLocalPosition({width / float(cards.size()) * float(i + 1), 0, 0});
}

// Binds the bar to a manager, or releases it when given null. The old subscription is ended and
// its token cleared only when the manager changes, so binding the same one again refreshes the bar
// without adding a second listener.
void ItemValueProgressBar::SetData(BaseMissionManager* manager) {
    if (baseMissionManager && baseMissionManager.get() != manager)
        baseMissionManager->OnClaimEvent.Unsubscribe(claimListener_);
    if (baseMissionManager.get() != manager) claimListener_ = {};
    baseMissionManager = manager;
    if (!manager) return;
    // The missions view fills the reward cells (RewardCells).
    if (RewardCells* cells = GameScope().Find<RewardCells>())
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]) cells->setRewardCell(cards[i].get(), *manager, int32_t(i));
    if (!claimListener_) claimListener_ = manager->OnClaimEvent.Subscribe([this] { RefreshUI(); });
    RefreshUI();
}

// The listener captures this object, so it must be gone from the manager before the bar is
// destroyed.
void ItemValueProgressBar::OnDestroy() {
    if (baseMissionManager) baseMissionManager->OnClaimEvent.Unsubscribe(claimListener_);
}

std::optional<float> ItemValueProgressBar::Fill(int32_t p, const std::vector<int32_t>& r, size_t n) {
    if (n == 0) return std::nullopt;
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        // Finds the first reward that needs at least p points; the segment ending at that reward's
        // card is the one partly filled.
        if (r[i] < p) continue;
        float seg = 1.0f / float(n);
        // The first segment starts from zero points. A first reward that needs no points counts as
        // a full segment, which also avoids dividing by zero.
        if (i == 0) return r[0] != 0 ? seg * float(p) / float(r[0]) : seg;
        float span = float(r[i] - r[i - 1]);
        // Full segments before this one plus the share of the current one. With required points
        // 10, 30 and 60, three cards and p = 20, i is 1 and the span is 20, so the fill is (10 /
        // 20 + 1) / 3 = 0.5.
        return seg * ((span != 0 ? float(p - r[i - 1]) / span : 1.0f) + float(i));
    }
    return std::nullopt;
}

// Runs after each binding and each claim. The required points are collected afresh every time, so
// changed reward data is picked up at the next refresh.
void ItemValueProgressBar::RefreshUI() {
    if (!baseMissionManager) return;
    int32_t p = baseMissionManager->ClaimedPoint();
    if (txtPoint) txtPoint->text = std::to_string(p);
    std::vector<int32_t> required;
    if (baseMissionManager->rewardDataManager)
        for (auto& r : baseMissionManager->rewardDataManager->rewardDatas) required.push_back(r.requiredPoint);
    if (auto fill = Fill(p, required, cards.size()); fill && progressBar) progressBar->SetFillAmount(*fill);
}

}  // namespace Tarvel
