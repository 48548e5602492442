#pragma once
// The framework's perk screen: the battle's perks as buttons (one cloned per perk, or laid out by hand with the
// perk id each names), the selected perk's name, description, reason of unavailability and price, and a purchase
// through the perk service. It pauses the battle through its own time-scale request while shown, so closing it
// brings back the scale that ran before (fast play included). Without a perk service it switches itself off.
// The heads-up display has no perk button in this game, so nothing in the running battle opens it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

class UIPerkScreen : public UIScreen {
public:
    static constexpr float FadeDuration = 0.25f;
    static constexpr std::string_view PurchasedCountText = "Purchased Perk: ";
    static constexpr std::string_view NoMatchWarning = "No perk with matching prefab found";

    class UIPerkItem : public UIButton {
    public:
        UIPerkItem() = default;
        explicit UIPerkItem(engine::GameObject* root) : UIButton(root) {}
        void Init() override;
        static UIPerkItem Clone(engine::GameObject* source, std::string_view name, engine::Vector3 offset = {});

        int32_t                         linkedPerkIdx = -1;
        int32_t                         linkedPerkPID = -1;
        engine::Ref<engine::GameObject> connector;
        engine::Ref<engine::GameObject> connectorB;
    };

    static void Show();
    static void Hide();
    static bool UseCustomLayout();

    void Start() override;
    void OnDestroy() override;
    void ShowScreen(float duration) override;
    void HideScreen(float duration) override;
    using UIScreen::ShowScreen;
    using UIScreen::HideScreen;

    void OnItem(engine::GameObject* button, int pointer);
    void OnPurchaseButton(engine::GameObject* button, int pointer);
    void OnCloseButton(engine::GameObject* button, int pointer);
    void UpdateList();
    int GetItemIndex(engine::GameObject* button) const;
    engine::Routine DelayUpdateList();
    void Visit(engine::FieldVisitor& v) override;

    bool                               customLayout = false;
    std::vector<UIPerkItem>            itemList;
    engine::Ref<engine::RectTransform> selectHighlightT;
    engine::Ref<engine::Text>          lbPerkCount;
    engine::Ref<engine::Text>          lbPerkName;
    engine::Ref<engine::Text>          lbPerkDesp;
    engine::Ref<engine::Text>          lbPerkUnavailable;
    std::vector<UIObject>              costItemList;
    UIButton                           buttonPurchase;
    UIButton                           buttonClose;
    int32_t                            selectedIdx = -1;
    float                              cachedTimeScale = 1;

protected:
    void OnCreate() override;

private:
    struct State {
        engine::Ref<UIPerkScreen> instance;
    };
    static State& S();
    engine::TimeScaleRequest pause_;
};

}  // namespace Dravik
