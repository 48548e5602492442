/*
 * Sells play tickets in two ways: pack 0 for a currency and pack 1 for watching a video, the
 * latter limited per day. The day stamp and the count of videos used are kept in the settings;
 * OnShow compares the stamp with today, resets the count on a new day and derives canOpenByAds,
 * which drives the button and the badge. Both ways of buying end in Grant, and a watched video
 * then goes through OnBuyDone, which counts it and updates the same state. Update keeps the refill
 * text current.
 */
#include "game/menus/PopupBuyPlayTicket.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/BaseScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/Notice.h"
#include "game/progress/PlayTicketManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

constexpr const char* Location = "PopupBuyPlayTicket";

// Null until the user data exists, so callers check the result before use.
ItemManager* Items() {
    UserData* u = UserData::Instance();
    return u ? u->itemManager.get() : nullptr;
}

// Reads the first item only, the same one Grant pays, so the label matches the reward. Ten tickets
// give "x10"; a pack without items gives "0".
std::string Count(const PopupBuyPlayTicket::Pack& pack) {
    return pack.itemValues.empty() ? std::string("0") : "x" + std::to_string(pack.itemValues.front().value);
}

}  // namespace

int32_t PopupBuyPlayTicket::Today() {
    auto now = TimeSchedule::GetTime();
    // One number per calendar day: 1 February 2025 gives 2025 * 1000 + 32 = 2025032. The day of
    // the year has at most three digits, so two years never share a value. The result is 0 when no
    // time is available.
    return now ? now->Year() * 1000 + now->DayOfYear() : 0;
}

int32_t PopupBuyPlayTicket::day() {
    // The first read stores today as the stamp, so a player without a stamp starts on the current
    // day.
    if (!engine::Settings::HasKey(DayKey)) day(Today());
    return engine::Settings::GetInt(DayKey, 0);
}

void PopupBuyPlayTicket::day(int32_t value) { engine::Settings::SetInt(DayKey, value); }
int32_t PopupBuyPlayTicket::openFreeToday() { return engine::Settings::GetInt(OpenFreeTodayKey, 0); }
void PopupBuyPlayTicket::openFreeToday(int32_t value) { engine::Settings::SetInt(OpenFreeTodayKey, value); }

void PopupBuyPlayTicket::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("txtRemainTime", txtRemainTime);
    v.Field("notice", notice);
    v.Field("shopPacks", shopPacks);
    v.Field("btnBuy", btnBuy);
    v.Field("txtPrice", txtPrice);
    v.Field("txtBuyReward", txtBuyReward);
    v.Field("btnAds", btnAds);
    v.Field("txtAdsReward", txtAdsReward);
}

void PopupBuyPlayTicket::OnShow() {
    Popup::OnShow();
    // Only the count is reset here; the stamp moves when a video is paid in OnBuyDone. Until then
    // each showing resets again, which changes nothing as the count is still 0.
    if (day() != Today()) openFreeToday(0);
    // The scene is remembered so that OnDisable hides the top menu on the same scene that showed
    // it, even if another one has become current.
    topMenuScene_ = BaseScene::Current();
    if (topMenuScene_) topMenuScene_->ShowTopMenuInPopup();
    MenuUi::Rewire(btnClose.get(), [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* analytics = FirebaseManager::Instance())
            analytics->buttonPress(Location, FirebaseManager::BtnID::Close);
        Close();
    });
    if (shopPacks.size() < 2) engine::Log::Error("PopupBuyPlayTicket: the shop needs two packs, it has " +
                                                 std::to_string(shopPacks.size()));
    // Has to follow the reset above and precede the two calls below, which read the flag.
    canOpenByAds = openFreeToday() < MaxOpenFreeOneDay;
    BindCells();
    UpdateNotice();
}

void PopupBuyPlayTicket::OnDisable() {
    Popup::OnDisable();
    // Done on deactivation and not in Close, so the top menu is put back however the popup goes
    // away.
    if (topMenuScene_) topMenuScene_->HideTopMenuInPopup();
    topMenuScene_ = nullptr;
}

void PopupBuyPlayTicket::BindCells() {
    MenuUi::Rewire(btnBuy.get(), [this] { BuyByCurrency(); });
    if (shopPacks.size() > 0) {
        // The price is cut to a whole number, just as BuyByCurrency does before spending, so the
        // label shows the amount taken.
        if (txtPrice) txtPrice->text = std::to_string(int32_t(shopPacks[0].price)) + " " + EnumName(shopPacks[0].priceItem);
        if (txtBuyReward) txtBuyReward->text = Count(shopPacks[0]);
    }
    MenuUi::Rewire(btnAds.get(), [this] { BuyByVideo(); });
    if (btnAds) btnAds->interactable = canOpenByAds;
    if (shopPacks.size() > 1 && txtAdsReward) txtAdsReward->text = Count(shopPacks[1]);
}

void PopupBuyPlayTicket::UpdateNotice() {
    // The badge text is the number of videos left today, the daily limit less those used.
    if (notice)
        notice->OnNotice(NoticeID::Play_Ticket_Ads, canOpenByAds, std::to_string(MaxOpenFreeOneDay - openFreeToday()));
}

void PopupBuyPlayTicket::Grant(const Pack& pack, std::string_view location) {
    // An empty pack grants nothing, and this check also keeps front() off an empty list.
    if (pack.itemValues.empty()) return;
    std::vector<ItemValue> reward{pack.itemValues.front()};
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    if (!fx || !fx->OnShowList(ItemSourceEarn::IAP, reward, location, nullptr, true, nullptr, 0, 9999))
        engine::Log::Error("PopupBuyPlayTicket: the pack could not be granted");
}

void PopupBuyPlayTicket::BuyByCurrency() {
    MenuUi::Sound("BtnClick");
    if (shopPacks.empty()) return;
    const Pack& pack = shopPacks[0];
    ItemManager* items = Items();
    std::string name = EnumName(pack.priceItem);
    // A balance equal to the price is enough: with a price of 20, 20 gems pass and 19 bring up the
    // message.
    if (!items || float(items->Item(pack.priceItem)) < pack.price) {
        PopupMessage::Show("Not enough " + name, "You need enough " + name + " to purchase this item", nullptr,
                           nullptr, "Yes", "No");
        return;
    }
    std::string location = std::string(Location) + "_" + name;
    int32_t price = int32_t(pack.price);
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->spend_virtual_currency(pack.priceItem, price, location);
    // A refused spend ends the purchase before anything is granted.
    if (!items->SpendItem(pack.priceItem, price)) return;
    items->Save();
    Grant(pack, location);
}

void PopupBuyPlayTicket::BuyByVideo() {
    MenuUi::Sound("BtnClick");
    if (!canOpenByAds || shopPacks.size() < 2) return;
    // The video ends much later than this call, so the callback holds a Ref and checks both the
    // popup and the packs again.
    engine::Ref<PopupBuyPlayTicket> self(this);
    auto done = [self](bool watched) {
        if (!watched) {
            PopupMessage::ShowAdsNotAvailable();
            return;
        }
        if (!self || self->shopPacks.size() < 2) return;
        self->Grant(self->shopPacks[1], std::string(Location) + "_Video");
        // Reached only after a watched video, so one that was broken off or unavailable does not
        // use up a try.
        self->OnBuyDone();
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(std::string(Location) + "_Video", done);
    else done(false);
}

void PopupBuyPlayTicket::OnBuyDone() {
    MissionManager::Achieve(MissionID::Ads_Buy_Play_Ticket, 1);
    // Stamping the day together with the count makes later showings today keep the count, while
    // the first one tomorrow sees a different day and resets it.
    day(Today());
    openFreeToday(openFreeToday() + 1);
    // Worked out again from the stored count, so the last allowed video disables the button at
    // once, without a new showing.
    canOpenByAds = openFreeToday() < MaxOpenFreeOneDay;
    if (btnAds) btnAds->interactable = canOpenByAds;
    UpdateNotice();
}

void PopupBuyPlayTicket::Update() {
    if (!txtRemainTime) return;
    ItemManager* items = Items();
    int32_t tickets = items ? items->Item(ItemID::PlayTicket) : 0;
    // The countdown appears only below DefaultPlayCard. At that number or above it, for instance
    // after buying extra tickets, the text says the tickets are full.
    if (tickets < PlayTicketManager::DefaultPlayCard) {
        PlayTicketManager* refill = PlayTicketManager::Instance();
        txtRemainTime->text = "Refill 1 after " + (refill ? refill->RemainTime() : std::string("--:--:--"));
    } else {
        txtRemainTime->text = "Full ticket";
    }
}

engine::GameObject* PopupBuyPlayTicket::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupBuyPlayTicket>(scene, PopupID::PopupBuyPlayTicket, {760, 440}, &box);
    MenuUi::Label(box, "Title", {0, 175}, {560, 60}, "Play tickets");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {345, 185}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    p->txtRemainTime = MenuUi::Label(box, "RemainTime", {0, 120}, {640, 40}, "");
    p->txtRemainTime->fontSize = 22;
    Pack gems;
    gems.priceItem = ItemID::Gem;
    gems.price = 20;
    gems.itemValues = {{ItemID::PlayTicket, 10}};
    Pack video;
    video.priceItem = ItemID::Ads;
    video.itemValues = {{ItemID::PlayTicket, 5}};
    // The order matters: BindCells and the purchase methods take index 0 as the currency pack and
    // index 1 as the video pack.
    p->shopPacks = {gems, video};
    // Two cells side by side: the pack's icon, what it gives, and its button.
    auto cell = [box](const char* name, float x, engine::Text** reward) {
        engine::Image* bg = MenuUi::Panel(box, name, {x, -40}, {300, 240}, "ShopCellBG", {0.22f, 0.26f, 0.36f, 1});
        MenuUi::Panel(bg->transform(), "Icon", {0, 55}, {90, 90}, "PlayTicket", engine::Color::white());
        *reward = MenuUi::Label(bg->transform(), "Reward", {0, -15}, {260, 40}, "");
        return bg->transform();
    };
    engine::Text* reward = nullptr;
    engine::Transform* buyCell = cell("CellBuy", -170, &reward);
    // Stored before the second cell is built, because that call overwrites `reward`.
    p->txtBuyReward = reward;
    engine::Text* price = nullptr;
    p->btnBuy = MenuUi::MakeButton(buyCell, "BtnBuy", {0, -80}, {220, 64}, "", &price);
    p->txtPrice = price;
    engine::Transform* adsCell = cell("CellAds", 170, &reward);
    p->txtAdsReward = reward;
    p->btnAds = MenuUi::MakeButton(adsCell, "BtnAds", {0, -80}, {220, 64}, "Watch video", nullptr, {0.2f, 0.6f, 0.35f, 1});
    // The badge with the videos left today.
    engine::GameObject* holder = MenuUi::Node(p->btnAds->transform(), "Notice", {100, 30}, {34, 34});
    auto* badge = holder->AddComponent<Notice>();
    badge->id = NoticeID::Play_Ticket_Ads;
    badge->needAddNotice = false;
    engine::Image* mark = MenuUi::Panel(holder->transform(), "BG", {0, 0}, {34, 34}, "NoticeMark", {0.9f, 0.1f, 0.1f, 1});
    badge->bg = mark->gameObject();
    badge->txtMsg = MenuUi::Label(mark->transform(), "Text", {0, 0}, {34, 34}, "");
    mark->gameObject()->SetActive(false);
    p->notice = badge;
    return p->gameObject();
}

}  // namespace Tarvel
