#pragma once
// The popups that close a campaign battle which cannot go on. The lose popup records the loss, offers a retry of
// the level, the menu and guide buttons that leave for the menu with a menu action queued, and after two or more
// losses in a row the lucky spin. The end-of-levels popup follows the win of the last level; closing it in any way
// returns to the menu. Every way out of a lost battle (its buttons, the back key) leads to the menu or a retry.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/Popup.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MissionID.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}

namespace Tarvel {

// On a guide button of the lose popup: the menu action the button asks for.
class GameLoseGuide : public engine::Component {
public:
    void Visit(engine::FieldVisitor& v) override;
    MissionID action = MissionID::None;
};

class PopupGameLose : public Popup {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void Close() override;
    void OnShowDone(PopupID popupID, Popup* popup);
    void OnRestartLevel();
    void OnMenu();
    void OnPowerUpGuideClick(GameLoseGuide* guide);

    // Whether the lucky spin follows a showing: losses in a row and the level against the spin's unlock level.
    static bool OffersSpin(const LevelData& level, int32_t spinUnlockLevel);
    // The share of the level's waves begun when the gate fell, as a whole percentage.
    static int32_t PercentComplete(int32_t waveIdx, int32_t waveCount);

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>              btnRestartLevel;
    engine::Ref<engine::Button>              btnMenu;
    std::vector<engine::Ref<GameLoseGuide>>  guides;
    LevelData                                levelData;

private:
    bool leaving_ = false;  // a way out was taken in this showing
    bool recorded_ = false; // this showing recorded a loss
    engine::EventToken showDone_;
};

class PopupEndLevel : public Popup {
public:
    void OnShow() override;
    void OnRate();
    void Close() override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnRate;

private:
    bool leaving_ = false;
};

}  // namespace Tarvel
