/*
 * Shows a week of daily rewards in a scrolling list and pays the day that is due. OnShow makes the
 * popup the list's source and loads the days from DailyRewardManager; the list then asks
 * GetCellView for rows, and SetData binds each row to its day. A claim opens chests, hands the
 * items to the overlay and advances the manager inside one ClaimSave::Run. Rows and popup both
 * listen to the manager's OnClaimReward: rows redraw their state, the popup reloads when a new
 * week starts.
 */
#include "game/menus/PopupDailyReward.h"

#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ClaimSave.h"
#include "game/menus/DoubleReward.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/ListDragScroll.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/PlayerAccess.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {
// One tag for the claim save, the overlay, the double-reward offer and the analytics, so all of
// them name the same place.
constexpr const char* Location = "DailyReward";

bool IsChest(ItemID id) { return id == ItemID::Chest_Basic || id == ItemID::Chest_Rare || id == ItemID::Chest_Epic; }

}  // namespace

// ---- DailyRewardCellView

void DailyRewardCellView::Visit(engine::FieldVisitor& v) {
    v.Field("txtDay", txtDay);
    v.Field("itemValueCells", itemValueCells);
    v.Field("btnClaim", btnClaim);
    v.Field("objTick", objTick);
    v.Field("txtCountDownTime", txtCountDownTime);
}

// The day counter starts at 0 and runs on across weeks: day 0 gives "1", day 6 gives "7" and day 9
// gives 9 % 7 + 1 = "3".
std::string DailyRewardCellView::DayText(int32_t day) { return "Day\n" + std::to_string(day % 7 + 1); }

// Subscribes to claims only when no token is held and clears the button before wiring it, so a
// repeated enable does not make one press claim twice.
void DailyRewardCellView::OnEnable() {
    if (DailyRewardManager* manager = DailyRewardManager::Instance())
        if (!claimListener_) claimListener_ = manager->OnClaimReward.Subscribe([this] { RefreshUI(); });
    if (btnClaim) {
        btnClaim->onClick.Clear();
        btnClaim->onClick.Subscribe([this] { OnClaim(); });
    }
}

// Drops both listeners, whose lambdas hold a bare this, and empties the token so the next OnEnable
// subscribes again. With isInit cleared, Update stays idle until SetData binds a day.
void DailyRewardCellView::OnDisable() {
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->OnClaimReward.Unsubscribe(claimListener_);
    claimListener_ = {};
    if (btnClaim) btnClaim->onClick.Clear();
    isInit = false;
}

// Binds the row to a day; the view may have shown another one before, so slots past the reward
// count are switched off. With two rewards and four slots, slots 2 and 3 hide.
void DailyRewardCellView::SetData(DailyRewardData* _data) {
    data = _data;
    if (!data) return;
    if (txtDay) txtDay->text = DayText(data->day);
    for (size_t i = 0; i < itemValueCells.size(); ++i) {
        ItemValueCell* cell = itemValueCells[i].get();
        if (!cell) continue;
        bool shown = i < data->itemValues.size();
        cell->gameObject()->SetActive(shown);
        if (shown) cell->SetData(data->itemValues[i]);
    }
    RefreshUI();
    isInit = true;
}

// At most one of button, tick and countdown is visible, chosen by the day's state. isCurrentDay is
// worked out here and not per frame, so this must run again whenever the manager moves to another
// day.
void DailyRewardCellView::RefreshUI() {
    if (!data) return;
    DailyRewardManager* manager = DailyRewardManager::Instance();
    isCurrentDay = manager && data->day == manager->Day();
    DailyRewardState state = data->state();
    MenuUi::Show(btnClaim, state == DailyRewardState::Achieved);
    MenuUi::Show(objTick, state == DailyRewardState::Claimed);
    MenuUi::Show(txtCountDownTime, state == DailyRewardState::CountDown);
}

// Works only in the row of the manager's current day. The activeSelf test further down stops
// RefreshUI from running every frame once the button is up.
void DailyRewardCellView::Update() {
    if (!isInit || !isCurrentDay || !data) return;
    DailyRewardManager* manager = DailyRewardManager::Instance();
    if (!manager) return;
    if (txtCountDownTime) txtCountDownTime->text = manager->GetRemainTime();
    // The day turns claimable by itself when its timer ends.
    if (manager->IsFinished() && btnClaim && !btnClaim->gameObject()->activeSelf()) RefreshUI();
}

// Hides the button before any check, so it cannot be pressed again during the claim. Each early
// return calls RefreshUI, which brings the button back if the day is still Achieved.
void DailyRewardCellView::OnClaim() {
    MenuUi::Show(btnClaim, false);
    DailyRewardManager* manager = DailyRewardManager::Instance();
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    // Only the day that is due pays, once: a second press of a stale button finds the day moved on.
    if (!data || !manager || data->state() != DailyRewardState::Achieved) {
        engine::Log::Error("PopupDailyReward: day " + std::to_string(data ? data->day : -1) + " is not due; nothing claimed");
        RefreshUI();
        return;
    }
    // Tested before anything is converted or advanced, so the day keeps its state and can be
    // claimed later.
    if (!fx || !PlayerAccess::Items()) {
        engine::Log::Error("PopupDailyReward: no player items; day " + std::to_string(data->day) + " stays unclaimed");
        PopupMessage::Show(ClaimSave::FailedTitle, "Your reward could not be claimed now.", nullptr, nullptr, "OK", "No");
        RefreshUI();
        return;
    }
    // Kept in a member because OnAds later picks from the same list that the overlay was given.
    finalItems = FxClaimItemManager::ConvertChest(data->itemValues);
    // Looks for the first chest in the unconverted rewards, since finalItems has chests replaced
    // by their contents. Without a chest the value stays NoChest.
    chestID = NoChest;
    for (const ItemValue& item : data->itemValues)
        if (IsChest(item.item)) {
            chestID = int32_t(item.item);
            break;
        }
    // The overlay may call back after OnClaim has returned, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<DailyRewardCellView> self(this);
    // The rewards and the next day are written as one change before the overlay presents the rewards.
    ClaimSave::Run(Location, [&] {
        fx->OnShowList(ItemSourceEarn::MissionDaily, finalItems, Location, nullptr, true,
                       [self] {
                           if (self) self->OnAds();
                       },
                       0, chestID);
        manager->ClaimReward();
    });
}

// Offers one random item of the last claim for doubling. Range excludes its upper bound, so three
// items give index 0, 1 or 2; an empty list returns before the draw.
void DailyRewardCellView::OnAds() {
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress(Location, FirebaseManager::BtnID::Video);
    if (finalItems.empty()) return;
    ItemValue base = finalItems[size_t(engine::Random::Range(0, int(finalItems.size())))];
    DoubleReward::Offer(Location, ItemSourceEarn::MissionDaily, base, chestID);
}

// ---- PopupDailyReward

void PopupDailyReward::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("list", list);
    v.Field("cellTemplate", cellTemplate);
    v.Field("btnClose", btnClose);
}

// The order matters: the list needs its source before LoadData reloads it, and its rows must be
// loaded before the jump at the end.
void PopupDailyReward::OnShow() {
    Popup::OnShow();
    if (BaseScene* scene = BaseScene::Current()) scene->ShowTopMenuInPopup();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp(Location);
    if (list) list->source = this;
    LoadData();
    if (btnClose) {
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] {
            MenuUi::Sound("BtnClose");
            if (FirebaseManager* analytics = FirebaseManager::Instance())
                analytics->buttonPress(Location, FirebaseManager::BtnID::Close);
            Close();
        });
    }
    DailyRewardManager* manager = DailyRewardManager::Instance();
    if (manager && !claimListener_)
        claimListener_ = manager->OnClaimReward.Subscribe([this] {
            DailyRewardManager* m = DailyRewardManager::Instance();
            // A new week begins (or the list wrapped to its start).
            if (m && m->Day() % 7 == 0) LoadData();
        });
    // The row is the day's place in its week, so day 9 jumps to row 2.
    if (list && manager) list->JumpToDataIndex(manager->Day() % 7);
}

// Ends the subscription made in OnShow; the emptied token lets the next OnShow subscribe again.
void PopupDailyReward::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* scene = BaseScene::Current()) scene->HideTopMenuInPopup();
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->OnClaimReward.Unsubscribe(claimListener_);
    claimListener_ = {};
}

// Without a manager the list reloads to no rows, so no old day pointers stay in use.
void PopupDailyReward::LoadData() {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    data = manager ? manager->GetRewardDatas() : std::vector<DailyRewardData*>{};
    if (list) list->ReloadData();
}

int PopupDailyReward::GetNumberOfCells(engine::RecyclingList&) { return int(data.size()); }

float PopupDailyReward::GetCellViewSize(engine::RecyclingList&, int) { return CellSize; }

// Binds the view on every request, so a reused row does not keep its former day. An index outside
// the data gives null.
engine::GameObject* PopupDailyReward::GetCellView(engine::RecyclingList& l, int dataIndex) {
    if (!cellTemplate || dataIndex < 0 || dataIndex >= int(data.size())) return nullptr;
    engine::GameObject* view = l.GetCellView(cellTemplate->gameObject());
    if (!view) return nullptr;
    view->SetName("Cell " + std::to_string(dataIndex));
    if (auto* cell = view->GetComponent<DailyRewardCellView>()) cell->SetData(data[size_t(dataIndex)]);
    return view;
}

engine::GameObject* PopupDailyReward::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupDailyReward>(scene, PopupID::PopupDailyReward, {900, 600}, &box);
    MenuUi::Label(box, "Title", {0, 255}, {600, 60}, "Daily Reward");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {415, 265}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});

    // Four rows of 130 make a window 520 high, so a week of seven rows has to scroll.
    constexpr float listHeight = 4 * CellSize;
    engine::GameObject* listObject = MenuUi::Node(box, "List", {0, -30}, {860, listHeight});
    engine::GameObject* content = MenuUi::Node(listObject->transform(), "Content", {0, 0}, {860, listHeight});
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    list->content = content->transform();
    list->height = listHeight;
    listObject->AddComponent<ListDragScroll>()->list = list;
    p->list = list;

    // The cell template, kept hidden; the list shows copies of it.
    engine::Image* bg = MenuUi::Panel(box, "CellTemplate", {0, 0}, {840, CellSize - 10}, "ShopCellBG", {0.22f, 0.26f, 0.36f, 1});
    auto* cell = bg->gameObject()->AddComponent<DailyRewardCellView>();
    cell->txtDay = MenuUi::Label(bg->transform(), "Day", {-360, 0}, {100, 100}, "Day\n1");
    cell->txtDay->fontSize = 22;
    // Slots sit at x -220, -100, 20 and 140. SetData fills them by index, so four is the most
    // rewards a row can show.
    for (int i = 0; i < 4; ++i) {
        engine::Image* slot = MenuUi::Panel(bg->transform(), "Reward" + std::to_string(i), {-220.0f + 120.0f * float(i), 0},
                                            {100, 100}, "ItemBGDefault", {0.3f, 0.35f, 0.45f, 1});
        auto* item = slot->gameObject()->AddComponent<ItemValueCell>();
        item->bgItem = slot;
        item->imgItem = MenuUi::Panel(slot->transform(), "Icon", {0, 10}, {64, 64}, "", engine::Color::white());
        item->txtValue = MenuUi::Label(slot->transform(), "Value", {0, -35}, {100, 30}, "");
        cell->itemValueCells.push_back(item);
    }
    // Button, tick and countdown share the spot at x 320, which works because RefreshUI shows one
    // of them at a time.
    cell->btnClaim = MenuUi::MakeButton(bg->transform(), "BtnClaim", {320, 0}, {170, 70}, "Claim", nullptr,
                                        {0.2f, 0.65f, 0.3f, 1});
    cell->objTick = MenuUi::Label(bg->transform(), "Tick", {320, 0}, {170, 70}, "Claimed", {0.5f, 0.9f, 0.5f, 1})
                        ->gameObject();
    cell->txtCountDownTime = MenuUi::Label(bg->transform(), "CountDown", {320, 0}, {190, 60}, "00:00:00");
    bg->gameObject()->SetActive(false);
    p->cellTemplate = cell;
    return p->gameObject();
}

}  // namespace Tarvel
