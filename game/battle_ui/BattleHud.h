#pragma once
// The heads-up display of a battle, built in code under the battle's canvas: the gate's life, the in-battle
// resources, the booster and perk resources, the wave counter and its bars, the start button, the call-wave
// buttons of the gates, fast-forward, pause, double damage and the big countdown. Every button is pressable
// by its object path ("BattleCanvas/HUD/ButtonStart" and so on), so the display works headless too.
namespace engine {
class GameObject;
}

namespace Tarvel {

class UIHUD;
class UIHUDButton;
class WaveProgress;

class BattleHud {
public:
    // Adds the display under `canvas` and returns its root, named "HUD". The display reads the battle of the
    // scene's battle controller (its gate, cameras, boss waves and warm-up).
    static engine::GameObject* Build(engine::GameObject* canvas);
    // The components made by the battle's last Build.
    struct Built {
        UIHUD*        hud = nullptr;
        UIHUDButton*  buttons = nullptr;
        WaveProgress* waveProgress = nullptr;
    };
    static Built& Last();
};

}  // namespace Tarvel
