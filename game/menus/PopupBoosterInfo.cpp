/*
 * Fills and shows two read-only shop popups, one for a booster and one for a chest. In both, the
 * static Open asks the popup manager for the popup and passes a setup function that stores the
 * choice; OnShow then wires the close button. The booster popup writes its texts from the item ID,
 * while the chest popup has a panel built for each chest and only switches which one is active.
 */
#include "game/menus/PopupBoosterInfo.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

// The figures in these texts are plain literals, not read from the boosters' data, so a change to
// a booster's effect has to be repeated here.
std::optional<std::string> PopupBoosterInfo::InfoText(ItemID iD) {
    switch (iD) {
        case ItemID::Booster_Meteor:
            return "+ Summons a rain of rockets to the area with the most enemies, destroying all enemies in the area.\n"
                   "+ Bosses will only reduce maximum health by 25 %.";
        case ItemID::Booster_Scanning:
            return "+ Called out a laser shot down from the sky to destroy all enemies.\n"
                   "+ Bosses will only reduce maximum health by 25 %.";
        case ItemID::Booster_Freeze: return "+ Summons a blizzard that freezes all enemies in 4 seconds";
        case ItemID::Booster_ThunderBall:
            return "+ Summons a ball of lightning at the position of the most enemies, slowing them by 30% and "
                   "subtracting 15% of health every second, the ball lasts 4 seconds.\n"
                   "+ For bosses, 5 % of their maximum health will be deducted per second if they are within the "
                   "sphere's effect area.";
        case ItemID::Booster_Teleport:
            return "+ Instantly kills 50% of all enemies present on the map.\n"
                   "+ Bosses will be teleported back to their starting point and deduct 10 % of their maximum health.";
        default: return std::nullopt;
    }
}

void PopupBoosterInfo::Open(ItemID iD) {
    // The ID is captured by value, so the setup does not depend on this call's arguments still
    // being alive.
    if (PopupManager* popups = PopupManager::GetOrCreate())
        popups->OpenPopup<PopupBoosterInfo>(PopupID::PopupBoosterInfo, [iD](PopupBoosterInfo* p) { p->SetData(iD); });
}

void PopupBoosterInfo::Visit(engine::FieldVisitor& v) {
    // The base fields are visited first; without this call popupID, root and the other shared
    // fields would be left out.
    Popup::Visit(v);
    v.Field("txtName", txtName);
    v.Field("btnClose", btnClose);
    v.Field("icon", icon);
    v.Field("txtInfo", txtInfo);
}

void PopupBoosterInfo::SetData(ItemID iD) {
    std::string name = EnumName(iD);
    // Turns an enum name into a title: Booster_Meteor becomes "Booster Meteor".
    std::replace(name.begin(), name.end(), '_', ' ');
    if (txtName) txtName->text = name;
    if (icon) icon->sprite = ItemSprite(iD);
    // An item without a description leaves the text untouched; only the name and the icon are
    // written for it.
    if (std::optional<std::string> info = InfoText(iD); info && txtInfo) txtInfo->text = *info;
}

void PopupBoosterInfo::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp("PopupBoosterInfo");
    if (btnClose) {
        // The popup is cached and shown again, so the handler of the last showing is dropped
        // first. Otherwise the second showing would play the close sound twice on one click.
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] {
            MenuUi::Sound("BtnClose");
            Close();
        });
    }
}

void PopupRewardDetail::Open(int32_t shopID) {
    // OnShow picks the panel from shopID, so the ID has to be stored before the popup is shown.
    if (PopupManager* popups = PopupManager::GetOrCreate())
        popups->OpenPopup<PopupRewardDetail>(PopupID::PopupRewardDetail, [shopID](PopupRewardDetail* p) { p->shopID = shopID; });
}

void PopupRewardDetail::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("shopID", shopID);
    v.Field("arrItemReward", arrItemReward);
}

void PopupRewardDetail::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp("DailyRewardDetail");
    if (btnClose) {
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] {
            MenuUi::Sound("BtnClose");
            if (FirebaseManager* analytics = FirebaseManager::Instance())
                analytics->buttonPress("DailyRewardDetail", FirebaseManager::BtnID::Close);
            Close();
        });
    }
    // Exactly the panel whose index equals shopID stays active: with shopID 1, panel 1 is on and
    // panels 0 and 2 are off. An ID outside the list, such as 3 or -1, turns all of them off.
    for (size_t i = 0; i < arrItemReward.size(); ++i)
        if (arrItemReward[i]) arrItemReward[i]->SetActive(int32_t(i) == shopID);
}

namespace {

// The name and info labels start empty because SetData fills them. Frame hands back the content
// transform through `box`, and the widgets are placed under it.
engine::GameObject* BuildBoosterInfo(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupBoosterInfo>(scene, PopupID::PopupBoosterInfo, {760, 460}, &box);
    p->txtName = MenuUi::Label(box, "Name", {0, 185}, {600, 50}, "");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {350, 200}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    p->icon = MenuUi::Panel(box, "Icon", {0, 90}, {110, 110}, "", engine::Color::white());
    p->txtInfo = MenuUi::Label(box, "Info", {0, -90}, {700, 220}, "");
    p->txtInfo->fontSize = 20;
    return p->gameObject();
}

// What each chest may contain, one panel per chest pack.
engine::GameObject* BuildRewardDetail(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupRewardDetail>(scene, PopupID::PopupRewardDetail, {760, 460}, &box);
    MenuUi::Label(box, "Title", {0, 185}, {600, 50}, "Chest contents");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {350, 200}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    // `contents` and `names` are read with the same index, which is also the shopID of the chest.
    // A new chest needs an entry at the same place in both arrays, a larger array size and a
    // higher loop bound.
    const char* contents[3] = {
        "5 tower parts of level 1 or 2\n3000 coins\n1 chip",
        "5 tower parts of level 2 or 3\n6000 coins\n1 to 2 chips",
        "5 tower parts of level 2, 3 or 4\n20000 coins\n3 to 6 chips",
    };
    const char* names[3] = {"Basic", "Rare", "Epic"};
    for (int i = 0; i < 3; ++i) {
        // The panels all sit at the same position and overlap, which works because OnShow leaves
        // at most one of them active.
        engine::GameObject* panel = MenuUi::Node(box, std::string("Chest_") + names[i], {0, -20}, {700, 320});
        MenuUi::Label(panel->transform(), "Name", {0, 120}, {600, 44}, std::string(names[i]) + " chest");
        MenuUi::Label(panel->transform(), "Contents", {0, -20}, {640, 200}, contents[i])->fontSize = 22;
        // The order of these pushes fixes which shopID shows which panel: Basic 0, Rare 1, Epic 2.
        p->arrItemReward.push_back(panel);
    }
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupBoosterInfo::BuildTemplate(engine::Scene& scene) { return BuildBoosterInfo(scene); }

engine::GameObject* PopupRewardDetail::BuildTemplate(engine::Scene& scene) { return BuildRewardDetail(scene); }

}  // namespace Tarvel
