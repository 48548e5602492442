#include "game/battle/BuildPlatformMoneyCheck.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/QuorBattle.h"
#include "game/combat/Dravik.h"
#include "game/battle/TowerManager.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

const engine::Material& BuildPlatformMoneyCheck::HoloMat() {
    static const engine::Material holoMat = [] {
        engine::Material m;
        m.name = "Materials/Hologram";
        m.shader = "Hologram";
        m.color = engine::Color{0.4f, 0.9f, 1.0f, 0.45f};
        return m;
    }();
    return holoMat;
}

bool BuildPlatformMoneyCheck::ShouldOfferBuild(BuildPlatform* platform) {
    // A platform the level leaves empty is hidden, and so is its hologram, which stands apart from it.
    if (!platform || platform->isPreview || !platform->gameObject()->activeInHierarchy()) return false;
    // The cheap tests first: this runs on every change of gold, for every platform.
    for (Unit* u : TowerManager::GetActiveTowerList()) {
        UnitTower* t = u->GetTower();
        if (t && t->buildPlatform == platform) return false;
    }
    return !QuorBattle::GetTowersCanBuildNow(platform).empty();
}

void BuildPlatformMoneyCheck::Awake() {
    platform = GetComponent<BuildPlatform>();
    if (auto* vfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        VfxAvailable = vfx;
        vfx->gameObject()->SetActive(false);
    }
    rscToken_ = Dravik::onRscChangedE.Subscribe([this](const std::vector<int>&) { onRscChangedE(); });
    HoloMat();
    clickHitbox = GetComponent<engine::BoxCollider>();
}

void BuildPlatformMoneyCheck::OnDestroy() {
    if (rscToken_) Dravik::onRscChangedE.Unsubscribe(rscToken_);
    if (preview) engine::GameObject::Destroy(preview->gameObject());
    if (previewHalo) Tarvel::ObjectPoolManager::Unspawn(previewHalo.get());
}

void BuildPlatformMoneyCheck::OnDisable() { DisableBuild(); }

void BuildPlatformMoneyCheck::Start() { StartRoutine(PreviewRoutine()); }

engine::Routine BuildPlatformMoneyCheck::PreviewRoutine() {
    co_await engine::WaitNextFrame{};
    BuildPlatform* p = platform.get();
    UnitTower* tmpl = p ? QuorBattle::GetTowerPrebuilt(p) : nullptr;
    if (!tmpl) co_return;
    const engine::Quaternion rot = engine::Quaternion::Euler(0, p->transform()->eulerAngles().y, 0);
    // The copy stays a root object: the platform's cell scale would stretch it.
    UnitTower* copy = engine::Instantiate(tmpl, p->GetPos(), rot);
    if (!copy) co_return;
    copy->gameObject()->SetName(tmpl->unitName + " preview");
    copy->buildPlatform = p;
    copy->isPreview = true;
    for (engine::Collider* c : copy->gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    preview = copy;
    co_await engine::WaitNextFrame{};
    co_await engine::WaitNextFrame{};
    if (!preview) co_return;
    for (engine::Renderer* r : preview->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        r->materials = {HoloMat()};
    CheckUpgadeButton();
    ShowPreview(false);
    ShowHalo(false);
    // A change of resources while the copy was made switched only the flags on: start from the display off, so
    // that the check below shows the copy.
    DisableBuild();
    onRscChangedE();
}

void BuildPlatformMoneyCheck::Update() {
    if (!haloCheckDue_ || uint64_t(engine::Time::frameCount()) <= haloCheckFrame_) return;
    haloCheckDue_ = false;
    CheckUpgadeButton();
    if (!previewHalo) return;
    BuildPlatform* p = platform.get();
    NodeTD* node = p ? p->GetNode(0) : nullptr;
    Unit* u = node ? node->GetTower() : nullptr;
    UnitTower* t = u ? u->GetTower() : nullptr;
    ShowHalo(isEnableBuild || (t && t->CanUpgradeIngame()));
}

void BuildPlatformMoneyCheck::onRscChangedE() {
    // The halo is checked one frame later, once the change has settled.
    if (gameObject()->activeInHierarchy()) {
        haloCheckDue_ = true;
        haloCheckFrame_ = uint64_t(engine::Time::frameCount());
    }
    if (ShouldOfferBuild(platform.get())) EnableBuild();
    else DisableBuild();
}

void BuildPlatformMoneyCheck::EnableBuild() {
    if (isEnableBuild) return;
    isEnableBuild = CanBuild = true;
    if (BuildButtons* buttons = Tarvel::BattleScope().Find<BuildButtons>()) buttons->SetBuildButtonInteractable(true);
    CheckUpgadeButton();
    ShowHalo(true);
    if (preview) {
        ShowPreview(true);
        if (preview->currentSkin) preview->currentSkin->gameObject()->SetActive(true);
        preview->AnimPlayIdle();
    }
    EnableBigHitbox();
}

void BuildPlatformMoneyCheck::DisableBuild() {
    if (!isEnableBuild) return;
    isEnableBuild = CanBuild = false;
    if (BuildButtons* buttons = Tarvel::BattleScope().Find<BuildButtons>()) buttons->SetBuildButtonInteractable(false);
    ShowPreview(false);
    ShowHalo(false);
    if (clickHitbox) {
        const engine::Vector2 f = HitboxFootprint();
        clickHitbox->SetSize({f.x, f.y, 0.3f});
        clickHitbox->SetCenter({0, 0, -0.15f});
    }
}

engine::Vector2 BuildPlatformMoneyCheck::HitboxFootprint() const {
    // The box lives in the platform's space, which is scaled to its cells: a one-cell platform gets the margin
    // around its tower, a platform of several cells exactly the cells that are drawn, never its neighbours'.
    BuildPlatform* p = platform.get();
    const float cx = p ? std::max(1.0f, p->size.x) : 1.0f;
    const float cy = p ? std::max(1.0f, p->size.y) : 1.0f;
    return {std::max(1.0f, 1.8f / cx), std::max(1.0f, 1.8f / cy)};
}

void BuildPlatformMoneyCheck::EnableBigHitbox() {
    if (!clickHitbox) return;
    const engine::Vector2 f = HitboxFootprint();
    // The tall box stands for the tower's body over a one-cell platform; over a larger one the tower is found by
    // its drawn body, and a tall box would reach over the platforms beside it.
    const bool oneCell = f.x > 1 && f.y > 1;
    clickHitbox->SetSize({f.x, f.y, oneCell ? 2.0f : 0.3f});
    clickHitbox->SetCenter({0, 0, oneCell ? -1.5f : -0.15f});
}

void BuildPlatformMoneyCheck::CheckUpgadeButton() {
    if (previewHalo) return;
    BuildPlatform* p = platform.get();
    NodeTD* node = p ? p->GetNode(0) : nullptr;
    engine::GameObject* halo = nullptr;
    if (preview && preview->currentSkin) halo = preview->currentSkin->PreviewHalo.get();
    if (!halo && node)
        if (Unit* u = node->GetTower())
            if (u->currentSkin) halo = u->currentSkin->PreviewHalo.get();
    if (!halo || !node) return;
    previewHalo = Tarvel::ObjectPoolManager::Spawn(halo, node->GetPos(), engine::Quaternion::identity());
}

void BuildPlatformMoneyCheck::SetActiveCollider(bool isActive) {
    if (!clickHitbox) {
        engine::Log::Info("BuildPlatform ko co collider");
        return;
    }
    clickHitbox->SetEnabled(isActive);
}

void BuildPlatformMoneyCheck::ShowHalo(bool on) {
    if (previewHalo) previewHalo->SetActive(on);
}

void BuildPlatformMoneyCheck::ShowPreview(bool on) {
    if (preview) preview->gameObject()->SetActive(on);
}

void BuildPlatformMoneyCheck::Visit(engine::FieldVisitor& v) {
    v.Field("VfxAvailable", VfxAvailable);
    v.Field("clickHitbox", clickHitbox);
}

void BuildPlatformMoneyCheck::RegisterType() {
    engine::ComponentRegistry::Register<BuildPlatformMoneyCheck>("BuildPlatformMoneyCheck");
}

}  // namespace Dravik
