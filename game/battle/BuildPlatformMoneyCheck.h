#pragma once
// Whether the platform's tower can be built now, shown on the platform: a hologram copy of the tower and a halo
// appear when the resources cover its price and nothing stands or is previewed there, and the tap hit box
// grows. It follows every change of the in-battle resources.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class BoxCollider;
class GameObject;
class ParticleSystem;
}

namespace Dravik {

class BuildPlatform;
class UnitTower;

// The battle's build bar, which sits above the battle: its first active build button is made interactable or not
// as a platform's tower becomes affordable. Wired per battle.
struct BuildButtons {
    static constexpr const char* SeamName = "BuildButtons";
    virtual ~BuildButtons() = default;
    virtual void SetBuildButtonInteractable(bool on) = 0;
};

class BuildPlatformMoneyCheck : public engine::Component {
public:
    // Whether a tower can be built on the platform now and the platform is free: no preview shown on it and no
    // tower of the battle standing on it.
    static bool ShouldOfferBuild(BuildPlatform* platform);

    void onRscChangedE();
    void EnableBuild();
    void DisableBuild();
    // The tap box's width and depth in the platform's own (cell-scaled) space.
    engine::Vector2 HitboxFootprint() const;
    void EnableBigHitbox();
    void CheckUpgadeButton();
    // Switches the tap hit box on or off.
    void SetActiveCollider(bool isActive);

    static const engine::Material& HoloMat();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    bool CanBuild = false;
    engine::Ref<engine::ParticleSystem> VfxAvailable;
    engine::Ref<BuildPlatform> platform;
    engine::Ref<UnitTower> preview;
    engine::Ref<engine::GameObject> previewHalo;
    engine::Ref<engine::BoxCollider> clickHitbox;
    bool isEnableBuild = false;

private:
    engine::Routine PreviewRoutine();
    void ShowHalo(bool on);
    void ShowPreview(bool on);

    engine::EventToken rscToken_;
    bool haloCheckDue_ = false;
    uint64_t haloCheckFrame_ = 0;
};

}  // namespace Dravik
