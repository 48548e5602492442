#pragma once
// A headless battle with the heads-up display built under a canvas, as the battle scene builds it: the battle
// framework of the shipped tables on a straight route, two short waves, and the big countdown.
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/UICountdown.h"
#include "game/battle_ui/BattleHud.h"
#include "game/battle_ui/UIHUD.h"
#include "game/battle_ui/UIHUDButton.h"
#include "game/battle_ui/WaveProgress.h"
#include "game/menus/MenuUi.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {

class HudScene : public BattleScene {
protected:
    // The battle controller the display reads (its gate, camera and boss waves), not awake: the test sets the
    // battle up itself.
    QuorGameControl* Controller() {
        if (!controller) {
            engine::GameObject* go = engine::GameObject::Create("QuorGameControl");
            go->SetActive(false);
            controller = go->AddComponent<QuorGameControl>();
            QuorGameControl::Instance();  // registered, as the battle's interface does
        }
        return controller.get();
    }
    // The battle with `waves` waves of one creep each, and the display.
    void Battle(int waves = 2) {
        Framework(100, 20, 200);
        for (int i = 0; i < waves; ++i) spawner->waveList.push_back(MakeWave("LinhCoBan", 1, 1, 4));
        Begin();
        engine::GameObject* canvas = Tarvel::MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, Tarvel::MenuUi::ScreenSize);
        canvas->AddComponent<engine::Canvas>();
        hud = Tarvel::BattleHud::Build(canvas);
        buttons = Tarvel::BattleHud::Last().buttons;
        view = Tarvel::BattleHud::Last().hud;
        progress = Tarvel::BattleHud::Last().waveProgress;
        Hook();
        Frames(1);
    }
    // Points the display at what the test stands in for, in place of a battle controller.
    virtual void Hook() {}
    static engine::PressResult Press(const char* name) {
        return engine::EventSystem::Press(std::string("BattleCanvas/HUD/") + name);
    }
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::EventSystem::FindByPath(std::string("BattleCanvas/HUD/") + name);
        return go && go->activeInHierarchy();
    }
    static void Seconds(float s) { Frames(int(s / engine::Time::fixedDeltaTime() + 0.5f)); }

    engine::GameObject* hud = nullptr;
    Tarvel::UIHUDButton* buttons = nullptr;
    Tarvel::UIHUD* view = nullptr;
    Tarvel::WaveProgress* progress = nullptr;
    engine::Ref<QuorGameControl> controller;
};

}  // namespace Dravik
