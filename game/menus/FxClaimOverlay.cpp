/*
 * Shows claimed rewards on one overlay that outlives scene changes: an optional chest opening, a
 * reveal card per item, then a grid of all the items with Close and perhaps a video offer.
 * FxClaimPresentation forwards the reward code's calls to the overlay, which is created on first
 * use. Present starts ClaimRoutine, which waits on ChestRoutine and RevealRoutine in turn. The
 * items are already granted by then, so the routines only work back to the earlier counts for
 * display. `speed`, `isPlaying`, `isShowing` and `closeDone` are the state that the routines and
 * the buttons share.
 */
#include "game/menus/FxClaimOverlay.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/data/ItemType.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupData.h"
#include "game/data/TowerStarTable.h"
#include "game/data/TowerTable.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/RewardWidgets.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TowerDataManager.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {

// Turns the enum's name into display text by replacing underscores with spaces, so "A_B" reads "A
// B".
std::string ItemName(ItemID id) {
    std::string name = EnumName(id);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

bool IsPart(ItemID id) {
    const auto& parts = ItemType::allParts();
    return std::find(parts.begin(), parts.end(), id) != parts.end();
}

// Gives 0 when there are no player items, so callers that subtract from it must allow for a
// negative result.
int32_t Held(ItemID id) {
    ItemManager* items = PlayerAccess::Items();
    return items ? items->Item(id) : 0;
}

}  // namespace

// ---- reveal cards

void FxClaimCoinCard::Visit(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("txtItem", txtItem);
    v.Field("txtYour", txtYour);
    v.Field("txtCurrent", txtCurrent);
    v.Field("txtCount", txtCount);
}

// `held` is the count before the claim; the gain is kept apart in `addValue` so that ShowCount can
// run from one to the other.
void FxClaimCoinCard::SetData(const ItemValue& item, int32_t held) {
    if (icon) icon->sprite = ItemSprite(item.item);
    if (txtCount) txtCount->text = "x" + std::to_string(item.value);
    std::string name = ItemName(item.item);
    if (txtItem) txtItem->text = name;
    if (txtYour) txtYour->text = "Your " + name;
    current = held;
    addValue = item.value;
    ShowCount(0);
}

void FxClaimCoinCard::ShowCount(float t) {
    // The clamp lets callers pass values outside 0 to 1: below 0 the number rests at the old
    // count, above 1 at the new one. With 100 held and 50 added, 0.5 gives 125.
    float k = std::clamp(t, 0.0f, 1.0f);
    if (txtCurrent) txtCurrent->text = Formula::ShortNumber(int(float(current) + float(addValue) * k));
}

void FxClaimTowerCard::Visit(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("txtName", txtName);
    v.Field("txtLevel", txtLevel);
    v.Field("txtCardCount", txtCardCount);
    v.Field("progress", progress);
    v.Field("objNew", objNew);
}

void FxClaimTowerCard::SetData(const ItemValue& item, int32_t held, bool isNew) {
    if (icon) icon->sprite = ItemSprite(item.item);
    userPart = held;
    addValue = item.value;
    // The part's tower (the part's id less 10000): its name, its saved level and the parts its next star costs.
    ItemID towerId = ItemID(int32_t(item.item) - 10000);
    const TowerRecord* record = Tables::Instance().Tower().Get(towerId);
    TowerDataManager* towers = PlayerAccess::Towers();
    TowerData* tower = towers ? towers->GetTowerDataById(towerId) : nullptr;
    // Without saved data for the tower the cost is 0, which the lines below treat as no target:
    // the text has no "/cost" and the bar is full.
    starUpPart = tower ? TowerStarTable::GetCostCard(*tower) : 0;
    if (txtName) txtName->text = record && !record->DisplayName.empty() ? record->DisplayName : ItemName(item.item);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(tower ? tower->_level : 1);
    std::string of = starUpPart > 0 ? "/" + std::to_string(starUpPart) : "";
    if (txtCardCount) txtCardCount->text = std::to_string(userPart + addValue) + of;
    // With 3 parts held, 5 added and a cost of 20, the text is "8/20" and the bar stands at 0.4.
    // The test for 0 also prevents a division by zero.
    if (progress) progress->SetFillAmount(starUpPart > 0 ? float(userPart + addValue) / float(starUpPart) : 1.0f);
    if (objNew) objNew->SetActive(isNew);
}

// ---- the overlay

void FxClaimOverlay::Visit(engine::FieldVisitor& v) {
    v.Field("BG", BG);
    v.Field("grid", grid);
    v.Field("btnSkip", btnSkip);
    v.Field("btnClose", btnClose);
    v.Field("btnX2", btnX2);
    v.Field("txtRemainBonus", txtRemainBonus);
    v.Field("txtNotSaved", txtNotSaved);
    v.Field("objChestAnim", objChestAnim);
    v.Field("txtChest", txtChest);
    v.Field("fxCoinCard", fxCoinCard);
    v.Field("fxTowerCard", fxTowerCard);
}

FxClaimOverlay* FxClaimOverlay::GetOrCreate() {
    if (FxClaimOverlay* o = Registered().get()) return o;
    engine::GameObject* go = engine::GameObject::Create("FxClaimItemManager");
    UiCanvas::MakeCanvas(go, SortingOrder);
    auto* overlay = go->AddComponent<FxClaimOverlay>();
    // Registered at once, so later calls find this overlay and do not build a second one.
    Registered() = overlay;
    Build(overlay);
    engine::SceneManager::DontDestroyOnLoad(go);
    // Must follow Build, as it wires and hides the buttons made there.
    overlay->Refresh();
    if (overlay->BG) overlay->BG->SetActive(false);  // idle until a claim is shown
    return overlay;
}

// Creates the whole widget tree in code and stores the parts in the overlay's fields. Everything
// hangs under BG, so switching BG off hides cards, buttons and messages together; only the flying
// coins are parented to the overlay itself.
void FxClaimOverlay::Build(FxClaimOverlay* o) {
    engine::Transform* root = o->transform();
    engine::Image* bg = MenuUi::Panel(root, "BG", {683, 384}, MenuUi::ScreenSize, "", {0, 0, 0, 0.8f});
    o->BG = bg->gameObject();
    engine::Transform* b = bg->transform();
    MenuUi::Label(b, "Title", {0, 300}, {600, 60}, "Rewards");
    o->grid = MenuUi::Node(b, "Grid", {0, 60}, {1000, 420})->transform();
    engine::Image* chest = MenuUi::Panel(b, "ChestAnim", {0, 40}, {220, 180}, "Chest", {0.55f, 0.4f, 0.2f, 1});
    o->objChestAnim = chest->gameObject();
    o->txtChest = MenuUi::Label(chest->transform(), "State", {0, -110}, {400, 36}, "");

    // The coin card shows any item that is not a tower part; the tower card shows parts.
    engine::Image* coinBG = MenuUi::Panel(b, "FxCoinCard", {0, 40}, {320, 380}, "CardBGDefault", {0.25f, 0.3f, 0.5f, 1});
    auto* coin = coinBG->gameObject()->AddComponent<FxClaimCoinCard>();
    coin->icon = MenuUi::Panel(coinBG->transform(), "Icon", {0, 60}, {140, 140}, "", engine::Color::white());
    coin->txtCount = MenuUi::Label(coinBG->transform(), "Count", {0, -40}, {300, 40}, "");
    coin->txtItem = MenuUi::Label(coinBG->transform(), "Item", {0, 150}, {300, 40}, "");
    coin->txtYour = MenuUi::Label(coinBG->transform(), "Your", {0, -100}, {300, 34}, "");
    coin->txtCurrent = MenuUi::Label(coinBG->transform(), "Current", {0, -145}, {300, 34}, "");
    o->fxCoinCard = coin;
    engine::Image* towerBG = MenuUi::Panel(b, "FxTowerCard", {0, 40}, {320, 380}, "CardBG0", {0.45f, 0.3f, 0.25f, 1});
    auto* tower = towerBG->gameObject()->AddComponent<FxClaimTowerCard>();
    tower->icon = MenuUi::Panel(towerBG->transform(), "Icon", {0, 50}, {140, 140}, "", engine::Color::white());
    tower->txtName = MenuUi::Label(towerBG->transform(), "Name", {0, 150}, {300, 40}, "");
    tower->txtLevel = MenuUi::Label(towerBG->transform(), "Level", {0, -60}, {300, 34}, "");
    MenuUi::Panel(towerBG->transform(), "ProgressBack", {0, -110}, {260, 30}, "", {0.1f, 0.1f, 0.12f, 1});
    tower->progress = MenuUi::Panel(towerBG->transform(), "Progress", {0, -110}, {260, 30}, "", {0.3f, 0.7f, 0.35f, 1});
    // Set to Filled so that the fill amount from SetData shows as the bar's length.
    tower->progress->type = engine::ImageType::Filled;
    tower->txtCardCount = MenuUi::Label(towerBG->transform(), "Parts", {0, -110}, {260, 30}, "");
    engine::Image* isNew = MenuUi::Panel(towerBG->transform(), "New", {110, 170}, {80, 34}, "", {0.9f, 0.25f, 0.2f, 1});
    MenuUi::Label(isNew->transform(), "Text", {0, 0}, {80, 34}, "NEW");
    tower->objNew = isNew->gameObject();
    o->fxTowerCard = tower;

    o->btnSkip = MenuUi::MakeButton(b, "BtnSkip", {560, -320}, {180, 70}, "Skip");
    o->btnClose = MenuUi::MakeButton(b, "BtnClose", {0, -300}, {260, 80}, "Close", nullptr, {0.2f, 0.65f, 0.3f, 1});
    engine::Text* x2 = nullptr;
    o->btnX2 = MenuUi::MakeButton(b, "BtnX2", {0, -200}, {320, 80}, "x2 Reward (video)", &x2, {0.8f, 0.5f, 0.15f, 1});
    o->txtRemainBonus = MenuUi::Label(o->btnX2->transform(), "Remain", {0, -58}, {300, 32}, "");
    o->txtNotSaved = MenuUi::Label(b, "NotSaved", {0, 240}, {900, 40}, "Your reward could not be saved.",
                                   {1, 0.35f, 0.3f, 1});
}

// Returns the overlay to its state between shows. It drops `closeDone` without calling it, so a
// caller that still owes that callback must move it out first, as Present and OnClose do. BG,
// `isShowing` and `x2Reward` are left to the callers.
void FxClaimOverlay::Refresh() {
    FxClaimItemManager::RefreshBonusDay();
    if (objChestAnim) objChestAnim->SetActive(false);
    if (fxCoinCard) fxCoinCard->gameObject()->SetActive(false);
    if (fxTowerCard) fxTowerCard->gameObject()->SetActive(false);
    if (txtNotSaved) txtNotSaved->gameObject()->SetActive(false);
    MenuUi::Rewire(btnSkip.get(), [this] { OnSkip(); });
    MenuUi::Rewire(btnClose.get(), [this] { OnClose(); });
    MenuUi::Rewire(btnX2.get(), [this] { OnX2(); });
    MenuUi::Show(btnSkip, false);
    MenuUi::Show(btnClose, false);
    MenuUi::Show(btnX2, false);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (*it) engine::Object::Destroy((*it)->gameObject());
    cards.clear();
    closeDone = nullptr;
    isPlaying = false;
    speed = 1;
}

// Idle needs all four: no show under way, no reveal playing, no coin in flight and the background
// closed. The background counts on its own because a bonus can open it outside a show.
bool FxClaimOverlay::isIdle() const { return !isShowing && !isPlaying && flying == 0 && !(BG && BG->activeSelf()); }

void FxClaimOverlay::OnSetupCamera(engine::Camera* camera) {
    UiCanvas::BindCamera(gameObject(), camera, 2.0f, "UI");
    UiCanvas::SetSortingOrder(gameObject(), SortingOrder);
}

void FxClaimOverlay::Present(RewardShow show) {
    // A show that replaces one still waiting for its Close ends the earlier one first, so its screen goes on.
    if (claim_.IsRunning()) StopRoutine(claim_);
    std::function<void()> pending = std::move(closeDone);
    // A moved-from std::function has no specified content, so it is emptied explicitly. This comes
    // before the call, so that a callback which presents again does not find itself still waiting.
    closeDone = nullptr;
    if (pending) pending();
    // Kept in a field for OnX2, and read before `show` is moved into the routine.
    x2Reward = show.x2Reward;
    Refresh();
    if (BG) BG->SetActive(false);
    // Set here and not in the routine, so that isIdle is already false during the show's delay.
    isShowing = true;
    transform()->SetAsLastSibling();
    claim_ = StartRoutine(ClaimRoutine(std::move(show)));
}

engine::Routine FxClaimOverlay::ChestRoutine(int32_t chestID) {
    if (objChestAnim) objChestAnim->SetActive(true);
    if (txtChest) txtChest->text = "Opening " + ItemName(ItemID(chestID));
    // Unscaled time keeps the animation going while game time is stopped. `speed` multiplies each
    // step, so at 3 the wait takes a third of ChestSeconds.
    for (float t = 0; t < ChestSeconds; t += engine::Time::unscaledDeltaTime() * speed) co_await engine::WaitNextFrame{};
}

// Shows one item on the card for its kind and hides it again at the end. `current` is the count
// before the claim, from which the coin card counts up.
engine::Routine FxClaimOverlay::RevealRoutine(ItemValue item, bool isNew, int32_t current) {
    bool part = IsPart(item.item);
    if (part && fxTowerCard) {
        fxTowerCard->SetData(item, current, isNew);
        fxTowerCard->gameObject()->SetActive(true);
        MenuUi::Sound("UnlockTower");
    } else if (fxCoinCard) {
        fxCoinCard->SetData(item, current);
        fxCoinCard->gameObject()->SetActive(true);
        MenuUi::Sound("ReceiveReward");
    }
    // The player's count runs up from the count before the claim over the card's second half.
    for (float t = 0; t < RevealSeconds; t += engine::Time::unscaledDeltaTime() * speed) {
        // The argument runs from -1 to 1, and ShowCount clamps the negative half: at half time it
        // is 0, at three quarters 0.5. The number therefore rests first and then climbs.
        if (!part && fxCoinCard) fxCoinCard->ShowCount(t / RevealSeconds * 2.0f - 1.0f);
        co_await engine::WaitNextFrame{};
    }
    // The loop may end a frame short of the full value, so the final count is set outright.
    if (!part && fxCoinCard) fxCoinCard->ShowCount(1);
    if (fxTowerCard) fxTowerCard->gameObject()->SetActive(false);
    if (fxCoinCard) fxCoinCard->gameObject()->SetActive(false);
}

// Takes the show by value, because the coroutine outlives the call that started it and needs its
// own copy of the items and callbacks.
engine::Routine FxClaimOverlay::ClaimRoutine(RewardShow show) {
    if (show.delay > 0) co_await engine::WaitRealSeconds{show.delay};
    MenuUi::Show(btnSkip, true);
    if (BG) BG->SetActive(true);
    // The warning is set for each show, so a failed save is visible from the first card on.
    if (txtNotSaved) txtNotSaved->gameObject()->SetActive(!show.saved);
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (show.chestID != FxClaimItemManager::NoChest) {
        co_await engine::WaitRoutine{StartRoutine(ChestRoutine(show.chestID))};
        if (objChestAnim) objChestAnim->SetActive(false);
    }
    // The items were earned before the show: each card counts from the count held before its item.
    for (size_t i = 0; i < show.items.size(); ++i) {
        const ItemValue& item = show.items[i];
        isPlaying = true;
        // The grant has already happened, so the earlier count is today's less the gain: 150 held
        // after a gain of 50 starts the card at 100.
        int32_t before = Held(item.item) - item.value;
        if (analytics) analytics->earn_virtual_currency(item.item, item.value, show.location);
        // An index past the end of `isNew` counts as not new. The earlier count is held at 0 or
        // above, for when fewer are held now than were gained.
        co_await engine::WaitRoutine{StartRoutine(RevealRoutine(item, i < show.isNew.size() && show.isNew[i], std::max(0, before)))};
        isPlaying = false;
    }
    MenuUi::Show(btnSkip, false);
    // A show without tap-to-close takes the overlay away as soon as its last card is done.
    if (BG) BG->SetActive(show.tapToClose);
    // Undoes a Skip, so later reveals run at normal pace.
    speed = 1;
    for (size_t i = 0; i < show.items.size(); ++i) AddCard(show.items[i], i < show.isNew.size() && show.isNew[i]);

    AdsManager* ads = AdsManager::Instance();
    // The x2 button needs a reward to run, a bonus left for the day and a video that is ready now.
    bool offer = show.x2Reward && FxClaimItemManager::CanOfferBonus() && ads && ads->IsVideoReady();
    MenuUi::Show(btnX2, offer);
    if (txtRemainBonus)
        txtRemainBonus->text = std::to_string(FxClaimItemManager::MaxBonusOneDay - FxClaimItemManager::bonusToday()) + " left";
    // With tap-to-close the callback waits for OnClose. Otherwise it runs here, after `isShowing`
    // is cleared, so that it does not see this show as still open.
    if (show.tapToClose) {
        closeDone = show.done;
    } else {
        isShowing = false;
        if (show.done) show.done();
    }
    if (!offer) {
        MenuUi::Show(btnClose, show.tapToClose);
        co_return;
    }
    // With an offer on screen, Close appears two real seconds later, so the offer is seen first.
    // OnX2 shows Close itself if the player takes the offer sooner.
    co_await engine::WaitRealSeconds{2.0f};
    MenuUi::Show(btnClose, show.tapToClose);
}

void FxClaimOverlay::PresentBonus(const ItemValue& item, bool isNew, bool saved, std::function<void()> landed) {
    // Only ever switches the warning on, so a saved bonus does not hide the warning of the claim
    // before it.
    if (!saved && txtNotSaved) txtNotSaved->gameObject()->SetActive(true);
    StartRoutine(BonusRoutine(item, isNew, std::move(landed)));
}

engine::Routine FxClaimOverlay::BonusRoutine(ItemValue item, bool isNew, std::function<void()> landed) {
    isPlaying = true;
    // Remembers whether this routine opened the background. If the claim's screen is still up, it
    // stays up after the bonus; otherwise the background is closed again.
    bool showedBG = BG && !BG->activeSelf();
    if (showedBG) BG->SetActive(true);
    int32_t before = std::max(0, Held(item.item) - item.value);
    co_await engine::WaitRoutine{StartRoutine(RevealRoutine(item, isNew, before))};
    if (showedBG) {
        BG->SetActive(false);
        speed = 1;
    }
    // Cleared before `landed`, so the callback finds the reveal finished and OnClose works again.
    isPlaying = false;
    if (landed) landed();
}

// Adds one card to the grid and lays out all of them afresh, since one more card can shift the
// centre of its row and of the whole block.
void FxClaimOverlay::AddCard(const ItemValue& item, bool isNew) {
    if (!grid) return;
    ItemValueCard* card = RewardWidgets::Card(grid.get(), "Card" + std::to_string(cards.size()), {0, 0});
    card->SetData(item, isNew);
    cards.push_back(card);
    // Rows of GridColumns cards, each row centred, the rows centred in the grid.
    int n = int(cards.size()), rows = (n + GridColumns - 1) / GridColumns;
    for (int i = 0; i < n; ++i) {
        int col = i % GridColumns, row = i / GridColumns;
        // The last row may be short. Were GridColumns 5, seven cards would make 2 rows with 2
        // cards in the second; those sit half a step left and right of the middle, and the rows
        // half a step above and below it.
        int inRow = std::min(GridColumns, n - row * GridColumns);
        float x = (float(col) - float(inRow - 1) / 2.0f) * (RewardWidgets::CardSize.x + 20);
        float y = (float(rows - 1) / 2.0f - float(row)) * (RewardWidgets::CardSize.y + 20);
        if (cards[size_t(i)]) cards[size_t(i)]->transform()->SetLocalPosition({x, y, 0});
    }
}

// Speeds up the chest and the cards still to come; it does not jump to the end. Waits in real
// seconds and coin flights do not use `speed`.
void FxClaimOverlay::OnSkip() {
    MenuUi::Show(btnSkip, false);
    speed = 3;
}

void FxClaimOverlay::OnClose() {
    // A bonus reveal can play while Close is visible, so a press during it is ignored.
    if (isPlaying) return;
    MenuUi::Show(btnClose, false);
    if (BG) BG->SetActive(false);
    // Moved out before Refresh, which would drop it. The call comes last, so a callback that
    // presents a new show does not have that show reset by Refresh.
    std::function<void()> done = std::move(closeDone);
    isShowing = false;
    Refresh();
    if (done) done();
}

void FxClaimOverlay::OnX2() {
    MenuUi::Show(btnX2, false);
    if (x2Reward) {
        // Called through a copy, because the reward may lead to a new Present, which assigns
        // `x2Reward` while the function is still running.
        std::function<void()> reward = x2Reward;
        reward();
    }
    MenuUi::Show(btnClose, true);
}

// Launches one coin per share; the share amounts are not used here, only their number. Gems aim at
// the gem counter, and every other item at the coin counter.
void FxClaimOverlay::FlyCoins(ItemID item, const std::vector<int32_t>& shares, engine::Vector3 from, float duration,
                              std::function<void()> done) {
    engine::Transform* target = item == ItemID::Gem ? BaseScene::GetTfGem() : BaseScene::GetTfCoin();
    // Without a bar to aim at, the coins end where they began, and `done` still runs.
    engine::Vector3 to = target ? target->position() : from;
    std::string sprite = item == ItemID::Gem ? "Gem" : "Coin";
    // The landings share this count and the callback, so `done` runs once, with the last coin. No
    // shares means no landing, which is why that case is answered at once below.
    auto left = std::make_shared<size_t>(shares.size());
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    if (shares.empty() && *finish) (*finish)();
    for (size_t i = 0; i < shares.size(); ++i) {
        engine::Image* coin = MenuUi::Panel(transform(), "FxCoin" + std::to_string(i), {0, 0}, {40, 40}, sprite,
                                            engine::Color::white());
        engine::Vector3 start{from.x + engine::Random::Range(-1.0f, 1.0f), from.y + engine::Random::Range(-1.0f, 1.0f), from.z};
        // Coins leave 0.05 seconds apart: the one with index 10 waits 0.5 seconds, and from index
        // 40 on all wait 2.
        float delay = std::clamp(float(i) * 0.05f, 0.0f, 2.0f);
        // Counted before the flight starts, so a landing cannot take `flying` below zero and
        // isIdle covers the start delay too.
        ++flying;
        StartRoutine(FlyRoutine(coin->gameObject(), start, to, duration, delay, [this, left, finish] {
            --flying;
            if (--*left == 0 && *finish) (*finish)();
        }));
    }
}

engine::Routine FxClaimOverlay::FlyRoutine(engine::Ref<engine::GameObject> coin, engine::Vector3 from,
                                           engine::Vector3 to, float duration, float delay,
                                           std::function<void()> landed) {
    if (coin) coin->transform()->SetPosition(from);
    if (delay > 0) co_await engine::WaitRealSeconds{delay};
    // The coin may be destroyed in mid-flight, so it is tested each frame. The loop then ends but
    // `landed` still runs, which keeps the counts in FlyCoins right.
    for (float t = 0; t < duration && coin; t += engine::Time::unscaledDeltaTime()) {
        float k = duration > 0 ? t / duration : 1;
        // Pulls back before it shoots forward: at k = 0.5 the result is about -0.09, a little
        // behind the start, and at k = 1 it is 1, the target.
        float e = k * k * (2.70158f * k - 1.70158f);  // in-back
        coin->transform()->SetPosition(from + (to - from) * e);
        co_await engine::WaitNextFrame{};
    }
    if (coin) engine::Object::Destroy(coin.get());
    if (landed) landed();
}

// ---- the presenter's seam

std::optional<std::vector<ItemValue>> FxClaimPresentation::chestContents(ItemID chest) {
    // No value means that the item is not a chest, which differs from a chest with an empty list.
    // The contents depend on the player's highest level.
    if (!ChestContents::IsChest(chest)) return std::nullopt;
    return ChestContents::CreateItem(chest, PlayerAccess::HighestLevel());
}

void FxClaimPresentation::present(RewardShow show) {
    if (FxClaimOverlay* o = FxClaimOverlay::GetOrCreate()) o->Present(std::move(show));
}

void FxClaimPresentation::presentBonus(const ItemValue& item, bool isNew, bool saved, std::string_view location,
                                       int32_t, std::function<void()> landed) {
    // Reported here because a bonus does not pass through ClaimRoutine, which reports the items of
    // an ordinary claim.
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->earn_virtual_currency(item.item, item.value, location);
    if (FxClaimOverlay* o = FxClaimOverlay::GetOrCreate()) o->PresentBonus(item, isNew, saved, std::move(landed));
}

void FxClaimPresentation::addCard(const ItemValue& item) {
    if (FxClaimOverlay* o = FxClaimOverlay::GetOrCreate()) o->AddCard(item);
}

void FxClaimPresentation::flyCoins(ItemID item, const std::vector<int32_t>& shares, std::string_view location,
                                   engine::Vector3 from, float duration, std::function<void()> done) {
    // Each share is reported as its own gain, whether or not a coin is then flown for it.
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        for (int32_t share : shares) analytics->earn_virtual_currency(item, share, location);
    if (FxClaimOverlay* o = FxClaimOverlay::GetOrCreate()) o->FlyCoins(item, shares, from, duration, std::move(done));
}

void FxClaimPresentation::setupCamera(engine::Camera* camera) {
    if (FxClaimOverlay* o = FxClaimOverlay::GetOrCreate()) o->OnSetupCamera(camera);
}

}  // namespace Tarvel
