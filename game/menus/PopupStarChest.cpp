/*
 * Shows the stars won on a map as a chest with three milestones and pays out their rewards; a
 * second popup, independent of it, pays out idle coins. The StarChest widget follows the map in
 * view and keeps its number in the game scope. A press opens PopupStarChest for that map, and the
 * popup's closing refreshes the widget. In the popup, Refresh works out what is due, OnClaim marks
 * and saves it, and the milestone's cell then hands over the rewards. PopupIdleReward polls
 * IdleRewardManager instead and locks its buttons while a claim is under way.
 */
#include "game/menus/PopupStarChest.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/WorldMap.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/RewardWidgets.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/MapDataManager.h"
#include "game/progress/NoticeManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {

// The map number lives in the game scope and not in the widget, so the widget's progress, its
// notice and the popup it opens all start from one value.
struct StarChestState {
    int32_t map = 0;
};
StarChestState& S() { return GameScope().State<StarChestState>(); }


// An unknown map has full = 0; the test avoids dividing by it and shows an empty bar. With 6 of 24
// stars the fill is 0.25.
void Fill(const engine::Ref<engine::Image>& bar, int32_t stars, int32_t full) {
    if (bar) bar->SetFillAmount(full > 0 ? float(stars) / float(full) : 0.0f);
}

}  // namespace

// Takes a snapshot, so callers ask again after a claim. No manager or no data for the map gives
// nullopt, which the displays show as 0/0.
std::optional<MapStars> MapStars::Of(int32_t map) {
    MapDataManager* maps = MapDataManager::Instance();
    MapData* data = maps ? maps->GetMapData(map) : nullptr;
    if (!data) return std::nullopt;
    // The last value is the number of stars already paid for, on the same scale as the stars
    // achieved; it is not a count of milestones.
    return MapStars{int32_t(maps->levelIDs(*data).size()), maps->achievedStar(*data), data->claimedRewardStar};
}

// ---- StarChest

void StarChest::Visit(engine::FieldVisitor& v) {
    v.Field("achievedprogressBar", achievedprogressBar);
    v.Field("claimedprogressBar", claimedprogressBar);
    v.Field("txtProgress", txtProgress);
    v.Field("btnClaim", btnClaim);
}

int32_t StarChest::map() { return S().map; }

// The map being played is the first value, until the world map reports another. A second Start
// would not subscribe again, as mapListener_ is then set.
void StarChest::Start() {
    RewardWidgets::Rewire(btnClaim, [this] { StartRoutine(OpenRoutine()); });
    if (MapDataManager* maps = MapDataManager::Instance()) S().map = maps->playingMap();
    // The chest follows the map the world map shows.
    if (!mapListener_) mapListener_ = MapCreator::OnMapInView().Subscribe([this](int32_t inView) { SetMap(inView); });
    RefreshUI();
}

// The listener holds a bare this, so it must go before the widget does; a later map change would
// call into a destroyed object.
void StarChest::OnDestroy() {
    if (mapListener_) MapCreator::OnMapInView().Unsubscribe(mapListener_);
}

engine::Routine StarChest::OpenRoutine() {
    MenuUi::Sound("BtnClick");
    PopupManager* popups = PopupManager::GetOrCreate();
    if (!popups) co_return;
    // The callbacks may run after the widget is gone, so they do not capture this: the reward data
    // is copied out as a pointer, and the refresh goes through a Ref that is tested first.
    engine::Ref<StarChest> self(this);
    const StarChestRewardData* data = rewardData;
    popups->OpenPopup<PopupStarChest>(PopupID::PopupStarChest, [self, data](PopupStarChest* p) {
        p->SetData(S().map, *data);
        // The widget follows the claims once the popup closes (a one-showing listener: attached once).
        p->onClose.Subscribe([self] {
            if (self) self->RefreshUI();
        });
    });
}

StarChest* StarChest::Build(engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* holder = MenuUi::Node(parent, "StarChest", pos, {150, 70});
    auto* chest = holder->AddComponent<StarChest>();
    engine::Text* label = nullptr;
    chest->btnClaim = MenuUi::MakeButton(holder->transform(), "BtnStarChest", {0, 0}, {150, 70}, "", &label,
                                         {0.55f, 0.4f, 0.2f, 1});
    label->transform()->SetLocalPosition({0, 10, 0});
    label->text = "Star Chest";
    label->fontSize = 20;
    // Back, achieved and claimed share one place and size. Claimed stars are part of the achieved
    // ones, so the gold beyond the green is earned but not yet paid.
    MenuUi::Panel(chest->btnClaim->transform(), "BarBack", {0, -20}, {120, 12}, "", {0.1f, 0.1f, 0.12f, 1});
    chest->achievedprogressBar = MenuUi::Panel(chest->btnClaim->transform(), "Achieved", {0, -20}, {120, 12}, "",
                                               {0.9f, 0.75f, 0.2f, 1});
    chest->achievedprogressBar->type = engine::ImageType::Filled;
    chest->claimedprogressBar = MenuUi::Panel(chest->btnClaim->transform(), "Claimed", {0, -20}, {120, 12}, "",
                                              {0.3f, 0.7f, 0.35f, 1});
    chest->claimedprogressBar->type = engine::ImageType::Filled;
    chest->txtProgress = MenuUi::Label(holder->transform(), "Progress", {0, -52}, {150, 28}, "");
    return chest;
}

void StarChest::SetMap(int32_t _map) {
    S().map = _map;
    RefreshUI();
}

void StarChest::RefreshUI() {
    std::optional<MapStars> stars = MapStars::Of(S().map);
    // A level gives up to three stars, so a map of 8 levels is full at 24.
    int32_t full = stars ? 3 * stars->levels : 0;
    if (txtProgress) txtProgress->text = std::to_string(stars ? stars->achieved : 0) + "/" + std::to_string(full);
    Fill(achievedprogressBar, stars ? stars->achieved : 0, full);
    Fill(claimedprogressBar, stars ? stars->claimed : 0, full);
    // Sent on each refresh with the current answer, so a claim that leaves nothing due also turns
    // the notice off.
    if (NoticeManager* notices = NoticeManager::Instance())
        notices->SendNoticeActice(NoticeID::Star_Chest, CanClaim(), NoticeText);
}

// Asks the same StarMilestone::Due as the popup, so the notice and the claim button follow one
// rule; the popup also needs rewards for the map.
bool StarChest::CanClaim() {
    std::optional<MapStars> stars = MapStars::Of(S().map);
    return stars && StarMilestone::Due(stars->levels, stars->achieved, stars->claimed).canClaimStar > 0;
}

// ---- StarChestCellView

void StarChestCellView::Visit(engine::FieldVisitor& v) {
    v.Field("cells", cells);
    v.Field("objTick", objTick);
}

// The list is copied because OnClaim pays from it later, and Refresh may pass a temporary. Cells
// past its end are hidden: one reward in two cells leaves the second off. A longer list is still
// claimed whole, though the rest is not shown.
void StarChestCellView::SetData(const std::vector<ItemValue>& _rewards, bool isClaimed) {
    rewards = _rewards;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        bool shown = i < rewards.size();
        cells[i]->gameObject()->SetActive(shown);
        if (shown) cells[i]->SetData(rewards[i]);
    }
    if (objTick) objTick->SetActive(isClaimed);
}

// Pays the stored rewards without asking whether they are due. PopupStarChest::OnClaim calls it
// after the milestone has been marked and saved, and that order must hold.
void StarChestCellView::OnClaim() {
    if (FxClaimItemManager* fx = FxClaimItemManager::Instance())
        fx->OnShowList(ItemSourceEarn::ChestStar, rewards, "StarChest", nullptr, true, nullptr, 0.0f,
                       FxClaimItemManager::NoChest);
}

// ---- PopupStarChest

void PopupStarChest::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("stars", stars);
    v.Field("cells", cells);
    v.Field("achievedprogressBar", achievedprogressBar);
    v.Field("claimedprogressBar", claimedprogressBar);
    v.Field("txtProgress", txtProgress);
    v.Field("btnClaim", btnClaim);
    v.Field("btnClose", btnClose);
}

// Must run before OnShow, whose Refresh reads map and mapReward. A map without rewards is logged
// and can still be shown: the progress appears, the cells are empty and the claim button stays
// off.
void PopupStarChest::SetData(int32_t _map, const StarChestRewardData& _rewardData) {
    map = _map;
    mapReward = _rewardData.Of(map);
    if (!mapReward) engine::Log::Error("PopupStarChest: the star chest has no rewards for map " + std::to_string(map));
}

void PopupStarChest::OnShow() {
    Popup::OnShow();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->ShowTopMenuInPopup();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->menuShowUp("StarChest");
        analytics->FirstSession("open_chest_star");
    }
    RewardWidgets::Rewire(btnClaim, [this] { OnClaim(); });
    RewardWidgets::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* analytics = FirebaseManager::Instance())
            analytics->buttonPress("StarChest", FirebaseManager::BtnID::Close);
        Close();
    });
    Refresh();
}

void PopupStarChest::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->HideTopMenuInPopup();
}

void PopupStarChest::Refresh() {
    // Cleared first, so that a map without data or rewards leaves nothing claimable from an
    // earlier refresh.
    canClaimStar = 0;
    canClaimStarIdx = 0;
    std::optional<MapStars> s = MapStars::Of(map);
    int32_t L = s ? s->levels : 0, a = s ? s->achieved : 0, c = s ? s->claimed : 0, full = 3 * L;
    Fill(achievedprogressBar, a, full);
    Fill(claimedprogressBar, c, full);
    if (txtProgress) txtProgress->text = std::to_string(a) + "/" + std::to_string(full);
    // The milestones are one, two and three stars per level: 8, 16 and 24 on a map of 8 levels.
    const int32_t milestones[3] = {L, 2 * L, full};
    // The test of s matters: without data each milestone is 0, and 0 >= 0 would light all three
    // stars.
    for (size_t i = 0; i < stars.size() && i < 3; ++i)
        if (stars[i]) stars[i]->SetActive(s && a >= milestones[i]);
    if (s && mapReward) {
        StarMilestone due = StarMilestone::Due(L, a, c);
        canClaimStar = due.canClaimStar;
        canClaimStarIdx = due.canClaimStarIdx;
    }
    const std::vector<ItemValue>* lists[3] = {mapReward ? &mapReward->star0 : nullptr,
                                              mapReward ? &mapReward->star1 : nullptr,
                                              mapReward ? &mapReward->star2 : nullptr};
    // A cell is ticked by the stars paid, while the star above it lights by the stars won: with 8
    // levels, 17 stars won and 8 paid, two stars are lit and one cell is ticked.
    for (size_t i = 0; i < cells.size() && i < 3; ++i)
        if (cells[i]) cells[i]->SetData(lists[i] ? *lists[i] : std::vector<ItemValue>{}, s && c >= milestones[i]);
    if (btnClaim) btnClaim->interactable = canClaimStar > 0;
}

// Pays one milestone cell per press. The Refresh at the end looks again, so the button stays live
// if another is due.
void PopupStarChest::OnClaim() {
    if (canClaimStar <= 0) return;
    MenuUi::Sound("BtnClick");
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress("StarChest", FirebaseManager::BtnID::Claim);
    MapDataManager* maps = MapDataManager::Instance();
    MapData* data = maps ? maps->GetMapData(map) : nullptr;
    if (!data) return;
    // The milestone is marked paid and saved before its rewards are earned and saved: a failure between the two
    // can lose a milestone's show, never pay it twice.
    data->claimedRewardStar += canClaimStar;
    if (!maps->Save()) {
        engine::Log::Error("PopupStarChest: the star chest's claim could not be saved");
        // The count in memory is put back after a failed save, so the milestone can be claimed
        // again and a later save does not carry a mark that was never paid.
        data->claimedRewardStar -= canClaimStar;
        PopupMessage::Show("Not saved", "The star chest could not be saved; nothing was claimed.", nullptr, nullptr,
                           "OK", "No");
        Refresh();
        return;
    }
    if (size_t(canClaimStarIdx) < cells.size() && cells[size_t(canClaimStarIdx)])
        cells[size_t(canClaimStarIdx)]->OnClaim();
    Refresh();
}

namespace {

engine::GameObject* BuildStarChest(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupStarChest>(scene, PopupID::PopupStarChest, {1000, 560}, &box);
    MenuUi::Label(box, "Title", {0, 240}, {600, 56}, "Star Chest");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {460, 240}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    MenuUi::Panel(box, "BarBack", {0, 160}, {800, 30}, "", {0.1f, 0.1f, 0.12f, 1});
    p->achievedprogressBar = MenuUi::Panel(box, "Achieved", {0, 160}, {800, 30}, "", {0.9f, 0.75f, 0.2f, 1});
    p->achievedprogressBar->type = engine::ImageType::Filled;
    p->claimedprogressBar = MenuUi::Panel(box, "Claimed", {0, 160}, {800, 30}, "", {0.3f, 0.7f, 0.35f, 1});
    p->claimedprogressBar->type = engine::ImageType::Filled;
    p->txtProgress = MenuUi::Label(box, "Progress", {0, 200}, {300, 36}, "");
    for (int i = 0; i < 3; ++i) {
        // The columns sit at x = -280, 0 and 280 in milestone order, which Refresh and OnClaim
        // rely on when they index stars and cells.
        float x = -280.0f + 280.0f * float(i);
        engine::Image* star = MenuUi::Panel(box, "Star" + std::to_string(i), {x, 110}, {44, 44}, "Star",
                                            {1, 0.85f, 0.2f, 1});
        p->stars.push_back(star->gameObject());
        engine::Image* cellBG = MenuUi::Panel(box, "Milestone" + std::to_string(i), {x, -20}, {260, 190}, "",
                                              {0.2f, 0.23f, 0.33f, 1});
        auto* view = cellBG->gameObject()->AddComponent<StarChestCellView>();
        MenuUi::Label(cellBG->transform(), "Stars", {0, 75}, {240, 30}, std::to_string(i + 1) + "/3 of the stars");
        // Two cells at x = -60 and 60, so at most two rewards of a milestone can be seen.
        for (int j = 0; j < 2; ++j)
            view->cells.push_back(RewardWidgets::Cell(cellBG->transform(), "Cell" + std::to_string(j), {-60.0f + 120.0f * float(j), -15}));
        engine::Image* tick = MenuUi::Panel(cellBG->transform(), "Tick", {95, 70}, {50, 36}, "", {0.3f, 0.7f, 0.35f, 1});
        MenuUi::Label(tick->transform(), "Text", {0, 0}, {50, 36}, "OK");
        view->objTick = tick->gameObject();
        p->cells.push_back(view);
    }
    p->btnClaim = MenuUi::MakeButton(box, "BtnClaim", {0, -210}, {260, 80}, "Claim", nullptr, {0.2f, 0.65f, 0.3f, 1});
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupStarChest::BuildTemplate(engine::Scene& scene) { return BuildStarChest(scene); }

// ---- PopupIdleReward

void PopupIdleReward::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("txtTotalRewardTime", txtTotalRewardTime);
    v.Field("txtCoinPerSecond", txtCoinPerSecond);
    v.Field("txtCurReward", txtCurReward);
    v.Field("btnClose", btnClose);
    v.Field("btnX2", btnX2);
    v.Field("btnClaim", btnClaim);
}

void PopupIdleReward::OnShow() {
    Popup::OnShow();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->ShowTopMenuInPopup();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->menuShowUp("IdleReward");
        analytics->FirstSession("open_idle_reward");
    }
    IdleRewardManager* idle = IdleRewardManager::Instance();
    if (txtCoinPerSecond) txtCoinPerSecond->text = "+" + std::to_string(idle ? idle->coinPerSecond() : 0);
    // A flag left from a claim in an earlier showing would keep both buttons off while coins
    // remain, so it is cleared before Update sets them.
    claiming_ = false;
    RewardWidgets::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Close();
    });
    RewardWidgets::Rewire(btnX2, [this] { OnAds(); });
    RewardWidgets::Rewire(btnClaim, [this] {
        MenuUi::Sound("BtnClick");
        Claim(false);
    });
    // Fills the texts and buttons at once, so the template's placeholders do not wait for the next
    // frame.
    Update();
}

void PopupIdleReward::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->HideTopMenuInPopup();
}

// The coins and time can change while the popup is open, so they are read again at each update.
// With no manager the coins count as 0, which also turns both buttons off.
void PopupIdleReward::Update() {
    IdleRewardManager* idle = IdleRewardManager::Instance();
    int32_t coins = idle ? idle->coin : 0;
    if (txtTotalRewardTime) txtTotalRewardTime->text = "Total reward time " + (idle ? idle->TotalTime() : std::string("00:00:00"));
    if (txtCurReward) txtCurReward->text = std::to_string(coins);
    // A claim in flight keeps both buttons off until the widget has counted the coins left.
    if (claiming_ && coins <= 0) claiming_ = false;
    bool can = coins > 0 && !claiming_;
    if (btnClaim) btnClaim->interactable = can;
    if (btnX2) btnX2->interactable = can;
}

void PopupIdleReward::Claim(bool isX2) {
    IdleRewardManager* idle = IdleRewardManager::Instance();
    // Tested again here because the doubled claim arrives after a video, when the coins may
    // already have been claimed.
    if (!idle || idle->coin <= 0 || claiming_) return;
    claiming_ = true;
    // The buttons go off at once, without waiting for the next Update, which keeps them off while
    // claiming_ is set.
    if (btnClaim) btnClaim->interactable = false;
    if (btnX2) btnX2->interactable = false;
    idle->ClaimReward(isX2);
}

// claiming_ is left alone here; Claim sets it once the video's callback runs and makes its own
// tests then. The Ref covers a popup destroyed in the meantime.
void PopupIdleReward::OnAds() {
    if (claiming_) return;
    MenuUi::Sound("BtnClick");
    engine::Ref<PopupIdleReward> self(this);
    RewardWidgets::Video("IdleReward", [self] {
        if (self) self->Claim(true);
    });
}

namespace {

engine::GameObject* BuildIdleReward(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupIdleReward>(scene, PopupID::PopupIdleReward, {760, 480}, &box);
    MenuUi::Label(box, "Title", {0, 200}, {600, 56}, "Idle Reward");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {350, 210}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    p->txtTotalRewardTime = MenuUi::Label(box, "TotalRewardTime", {0, 120}, {680, 40}, "");
    MenuUi::Panel(box, "Coin", {-90, 30}, {70, 70}, "Coin", engine::Color::white());
    p->txtCurReward = MenuUi::Label(box, "CurReward", {40, 30}, {240, 60}, "0");
    MenuUi::Label(box, "PerPeriod", {-60, -45}, {260, 36}, "Coins per period:");
    p->txtCoinPerSecond = MenuUi::Label(box, "CoinPerSecond", {120, -45}, {120, 36}, "");
    p->btnX2 = MenuUi::MakeButton(box, "BtnX2", {-150, -160}, {260, 80}, "x2 (video)", nullptr, {0.8f, 0.5f, 0.15f, 1});
    p->btnClaim = MenuUi::MakeButton(box, "BtnClaim", {150, -160}, {260, 80}, "Claim", nullptr, {0.2f, 0.65f, 0.3f, 1});
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupIdleReward::BuildTemplate(engine::Scene& scene) { return BuildIdleReward(scene); }

// No setup callback is passed, unlike the star chest's, because the popup reads what it shows from
// IdleRewardManager.
void IdleRewardPopupOpener::OpenIdleRewardPopup() {
    if (PopupManager* popups = PopupManager::GetOrCreate()) popups->OpenPopupAny(PopupID::PopupIdleReward, nullptr);
}

}  // namespace Tarvel
