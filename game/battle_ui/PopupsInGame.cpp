/*
 * Lays out and runs the popups of a running battle. Each BuildTemplate creates a box and stores
 * its widgets in the popup's fields; OnShow then takes the pause through BattlePausingPopup,
 * reports the showing and sees that the buttons are wired. Payment goes through BattlePayment, in
 * gems or by a video, and its success leads to the grant: GPCellView::OnBuySuccess,
 * PopupAtkX2::OnAtkX2 or PopupAirDrop::OnClaim. In a grant, in-battle coins go to RscManager and
 * other items to the player's ItemManager. Popups that raise the currency bar in OnShow lower it
 * in Close, so the two calls must stay paired.
 */
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/PopupsInGame.h"

#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/BattlePayment.h"
#include "game/battle_ui/GameScene.h"
#include "game/data/Formula.h"
#include "game/data/GameRoot.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupUpgradeTowerWidgets.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/SettingManager.h"
#include "game/services/AudioManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// May be null, so callers test the result and skip the report when there is none.
FirebaseManager* Analytics() { return FirebaseManager::Instance(); }

void Press(std::string_view location, FirebaseManager::BtnID id) {
    if (FirebaseManager* a = Analytics()) a->buttonPress(location, id);
}

void ShowUp(std::string_view location) {
    if (FirebaseManager* a = Analytics()) a->menuShowUp(location);
}

// Does nothing when no GameScene exists. A popup that passes true in OnShow must pass false in its
// Close.
void LiftCurrencyBar(bool up) {
    if (GameScene* g = GameScene::Instance()) up ? g->ShowGpInPopup() : g->HideGpInPopup();
}

// Sets the button 40 units in from the top right corner, measured from the box centre: a 620 by
// 560 box gives {270, 240}. The button has no handler yet; the popup wires it when shown.
engine::Button* CloseButton(engine::Transform* box, engine::Vector2 boxSize) {
    return MenuUi::MakeButton(box, "BtnClose", {boxSize.x / 2 - 40, boxSize.y / 2 - 40}, {60, 60}, "X", nullptr,
                              {0.7f, 0.2f, 0.2f, 1});
}

// What a cell calls its item: the battle's coins are its gold, a booster goes by its own name.
std::string ShownName(ItemID id) {
    if (id == ItemID::CoinInGame) return "Gold";
    std::string name = EnumName(id);
    constexpr std::string_view Prefix = "Booster_";
    // Searching from position 0 can match only at the start of the name, so Booster_Freeze becomes
    // Freeze and a name without the prefix stays whole.
    if (name.rfind(Prefix, 0) == 0) name.erase(0, Prefix.size());
    return name;
}

// A shop cell: what it gives above, and its video or price button below.
GPCellView* BuildCell(engine::Transform* parent, const std::string& name, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, name, pos, {220, 230}, "", {0.22f, 0.26f, 0.35f, 1});
    auto* cell = bg->gameObject()->AddComponent<GPCellView>();
    cell->txtReward = MenuUi::Label(bg->transform(), "Reward", {0, 45}, {200, 90}, "");
    engine::Text* price = nullptr;
    cell->btnBuy = MenuUi::MakeButton(bg->transform(), "BtnBuy", {0, -70}, {180, 64}, "", &price,
                                      {0.55f, 0.3f, 0.75f, 1});
    cell->txtPrice = price;
    // Takes the same place and size as the price button. SetShopPack activates just one of the
    // two, so they do not overlap on screen.
    cell->btnAds = MenuUi::MakeButton(bg->transform(), "BtnAds", {0, -70}, {180, 64}, "Video", nullptr,
                                      {0.2f, 0.6f, 0.3f, 1});
    return cell;
}

// The start value -1 differs from the 0 that OnShow falls back to without level data, so a first
// opening runs Reset in that case too.
struct GoldShopState {
    int32_t playingLevel = -1;
};

}  // namespace

// ---- BattlePausingPopup

void BattlePausingPopup::OnShow() {
    Popup::OnShow();
    // Asks for time scale 0. The request stays in force until Release, so each way out of the
    // popup has to reach one.
    pause_.Hold(0);
}

void BattlePausingPopup::Close() {
    // Repeated calls while the popup is already closing stop here. Derived Close methods make the
    // same test themselves, because this return does not stop the code that follows their call to
    // the base.
    if (isClosing()) return;
    Popup::Close();
    pause_.Release();
}

// Covers a popup that is destroyed without Close having run, for example together with its scene.
void BattlePausingPopup::OnDestroy() { pause_.Release(); }

// ---- PopupSettingInGame

void PopupSettingInGame::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("toggleDigit", toggleDigit);
    v.Field("toggleSound", toggleSound);
    v.Field("toggleMusic", toggleMusic);
    v.Field("btnClose", btnClose);
    v.Field("btnContinue", btnContinue);
    v.Field("btnRestart", btnRestart);
    v.Field("btnQuit", btnQuit);
}

void PopupSettingInGame::OnShow() {
    BattlePausingPopup::OnShow();
    engine::Log::Info("Pause menu: shown");
    ShowUp("PopupSettingInGame");
    // The switches are bound by the same code as those of the menu settings, so both places act on
    // the settings alike.
    PopupSetting::BindSoundSwitches(toggleDigit, toggleSound, toggleMusic);
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Press("PopupSettingInGame", FirebaseManager::BtnID::Close);
        Close();
    });
    // Continue does the same as the close button and is reported under the same button id; only
    // the sound differs.
    MenuUi::Rewire(btnContinue, [this] {
        MenuUi::Sound("BtnClick");
        Press("PopupSettingInGame", FirebaseManager::BtnID::Close);
        Close();
    });
    MenuUi::Rewire(btnRestart, [this] {
        MenuUi::Sound("BtnClick");
        Press("PopupSettingInGame", FirebaseManager::BtnID::Restart);
        // Close comes first so that this popup's pause request is released before the level
        // restarts.
        Close();
        Dravik::GameControl::RestartLevel();
    });
    MenuUi::Rewire(btnQuit, [this] { OnQuit(); });
}

void PopupSettingInGame::OnQuit() {
    MenuUi::Sound("BtnClick");
    Press("PopupSettingInGame", FirebaseManager::BtnID::Quit);
    // The question box may still be open when this popup is gone, so the answer handler holds a
    // Ref and tests it instead of using a raw this. Leaving for the main menu does not depend on
    // the popup. "No" has no handler, so the pause menu stays up and the battle stays paused.
    engine::Ref<PopupSettingInGame> self(this);
    // Closing the box otherwise leaves the pause menu up and the battle paused.
    PopupMessage::Show("Are you sure?", "Do you want to quit?", [self] {
        if (self) self->Close();
        Dravik::GameControl::MainMenu();
    }, nullptr, "Yes", "No");
}

// Only creates and places the widgets. The buttons get no handlers here, since those need the
// shown instance; OnShow attaches them.
engine::GameObject* PopupSettingInGame::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    const engine::Vector2 size{620, 560};
    auto* p = MenuPopupTemplates::Frame<PopupSettingInGame>(scene, PopupID::PopupSettingInGame, size, &box);
    MenuUi::Label(box, "Title", {0, 230}, {500, 70}, "Paused", {1, 0.85f, 0.3f, 1});
    // The menu settings' own switches, each beside its label.
    auto toggle = [&](const char* name, const char* caption, float y) {
        engine::Text* label = MenuUi::Label(box, std::string(name) + "Label", {-80, y}, {320, 50}, caption);
        label->fontSize = 26;
        return ToggleController::Build(box, name, {170, y});
    };
    p->toggleDigit = toggle("ToggleDigit", "Damage numbers", 140);
    p->toggleSound = toggle("ToggleSound", "Sound", 62);
    p->toggleMusic = toggle("ToggleMusic", "Music", -16);
    p->btnContinue = MenuUi::MakeButton(box, "BtnContinue", {0, -110}, {300, 72}, "Continue", nullptr,
                                        {0.2f, 0.6f, 0.3f, 1});
    p->btnRestart = MenuUi::MakeButton(box, "BtnRestart", {-150, -205}, {260, 72}, "Restart");
    p->btnQuit = MenuUi::MakeButton(box, "BtnQuit", {150, -205}, {260, 72}, "Quit", nullptr, {0.7f, 0.3f, 0.2f, 1});
    p->btnClose = CloseButton(box, size);
    return p->gameObject();
}

// ---- GPCellView

void GPCellView::Visit(engine::FieldVisitor& v) {
    v.Field("btnAds", btnAds);
    v.Field("btnBuy", btnBuy);
    v.Field("txtPrice", txtPrice);
    v.Field("txtReward", txtReward);
}

// Binds the cell to a pack and picks the one way to pay for it. The pack is kept as a plain
// pointer and not owned, so it must outlive its use by the cell. With a null pack the texts and
// buttons stay as they were, and the purchase handlers return without selling.
void GPCellView::SetShopPack(ShopPack* pack, bool isOpenByAds) {
    shopPack = pack;
    if (!pack) return;
    if (btnAds) btnAds->gameObject()->SetActive(isOpenByAds);
    if (btnBuy) btnBuy->gameObject()->SetActive(!isOpenByAds);
    // Each item takes two lines, its name and then its amount, and the extra line break is added
    // only between items, so the text never starts with an empty line.
    std::string reward;
    for (const ItemValue& it : pack->itemValues)
        reward += (reward.empty() ? "" : "\n") + ShownName(it.item) + "\nx" + Formula::ShortNumber(it.value);
    if (txtReward) txtReward->text = reward;
    // The unit is fixed text, which fits because OnCurrencyPurchase refuses a pack whose price is
    // in another item.
    if (txtPrice) txtPrice->text = Formula::ShortNumber(int32_t(pack->price)) + " Gem";
    MenuUi::Rewire(btnAds, [this] { OnVideoPurchase(); });
    MenuUi::Rewire(btnBuy, [this] { OnCurrencyPurchase(); });
}

// Sets both buttons, including the hidden one, so callers need not know how this cell is paid for.
void GPCellView::SetInteractable(bool on) {
    if (btnAds) btnAds->interactable = on;
    if (btnBuy) btnBuy->interactable = on;
}

void GPCellView::OnVideoPurchase() {
    MenuUi::Sound("BtnClick");
    if (!shopPack) return;
    // The video ends some time after this call, and the cell may be gone by then, so the callback
    // tests a Ref. The grant reads shopPack at that moment, not at the click.
    engine::Ref<GPCellView> self(this);
    BattlePayment::Video("PopupShopInGame_" + EnumName(shopPack->id), [self] {
        if (self) self->OnBuySuccess();
    });
}

void GPCellView::OnCurrencyPurchase() {
    MenuUi::Sound("BtnClick");
    if (!shopPack) return;
    // SpendGems charges the number it is given as gems, so a price meant in another currency must
    // be stopped before it gets there.
    if (shopPack->priceItem != ItemID::Gem) {
        engine::Log::Error("Battle shop: the pack " + EnumName(shopPack->id) + " is not priced in gems; not sold");
        return;
    }
    if (BattlePayment::SpendGems(int32_t(shopPack->price), "PopupShopInGame_" + EnumName(shopPack->id),
                                 "Not enough gem"))
        OnBuySuccess();
}

// The common end of both payments: it grants the whole pack and does not check payment itself, so
// call it only after the payment succeeded.
void GPCellView::OnBuySuccess() {
    if (!shopPack) return;
    ItemManager* items = PlayerAccess::Items();
    for (const ItemValue& it : shopPack->itemValues) {
        if (it.item == ItemID::CoinInGame) {
            // In-battle coins belong to the running battle, not to the player's stored items. The
            // gain is passed as a list with one entry.
            Dravik::RscManager::GainRsc(std::vector<int>{it.value}, Dravik::RscManager::GainType::Generic);
        } else if (items) {
            items->EarnItem(it.item, it.value, ItemSourceEarn::IAP);
        }
    }
    // One save after the loop covers all items of the pack.
    if (items) items->Save();
    // Comes last, so that subscribers run when the items are already granted. The gold shop uses
    // it to disable the bought cell; PopupShopBoosterInGame subscribes nothing, so its cells stay
    // open for further buys.
    OnBuyDone.Invoke(shopPack->id);
}

// ---- PopupShopGoldInGame

int32_t& PopupShopGoldInGame::playingLevel() { return GameScope().State<GoldShopState>().playingLevel; }

void PopupShopGoldInGame::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("videoCell", videoCell);
    v.Field("cell_1", cell_1);
    v.Field("cell_2", cell_2);
}

// Runs its body once per popup, from Start or OnShow, whichever comes first. Running it again on
// later showings is not needed, as the packs and handlers stay the same.
void PopupShopGoldInGame::Bind() {
    if (bound_) return;
    bound_ = true;
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Press("PopupShopGoldInGame", FirebaseManager::BtnID::Close);
        Close();
    });
    ShopData& shop = ShopData::Game();
    struct Slot { GPCellView* cell; ShopPackID id; bool video; };
    for (Slot s : {Slot{videoCell.get(), ShopPackID::GP_Ads, true}, Slot{cell_1.get(), ShopPackID::GP_1, false},
                   Slot{cell_2.get(), ShopPackID::GP_2, false}}) {
        if (!s.cell) continue;
        // Clearing before subscribing leaves this popup's handler as the only one, so one purchase
        // calls it once.
        s.cell->OnBuyDone.Clear();
        s.cell->OnBuyDone.Subscribe([this](ShopPackID id) { OnBuyDone(id); });
        s.cell->SetShopPack(shop.GetShopPack(s.id), s.video);
    }
}

void PopupShopGoldInGame::Start() { Bind(); }

void PopupShopGoldInGame::OnShow() {
    BattlePausingPopup::OnShow();
    // The popup may be shown before its Start has run, so the cells are bound here if that has not
    // happened yet.
    Bind();
    ShowUp("PopupShopGoldInGame");
    if (FirebaseManager* a = Analytics()) a->FirstSession("open_shop_gold_ingame");
    LiftCurrencyBar(true);
    UserData* u = UserData::HasInstance() ? UserData::Instance() : nullptr;
    LevelDataManager* levels = u ? u->levelDataManager.get() : nullptr;
    const int32_t playing = levels ? levels->playingLevel() : 0;
    // Sold cells open again only when the level differs from the stored one. With -1 stored and
    // level 7 playing, the first opening stores 7 and enables all cells; the next opening finds 7
    // and leaves the bought ones disabled.
    if (playing != playingLevel()) {
        playingLevel() = playing;
        Reset();
    }
}

void PopupShopGoldInGame::Reset() {
    for (GPCellView* c : {videoCell.get(), cell_1.get(), cell_2.get()})
        if (c) c->SetInteractable(true);
}

// Disables the cell that sold the pack until the next Reset. An id outside the three slots matches
// no cell and changes nothing.
void PopupShopGoldInGame::OnBuyDone(ShopPackID id) {
    GPCellView* cell = id == ShopPackID::GP_Ads ? videoCell.get()
                     : id == ShopPackID::GP_1   ? cell_1.get()
                     : id == ShopPackID::GP_2   ? cell_2.get()
                                                : nullptr;
    if (cell) cell->SetInteractable(false);
}

void PopupShopGoldInGame::Close() {
    // Tested here as well as in the base, since otherwise a second call would lower the currency
    // bar again.
    if (isClosing()) return;
    BattlePausingPopup::Close();
    LiftCurrencyBar(false);
}

engine::GameObject* PopupShopGoldInGame::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    const engine::Vector2 size{820, 420};
    auto* p = MenuPopupTemplates::Frame<PopupShopGoldInGame>(scene, PopupID::PopupShopGoldInGame, size, &box);
    MenuUi::Label(box, "Title", {0, 165}, {600, 60}, "Gold for this battle", {1, 0.85f, 0.3f, 1});
    p->videoCell = BuildCell(box, "VideoCell", {-250, -30});
    p->cell_1 = BuildCell(box, "Cell1", {0, -30});
    p->cell_2 = BuildCell(box, "Cell2", {250, -30});
    p->btnClose = CloseButton(box, size);
    return p->gameObject();
}

// ---- PopupShopBoosterInGame

void PopupShopBoosterInGame::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("cells", cells);
}

void PopupShopBoosterInGame::OnShow() {
    BattlePausingPopup::OnShow();
    LiftCurrencyBar(true);
    ShowUp("PopupBoosterInGame");
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Close();
    });
    ShopData& shop = ShopData::Game();
    // The order is the order of the cells on screen: the pack at index i goes into cells[i].
    const ShopPackID packs[] = {ShopPackID::Booster_Meteor, ShopPackID::Booster_Scanning, ShopPackID::Booster_Freeze,
                                ShopPackID::Booster_ThunderBall, ShopPackID::Booster_Flashing};
    // Stops at the shorter of the two lists, so extra cells or extra packs are left alone. Passing
    // false gives every cell the gem button. This runs at each showing, so the texts are refreshed
    // each time.
    for (size_t i = 0; i < cells.size() && i < std::size(packs); ++i)
        if (cells[i]) cells[i]->SetShopPack(shop.GetShopPack(packs[i]), false);
}

void PopupShopBoosterInGame::Close() {
    if (isClosing()) return;
    BattlePausingPopup::Close();
    LiftCurrencyBar(false);
}

engine::GameObject* PopupShopBoosterInGame::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    const engine::Vector2 size{1240, 420};
    auto* p = MenuPopupTemplates::Frame<PopupShopBoosterInGame>(scene, PopupID::PopupShopBoosterInGame, size, &box);
    MenuUi::Label(box, "Title", {0, 165}, {600, 60}, "Boosters", {1, 0.85f, 0.3f, 1});
    // The centres fall at -480, -240, 0, 240 and 480. Cells are 220 wide, which leaves gaps of 20
    // and keeps the row inside the 1240 wide box.
    for (int i = 0; i < 5; ++i)
        p->cells.push_back(BuildCell(box, "Cell" + std::to_string(i + 1), {float(-480 + 240 * i), -30}));
    p->btnClose = CloseButton(box, size);
    return p->gameObject();
}

// ---- PopupAtkX2

void PopupAtkX2::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("btnVideo", btnVideo);
    v.Field("btnGem", btnGem);
    v.Field("txtGem", txtGem);
    v.Field("gem", gem);
}

void PopupAtkX2::OnShow() {
    BattlePausingPopup::OnShow();
    ShowUp("PopupAtkX2");
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Close();
    });
    MenuUi::Rewire(btnVideo, [this] { OnVideo(); });
    MenuUi::Rewire(btnGem, [this] { OnGem(); });
    // OnGem charges this same field, so the price shown and the price paid cannot differ unless
    // gem changes while the popup is open.
    if (txtGem) txtGem->text = std::to_string(gem);
}

void PopupAtkX2::OnVideo() {
    MenuUi::Sound("BtnClick");
    // The callback may come after the popup was destroyed, so it goes through a Ref.
    engine::Ref<PopupAtkX2> self(this);
    BattlePayment::Video("PopupAtkX2", [self] {
        if (self) self->OnAtkX2();
    });
}

void PopupAtkX2::OnGem() {
    MenuUi::Sound("BtnClick");
    if (BattlePayment::SpendGems(gem, "PopupAtkX2", "Not enough gem")) OnAtkX2();
}

// Reached from both payments. The closing test keeps a call that arrives during closing from
// starting the effect a second time.
void PopupAtkX2::OnAtkX2() {
    if (isClosing()) return;
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) q->OnClickX2Damage();
    Close();
}

engine::GameObject* PopupAtkX2::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    const engine::Vector2 size{620, 400};
    auto* p = MenuPopupTemplates::Frame<PopupAtkX2>(scene, PopupID::PopupAtkX2, size, &box);
    MenuUi::Label(box, "Title", {0, 140}, {500, 60}, "Double attack", {1, 0.85f, 0.3f, 1});
    MenuUi::Label(box, "Message", {0, 50}, {540, 90}, "Your towers deal double damage for a while.");
    p->btnVideo = MenuUi::MakeButton(box, "BtnVideo", {-140, -110}, {240, 80}, "Video", nullptr, {0.2f, 0.6f, 0.3f, 1});
    engine::Text* gemText = nullptr;
    p->btnGem = MenuUi::MakeButton(box, "BtnGem", {140, -110}, {240, 80}, "", &gemText, {0.55f, 0.3f, 0.75f, 1});
    p->txtGem = gemText;
    p->btnClose = CloseButton(box, size);
    return p->gameObject();
}

// ---- PopupAirDrop

void PopupAirDrop::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("btnAds", btnAds);
    v.Field("btnGem", btnGem);
    v.Field("txtGem", txtGem);
    v.Field("gem", gem);
    v.Field("itemValueCells", itemValueCells);
}

void PopupAirDrop::OnShow() {
    BattlePausingPopup::OnShow();
    // The same popup object can be shown more than once, so the claim mark is cleared for each
    // showing, along with the new draw made below.
    claimed_ = false;
    ShowUp("PopupAirDrop");
    LiftCurrencyBar(true);
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Press("PopupAirDrop", FirebaseManager::BtnID::Close);
        Close();
    });
    MenuUi::Rewire(btnAds, [this] { OnClickAds(); });
    MenuUi::Rewire(btnGem, [this] { OnClickGem(); });
    if (txtGem) txtGem->text = std::to_string(gem);
    GenerateItem();
}

// Adds up the percentages and takes the first booster whose running sum exceeds r. The defaults
// give sums of 20, 30, 70, 90 and 100: r = 45 passes 20 and 30 and stops at 70, the third booster.
// As the test is strict, r = 19 still gives the first and r = 20 the second. If no sum exceeds r,
// the list holds the coins alone.
std::vector<ItemValue> PopupAirDrop::Contents(int r) const {
    std::vector<ItemValue> list{{ItemID::CoinInGame, 100}};
    int sum = 0;
    for (size_t i = 0; i < boosterPercent.size() && i < boosterIDs.size(); ++i) {
        sum += boosterPercent[i];
        if (sum > r) {
            list.push_back({boosterIDs[i], 1});
            break;
        }
    }
    return list;
}

void PopupAirDrop::GenerateItem() {
    // The draw is stored, not just displayed, so OnClaim grants exactly what the cells show.
    itemValues = Contents(engine::Random::Range(0, 100));
    for (size_t i = 0; i < itemValues.size() && i < itemValueCells.size(); ++i)
        if (itemValueCells[i]) itemValueCells[i]->SetData(itemValues[i]);
}

void PopupAirDrop::OnClickAds() {
    MenuUi::Sound("BtnClick");
    Press("PopupAirDrop", FirebaseManager::BtnID::Video);
    engine::Ref<PopupAirDrop> self(this);
    BattlePayment::Video("PopupAirDrop", [self] {
        if (self) self->OnClaim();
    });
}

void PopupAirDrop::OnClickGem() {
    MenuUi::Sound("BtnClick");
    // Tested before any gems are spent, so a crate that was already claimed costs nothing more.
    if (claimed_) return;
    Press("PopupAirDrop", FirebaseManager::BtnID::Gem);
    if (BattlePayment::SpendGems(gem, "PopupAirDrop", "Not Enough Gem")) OnClaim();
}

void PopupAirDrop::OnClaim() {
    // One claim per crate, whatever paid for it.
    if (claimed_ || isClosing()) return;
    // Set before the grant, so any later payment callback of this showing stops at the test above.
    claimed_ = true;
    MissionManager::Achieve(MissionID::Use_Supply_Airdrop, 1);
    ItemManager* items = PlayerAccess::Items();
    for (const ItemValue& it : itemValues) {
        // Coins go to the battle's gold and skip both the currency report and the item manager,
        // which handle only the booster here.
        if (it.item == ItemID::CoinInGame) {
            Dravik::RscManager::GainRsc(std::vector<int>{it.value}, Dravik::RscManager::GainType::Generic);
            continue;
        }
        if (FirebaseManager* a = Analytics()) a->earn_virtual_currency(it.item, it.value, "PopupAirDrop");
        if (items) items->EarnItem(it.item, it.value, ItemSourceEarn::AirDrop);
    }
    if (items) items->Save();
    Close();
}

void PopupAirDrop::Close() {
    // Keeps the currency bar from being lowered twice, as in the gold shop.
    if (isClosing()) return;
    BattlePausingPopup::Close();
    LiftCurrencyBar(false);
}

engine::GameObject* PopupAirDrop::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    const engine::Vector2 size{620, 460};
    auto* p = MenuPopupTemplates::Frame<PopupAirDrop>(scene, PopupID::PopupAirDrop, size, &box);
    MenuUi::Label(box, "Title", {0, 180}, {500, 60}, "Supply drop", {1, 0.85f, 0.3f, 1});
    // Two cells, at x = -100 and 100, match the at most two entries that Contents returns: the
    // coins and one booster.
    for (int i = 0; i < 2; ++i) {
        engine::Image* bg = MenuUi::Panel(box, "Reward" + std::to_string(i + 1), {float(-100 + 200 * i), 40},
                                          {160, 160}, "ItemBGDefault", {0.25f, 0.3f, 0.4f, 1});
        auto* cell = bg->gameObject()->AddComponent<ItemValueCell>();
        cell->bgItem = bg;
        cell->imgItem = MenuUi::Panel(bg->transform(), "Icon", {0, 15}, {100, 100}, "", engine::Color::white());
        cell->txtValue = MenuUi::Label(bg->transform(), "Value", {0, -55}, {150, 40}, "");
        p->itemValueCells.push_back(cell);
    }
    p->btnAds = MenuUi::MakeButton(box, "BtnAds", {-140, -140}, {240, 80}, "Video", nullptr, {0.2f, 0.6f, 0.3f, 1});
    engine::Text* gemText = nullptr;
    p->btnGem = MenuUi::MakeButton(box, "BtnGem", {140, -140}, {240, 80}, "", &gemText, {0.55f, 0.3f, 0.75f, 1});
    p->txtGem = gemText;
    p->btnClose = CloseButton(box, size);
    return p->gameObject();
}

// ---- The air-drop seam

void AirDropOfferPopup::OpenPopupAirDrop() {
    // A battle played without its interface has nobody to open the crate: no popup, so it never stays paused.
    if (!UIControl::Instance()) return;
    // Nothing is drawn at this point; the contents are chosen in PopupAirDrop::OnShow.
    if (PopupManager* popups = PopupManager::GetOrCreate()) popups->OpenPopupAny(PopupID::PopupAirDrop, nullptr);
    else engine::Log::Error("Air drop: no popup manager; the supply crate cannot open");
}

}  // namespace Tarvel
