/*
 * Runs the two question boxes and builds their templates along with the loading box. A box is one
 * object reused by later openings, so its setup replaces the texts and handlers of the previous
 * question. For a message, Show asks PopupManager to open the box, SetData fills it, OnShow wires
 * the buttons, and a click closes the box and runs the stored action. The confirm box is filled by
 * Init and also resumes a paused battle when it closes. Register must run before the first
 * opening, because PopupManager finds the templates by the paths given there.
 */
#include "game/menus/PopupMessage.h"

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/menus/BattlePause.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupAnimator.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupSelectTower.h"
#include "game/progress/ItemManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

void PopupMessage::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("BG", BG);
    v.Field("txtTitle", txtTitle);
    v.Field("txtMessage", txtMessage);
    v.Field("btnClose", btnClose);
    v.Field("btnLayout", btnLayout);
    v.Field("btnYes", btnYes);
    v.Field("txtYes", txtYes);
    v.Field("btnNo", btnNo);
    v.Field("txtNo", txtNo);
}

// An empty action hides its button. With only `onYesAction` the button row and the taller box are
// used and No is hidden; with neither, the whole row goes and the box takes HeightWithoutActions.
void PopupMessage::SetData(const std::string& title, const std::string& message, std::function<void()> onYesAction,
                           std::function<void()> onNoAction, const std::string& msgYes, const std::string& msgNo) {
    if (txtTitle) txtTitle->text = title;
    if (txtMessage) txtMessage->text = message;
    bool anyAction = bool(onYesAction) || bool(onNoAction);
    if (btnLayout) btnLayout->SetActive(anyAction);
    if (txtYes) txtYes->text = msgYes;
    if (txtNo) txtNo->text = msgNo;
    if (BG) BG->size.y = anyAction ? HeightWithActions : HeightWithoutActions;
    // Without this, Yes would also run the action of an earlier question.
    OnYes.Clear();
    // Tests the action before it is moved into OnYes, as a moved-from std::function has no certain
    // state.
    if (btnYes) btnYes->gameObject()->SetActive(bool(onYesAction));
    if (onYesAction) OnYes.Subscribe(std::move(onYesAction));
    OnNo.Clear();
    if (btnNo) btnNo->gameObject()->SetActive(bool(onNoAction));
    if (onNoAction) OnNo.Subscribe(std::move(onNoAction));
}

void PopupMessage::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp("PopupMessage");
    if (btnClose) {
        // OnShow runs at every showing; without the clearing, the second showing would handle one
        // click twice.
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] {
            MenuUi::Sound("BtnClose");
            Close();
        });
    }
    if (btnYes) {
        btnYes->onClick.Clear();
        btnYes->onClick.Subscribe([this] { OnYesClick(); });
    }
    if (btnNo) {
        btnNo->onClick.Clear();
        btnNo->onClick.Subscribe([this] { OnNoClick(); });
    }
}

// Closes before running the action, so an action that shows another message meets a closing box,
// and OpenRoutine waits for it. The other way round, the box would still count as open and the new
// message would be dropped.
void PopupMessage::OnYesClick() {
    MenuUi::Sound("BtnClick");
    Close();
    OnYes.Invoke();
}

void PopupMessage::OnNoClick() {
    MenuUi::Sound("BtnClick");
    Close();
    OnNo.Invoke();
}

// Does nothing without a manager, and then none of the actions is called. A message asked for
// while the box is open and not closing is not shown either.
void PopupMessage::Show(const std::string& title, const std::string& message, std::function<void()> onYes,
                        std::function<void()> onNo, const std::string& msgYes, const std::string& msgNo,
                        std::function<void()> onClose) {
    PopupManager* manager = PopupManager::Instance();
    if (!manager) return;
    // Captures by value, because the box may open frames later, when the caller's strings are
    // gone.
    manager->OpenPopup<PopupMessage>(PopupID::PopupMessage, [=](PopupMessage* box) {
        box->SetData(title, message, onYes, onNo, msgYes, msgNo);
        if (onClose) box->onClose.Subscribe(onClose);
    });
}

void PopupConfirm::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("tmp_message", tmp_message);
    v.Field("tmp_gemCost", tmp_gemCost);
    v.Field("btn_Gem", btn_Gem);
    v.Field("btn_WatchAds", btn_WatchAds);
    v.Field("btn_close", btn_close);
}

void PopupConfirm::Init(const std::string& textMessage, int32_t gem, std::function<void()> _clickGem,
                        std::function<void()> _clickWatchAds, std::function<void()> _clickClose) {
    clickGem = std::move(_clickGem);
    clickWatchAds = std::move(_clickWatchAds);
    clickClose = std::move(_clickClose);
    if (tmp_message) tmp_message->text = textMessage;
    if (tmp_gemCost) tmp_gemCost->text = std::to_string(gem);
    if (btn_Gem) {
        btn_Gem->onClick.Clear();
        btn_Gem->onClick.Subscribe([this] { OnClickGem(); });
        UserData* u = UserData::Instance();
        ItemManager* items = u ? u->itemManager.get() : nullptr;
        // Compares only and takes no gems. For a price of 50, 49 gems disable the button and 50
        // enable it; without an item manager it stays disabled. The count is read once, so gems
        // gained while the box is open do not change it.
        btn_Gem->interactable = items && items->Item(ItemID::Gem) >= gem;
    }
    if (btn_WatchAds) {
        btn_WatchAds->onClick.Clear();
        btn_WatchAds->onClick.Subscribe([this] { OnClickAds(); });
    }
    if (btn_close) {
        btn_close->onClick.Clear();
        btn_close->onClick.Subscribe([this] { Close(); });
    }
}

void PopupConfirm::OnShow() {
    // Lets the new showing resume the battle again when it closes.
    resumed_ = false;
    Popup::OnShow();
}

// The choice runs first, then Close, which calls `clickClose` too. That callback therefore follows
// a gem or ad choice as well as the X button.
void PopupConfirm::OnClickGem() {
    if (clickGem) clickGem();
    Close();
}

void PopupConfirm::OnClickAds() {
    if (clickWatchAds) clickWatchAds();
    Close();
}

void PopupConfirm::Close() {
    Popup::Close();
    if (clickClose) clickClose();
    // A retried close (the back key tries twice) resumes the battle only once per showing.
    if (!resumed_) {
        resumed_ = true;
        // Outside a battle no BattlePause is found, and closing the box is all that happens.
        if (BattlePause* battle = GameScope().Find<BattlePause>()) battle->UnpauseGame();
    }
}

// Builds the part the boxes share and hands back the inner box through `box`, for the caller to
// put its content in. The root is inactive, so copies start hidden.
engine::GameObject* MenuPopupTemplates::FrameObject(engine::Scene& scene, PopupID id, engine::Vector2 boxSize,
                                                    engine::Transform** box) {
    engine::GameObject* root = MenuUi::Node(nullptr, EnumName(id), {683, 384}, MenuUi::ScreenSize, &scene);
    root->SetActive(false);
    // Made before the box so that it lies behind it, dimming the screen with 60% black.
    MenuUi::Panel(root->transform(), "Backdrop", {0, 0}, MenuUi::ScreenSize, "", {0, 0, 0, 0.6f});
    engine::Image* bg = MenuUi::Panel(root->transform(), "Box", {0, 0}, boxSize, "PanelBG", {0.2f, 0.23f, 0.31f, 1});
    *box = bg->transform();
    // Only the box is the animator's target; the backdrop is not.
    root->AddComponent<PopupAnimator>()->target = bg->transform();
    return root;
}

namespace {

engine::GameObject* BuildMessage(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupMessage>(scene, PopupID::PopupMessage, {640, 450}, &box);
    p->BG = box->gameObject()->GetComponent<engine::RectTransform>();
    p->txtTitle = MenuUi::Label(box, "Title", {0, 170}, {600, 60}, "");
    p->txtMessage = MenuUi::Label(box, "Message", {0, 40}, {580, 180}, "");
    // Positions count from the box's centre. In a 640 by 450 box the corner is at (320, 225), and
    // a 60 wide button at (290, 195) ends exactly there.
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {290, 195}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    // Both buttons hang under one node, so SetData can hide the row in one call. At -140 and 140
    // with a width of 220 they leave a gap of 60.
    engine::GameObject* layout = MenuUi::Node(box, "Buttons", {0, -150}, {600, 90});
    p->btnLayout = layout;
    engine::Text* yes = nullptr;
    engine::Text* no = nullptr;
    p->btnYes = MenuUi::MakeButton(layout->transform(), "BtnYes", {-140, 0}, {220, 80}, "Yes", &yes);
    p->btnNo = MenuUi::MakeButton(layout->transform(), "BtnNo", {140, 0}, {220, 80}, "No", &no);
    p->txtYes = yes;
    p->txtNo = no;
    return p->gameObject();
}

engine::GameObject* BuildConfirm(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupConfirm>(scene, PopupID::PopupConfirm, {640, 420}, &box);
    p->tmp_message = MenuUi::Label(box, "Message", {0, 90}, {580, 160}, "");
    // Has no caption of its own; Init writes the price into the label placed on it.
    p->btn_Gem = MenuUi::MakeButton(box, "BtnGem", {-140, -120}, {240, 90}, "");
    p->tmp_gemCost = MenuUi::Label(p->btn_Gem->transform(), "Cost", {0, 0}, {200, 60}, "");
    p->btn_WatchAds = MenuUi::MakeButton(box, "BtnWatchAds", {140, -120}, {240, 90}, "Free");
    p->btn_close = MenuUi::MakeButton(box, "BtnClose", {290, 180}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    return p->gameObject();
}

// The loading popup of a delayed opening.
engine::GameObject* BuildLoading(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    // A plain Popup is enough, as the box has no buttons. OpenRoutine closes it once the popup it
    // stands in for has opened.
    auto* p = MenuPopupTemplates::Frame<Popup>(scene, PopupID::PopupLoading, {360, 140}, &box);
    MenuUi::Label(box, "Text", {0, 0}, {320, 60}, "Loading...");
    return p->gameObject();
}

}  // namespace

// Hands over the build functions without calling them. The paths come from TemplatePath, so they
// follow the names of the ids.
void MenuPopupTemplates::Register() {
    engine::ComponentRegistry::Register<PopupAnimator>("PopupAnimator");
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupMessage), BuildMessage);
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupConfirm), BuildConfirm);
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupLoading), BuildLoading);
    PopupSelectTower::RegisterTemplate();
    MenuPopups::Register();
}

}  // namespace Tarvel
