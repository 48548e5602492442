/*
 * Queues unlock notices and plays them one at a time, each ending with an icon flight. Two
 * parallel queues in shared game state hold the ids and the objects to fly to, pushed and popped
 * together so that their fronts belong to the same notice. ShowQueue hands the front pair to Init,
 * which must run before OK because the flight reads the landing point it stores. OK leads through
 * DoEffectDrop to FlyRoutine, whose end closes the popup, and the close handler calls ShowQueue
 * again.
 */
#include "game/menus/PopupUnlock.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SpriteManager.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/BaseScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/services/EnumName.h"

namespace Tarvel {

namespace {

// The name a player reads for an unlock id: "Mg_2" reads "Mg 2", "DailyReward" "Daily Reward".
std::string DisplayName(LevelUnlockID id) {
    std::string name;
    for (char c : EnumName(id)) {
        // A capital gets a space before it unless it opens the name or follows a space already
        // written, so an underscore before a capital gives one space, not two. Each capital counts
        // on its own: a run such as "ABC" reads "A B C".
        if (c == '_') c = ' ';
        else if (std::isupper(static_cast<unsigned char>(c)) && !name.empty() && name.back() != ' ') name += ' ';
        name += c;
    }
    return name;
}

}  // namespace

void PopupUnlock::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btn_Ok", btn_Ok);
    v.Field("img_itemIcon", img_itemIcon);
    v.Field("tmp_itemName", tmp_itemName);
    v.Field("tmp_itemCount", tmp_itemCount);
    v.Field("tmp_description", tmp_description);
    v.Field("img_itemFlyIcon", img_itemFlyIcon);
    v.Field("rct_EffParent", rct_EffParent);
    v.Field("rct_itemFly", rct_itemFly);
    v.Field("coinFlySpeed", coinFlySpeed);
    v.Field("coinJumpDur", coinJumpDur);
    v.Field("coinJumpPow", coinJumpPow);
    v.Field("rct_haloRay", rct_haloRay);
    v.Field("rct_haloGlow", rct_haloGlow);
}

void PopupUnlock::ShowUnlock(LevelUnlockID id, engine::GameObject* objLocked) {
    if (id == LevelUnlockID::None) return;
    if (!BaseScene::Of(SceneName::GameScene) && !BaseScene::Of(SceneName::MenuScene)) return;
    auto& queue = unlockQueue();
    // A repeated request for a waiting id is dropped along with its object, so the first request's
    // object stays the landing target. Both pushes sit in one branch to keep the queues the same
    // length.
    if (std::find(queue.begin(), queue.end(), id) == queue.end()) {
        queue.push_back(id);
        objQueue().emplace_back(objLocked);
    }
    PopupManager* manager = PopupManager::Instance();
    if (manager && manager->showingPopup != PopupID::PopupUnlock) ShowQueue();
}

// Matches by enumerator name, not by number, so an item has a notice when LevelUnlockID has an
// entry spelled the same. An item without one gets a warning and no notice.
void PopupUnlock::ShowUnlock(ItemID id, engine::GameObject* objLocked) {
    std::string name = EnumName(id);
    for (auto& [unlockName, value] : engine::EnumInfo<LevelUnlockID>::Names())
        if (unlockName == name) return ShowUnlock(LevelUnlockID(value), objLocked);
    engine::Log::Warning("PopupUnlock: no unlock notice for item " + name);
}

void PopupUnlock::ShowQueue() {
    PopupManager* manager = PopupManager::Instance();
    if (!manager || unlockQueue().empty()) return;
    manager->OpenPopup<PopupUnlock>(PopupID::PopupUnlock, [](PopupUnlock* popup) {
        if (unlockQueue().empty()) return;
        LevelUnlockID id = unlockQueue().front();
        // The raw pointer is taken before the pop, which destroys the queue's Ref; Init uses it at
        // once and keeps only a position.
        engine::GameObject* obj = objQueue().empty() ? nullptr : objQueue().front().get();
        unlockQueue().pop_front();
        if (!objQueue().empty()) objQueue().pop_front();
        std::string icon = EnumName(id);
        if (Dravik::SpriteManager* sprites = Dravik::SpriteManager::Instance())
            if (const Dravik::SpriteRef* s = sprites->GetUnlockItem(id)) icon = s->name;
        const UnlockItemRecord* row = Tables::Instance().UnlockItems().Get(id);
        // A count of 1 hides the count label, and a missing table row gives an empty text, which
        // Init replaces with its default sentence.
        popup->Init(icon, 1, obj, nullptr, row ? row->MessagePopup : std::string());
        if (popup->tmp_itemName) popup->tmp_itemName->text = DisplayName(id);
        // Clearing first keeps a single handler however often the same popup object is opened.
        popup->onCloseDone.Clear();
        popup->onCloseDone.Subscribe([] {
            if (!unlockQueue().empty()) ShowQueue();
        });
    });
}

void PopupUnlock::Init(const std::string& itemIcon, int itemCount, engine::GameObject* _objLocked,
                       std::function<void()> _actionFlyEnd, const std::string& desc) {
    engine::Vector2 landing = DefaultLanding;
    // The landing point is stored as a fraction of the screen, fixed now: an object at x = 320 on
    // a screen 1280 wide gives 0.25. Later moves of the object are not followed.
    if (_objLocked) {
        engine::Vector3 at = _objLocked->transform()->position();
        landing = {at.x / MenuUi::ScreenSize.x, at.y / MenuUi::ScreenSize.y};
    }
    if (img_itemIcon) img_itemIcon->sprite = itemIcon;
    if (img_itemFlyIcon) img_itemFlyIcon->sprite = itemIcon;
    if (tmp_itemCount) {
        tmp_itemCount->gameObject()->SetActive(itemCount > 1);
        tmp_itemCount->text = "x" + std::to_string(itemCount);
    }
    actionFlyEnd = std::move(_actionFlyEnd);
    flyEndViewport = landing;
    if (tmp_description) tmp_description->text = desc.empty() ? "You have unlocked new item!" : desc;
}

// OnClickOK leaves the box hidden and the flying icon active, so both are put back before the
// popup is used again.
void PopupUnlock::OnShow() {
    Popup::OnShow();
    if (root) root->gameObject()->SetActive(true);
    if (rct_itemFly) rct_itemFly->gameObject()->SetActive(false);
    MenuUi::Rewire(btn_Ok.get(), [this] { OnClickOK(); });
}

void PopupUnlock::OnClickOK() {
    if (root) root->gameObject()->SetActive(false);
    if (rct_itemFly) rct_itemFly->gameObject()->SetActive(true);
    DoEffectDrop(flyEndViewport, 1, 0, 0);
}

void PopupUnlock::DoEffectDrop(engine::Vector2 endPosVp, float durFlyMultiplier, float delayMin, float delayMax) {
    engine::Vector2 size = MenuUi::ScreenSize;
    // The popup's own size counts when it has a RectTransform, the screen size otherwise. With a
    // height of 720, DefaultLanding gives y = -0.1 * 720 - 360 = -432, which is 72 below the
    // bottom edge, and x = 0.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) size = rect->size;
    // The popup's own coordinates have their origin at its centre, where the icon starts.
    engine::Vector2 end{endPosVp.x * size.x - size.x / 2, endPosVp.y * size.y - size.y / 2};
    float delay = delayMax > delayMin ? engine::Random::Range(delayMin, delayMax) : delayMin;
    if (rct_itemFly && rct_EffParent) rct_itemFly->SetParent(rct_EffParent.get(), false);
    // Stops a flight still running, whose end would otherwise run actionFlyEnd and Close a second
    // time.
    StopAllRoutines();
    if (!rct_itemFly) {
        if (actionFlyEnd) actionFlyEnd();
        Close();
        return;
    }
    // An earlier flight ends small and away from the centre, so scale and position are both reset.
    rct_itemFly->SetLocalScale(engine::Vector3::one());
    rct_itemFly->SetLocalPosition({0, 0, 0});
    // The flight is timed over the distance from the centre to the landing point.
    float distance = std::sqrt(end.x * end.x + end.y * end.y);
    // At 1400 units per second, 700 units take 0.5 seconds. A speed of zero or less gives a time
    // of 0, and the icon jumps straight to its end after the hop.
    float flyTime = coinFlySpeed > 0 ? distance / coinFlySpeed * durFlyMultiplier : 0.0f;
    StartRoutine(FlyRoutine(end, flyTime, delay));
}

engine::Routine PopupUnlock::FlyRoutine(engine::Vector2 end, float flyTime, float delay) {
    engine::Vector2 hop = engine::Random::insideUnitCircle() * 50.0f;
    // The delay lengthens the hop; it does not hold the icon back before it.
    float jumpTime = coinJumpDur + delay;
    // One hop to a point near the centre, in real time so that a paused battle does not hold it.
    for (float e = 0; e < jumpTime;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float k = std::min(1.0f, e / jumpTime);
        // A parabola that is 0 at both ends and coinJumpPow at k = 0.5, since 4 * 0.5 * 0.5 = 1.
        float lift = coinJumpPow * 4 * k * (1 - k);
        rct_itemFly->SetLocalPosition({hop.x * k, hop.y * k + lift, 0});
    }
    rct_itemFly->SetLocalPosition({hop.x, hop.y, 0});
    // Then the flight to the landing point, easing in, shrinking to 0.3 on the way.
    for (float e = 0; e < flyTime;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float k = std::min(1.0f, e / flyTime);
        // Halfway through the time the icon has covered 0.125 of the path, while its scale, which
        // follows k directly, is already 0.65.
        float eased = k * k * k;
        rct_itemFly->SetLocalPosition({hop.x + (end.x - hop.x) * eased, hop.y + (end.y - hop.y) * eased, 0});
        float scale = 1 + (0.3f - 1) * k;
        rct_itemFly->SetLocalScale({scale, scale, scale});
    }
    rct_itemFly->SetLocalPosition({end.x, end.y, 0});
    if (actionFlyEnd) actionFlyEnd();
    Close();
}

engine::GameObject* PopupUnlock::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupUnlock>(scene, PopupID::PopupUnlock, {640, 480}, &box);
    MenuUi::Label(box, "Title", {0, 195}, {560, 60}, "Unlocked!", {1.0f, 0.85f, 0.3f, 1});
    p->rct_haloGlow = MenuUi::Panel(box, "HaloGlow", {0, 70}, {210, 210}, "HaloGlow", {1.0f, 0.85f, 0.3f, 0.25f})->gameObject();
    p->rct_haloRay = MenuUi::Panel(box, "HaloRay", {0, 70}, {170, 170}, "HaloRay", {1.0f, 0.9f, 0.5f, 0.35f})->gameObject();
    // The icon and its flying copy show the unlocked picture in its own colours.
    p->img_itemIcon = MenuUi::Panel(box, "Icon", {0, 70}, {130, 130}, "", engine::Color::white());
    p->tmp_itemName = MenuUi::Label(box, "Name", {0, -25}, {400, 40}, "", {1.0f, 0.85f, 0.3f, 1});
    p->tmp_itemName->fontSize = 24;
    p->tmp_itemCount = MenuUi::Label(p->img_itemIcon->transform(), "Count", {40, -50}, {80, 30}, "");
    p->tmp_description = MenuUi::Label(box, "Description", {0, -85}, {580, 60}, "");
    p->tmp_description->fontSize = 22;
    p->btn_Ok = MenuUi::MakeButton(box, "BtnOk", {0, -175}, {220, 80}, "OK");
    // The layer over the whole popup in which the icon flies, outside the box that hides at "OK".
    engine::Transform* layer = MenuUi::Node(p->transform(), "EffParent", {0, 0}, MenuUi::ScreenSize)->transform();
    p->rct_EffParent = layer;
    engine::Image* fly = MenuUi::Panel(layer, "ItemFly", {0, 0}, {130, 130}, "", engine::Color::white());
    // The flying icon must not catch presses meant for what lies under it.
    fly->raycastTarget = false;
    p->img_itemFlyIcon = fly;
    p->rct_itemFly = fly->transform();
    fly->gameObject()->SetActive(false);
    return p->gameObject();
}

}  // namespace Tarvel
