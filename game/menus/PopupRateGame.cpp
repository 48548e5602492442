/*
 * Takes the player's star choice and turns it into a saved rated mark, a thank-you text and, for
 * the top choice, a store page. OnShow resets the choice and wires the buttons; a star tap goes
 * through OnSelectStar to ShowStars, and OnRate acts on the selectedStar this leaves behind.
 * Without a choice OnRate starts the shake of the row, otherwise it starts the delayed close. The
 * drawing depends on selectedStar, so that field must be set before ShowStars runs.
 */
#include "game/menus/PopupRateGame.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/SplashScene.h"
#include "game/menus/SplashServices.h"
#include "game/progress/SettingManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Does nothing when the user data or its setting manager is missing, so callers need no check of
// their own.
void MarkRated() {
    UserData* u = UserData::Instance();
    if (SettingManager* s = u ? u->settingManager.get() : nullptr) s->ratedGame(true);
}

}  // namespace

void PopupRateGame::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnRate", btnRate);
    v.Field("btnLater", btnLater);
    v.Field("btnClose", btnClose);
    v.Field("starNoSelected", starNoSelected);
    v.Field("starSelected", starSelected);
    v.Field("btnStars", btnStars);
    v.Field("txtRate", txtRate);
    v.Field("selectedStar", selectedStar);
    v.Field("animWarning", animWarning);
}

void PopupRateGame::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp("PopupRate");
    // OnRate switches off btnRate and btnLater, so a later showing must switch them on again here.
    for (auto* b : {btnRate.get(), btnLater.get(), btnClose.get()})
        if (b) b->interactable = true;
    // The choice is cleared before ShowStars, which then draws the full row as unselected.
    selectedStar = -1;
    warningPlays = 0;
    ShowStars();
    if (txtRate) txtRate->text = "Please select stars to rate our game!";
    MenuUi::Rewire(btnRate.get(), [this] {
        MenuUi::Sound("BtnClick");
        OnRate();
    });
    MenuUi::Rewire(btnLater.get(), [this] {
        MenuUi::Sound("BtnClick");
        Close();
    });
    MenuUi::Rewire(btnClose.get(), [this] {
        MarkRated();
        MenuUi::Sound("BtnClose");
        Close();
    });
    // The index is captured by value, because the loop variable is gone when a star is tapped.
    for (size_t i = 0; i < btnStars.size(); ++i) MenuUi::Rewire(btnStars[i].get(), [this, i] { OnSelectStar(int(i)); });
}

void PopupRateGame::OnSelectStar(int _selectIndex) {
    MenuUi::Sound("Button_Click");
    selectedStar = _selectIndex;
    ShowStars();
}

void PopupRateGame::ShowStars() {
    for (size_t i = 0; i < btnStars.size(); ++i) {
        auto* img = btnStars[i] ? btnStars[i]->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (!img) continue;
        // Lights the chosen star and those before it: a choice of 2 lights 0, 1 and 2. The cast to
        // int keeps the comparison signed; compared as size_t, the -1 for no choice would become a
        // huge number and light the whole row.
        bool on = int(i) <= selectedStar;
        img->sprite = on ? starSelected : starNoSelected;
        img->color = on ? StarOnColor : StarOffColor;
    }
}

void PopupRateGame::OnRate() {
    if (selectedStar < 0) {
        PlayWarning();
        return;
    }
    MarkRated();
    if (txtRate) txtRate->text = "Thanks for your rating!";
    if (btnLater) btnLater->interactable = false;
    if (btnRate) btnRate->interactable = false;
    StartRoutine(CloseLater());
    // Indices start at 0, so only index 4, the fifth star, passes; the fourth star is index 3 and
    // ends with the thanks alone.
    if (selectedStar > 3) {
        std::string id;
        if (FirebaseManager* analytics = FirebaseManager::Instance()) id = analytics->remote.GetAppID();
        if (SplashServices* device = GameScope().Find<SplashServices>())
            device->openURL(std::string(SplashScene::StorePagePrefix) + id);
    }
}

engine::Routine PopupRateGame::CloseLater() {
    // The wait leaves the thank-you text on screen before the box goes.
    co_await engine::WaitSeconds{CloseDelay};
    Close();
}

void PopupRateGame::PlayWarning() {
    ++warningPlays;
    StartRoutine(WarningRoutine());
}

// A short shake of the stars' row in real time.
engine::Routine PopupRateGame::WarningRoutine() {
    if (!animWarning) co_return;
    engine::Transform* row = animWarning->transform();
    engine::Vector3 home = row->localPosition();
    // Offsets are added to home rather than to the last position, so they don't build up. Five
    // steps of 0.05 s make the shake last about a quarter of a second.
    for (float offset : {-12.0f, 12.0f, -8.0f, 8.0f, 0.0f}) {
        row->SetLocalPosition({home.x + offset, home.y, home.z});
        co_await engine::WaitRealSeconds{0.05f};
    }
    row->SetLocalPosition(home);
}

engine::GameObject* PopupRateGame::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupRateGame>(scene, PopupID::PopupRateGame, {700, 460}, &box);
    MenuUi::Label(box, "Title", {0, 180}, {500, 60}, "Rate the game");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {315, 195}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    p->txtRate = MenuUi::Label(box, "Text", {0, 100}, {640, 50}, "");
    p->txtRate->fontSize = 24;
    engine::GameObject* row = MenuUi::Node(box, "Stars", {0, 10}, {560, 90});
    p->animWarning = row;
    // Puts the stars at x -220, -110, 0, 110 and 220, centred in the row. The order of btnStars
    // matters, since OnShow passes a star's position in it as the rating index.
    for (int i = 0; i < StarCount; ++i)
        p->btnStars.push_back(MenuUi::MakeButton(row->transform(), "Star" + std::to_string(i),
                                                 {-220.0f + 110.0f * float(i), 0}, {84, 84}, "", nullptr, StarOffColor));
    for (auto& star : p->btnStars) star->GetComponent<engine::Image>()->sprite = p->starNoSelected;
    p->btnLater = MenuUi::MakeButton(box, "BtnLater", {-140, -150}, {220, 80}, "Later", nullptr, {0.4f, 0.4f, 0.45f, 1});
    p->btnRate = MenuUi::MakeButton(box, "BtnRate", {140, -150}, {220, 80}, "Rate");
    return p->gameObject();
}

}  // namespace Tarvel
