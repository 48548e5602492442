#pragma once
// The battle's booster bar: one button per booster the bar carries (the configuration's booster ids, in the
// booster manager's order), each with its icon, its price in booster resource, the count of the booster item held
// ("+" when none), its uses left, a radial cooldown overlay and a flash when it is ready again. A press fires the
// booster, starts its aiming, or, with none held, offers a paid use (gems or a video, twice a battle) and then
// the in-battle booster shop.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemID.h"

namespace engine {
class Transform;
}

namespace Dravik {

class Ability;

class UIAbilityButton : public engine::Component {
public:
    static constexpr int32_t PaidUseGems = 50;
    static constexpr int32_t PaidUsesPerBattle = 2;

    // One booster's button and its parts.
    struct Slot {
        int32_t                     abilityIndex = -1;  // the booster's position in the booster manager's list
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image>  imgMain;       // the icon
        engine::Ref<engine::Image>  imgDisabled;   // over the icon while none is held
        engine::Ref<engine::Image>  imgAlt;        // the cooldown overlay, a radial fill
        engine::Ref<engine::Image>  imgHighlight;  // the ready flash
        engine::Ref<engine::Text>   lbAlt;         // the count held, "+" for none
        engine::Ref<engine::Text>   lbCost;        // the price in booster resource
        engine::Ref<engine::Text>   lbUses;        // uses left of a limited booster
        float                       flash = 0;     // seconds of ready flash left
    };

    // Builds the bar on the battle's canvas.
    static UIAbilityButton* Build(engine::Transform* canvas);
    static UIAbilityButton* Instance();

    // A booster added during the battle gets a button when the bar carries it.
    static void NewAbility(Ability* ability);
    // Cancels the booster selection (the secondary button, the clear button).
    static void ClearSelect();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    void OnAbilityButton(size_t slot);
    void OnActivateAbility(Ability* ability);
    void OnItemChange(Tarvel::ItemID item, int32_t count);
    void WarmupEndAction();

    std::vector<Slot>           abilityButtons;
    engine::Ref<engine::Button> buttonClearSelect;
    std::vector<int32_t>        abilityIdsToBooster;
    int32_t                     rewardsWatched = PaidUsesPerBattle;
    int32_t                     pendingTgtSelectIdx = -1;
    int32_t                     touchModeButtonIdx = -1;  // a booster picked by a first touch
    bool                        isInit = false;

private:
    void AddAbilityButton(int32_t abilityIndex);
    void UseBooster(size_t slot);
    void RefreshCount(Slot& s);
    void ShowClear(bool on);

    engine::EventToken activateToken_, itemToken_, warmupToken_;
};

}  // namespace Dravik
