/*
 * Runs the lucky wheel popup. OnShow fills spinItems from the prizes of the scene it opens in and
 * copies them to the cells by index, the same index targetIndex uses. The free, video and gem
 * buttons each settle their own price and then meet in OnSpin, which starts SpinRoutine. That
 * routine draws the prize and hands it over first, then turns the wheel to the slot already
 * chosen. isRunning_ is set for the length of a spin and keeps the three buttons and the idle
 * swing out; RefreshUI decides which buttons show.
 */
#include "game/menus/PopupSpin.h"

#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/RewardWidgets.h"
#include "game/menus/UIActionQueue.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {

// BuildSpin places the slots 45 degrees apart, which closes the circle because 8 times 45 is 360;
// a change here needs a new step there.
constexpr int   Slots = 8;
constexpr float WheelRadius = 190;


void Press(std::string_view location, FirebaseManager::BtnID id) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->buttonPress(location, id);
}

float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }

}  // namespace

void PopupSpin::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("selectAnims", selectAnims);
    v.Field("tfSpin", tfSpin);
    v.Field("itemValueCells", itemValueCells);
    v.Field("btnClose", btnClose);
    v.Field("txtFreeSpinTime", txtFreeSpinTime);
    v.Field("btnSpinFree", btnSpinFree);
    v.Field("btnSpinAds", btnSpinAds);
    v.Field("txtRemainAds", txtRemainAds);
    v.Field("btnSpinGem", btnSpinGem);
    v.Field("btnGold", btnGold);
    v.Field("btnGem", btnGem);
    v.Field("isClamp", isClamp);
}

bool PopupSpin::InMenu() const { return BaseScene::currentSceneName() == SceneName::MenuScene; }

ScheduleTask* PopupSpin::spinFreeSchedule() const {
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(ScheduleID::Lucky_Spin_Free) : nullptr;
}

void PopupSpin::OnShow() {
    location = "PopupSpin";
    // A free spin that is due ends the timer by force here, ahead of RefreshUI below, which offers
    // the free button once the task is finished.
    if (LuckySpin::GrantDueFreeSpin())
        if (ScheduleTask* task = spinFreeSchedule()) task->_forceFinish = true;
    Popup::OnShow();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->ShowTopMenuInPopup();
    // The handlers read location when pressed, so they report the name set further down, although
    // they are wired before it.
    RewardWidgets::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Press(location, FirebaseManager::BtnID::Close);
        Close();
    });
    RewardWidgets::Rewire(btnSpinFree, [this] { OnFreeSpin(); });
    RewardWidgets::Rewire(btnSpinAds, [this] { OnSpinAds(); });
    RewardWidgets::Rewire(btnSpinGem, [this] { OnSpinGem(); });
    RewardWidgets::Rewire(btnGold, [this] { OnGoldClick(); });
    RewardWidgets::Rewire(btnGem, [this] { OnGemClick(); });
    idleEuler = euler;
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (InMenu()) {
        location = "PopupSpin_Menu";
        GenerateRandomSpinItems();
        if (analytics) analytics->FirstSession("open_spin_menu");
    } else {
        location = "PopupSpin_GameOver";
        GenerateItemsAfterLose();
    }
    // Cell i must show prize i, since the wheel is later turned to targetIndex, an index into
    // spinItems. For the same reason the shuffle has to be done by now.
    for (size_t i = 0; i < itemValueCells.size() && i < spinItems.size(); ++i)
        if (itemValueCells[i]) itemValueCells[i]->SetData(spinItems[i].itemValue);
    for (auto& s : selectAnims)
        if (s) s->gameObject()->SetActive(false);
    RefreshUI();
    if (analytics) analytics->menuShowUp(location);
}

// Clears the spin lock here too: a popup hidden mid-turn may not reach the end of SpinRoutine, and
// the lock would still be on at the next showing.
void PopupSpin::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* bar = RewardWidgets::Bar()) bar->HideTopMenuInPopup();
    isRunning_ = false;
    skipClose(false);
}

void PopupSpin::GenerateRandomSpinItems() {
    spinItems = LuckySpin::MenuPrizes(PlayerAccess::HighestLevel());
    LuckySpin::Shuffle(spinItems);
}

void PopupSpin::GenerateItemsAfterLose() {
    spinItems = LuckySpin::AfterLosePrizes(PlayerAccess::HighestLevel());
    LuckySpin::Shuffle(spinItems);
}

// Offers either the free spin alone, when its timer has run out, or the video and gem spins
// together. A missing timer counts as no free spin.
void PopupSpin::RefreshUI() {
    ScheduleTask* task = spinFreeSchedule();
    bool free = task && task->IsFinished();
    auto show = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->gameObject()->SetActive(on);
    };
    if (free) {
        if (txtFreeSpinTime) txtFreeSpinTime->gameObject()->SetActive(false);
        show(btnSpinFree, true);
        show(btnSpinAds, false);
        show(btnSpinGem, false);
        return;
    }
    if (txtFreeSpinTime) txtFreeSpinTime->gameObject()->SetActive(InMenu());
    show(btnSpinFree, false);
    show(btnSpinAds, true);
    show(btnSpinGem, true);
    int32_t used = InMenu() ? LuckySpin::adsSpinMenuToday() : LuckySpin::adsSpinGameToday();
    int32_t max = InMenu() ? MaxAdsSpinMenuOneDay : MaxAdsSpinGameOneDay;
    // With a limit of 5 and 3 videos used, the badge reads 2 and the button works; at 5 used the
    // button is off and the badge hidden.
    bool allowed = used < max;
    if (btnSpinAds) btnSpinAds->interactable = allowed;
    if (txtRemainAds) {
        txtRemainAds->text = std::to_string(max - used);
        if (engine::Transform* badge = txtRemainAds->transform()->parent()) badge->gameObject()->SetActive(allowed);
    }
}

void PopupSpin::OnFreeSpin() {
    if (isRunning_) return;
    MenuUi::Sound("BtnClick");
    Press(location, FirebaseManager::BtnID::Free);
    // The timer starts again before the wheel turns, so that the RefreshUI at the end of the spin
    // can move on to the video and gem buttons.
    if (ScheduleTask* task = spinFreeSchedule()) task->Start();
    OnSpin();
}

void PopupSpin::OnSpinAds() {
    if (isRunning_) return;
    MenuUi::Sound("BtnClick");
    Press(location, FirebaseManager::BtnID::Video);
    // The popup may be gone when the video ends, so the callback tests a Ref. It tests isRunning_
    // again because a gem spin could have started in the meantime.
    engine::Ref<PopupSpin> self(this);
    // The scene is noted at the press, so the video counts against the daily counter of the place
    // it was asked for in.
    bool menu = InMenu();
    RewardWidgets::Video(location, [self, menu] {
        if (!self || self->isRunning_) return;
        if (menu) LuckySpin::adsSpinMenuToday(LuckySpin::adsSpinMenuToday() + 1);
        else LuckySpin::adsSpinGameToday(LuckySpin::adsSpinGameToday() + 1);
        self->OnSpin();
    });
}

void PopupSpin::OnSpinGem() {
    if (isRunning_) return;
    MenuUi::Sound("BtnClick");
    Press(location, FirebaseManager::BtnID::Gem);
    ItemManager* items = PlayerAccess::Items();
    if (!items || items->Item(ItemID::Gem) < LuckySpin::requiredGem) {
        PopupMessage::Show("Not Enough Gem", "Not Enough Gem", nullptr, nullptr, "Yes", "No");
        return;
    }
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->spend_virtual_currency(ItemID::Gem, LuckySpin::requiredGem, location);
    // The gems are taken and saved before the wheel turns; a refused spend ends here without a
    // spin.
    if (!items->SpendItem(ItemID::Gem, LuckySpin::requiredGem)) return;
    items->Save();
    OnSpin();
}

// The common way into a spin, whichever price was paid. An empty prize list is turned away because
// SpinRoutine indexes spinItems directly.
void PopupSpin::OnSpin() {
    if (isRunning_ || spinItems.empty()) return;
    isRunning_ = true;
    skipClose(true);
    StartRoutine(SpinRoutine());
}

void PopupSpin::ApplyWheel(float angle) {
    if (tfSpin) tfSpin->SetLocalEulerAngles({0, 0, angle});
    // The slot under the pointer is lit, so the turning wheel reads on every renderer.
    int lit = LuckySpin::SlotAtAngle(int(itemValueCells.size()), angle);
    for (size_t i = 0; i < selectAnims.size(); ++i)
        if (selectAnims[i]) selectAnims[i]->gameObject()->SetActive(int(i) == lit);
}

engine::Routine PopupSpin::SpinRoutine() {
    // The draw comes first and the animation follows it: the stop angle is computed from
    // targetIndex, so the turning has no say in the prize.
    targetIndex = RandomTargetIndex(spinItems);
    // The prize is earned and saved now, before the wheel turns, and shown 1.2 seconds after it stops: a spin that
    // is left mid-turn (a scene change, a closed game) has paid out all the same.
    ItemValue prize = spinItems[size_t(targetIndex)].itemValue;
    if (FxClaimItemManager* fx = FxClaimItemManager::Instance()) {
        engine::Ref<PopupSpin> self(this);
        // The delay counts from now, before the wheel turns, which is why SpinTime is part of it.
        fx->OnShowList(ItemSourceEarn::LuckySpin, {prize}, location, nullptr, true,
                       [self] {
                           if (self) self->OnAds();
                       },
                       LuckySpin::SpinTime + 1.2f, FxClaimItemManager::NoChest);
    } else {
        engine::Log::Error("PopupSpin: no reward presenter; the prize was not earned");
    }
    int n = itemValueCells.empty() ? int(spinItems.size()) : int(itemValueCells.size());
    float start = euler;
    float end = LuckySpin::RandomEndAngle(n, targetIndex);
    bool soundPlayed = false;
    // Unscaled time keeps the wheel turning even when the game's time scale is zero.
    for (float t = 0; t < LuckySpin::SpinTime; t += engine::Time::unscaledDeltaTime()) {
        if (!soundPlayed && t >= 2.0f) {
            MenuUi::Sound("SpinStart");
            soundPlayed = true;
        }
        euler = start + (end - start) * InOutCubic(t / LuckySpin::SpinTime);
        ApplyWheel(euler);
        co_await engine::WaitNextFrame{};
    }
    // The loop's last drawn angle falls a little short of the end, so the exact one is set here.
    euler = end;
    ApplyWheel(euler);
    // This wait outlasts the reward's 1.2 second delay by 0.3 seconds, so the buttons come back
    // after the prize is due to show.
    co_await engine::WaitRealSeconds{1.5f};
    isRunning_ = false;
    skipClose(false);
    // With idleTime at 0 the swing's offset is 0, so the idle motion picks up from the stop angle
    // without a jump.
    idleTime = 0;
    idleEuler = euler;
    RefreshUI();
    MissionManager::Achieve(MissionID::Use_Lucky_Spin, 1);
}

// Gives the drawn prize as a bonus after a video. The prize and location are copied by value, so
// the callback needs neither the popup nor its spinItems, which a new showing replaces.
void PopupSpin::OnAds() {
    Press(location, FirebaseManager::BtnID::Video);
    ItemValue base = spinItems.empty() ? ItemValue{} : spinItems[size_t(targetIndex)].itemValue;
    std::string where = location;
    RewardWidgets::Video(location, [base, where] {
        if (FxClaimItemManager* fx = FxClaimItemManager::Instance())
            fx->ClaimBonus(ItemSourceEarn::LuckySpin, base, where, FxClaimItemManager::NoChest);
    });
}

void PopupSpin::Update() {
    if (InMenu()) {
        ScheduleTask* task = spinFreeSchedule();
        if (task && task->IsFinished()) {
            // Held back during a spin, so the buttons do not change while the wheel turns;
            // SpinRoutine refreshes them when it ends.
            if (!isRunning_) RefreshUI();
        } else if (txtFreeSpinTime && task) {
            txtFreeSpinTime->text = "Free in " + TimeSchedule::GetStringTime(task->remainSeconds());
        }
    }
    if (isRunning_ || isClamp) return;
    // The remainder by 2 is folded into a there-and-back ramp, then smoothed: idleTime 1.25 gives
    // t = 0.75, s = 0.5625 * 1.5 = 0.84375 and a tilt of about 16.9 degrees.
    float t = std::fmod(idleTime, 2.0f);
    t = t > 1 ? 2 - t : t;
    float s = t * t * (3 - 2 * t);
    if (tfSpin) tfSpin->SetLocalEulerAngles({0, 0, idleEuler + 20 * s});
    // One unit of idleTime is three seconds, so a swing of 20 degrees out and back takes six.
    idleTime += engine::Time::unscaledDeltaTime() / 3.0f;
}

// In the menu the shop opens at once. From the battle the request is queued before the menu scene
// is loaded, so that it is already waiting when the menu comes up.
void PopupSpin::OnGoldClick() {
    MenuUi::Sound("BtnClick");
    Close();
    if (!InMenu()) {
        UIActionQueue::AddAction(MissionID::Open_Free_Gold_Shop);
        if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
    } else if (MenuScene* menu = MenuScene::Instance()) {
        menu->OpenShopGold();
    }
}

void PopupSpin::OnGemClick() {
    MenuUi::Sound("BtnClick");
    Close();
    if (!InMenu()) {
        UIActionQueue::AddAction(MissionID::Open_Free_Gem_Shop);
        if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
    } else if (MenuScene* menu = MenuScene::Instance()) {
        menu->OpenShopGem();
    }
}

namespace {

engine::GameObject* BuildSpin(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupSpin>(scene, PopupID::PopupSpin, {1100, 640}, &box);
    MenuUi::Label(box, "Title", {0, 285}, {600, 56}, "Lucky Spin");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {510, 280}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    // The wheel: slot i sits at the pointer (the top) when the wheel is turned by i eighths of a turn.
    engine::Image* wheel = MenuUi::Panel(box, "Wheel", {-200, -20}, {500, 500}, "Wheel", {0.2f, 0.24f, 0.36f, 1});
    p->tfSpin = wheel->transform();
    MenuUi::Panel(box, "Pointer", {-200, 245}, {30, 40}, "Pointer", {0.95f, 0.8f, 0.2f, 1});
    for (int i = 0; i < Slots; ++i) {
        // Slot 0 is at the top and the others follow clockwise: slot 1 at 45 degrees is near (134,
        // 134), slot 2 at 0 degrees is (190, 0).
        float angle = (90.0f - 45.0f * float(i)) * 3.14159265f / 180.0f;
        engine::Vector2 pos{WheelRadius * std::cos(angle), WheelRadius * std::sin(angle)};
        engine::Image* lit = MenuUi::Panel(wheel->transform(), "Select" + std::to_string(i), pos, {126, 126}, "",
                                           {0.95f, 0.8f, 0.2f, 1});
        p->selectAnims.push_back(lit);
        p->itemValueCells.push_back(RewardWidgets::Cell(wheel->transform(), "Slot" + std::to_string(i), pos));
    }
    engine::Transform* side = MenuUi::Node(box, "Buttons", {330, -20}, {380, 500})->transform();
    // The free and video buttons share one place; RefreshUI never shows both.
    p->btnSpinFree = MenuUi::MakeButton(side, "BtnSpinFree", {0, 60}, {300, 90}, "Free Spin", nullptr, {0.2f, 0.65f, 0.3f, 1});
    p->btnSpinAds = MenuUi::MakeButton(side, "BtnSpinAds", {0, 60}, {300, 90}, "Spin (video)");
    engine::Image* badge = MenuUi::Panel(p->btnSpinAds->transform(), "Badge", {140, 40}, {44, 44}, "", {0.9f, 0.25f, 0.2f, 1});
    p->txtRemainAds = MenuUi::Label(badge->transform(), "Count", {0, 0}, {44, 44}, "5");
    // The price on the label is fixed text while OnSpinGem charges LuckySpin::requiredGem, so the
    // two have to be changed together.
    p->btnSpinGem = MenuUi::MakeButton(side, "BtnSpinGem", {0, -60}, {300, 90}, "Spin: 50 gems", nullptr, {0.5f, 0.3f, 0.75f, 1});
    p->txtFreeSpinTime = MenuUi::Label(side, "FreeSpinTime", {0, 150}, {360, 40}, "");
    p->btnGold = MenuUi::MakeButton(side, "BtnGold", {-80, -190}, {140, 60}, "+ Gold", nullptr, {0.7f, 0.55f, 0.15f, 1});
    p->btnGem = MenuUi::MakeButton(side, "BtnGem", {80, -190}, {140, 60}, "+ Gems", nullptr, {0.5f, 0.3f, 0.75f, 1});
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupSpin::BuildTemplate(engine::Scene& scene) { return BuildSpin(scene); }

}  // namespace Tarvel
