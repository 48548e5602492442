/*
 * Builds the reward screens' cards and cells from panels and labels, and gives their popups shared
 * helpers for the currency bar, buttons and rewarded videos. The open card and the face-down card
 * come from one template, so both have the same background, icon, value and "NEW" tag; the
 * face-down card then adds a button and two covers. Icons and values start empty, so whoever asks
 * for a widget fills them in afterwards.
 */
#include "game/menus/RewardWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/services/AdsManager.h"

namespace Tarvel {

namespace {
// T must be a component with imgBG, imgItem, txtValue and objNew, since the template assigns these
// by name. The component sits on the background's own object, so moving or hiding the card takes
// all its parts along.
template <class T>
T* CardOf(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, RewardWidgets::CardSize, "CardBGDefault",
                                      {0.3f, 0.32f, 0.45f, 1});
    T* card = bg->gameObject()->AddComponent<T>();
    card->imgBG = bg;
    card->imgItem = MenuUi::Panel(bg->transform(), "Icon", {0, 20}, {96, 96}, "", engine::Color::white());
    card->txtValue = MenuUi::Label(bg->transform(), "Value", {0, -65}, {140, 40}, "");
    engine::Image* tag = MenuUi::Panel(bg->transform(), "New", {50, 80}, {56, 26}, "", {0.9f, 0.25f, 0.2f, 1});
    MenuUi::Label(tag->transform(), "Text", {0, 0}, {56, 26}, "NEW")->fontSize = 16;
    card->objNew = tag->gameObject();
    tag->gameObject()->SetActive(false);
    return card;
}
}  // namespace

ItemValueCard* RewardWidgets::Card(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    return CardOf<ItemValueCard>(parent, std::move(name), pos);
}

HideItemValueCard* RewardWidgets::HideCard(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    HideItemValueCard* card = CardOf<HideItemValueCard>(parent, std::move(name), pos);
    card->btnOpen = card->gameObject()->AddComponent<engine::Button>();
    // The face-down side: a question mark, or the video icon for the picks after the first.
    engine::Image* back = MenuUi::Panel(card->transform(), "Back", {0, 0}, CardSize, "ShopCellBG", {0.2f, 0.22f, 0.35f, 1});
    MenuUi::Label(back->transform(), "Mark", {0, 0}, {120, 80}, "?");
    card->objHoiCham = back->gameObject();
    // This cover has the size and place of the question mark's, so the two are alternatives. It
    // starts hidden, which leaves a new card showing the question mark.
    engine::Image* ads = MenuUi::Panel(card->transform(), "Ads", {0, 0}, CardSize, "ShopCellBG", {0.2f, 0.22f, 0.35f, 1});
    MenuUi::Label(ads->transform(), "Text", {0, 0}, {140, 60}, "Video");
    card->objAds = ads->gameObject();
    ads->gameObject()->SetActive(false);
    return card;
}

ItemValueCell* RewardWidgets::Cell(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, CellSize, "ItemBGDefault", {0.3f, 0.32f, 0.45f, 1});
    ItemValueCell* cell = bg->gameObject()->AddComponent<ItemValueCell>();
    cell->bgItem = bg;
    cell->imgItem = MenuUi::Panel(bg->transform(), "Icon", {0, 12}, {70, 70}, "", engine::Color::white());
    cell->txtValue = MenuUi::Label(bg->transform(), "Value", {0, -38}, {108, 30}, "");
    return cell;
}

BaseScene* RewardWidgets::Bar() {
    SceneName scene = BaseScene::currentSceneName();
    if (scene == SceneName::MenuScene || scene == SceneName::GameScene) return BaseScene::Of(scene);
    return nullptr;
}

void RewardWidgets::Rewire(const engine::Ref<engine::Button>& b, std::function<void()> action) {
    if (!b) return;
    MenuUi::Rewire(b, std::move(action));
    b->interactable = true;
}

void RewardWidgets::Video(std::string_view location, std::function<void()> watched) {
    // One callback serves both outcomes below: with no ads manager it is called with false at
    // once, so the player gets the same box as after a failed video.
    auto done = [watched = std::move(watched)](bool ok) {
        if (!ok) {
            PopupMessage::ShowAdsNotAvailable();
            return;
        }
        if (watched) watched();
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(location, done);
    else done(false);
}

}  // namespace Tarvel
