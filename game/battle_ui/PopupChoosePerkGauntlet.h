#pragma once
// The gauntlet's perk choice: at each level-up of a run three perks are offered, each drawn first by a tier weighted
// by the run's level, then by a perk weighted inside that tier. One is taken for free; in-battle gold buys a reroll
// (the first offer of a battle has none). The offer pauses the battle and takes no press for its first real
// second; only a choice closes it (the back key does not). The perks chosen in the battle are kept for the perk list.
//
// The draw pools are part of the battle: every battle starts from the table's weights again, so a long session
// never drifts away from them nor runs a pool dry.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/QuorGameControl.h"
#include "game/menus/Popup.h"
#include "game/skills/Perk.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Scene;
class Text;
}

namespace Dravik {
class UIElementPerk;
}

namespace Tarvel {

struct PerkTierTable;

// The weighted draws of the perk choice, with the ids offered so far.
struct GauntletPerkDraw {
    std::map<int32_t, std::vector<int32_t>> PerkPoolByTier;     // each id once per unit of its weight
    std::map<int32_t, std::vector<int32_t>> TierChanceByLevel;  // each tier once per unit of its weight
    std::vector<int32_t>                    chosenPIds;         // the ids of the current offer
    std::vector<int32_t>                    rolledIds;          // the ids offered during this level-up
    bool                                    built = false;

    struct Rolled {
        int32_t id = 0;
        int32_t tier = 0;
    };

    void Build(PerkTierTable& table);
    // One perk for run level `levelGauntlet`; its id is taken out of the tier's pool once.
    Rolled RollOnePerk(int32_t levelGauntlet);
    // Three perks for a new offer (`chosenPIds` starts empty).
    std::vector<Rolled> RollThree(int32_t levelGauntlet);
};

class PopupChoosePerkGauntlet : public Popup {
public:
    static constexpr int32_t OfferCount = 3;
    static constexpr float   InputBlockSeconds = 1.0f;  // real time

    // Opens the offer for run level `levelGauntlet`; nothing without a popup manager or the battle's interface.
    static void ShowChoosePerk(int32_t levelGauntlet);
    // The start of a battle: no perk chosen, the pools back to the table's weights.
    static void OnQuorGameWakeup();
    // The perks chosen in this battle, in choice order.
    static std::vector<Dravik::Perk>& chosenPerks();
    static GauntletPerkDraw& Draw();

    void ShowPopup(int32_t level);
    void OnShow() override;
    void OnReroll();
    void Visit(engine::FieldVisitor& v) override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    static void RegisterTemplate();

    std::vector<engine::Ref<Dravik::UIElementPerk>> PerkList;
    engine::Ref<engine::CanvasGroup>                can_group;
    engine::Ref<engine::Button>                     btn_Reroll;
    engine::Ref<engine::Text>                       tmp_RerollCost;
    bool                                            init = false;
    std::vector<int32_t>                            coinToReroll{50};
    int32_t                                         coin = 50;
    int32_t                                         levelGauntlet = 0;

    // The battle's seam: the controller's wake-up and level-ups reach the popup through it.
    class Seam : public Dravik::GauntletPerkChoice {
    public:
        void OnGauntletPopupWakeup() override { OnQuorGameWakeup(); }
        void ShowChoosePerk(int level) override { PopupChoosePerkGauntlet::ShowChoosePerk(level); }
    };

private:
    void InitData();
    void ShowOffer(const std::vector<GauntletPerkDraw::Rolled>& perks);
    engine::Routine AllowInputLater();
};

// The perks chosen in the run, the latest first.
class PopupPerkList : public Popup {
public:
    static constexpr int32_t Columns = 3;

    void OnShow() override;
    void LoadPerks(const std::vector<Dravik::Perk>& perks);
    void Visit(engine::FieldVisitor& v) override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    static void RegisterTemplate();

    bool                                            inited = false;
    engine::Ref<engine::Button>                     btn_close;
    engine::Ref<Dravik::UIElementPerk>              perkTemplate;
    std::vector<engine::Ref<Dravik::UIElementPerk>> workingList;

private:
    void Arrange();
};

}  // namespace Tarvel
