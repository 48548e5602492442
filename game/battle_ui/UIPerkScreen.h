#pragma once
// The framework's perk screen: the battle's perks as buttons (one cloned per perk, or laid out by hand with the
// perk id each names), the selected perk's name, description, reason of unavailability and price, and a purchase
// through the perk service. It pauses the battle through its own time-scale request while shown, so closing it
// brings back the scale that ran before (fast play included). Without a perk service it switches itself off.
// The heads-up display's perk button opens it. Cloned items are laid out in a grid of pages when the screen is
// given columns and rows; the page buttons turn them.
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
    static bool IsShowing();
    static bool UseCustomLayout();
    // Builds the screen (hidden) on the battle's canvas.
    static UIPerkScreen* Build(engine::Transform* canvas);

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
    // Shows the items of page `p` (kept within the pages there are) and hides the others.
    void ShowPage(int32_t p);
    int32_t PageCount() const;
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
    // The grid of cloned items: columns and rows of a page (0: every item where its clone is put), and the step
    // from one cell to the next.
    int32_t                            columns = 0;
    int32_t                            rows = 0;
    engine::Vector2                    cellStep;
    UIButton                           buttonPrevPage;
    UIButton                           buttonNextPage;
    engine::Ref<engine::Text>          lbPage;
    int32_t                            page = 0;

protected:
    void OnCreate() override;

private:
    struct State {
        engine::Ref<UIPerkScreen> instance;
    };
    static State& S();
    int32_t PerPage() const { return columns > 0 && rows > 0 ? columns * rows : 0; }
    engine::TimeScaleRequest pause_;
    bool showing_ = false;
};

}  // namespace Dravik
