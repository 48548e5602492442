/*
 * Runs two chest showings from a static Open through to closing. For the card pick, OnShow resets
 * the state of the last showing and starts ChestRoutine, which deals the cards and only then wires
 * their clicks to OnClaimClick. Claim moves prizes out of itemValues, so that list holds what is
 * still undrawn, while claimedIndexs and hideCards share the card numbering. A prize has no tie to
 * a card until a pick or the closing assigns one. For the shop chest, OnShow hands the contents to
 * the claim overlay and closes when the overlay calls back.
 */
#include "game/menus/PopupChests.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/QuorRewards.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/RewardWidgets.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {

// A card turned face up on its prize.
void Reveal(HideItemValueCard* card, const ItemValue& item) {
    // hideCards keeps a null entry for a card that could not be dealt, so a reveal has to accept
    // one.
    if (!card) return;
    card->SetData(item, false);
    if (card->objHoiCham) card->objHoiCham->SetActive(false);
    if (card->objAds) card->objAds->SetActive(false);
    // A revealed card takes no more clicks, whether it was picked or only shown at closing.
    if (card->btnOpen) card->btnOpen->interactable = false;
    card->PlayAnim();
}

}  // namespace

// ---- PopupRandomReward

void PopupRandomReward::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    // Only the objects wired by the template are listed here; prizes, picks and dealt cards belong
    // to one showing and are set by SetData and OnShow.
    v.Field("objTitle", objTitle);
    v.Field("grid", grid);
    v.Field("btnClose", btnClose);
    v.Field("txtClose", txtClose);
    v.Field("chest", chest);
    v.Field("txtChest", txtChest);
}

void PopupRandomReward::Open(std::vector<SpinItem> prizes, const std::string& where, std::function<void()> onClosed) {
    PopupManager* popups = PopupManager::GetOrCreate();
    if (!popups) {
        // Without a manager nothing can open or close, so the callback runs at once and a caller
        // waiting on it still goes on.
        if (onClosed) onClosed();
        return;
    }
    popups->OpenPopup<PopupRandomReward>(PopupID::PopupRandomReward,
                                         [prizes = std::move(prizes), where, onClosed](PopupRandomReward* p) {
                                             p->SetData(prizes, where);
                                             if (!onClosed) return;
                                             // The handler has to unsubscribe itself, but its
                                             // token exists only after Subscribe returns. The
                                             // shared token is captured empty and filled by the
                                             // assignment below, so it is set by the time the
                                             // popup closes.
                                             auto token = std::make_shared<engine::EventToken>();
                                             engine::Ref<PopupRandomReward> self(p);
                                             *token = p->onCloseDone.Subscribe([self, token, onClosed] {
                                                 // Unsubscribing before the callback keeps it to one
                                                 // run, even if this popup object is shown and closed
                                                 // again for another caller.
                                                 if (self) self->onCloseDone.Unsubscribe(*token);
                                                 onClosed();
                                             });
                                         });
}

void PopupRandomReward::SetData(std::vector<SpinItem> _itemValues, const std::string& _location) {
    itemValues = std::move(_itemValues);
    location = "PopupRandomReward_" + _location;
}

void PopupRandomReward::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp(location);
    if (objTitle) objTitle->SetActive(false);
    // A popup object can be shown again, so picks and cards of the last showing go first. A
    // claimCount left above zero would make the first pick of this showing cost a video.
    claimedItems.clear();
    claimedIndexs.clear();
    claimCount = 0;
    for (auto& c : hideCards)
        if (c) engine::Object::Destroy(c->gameObject());
    hideCards.clear();
    if (btnClose) {
        btnClose->interactable = false;
        // Clearing before subscribing leaves one handler however often the popup is shown. The
        // button itself stays off until the free pick is made, so the player can't leave without a
        // prize.
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] { OnCloseClick(); });
    }
    if (txtClose) txtClose->text = "Choose a card!";
    StartRoutine(ChestRoutine());
}

// Deals one card per prize, about 1 second for the chest plus half a second for each card: 5
// prizes take roughly 3.5 seconds before the cards can be clicked.
engine::Routine PopupRandomReward::ChestRoutine() {
    if (chest) chest->SetActive(true);
    if (txtChest) txtChest->text = "Fx_ClaimEpicChest";
    co_await engine::WaitRealSeconds{1.0f};
    size_t n = itemValues.size();
    // Rounds up to whole rows: 5 prizes in 3 columns give (5 + 2) / 3 = 2 rows.
    int rows = int((n + Columns - 1) / Columns);
    for (size_t i = 0; i < n; ++i) {
        if (txtChest) txtChest->text = i == 0 ? "Fx_ClaimEpicChest_First" : "Fx_ClaimEpicChest_Continue";
        co_await engine::WaitNextFrame{};
        int col = int(i) % Columns, row = int(i) / Columns;
        // The last row may be short and is centred by its own card count. With 5 prizes, card 4
        // has column 1, row 1 and inRow = min(3, 5 - 3) = 2, so x is (1 - 0.5) = half a step to
        // the right and y is (0.5 - 1) = half a step below the middle.
        int inRow = std::min<int>(Columns, int(n) - row * Columns);
        float x = (float(col) - float(inRow - 1) / 2.0f) * (RewardWidgets::CardSize.x + 20);
        float y = (float(rows - 1) / 2.0f - float(row)) * (RewardWidgets::CardSize.y + 20);
        HideItemValueCard* card =
            grid ? RewardWidgets::HideCard(grid.get(), "Card" + std::to_string(i), {x, y}) : nullptr;
        // A null card is stored as well, so that the place in hideCards stays equal to the card
        // index used by the clicks.
        hideCards.push_back(card);
        co_await engine::WaitRealSeconds{0.5f};
    }
    if (chest) chest->SetActive(false);
    // Clicks are wired only after the last card is dealt; a pick during the deal would draw from
    // itemValues while the loop is still placing cards for its starting size.
    for (size_t i = 0; i < hideCards.size(); ++i)
        if (hideCards[i]) hideCards[i]->Init(int32_t(i), [this](int32_t index) { OnClaimClick(index); });
    if (objTitle) objTitle->SetActive(true);
}

void PopupRandomReward::OnClaimClick(int32_t index) {
    // Once every prize has been drawn, further clicks do nothing and ask for no video.
    if (itemValues.empty()) return;
    if (claimCount == 0) {
        Claim(index);
        if (txtClose) txtClose->text = "Tap to close!";
        if (btnClose) btnClose->interactable = true;
        engine::Ref<PopupRandomReward> self(this);
        // The popup is passed as a parameter, not captured, because a coroutine's parameters are
        // copied into its frame while the captures die with this temporary lambda. The Ref is
        // checked after the wait, since the popup may be gone by then.
        StartRoutine([](engine::Ref<PopupRandomReward> self) -> engine::Routine {
            co_await engine::WaitRealSeconds{0.5f};
            if (!self) co_return;
            for (size_t i = 0; i < self->hideCards.size(); ++i) {
                // Checked after the half second, so a card claimed in the meantime gets no video
                // icon.
                bool picked = std::find(self->claimedIndexs.begin(), self->claimedIndexs.end(), int32_t(i)) !=
                              self->claimedIndexs.end();
                if (self->hideCards[i] && !picked) self->hideCards[i]->ShowAdsIcon();
            }
        }(self));
        return;
    }
    // The card stays face down and can be picked again until a video is watched.
    if (size_t(index) < hideCards.size() && hideCards[size_t(index)] && hideCards[size_t(index)]->btnOpen)
        hideCards[size_t(index)]->btnOpen->interactable = true;
    // The popup can close while the video plays, so the callback holds a Ref and claims nothing if
    // the popup is gone.
    engine::Ref<PopupRandomReward> self(this);
    RewardWidgets::Video(location, [self, index] {
        if (self) self->Claim(index);
    });
}

// Draws a prize for the given card, grants and saves it, then turns the card. The prize is settled
// here and not at the deal: card 4 may well receive entry 0 of the list.
void PopupRandomReward::Claim(int32_t index) {
    if (itemValues.empty()) return;
    // One card pays once, even if two requests for it arrive.
    if (std::find(claimedIndexs.begin(), claimedIndexs.end(), index) != claimedIndexs.end()) return;
    ++claimCount;
    int drawn = RandomTargetIndex(itemValues);
    // Copied before the erase below, which shifts the later entries down. Erasing the drawn entry
    // is what keeps a prize from being drawn twice and leaves the rest for OnCloseClick.
    ItemValue prize = itemValues[size_t(drawn)].itemValue;
    claimedIndexs.push_back(index);
    claimedItems.push_back(prize);
    itemValues.erase(itemValues.begin() + drawn);
    ItemManager* items = PlayerAccess::Items();
    if (items) {
        items->EarnItem(prize.item, prize.value, ItemSourceEarn::Campaign);
        if (!items->Save()) {
            engine::Log::Error("PopupRandomReward: the prize could not be saved");
            PopupMessage::Show("Not saved", "Your reward could not be saved.", nullptr, nullptr, "OK", "No");
        }
    } else {
        engine::Log::Error("PopupRandomReward: no player items; the prize was not earned");
    }
    if (size_t(index) < hideCards.size()) Reveal(hideCards[size_t(index)].get(), prize);
}

// Shows the undrawn prizes on the cards not picked, in list order. With 6 prizes and cards 0 and 3
// picked, the 4 left go to cards 1, 2, 4 and 5; nothing is earned here.
void PopupRandomReward::OnCloseClick() {
    // Switched off first, so a second tap can't start another closing.
    if (btnClose) btnClose->interactable = false;
    size_t next = 0;
    for (size_t i = 0; i < hideCards.size(); ++i) {
        if (std::find(claimedIndexs.begin(), claimedIndexs.end(), int32_t(i)) != claimedIndexs.end()) continue;
        if (next >= itemValues.size()) break;
        HideItemValueCard* card = hideCards[i].get();
        Reveal(card, itemValues[next++].itemValue);
    }
    // With nothing left to show the popup closes at once; otherwise the player gets 2 seconds to
    // look at the revealed cards.
    if (itemValues.empty()) Close();
    else StartRoutine(CloseLater());
}

engine::Routine PopupRandomReward::CloseLater() {
    co_await engine::WaitRealSeconds{2.0f};
    Close();
}

namespace {

engine::GameObject* BuildRandomReward(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupRandomReward>(scene, PopupID::PopupRandomReward, {900, 640}, &box);
    engine::Image* title = MenuUi::Panel(box, "Title", {0, 280}, {560, 60}, "ShopCellBG", {0.55f, 0.35f, 0.15f, 1});
    MenuUi::Label(title->transform(), "Text", {0, 0}, {560, 56}, "Boss reward: pick a card");
    p->objTitle = title->gameObject();
    // The grid and the chest share the same centre, which works because ChestRoutine hides the
    // chest before the cards become clickable.
    p->grid = MenuUi::Node(box, "Grid", {0, 30}, {600, 420})->transform();
    engine::Image* chest = MenuUi::Panel(box, "Chest", {0, 30}, {220, 180}, "Chest_Epic", {0.55f, 0.3f, 0.6f, 1});
    p->chest = chest->gameObject();
    p->txtChest = MenuUi::Label(chest->transform(), "State", {0, -110}, {400, 34}, "");
    engine::Text* label = nullptr;
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {0, -270}, {300, 70}, "Choose a card!", &label,
                                     {0.2f, 0.65f, 0.3f, 1});
    // The close button's own label doubles as the prompt: OnShow and OnClaimClick rewrite it from
    // choosing a card to closing.
    p->txtClose = label;
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupRandomReward::BuildTemplate(engine::Scene& scene) { return BuildRandomReward(scene); }

// ---- PopupOpenChest

void PopupOpenChest::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("itemValues", itemValues);
    v.Field("chestID", chestID);
}

void PopupOpenChest::Open(ItemID chest, std::vector<ItemValue> contents) {
    if (!ChestContents::IsChest(chest)) {
        engine::Log::Error("PopupOpenChest: " + std::to_string(int32_t(chest)) + " is not a chest");
        return;
    }
    // Drawn before the popup opens and captured by value, so the showing works on its own list.
    if (contents.empty()) contents = ChestContents::CreateItem(chest, PlayerAccess::HighestLevel());
    if (PopupManager* popups = PopupManager::GetOrCreate())
        popups->OpenPopup<PopupOpenChest>(PopupID::PopupOpenChest, [chest, contents](PopupOpenChest* p) {
            p->chestID = chest;
            p->itemValues = contents;
        });
}

std::string PopupOpenChest::Location() const { return "PopupOpenChest_" + EnumName(chestID); }

void PopupOpenChest::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->menuShowUp("PopupOpenChest");
        if (chestID == ItemID::Chest_Epic) analytics->FirstSession("open_chest_epic");
        else if (chestID == ItemID::Chest_Rare) analytics->FirstSession("open_chest_rare");
        else if (chestID == ItemID::Chest_Basic) analytics->FirstSession("open_chest_basic");
    }
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    if (!fx) {
        engine::Log::Error("PopupOpenChest: no reward presenter; the chest stays closed");
        Close();
        return;
    }
    // The opening varies the coin amounts; the double reward later draws from these final entries.
    int32_t first = FxClaimItemManager::NoChest;
    // The converted list replaces the stored one, so the overlay and OnAds work from the same
    // amounts. Converting again in OnAds could offer a bonus on an amount the player never saw.
    itemValues = FxClaimItemManager::ConvertChest(itemValues, &first, true);
    engine::Ref<PopupOpenChest> self(this);
    fx->OnShowList(
        QuorRewards::GetSource(chestID), itemValues, Location(),
        [self] {
            if (self) self->Close();
        },
        true,
        [self] {
            if (self) self->OnAds();
        },
        0.0f, int32_t(chestID));
}

// Offers a bonus on one randomly chosen entry of the opened contents, not on the whole list.
void PopupOpenChest::OnAds() {
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress("PopupOpenChest", FirebaseManager::BtnID::Video);
    if (itemValues.empty()) return;
    ItemValue base = itemValues[size_t(engine::Random::Range(0, int(itemValues.size())))];
    // Source, chest and location are copied out now because the popup may already be closed when
    // the video ends; the callback uses no member of it.
    ItemSourceEarn source = QuorRewards::GetSource(chestID);
    int32_t chest = int32_t(chestID);
    std::string where = Location();
    RewardWidgets::Video(where, [base, source, chest, where] {
        if (FxClaimItemManager* fx = FxClaimItemManager::Instance()) fx->ClaimBonus(source, base, where, chest);
    });
}

namespace {

// The chest popup itself shows nothing: the claim overlay above it plays the opening.
engine::GameObject* BuildOpenChest(engine::Scene& scene) {
    engine::GameObject* root = MenuUi::Node(nullptr, "PopupOpenChest", {683, 384}, MenuUi::ScreenSize, &scene);
    root->SetActive(false);
    auto* p = root->AddComponent<PopupOpenChest>();
    p->popupID = PopupID::PopupOpenChest;
    return root;
}

}  // namespace

engine::GameObject* PopupOpenChest::BuildTemplate(engine::Scene& scene) { return BuildOpenChest(scene); }

}  // namespace Tarvel
