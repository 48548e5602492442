#pragma once
// The notice "You have unlocked new item!" for a feature, tower or droid that progress opened. Notices queue up
// and show one after the other; "OK" sends the item's icon flying to the button it opens (or below the bottom
// centre of the screen when there is none), and the landing closes the notice and lets the next one open.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemID.h"
#include "game/data/LevelUnlockID.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}

namespace Tarvel {

class PopupUnlock : public Popup {
public:
    static constexpr engine::Vector2 DefaultLanding{0.5f, -0.1f};  // viewport units: below the bottom centre

    // Queues the notice of `id` (once while it waits) with the button it opens, and shows the queue unless a
    // notice is showing. Nothing for None, or outside the menu and the battle.
    static void ShowUnlock(LevelUnlockID id, engine::GameObject* objLocked);
    static void ShowUnlock(ItemID id, engine::GameObject* objLocked);
    // Opens the notice of the queue's first id; that id leaves the queue only when its notice opens, so a
    // request that cannot open now (another popup over a showing notice) is kept for the next close.
    static void ShowQueue();

    void Init(const std::string& itemIcon, int itemCount, engine::GameObject* _objLocked,
              std::function<void()> _actionFlyEnd, const std::string& desc);
    void OnShow() override;
    void OnClickOK();
    void DoEffectDrop(engine::Vector2 endPosVp, float durFlyMultiplier, float delayMin, float delayMax);

    // The notices waiting, of the running game.
    static std::deque<LevelUnlockID>& unlockQueue() { return S().unlockQueue; }
    static std::deque<engine::Ref<engine::GameObject>>& objQueue() { return S().objQueue; }

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>     btn_Ok;
    engine::Ref<engine::Image>      img_itemIcon;
    engine::Ref<engine::Text>       tmp_itemName;  // the item's name under its icon
    engine::Ref<engine::Text>       tmp_itemCount;
    engine::Ref<engine::Text>       tmp_description;
    engine::Ref<engine::Image>      img_itemFlyIcon;
    engine::Ref<engine::Transform>  rct_EffParent;
    engine::Ref<engine::Transform>  rct_itemFly;
    float                           coinFlySpeed = 1400;  // popup units per second
    float                           coinJumpDur = 0.35f;
    float                           coinJumpPow = 60;
    engine::Ref<engine::GameObject> rct_haloRay;
    engine::Ref<engine::GameObject> rct_haloGlow;
    std::function<void()>           actionFlyEnd;
    engine::Vector2                 flyEndViewport = DefaultLanding;

private:
    engine::Routine FlyRoutine(engine::Vector2 end, float flyTime, float delay);

    struct UnlockState {
        std::deque<LevelUnlockID>                   unlockQueue;
        std::deque<engine::Ref<engine::GameObject>> objQueue;
    };
    static UnlockState& S() { return GameScope().State<UnlockState>(); }
};

}  // namespace Tarvel
