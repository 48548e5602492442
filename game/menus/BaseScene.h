#pragma once
// The base of the scene controllers: which scene is current, and the top currency bar with the counters of
// coins, gems, play tickets, chips and droid chips. Popups lift the bar above themselves by a count; the
// play-ticket, chip and droid-chip counters share one place of the bar.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemID.h"
#include "game/data/SceneName.h"

namespace engine {
class Button;
class Text;
}

namespace Tarvel {

// The running game's current scene (SplashScene until a scene starts).
struct CurrentScene {
    SceneName name = SceneName::SplashScene;
};

class BaseScene : public engine::Component {
public:
    static constexpr int BarOrderBelowPopups = 11;
    static constexpr int BarOrderAbovePopups = 30;

    void Start() override;
    void OnDestroy() override;
    void OnItemChange(ItemID itemID, int32_t value);

    // The controller of the current scene (the battle's in the battle, the menu's otherwise), or none.
    static BaseScene* Current();
    static BaseScene* Of(SceneName scene);
    static engine::Transform* GetTfCoin();
    static engine::Transform* GetTfGem();

    void ShowTopMenuInPopup();
    void HideTopMenuInPopup();
    void ShowChip(bool count);
    void HideChip();
    void ShowDroidChip(bool count);
    void HideDroidChip();

    int32_t showTopMenuCount() const { return _showTopMenuCount; }
    void    showTopMenuCount(int32_t v) { _showTopMenuCount = v < 0 ? 0 : v; }
    int32_t showChipCount() const { return _showChipCount; }
    void    showChipCount(int32_t v) { _showChipCount = v < 0 ? 0 : v; }
    int32_t showDroidChipCount() const { return _showDroidChipCount; }
    void    showDroidChipCount(int32_t v) { _showDroidChipCount = v < 0 ? 0 : v; }

    void Visit(engine::FieldVisitor& v) override;

    // The scene that last started, of the running game.
    static SceneName& currentSceneName() { return GameScope().State<CurrentScene>().name; }
    SceneName                       sceneName = SceneName::MenuScene;
    engine::Ref<engine::Transform>  tfCoin;
    engine::Ref<engine::Transform>  tfGem;
    engine::Ref<engine::GameObject> coinGemCanvas;
    engine::Ref<engine::Button>     btnBuyGem;
    engine::Ref<engine::Text>       txtGem;
    engine::Ref<engine::Button>     btnBuyCoin;
    engine::Ref<engine::Text>       txtCoin;
    engine::Ref<engine::Button>     btnBuyPlayCard;
    engine::Ref<engine::Text>       txtPlayCard;
    engine::Ref<engine::Button>     btnBuyChip;
    engine::Ref<engine::Text>       txtChip;
    engine::Ref<engine::Button>     btnBuyDroidChip;
    engine::Ref<engine::Text>       txtDroidChip;
    engine::Ref<engine::Button>     btnHideOnShowChip;
    engine::Ref<engine::Button>     btnHideOnShowDroidChip;

protected:
    int32_t _showTopMenuCount = 0;
    int32_t _showChipCount = 0;
    int32_t _showDroidChipCount = 0;

private:
    void SetBuyButtonsInteractable(bool on);
    engine::EventToken itemListener_;
};

}  // namespace Tarvel
