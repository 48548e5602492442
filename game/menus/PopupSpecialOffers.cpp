/*
 * Shows the special offers one group at a time and grants an offer's items after a rewarded video.
 * A tab press goes through SelectGroup to LoadData, which gathers pointers to the group's packs
 * and reloads the list; the list then asks this popup, as its source, for the number of cells and
 * for each cell. SpecialOfferPackUI draws one pack, and its button leads from OnAds through the
 * video to OnClaim, which grants the items and counts the claim. The packs stay in
 * SpecialOffersManager's data, so counts and coin amounts written here change that shared data.
 */
#include "game/menus/PopupSpecialOffers.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

constexpr const char* Location = "PopupSpecialOffers";
constexpr engine::Color TabNormalColor{0.3f, 0.32f, 0.4f, 1};
constexpr engine::Color TabActiveColor = MenuUi::AccentColor;

// Null for ScheduleID::None and when there is no TimeSchedule; callers take null as having no
// countdown.
ScheduleTask* TaskOf(ScheduleID id) {
    if (id == ScheduleID::None) return nullptr;
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(id) : nullptr;
}

}  // namespace

// ---- SpecialOfferPackUI

void SpecialOfferPackUI::Visit(engine::FieldVisitor& v) {
    v.Field("contentTransform", contentTransform);
    v.Field("txtName", txtName);
    v.Field("objSaleTitle", objSaleTitle);
    v.Field("txtSaleTitle", txtSaleTitle);
    v.Field("itemValueCells", itemValueCells);
    v.Field("btnAds", btnAds);
    v.Field("txtRemainTime", txtRemainTime);
    v.Field("txtLimit", txtLimit);
    v.Field("canvasGroup", canvasGroup);
}

// Binds the cell to a pack, which may differ from the one it showed before, so every flag of the
// earlier pack is reset first. A null pack leaves the cell with its countdown off, and Update,
// CheckActive, OnAds and OnClaim then do nothing. While isSettingData is true, Update leaves the
// half-filled cell alone.
void SpecialOfferPackUI::SetData(SpecialOfferGroup* _group, SpecialOfferPackSetting* _packSetting) {
    group = _group;
    packSetting = _packSetting;
    if (contentTransform) contentTransform->SetLocalPosition({0, 0, 0});
    enableCoolDownTime = false;
    showRemainTime = false;
    isSettingData = true;
    scheduleTask = nullptr;
    if (!packSetting) {
        isSettingData = false;
        return;
    }
    if (txtName) txtName->text = packSetting->name;
    if (txtSaleTitle) txtSaleTitle->text = packSetting->saleTitle;
    if (objSaleTitle) objSaleTitle->SetActive(!packSetting->saleTitle.empty());
    const auto& items = packSetting->itemValues;
    // Items beyond the available cells are not drawn, yet OnClaim still grants them, as it passes
    // on the pack's whole list. With the template's three cells, a pack of four items shows three
    // and logs this error.
    if (itemValueCells.size() < items.size())
        engine::Log::Error("itemValueCards.Count < packSetting.itemValues.Count");
    for (size_t i = 0; i < itemValueCells.size(); ++i) {
        ItemValueCell* cell = itemValueCells[i].get();
        if (!cell) continue;
        // Spare cells are hidden, and cells hidden for a shorter pack come back for a longer one.
        cell->gameObject()->SetActive(i < items.size());
        if (i < items.size()) cell->SetData(items[i]);
    }
    MenuUi::Rewire(btnAds.get(), [this] { OnAds(); });
    if (btnAds) btnAds->gameObject()->SetActive(true);
    if (packSetting->scheduleID == ScheduleID::None) {
        if (txtRemainTime) txtRemainTime->gameObject()->SetActive(false);
    } else {
        scheduleTask = TaskOf(packSetting->scheduleID);
        // Two separate switches: enableCoolDownTime lets Update watch the schedule and reset the
        // pack, showRemainTime only decides whether the cell writes the time. In a group with its
        // own schedule the popup shows one timer for all, so the cell hides its text but still
        // resets its pack.
        enableCoolDownTime = scheduleTask != nullptr;
        showRemainTime = !group || group->groupScheduleID == ScheduleID::None;
        if (txtRemainTime) txtRemainTime->gameObject()->SetActive(showRemainTime);
    }
    // Has to follow the choice above, because CheckActive reads from the remaining time's
    // visibility whether to show the limit.
    CheckActive();
    isSettingData = false;
}

// Brings the cell in line with the pack's current state; needed after each change of the buy count
// or a reset, since nothing here polls for it.
void SpecialOfferPackUI::CheckActive() {
    if (!packSetting) return;
    isActive = packSetting->isActive();
    bool remainShown = txtRemainTime && txtRemainTime->gameObject()->activeSelf();
    if (txtLimit) {
        // The limit line gives way to the remaining time, and a limit of -1 hides it too.
        // Otherwise one claim out of three reads "Limit: 1/3".
        bool hidden = packSetting->limit == -1 || remainShown;
        txtLimit->gameObject()->SetActive(!hidden);
        txtLimit->text = "Limit: " + std::to_string(packSetting->buyCount()) + "/" + std::to_string(packSetting->limit);
    }
    if (canvasGroup) UiCanvas::SetGroupAlpha(canvasGroup.get(), isActive ? 1.0f : 0.5f, isActive);
    if (btnAds) btnAds->interactable = isActive;
}

void SpecialOfferPackUI::Update() {
    if (isSettingData || !enableCoolDownTime || !scheduleTask || !packSetting) return;
    // A finished schedule is started again before its time is read below, so the text shows the
    // new period within the same frame. The pack's reset must come before CheckActive, which reads
    // the count and the active state from it.
    if (scheduleTask->IsFinished()) {
        scheduleTask->Start();
        packSetting->Reset();
        CheckActive();
    }
    if (showRemainTime && txtRemainTime)
        txtRemainTime->text = "End in: " + TimeSchedule::GetStringTime(scheduleTask->remainSeconds());
}

void SpecialOfferPackUI::OnAds() {
    MenuUi::Sound("BtnClick");
    // A dimmed offer takes no touches; a press that reaches it anyway claims nothing.
    if (!packSetting || !packSetting->isActive()) return;
    // The video ends later, so the callback holds a Ref to the cell. The mission counts a watched
    // video whether or not the cell still exists, while the claim needs the cell.
    engine::Ref<SpecialOfferPackUI> self(this);
    auto done = [self](bool watched) {
        if (!watched) {
            PopupMessage::ShowAdsNotAvailable();
            return;
        }
        MissionManager::Achieve(MissionID::Open_Free_Special_Offer, 1);
        if (self) self->OnClaim();
    };
    // Without an AdsManager the callback runs with false, so the player sees the same message as
    // for a video that was not watched.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(Location, done);
    else done(false);
}

void SpecialOfferPackUI::OnClaim() {
    if (!packSetting) return;
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    // The grant comes first, and everything after it depends on its success: a failed grant
    // returns before the analytics and the buy count, so it doesn't use up a claim.
    if (!fx || !fx->OnShowList(ItemSourceEarn::IAP, packSetting->itemValues, Location, nullptr, true, nullptr, 0, 9999)) {
        engine::Log::Error("PopupSpecialOffers: the offer " + packSetting->name + " could not be granted");
        return;
    }
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        for (const ItemValue& item : packSetting->itemValues)
            analytics->earn_virtual_currency(item.item, item.value, Location);
    // buyCount() reads and buyCount(n) writes. CheckActive then redraws the limit and dims the
    // offer if the pack is no longer active.
    packSetting->buyCount(packSetting->buyCount() + 1);
    CheckActive();
}

// ---- OfferListDrag

void OfferListDrag::Visit(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("cellHeight", cellHeight);
}

// Content follows the finger: dragging up shows the offers further down.
void OfferListDrag::OnDrag(engine::PointerEventData& data) {
    // Without a positive cellHeight there is no step to measure, and the division below would
    // fail.
    if (!list || cellHeight <= 0) return;
    // Small movements add up over several events until they reach half a cell. With a cellHeight
    // of 200, drags of 60 and then 50 make 110, past the threshold of 100, and move the list by
    // one cell.
    pending_ += data.delta.y;
    if (std::abs(pending_) < cellHeight / 2) return;
    // Adding 0.5 before the cut rounds to the nearest cell: a scroll position of 390 with cells of
    // 200 gives int(2.45) = 2, so an upward drag jumps to index 3.
    int shown = int(list->scrollPosition() / cellHeight + 0.5f);
    list->JumpToDataIndex(shown + (pending_ > 0 ? 1 : -1));
    // What exceeds the threshold is dropped, so each further step needs another half cell of
    // movement.
    pending_ = 0;
}

// ---- PopupSpecialOffers

void PopupSpecialOffers::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("btnHotDeal", btnHotDeal);
    v.Field("btnDaily", btnDaily);
    v.Field("btnWeekly", btnWeekly);
    v.Field("normalButton", normalButton);
    v.Field("activeButton", activeButton);
    v.Field("txtGroupTimer", txtGroupTimer);
    v.Field("scroller", scroller);
    v.Field("cellTemplate", cellTemplate);
}

void PopupSpecialOffers::OnShow() {
    Popup::OnShow();
    // The scene is remembered so that OnDisable hides the top menu on the same scene that showed
    // it here, even if the current scene has changed by then.
    topMenuScene_ = BaseScene::Current();
    if (topMenuScene_) topMenuScene_->ShowTopMenuInPopup();
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (analytics) analytics->menuShowUp(Location);
    auto image = [](const engine::Ref<engine::Button>& b) {
        return b ? b->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    // The tab images must be known before LoadData below, which marks the active tab on them.
    imgHotDeal = image(btnHotDeal);
    imgDaily = image(btnDaily);
    imgWeekly = image(btnWeekly);
    MenuUi::Rewire(btnClose.get(), [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* a = FirebaseManager::Instance()) a->buttonPress(Location, FirebaseManager::BtnID::Close);
        Close();
    });
    auto tab = [this](const engine::Ref<engine::Button>& b, FirebaseManager::BtnID id, SpecialOfferGroupType type) {
        // The inner callback copies id and type, since the tab helper and its arguments are gone
        // when the press comes.
        MenuUi::Rewire(b.get(), [this, id, type] {
            MenuUi::Sound("BtnClick");
            if (FirebaseManager* a = FirebaseManager::Instance()) a->buttonPress(Location, id);
            SelectGroup(type);
        });
    };
    tab(btnHotDeal, FirebaseManager::BtnID::HotDeal, SpecialOfferGroupType::HotDeal);
    tab(btnDaily, FirebaseManager::BtnID::Daily, SpecialOfferGroupType::Daily);
    tab(btnWeekly, FirebaseManager::BtnID::Weekly, SpecialOfferGroupType::Weekly);
    // Set before LoadData, because its ReloadData makes the list ask its source for cells.
    if (scroller) scroller->source = this;
    loadCount = 0;
    groupSetting = nullptr;
    LoadData(SpecialOfferGroupType::HotDeal);
}

void PopupSpecialOffers::OnDisable() {
    Popup::OnDisable();
    if (topMenuScene_) topMenuScene_->HideTopMenuInPopup();
    // Cleared so that a second disable without a new showing doesn't hide the top menu again.
    topMenuScene_ = nullptr;
}

void PopupSpecialOffers::SelectGroup(SpecialOfferGroupType type) {
    // A press on the tab already shown keeps the scroll position. If its group was not found,
    // groupSetting is null and the press tries to load it again.
    if (groupSetting && groupSetting->groupType == type) return;
    LoadData(type);
}

// Replaces the shown group in a fixed order: find the group, mark the tab, collect the packs,
// reload the list. A type with no group logs an error and gives an empty list with no timer, but
// its tab is still marked.
void PopupSpecialOffers::LoadData(SpecialOfferGroupType type) {
    ++loadCount;
    groupSetting = nullptr;
    packs.clear();
    SpecialOffersManager* offers = SpecialOffersManager::Instance();
    if (offers)
        for (SpecialOfferGroup& g : offers->offerData.specialOfferGroups)
            if (g.groupType == type) {
                // The first group of the type wins. This points into the manager's own container,
                // as do the entries of packs, so that container must not be resized while the
                // popup uses them.
                groupSetting = &g;
                break;
            }
    if (!groupSetting) engine::Log::Error("PopupSpecialOffers: no offers of the group " + EnumName(type));
    ScheduleID groupSchedule = groupSetting ? groupSetting->groupScheduleID : ScheduleID::None;
    groupScheduleTask = TaskOf(groupSchedule);
    if (txtGroupTimer) txtGroupTimer->gameObject()->SetActive(groupSchedule != ScheduleID::None);
    struct TabImage {
        engine::Image* image;
        SpecialOfferGroupType type;
    };
    for (auto [img, t] : {TabImage{imgHotDeal.get(), SpecialOfferGroupType::HotDeal},
                          TabImage{imgDaily.get(), SpecialOfferGroupType::Daily},
                          TabImage{imgWeekly.get(), SpecialOfferGroupType::Weekly}}) {
        if (!img) continue;
        img->sprite = t == type ? activeButton : normalButton;
        img->color = t == type ? TabActiveColor : TabNormalColor;
    }
    UserData* u = UserData::Instance();
    // Without player data the highest level counts as 0 for the coin amount.
    int32_t highest = u && u->levelDataManager ? u->levelDataManager->highestLevel() : 0;
    if (groupSetting)
        for (SpecialOfferPackSetting& pack : groupSetting->packs) {
            packs.push_back(&pack);
            if (pack.itemPrice != ItemID::Ads) continue;
            for (ItemValue& item : pack.itemValues)
                if (item.item == ItemID::Coin) {
                    // Only packs paid with a video get this amount, and only their first coin
                    // item. It is written into the pack itself, so the cell shows the same number
                    // that OnClaim grants, and it is worked out anew at each load to follow the
                    // player's progress.
                    item.value = AdsOfferCoins(highest);
                    break;
                }
        }
    if (scroller) {
        // A new group starts at its top. The reload comes last, once packs is complete, because
        // the list takes its cell count from it.
        scroller->SetScrollPosition(0);
        scroller->ReloadData();
    }
}

void PopupSpecialOffers::Update() {
    // Writes the text only; a pack whose own schedule has finished is restarted and reset by its
    // cell.
    if (groupScheduleTask && txtGroupTimer)
        txtGroupTimer->text = "Refresh after " + TimeSchedule::GetStringTime(groupScheduleTask->remainSeconds());
}

int PopupSpecialOffers::GetNumberOfCells(engine::RecyclingList&) { return int(packs.size()); }

// All cells share one height. OfferListDrag gets the same constant from BuildTemplate, and its
// index arithmetic holds only while the two agree.
float PopupSpecialOffers::GetCellViewSize(engine::RecyclingList&, int) { return CellHeight; }

engine::GameObject* PopupSpecialOffers::GetCellView(engine::RecyclingList& list, int dataIndex) {
    engine::GameObject* view = list.GetCellView(cellTemplate.get());
    if (!view) return nullptr;
    view->SetName("Cell " + std::to_string(dataIndex));
    // An index past the end of packs hands over null, which SetData takes as an empty cell.
    if (auto* cell = view->GetComponent<SpecialOfferPackUI>())
        cell->SetData(groupSetting, dataIndex < int(packs.size()) ? packs[size_t(dataIndex)] : nullptr);
    return view;
}

engine::GameObject* PopupSpecialOffers::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupSpecialOffers>(scene, PopupID::PopupSpecialOffers, {960, 640}, &box);
    MenuUi::Label(box, "Title", {0, 280}, {500, 56}, "Special offers");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {445, 285}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    p->btnHotDeal = MenuUi::MakeButton(box, "BtnHotDeal", {-260, 210}, {220, 64}, "Hot deals", nullptr, TabNormalColor);
    p->btnDaily = MenuUi::MakeButton(box, "BtnDaily", {0, 210}, {220, 64}, "Daily", nullptr, TabNormalColor);
    p->btnWeekly = MenuUi::MakeButton(box, "BtnWeekly", {260, 210}, {220, 64}, "Weekly", nullptr, TabNormalColor);
    p->txtGroupTimer = MenuUi::Label(box, "GroupTimer", {0, 155}, {600, 36}, "");
    p->txtGroupTimer->fontSize = 20;
    // The list of offers: two cells in sight, the rest by scrolling.
    constexpr float listHeight = 2 * CellHeight;
    engine::GameObject* listObject = MenuUi::Node(box, "OfferList", {0, -70}, {900, listHeight});
    engine::GameObject* content = MenuUi::Node(listObject->transform(), "Content", {0, 0}, {900, listHeight});
    // A clear surface over the list takes the drags between and beside the cells.
    auto* surface = listObject->AddComponent<engine::Image>();
    surface->color = {0, 0, 0, 0};
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    auto* drag = listObject->AddComponent<OfferListDrag>();
    drag->list = list;
    drag->cellHeight = CellHeight;
    list->content = content->transform();
    list->height = listHeight;
    p->scroller = list;
    // The cell template, kept hidden under the popup.
    engine::GameObject* cell = MenuUi::Node(p->transform(), "OfferCell", {0, 0}, {900, CellHeight - 10});
    auto* ui = cell->AddComponent<SpecialOfferPackUI>();
    engine::Image* bg = MenuUi::Panel(cell->transform(), "Content", {0, 0}, {880, CellHeight - 16}, "",
                                      {0.22f, 0.26f, 0.36f, 1});
    ui->contentTransform = bg->transform();
    // The group is the whole cell, so an inactive offer dims with everything in it, button
    // included.
    ui->canvasGroup = cell;
    engine::Transform* c = bg->transform();
    ui->txtName = MenuUi::Label(c, "Name", {-300, 55}, {260, 40}, "");
    engine::Image* sale = MenuUi::Panel(c, "SaleTitle", {-130, 55}, {90, 36}, "SaleTag", {0.85f, 0.2f, 0.2f, 1});
    ui->objSaleTitle = sale->gameObject();
    ui->txtSaleTitle = MenuUi::Label(sale->transform(), "Text", {0, 0}, {86, 32}, "");
    ui->txtSaleTitle->fontSize = 18;
    for (int i = 0; i < 3; ++i) {
        // Slots stand 130 apart at x = -300, -170 and -40. Each is 110 wide, so 20 stays free
        // between them, and the last ends at 15, well before the button's left edge at 190.
        engine::GameObject* slot = MenuUi::Node(c, "Item" + std::to_string(i), {-300.0f + 130.0f * float(i), -25}, {110, 110});
        auto* itemCell = slot->AddComponent<ItemValueCell>();
        itemCell->bgItem = MenuUi::Panel(slot->transform(), "BG", {0, 0}, {110, 110}, "", {0.3f, 0.34f, 0.46f, 1});
        itemCell->imgItem = MenuUi::Panel(slot->transform(), "Icon", {0, 8}, {70, 70}, "", engine::Color::white());
        itemCell->txtValue = MenuUi::Label(slot->transform(), "Value", {0, -38}, {106, 30}, "");
        itemCell->txtValue->fontSize = 18;
        // The number of cells added here is the most items an offer can show.
        ui->itemValueCells.push_back(itemCell);
    }
    ui->btnAds = MenuUi::MakeButton(c, "BtnAds", {300, -10}, {220, 70}, "Watch video", nullptr, {0.2f, 0.6f, 0.35f, 1});
    ui->txtRemainTime = MenuUi::Label(c, "RemainTime", {300, 55}, {260, 34}, "");
    ui->txtRemainTime->fontSize = 18;
    ui->txtLimit = MenuUi::Label(c, "Limit", {300, -65}, {220, 30}, "");
    ui->txtLimit->fontSize = 18;
    cell->SetActive(false);
    p->cellTemplate = cell;
    return p->gameObject();
}

}  // namespace Tarvel
