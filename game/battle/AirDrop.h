#pragma once
// Once per campaign battle, when a third of its waves have started, a supply crate flies a random loop over the
// build platforms for `duration` seconds. Its marker on the interface follows it; a tap on the marker takes the
// crate and opens the supply offer. A crate left alone lands back where it started and is gone. Locked until
// the player's highest level reaches the feature's unlock level.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/VisualObject.h"
#include "game/data/Singleton.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}

namespace Tarvel {

// The supply offer that a tap on the air drop opens, which sits above the battle. Wired per battle.
struct AirDropOffer {
    static constexpr const char* SeamName = "AirDropOffer";
    virtual ~AirDropOffer() = default;
    virtual void OpenPopupAirDrop() = 0;
};

class AirDrop : public Singleton<AirDrop> {
public:
    // The new-wave handler: wave 0 re-arms the drop; the wave of index waveCount / 3 starts it.
    void OnNewWave(int wave);
    void Run();
    void OnClick();
    // The flight path: the start point, random points at flight height within the platforms' extent until their
    // segments add up to `maxPathLenght`, and the start point again.
    void GeneratePath();
    // The point of the flight at `progress` (0 to 1) along a Catmull-Rom curve through the waypoints, at an even
    // speed.
    engine::Vector3 PointAt(float progress) const;
    bool IsFlying() const { return flying_; }

    // Opens the supply offer (the battle's AirDropOffer).
    static void ShowPopupAirDrop();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Ref<engine::Button> btnAirDrop;
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<engine::GameObject> prefab_airdrop;
    Dravik::VisualObject eff_claim;
    engine::Ref<engine::RectTransform> canvasAirDrop;
    engine::Ref<engine::GameObject> go_airdrop;
    float duration = 30;
    float maxPathLenght = 0;
    float maxX = 0, minX = 0, maxZ = 0, minZ = 0;
    float maxY = 0;
    std::vector<engine::Vector3> waypoints;
    engine::Vector3 startPos;
    bool isRun = false;
    int32_t waveCount = 0;

private:
    void ShowMarker(bool on);
    void EndFlight();
    void BuildLengths();

    engine::EventToken waveToken_;
    bool flying_ = false;
    float flightTime_ = 0;
    std::vector<float> lengths_;  // cumulative curve length at each sample, 10 samples per segment
};

}  // namespace Tarvel
