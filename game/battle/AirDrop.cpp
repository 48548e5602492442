/*
 * Flies a supply crate over the battlefield and opens an offer when its marker is tapped. Start
 * measures the platforms and subscribes to the wave event; the wave handler calls Run, which draws
 * random waypoints and then tabulates the curve's length. Update moves the crate along that table
 * until the time is up. EndFlight and OnClick are the two ways a flight ends, and both hand the
 * crate back to the object pool.
 */
#include "game/battle/AirDrop.h"

#include <algorithm>
#include <limits>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/data/GameRoot.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

using engine::Vector3;

namespace {
// Curve samples per segment. BuildLengths and PointAt must share it, because PointAt turns a
// sample index back into a segment.
constexpr int kResolution = 10;

LevelDataManager* Levels() {
    if (!UserData::HasInstance()) return nullptr;
    return UserData::Instance()->levelDataManager.get();
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

void AirDrop::Start() {
    ShowMarker(false);
    LevelDataManager* levels = Levels();
    const int unlock = Tables::Instance().UnlockItems().GetLevel(LevelUnlockID::AirDrop);
    // Below the unlock level nothing is subscribed, so no wave starts a flight; the marker is
    // already hidden by then.
    if (!levels || levels->highestLevel() < unlock) return;
    if (btnAirDrop) {
        // Clearing first keeps a repeated Start from making one tap count twice.
        btnAirDrop->onClick.Clear();
        btnAirDrop->onClick.Subscribe([this] { OnClick(); });
    }
    Dravik::LevelPrefab* level = engine::GameObject::FindObjectOfType<Dravik::LevelPrefab>();
    std::vector<Dravik::BuildPlatform*> platforms = level ? level->Platforms() : Dravik::BuildPlatform::GetAll();
    if (!platforms.empty()) {
        // The bounds start inside out, so the first platform sets them all.
        maxX = maxZ = maxY = -std::numeric_limits<float>::max();
        minX = minZ = std::numeric_limits<float>::max();
        for (Dravik::BuildPlatform* p : platforms) {
            const Vector3 pos = p->GetPos();
            maxX = std::max(maxX, pos.x);
            minX = std::min(minX, pos.x);
            maxZ = std::max(maxZ, pos.z);
            minZ = std::min(minZ, pos.z);
            maxY = std::max(maxY, pos.y);
        }
        maxY += 6;
    }
    // The outline of the platforms' extent: 20 by 10 gives 60.
    maxPathLenght = 2 * (maxX + maxZ - minX - minZ);
    Vector3 gate;
    if (level && level->GameBase) gate = level->GameBase->transform()->position();
    else if (level && level->Tr_Gate) gate = level->Tr_Gate->position();
    startPos = {gate.x, maxY, gate.z};
    // The token test prevents a second subscription; OnDisable clears the token so that a later
    // Start can subscribe again.
    if (!waveToken_) waveToken_ = Dravik::Dravik::onNewWaveE.Subscribe([this](int wave) { OnNewWave(wave); });
    waveCount = Dravik::SpawnManager::GetTotalWaveCount();
}

void AirDrop::OnDisable() {
    if (waveToken_) Dravik::Dravik::onNewWaveE.Unsubscribe(waveToken_);
    waveToken_ = {};
}

void AirDrop::OnNewWave(int wave) {
    LevelDataManager* levels = Levels();
    if (!levels || levels->ControlMode != GameModeControl::Tower_Defense) return;
    if (wave == 0) {
        isRun = false;
        // The waves are set by the time the first one starts.
        waveCount = Dravik::SpawnManager::GetTotalWaveCount();
    }
    // With 10 waves the drop comes at wave index 3. Fewer than 3 waves would give index 0, the
    // very first wave, and are left out.
    if (waveCount > 2 && wave == waveCount / 3 && !isRun) Run();
}

// GeneratePath must run before BuildLengths, which measures its waypoints. Without a prefab the
// flight still runs its time, with no crate to move.
void AirDrop::Run() {
    isRun = true;
    gameObject()->SetActive(true);
    go_airdrop = prefab_airdrop ? ObjectPoolManager::Spawn(prefab_airdrop.get(), startPos, engine::Quaternion::identity())
                                : nullptr;
    if (go_airdrop) go_airdrop->SetActive(true);
    if (canvasAirDrop) canvasAirDrop->transform()->SetPosition(startPos);
    ShowMarker(true);
    GeneratePath();
    BuildLengths();
    if (go_airdrop) go_airdrop->transform()->SetPosition(waypoints.front());
    flying_ = true;
    flightTime_ = 0;
}

// With a limit of 60, random legs of 25, 20 and 18 add up to 63 and stop the loop, leaving five
// waypoints with the start at both ends. The leg home is not counted. The cap of 100 points bounds
// the loop when the legs are short.
void AirDrop::GeneratePath() {
    waypoints.clear();
    waypoints.push_back(startPos);
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        const Vector3 p{engine::Random::Range(minX, maxX), maxY, engine::Random::Range(minZ, maxZ)};
        sum += Vector3::Distance(waypoints.back(), p);
        waypoints.push_back(p);
        if (sum >= maxPathLenght) break;
    }
    waypoints.push_back(startPos);
}

// Five waypoints make 4 segments and 41 entries, the first being 0. The lengths are sums of
// straight pieces between samples.
void AirDrop::BuildLengths() {
    lengths_.assign(1, 0.0f);
    const int segments = int(waypoints.size()) - 1;
    Vector3 prev = waypoints.empty() ? Vector3{} : waypoints.front();
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= kResolution; ++k) {
            const int n = int(waypoints.size());
            // The first and last segments have no outer neighbour, so the end waypoint is used
            // twice.
            const Vector3 p = CatmullRom(waypoints[size_t(std::max(0, s - 1))], waypoints[size_t(s)],
                                         waypoints[size_t(s + 1)], waypoints[size_t(std::min(n - 1, s + 2))],
                                         float(k) / kResolution);
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
}

// Turns progress into a distance, finds the samples on either side of it and interpolates between
// them. Using progress as the curve parameter instead would make the crate faster on long
// segments.
Vector3 AirDrop::PointAt(float progress) const {
    const int n = int(waypoints.size());
    if (n == 0) return startPos;
    if (n == 1 || lengths_.size() < 2 || lengths_.back() <= 0) return waypoints.front();
    const float want = std::clamp(progress, 0.0f, 1.0f) * lengths_.back();
    const size_t i = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), want) - lengths_.begin());
    // At full progress upper_bound returns the end of the table; the clamp brings it back to the
    // last interval.
    const size_t sample = std::clamp<size_t>(i, 1, lengths_.size() - 1);
    const float a = lengths_[sample - 1], b = lengths_[sample];
    const float within = b > a ? (want - a) / (b - a) : 0;
    // If sample is 24 and within is 0.5, u is 2.35: segment 2 at t = 0.35.
    const float u = (float(sample - 1) + within) / kResolution;  // in segments
    // At the very end u equals n - 1, which starts no segment, so the last one is used with t = 1.
    const int s = std::min(n - 2, int(u));
    const float t = u - float(s);
    return CatmullRom(waypoints[size_t(std::max(0, s - 1))], waypoints[size_t(s)], waypoints[size_t(s + 1)],
                      waypoints[size_t(std::min(n - 1, s + 2))], t);
}

void AirDrop::Update() {
    if (!flying_) return;
    flightTime_ += engine::Time::deltaTime();
    // A duration of zero or less ends the flight on its first update.
    const float progress = duration > 0 ? flightTime_ / duration : 1;
    if (go_airdrop) {
        engine::Transform* t = go_airdrop->transform();
        const Vector3 from = t->position();
        const Vector3 to = PointAt(progress);
        t->SetPosition(to);
        // A move this small gives no usable direction, so the crate keeps its rotation.
        if ((to - from).sqrMagnitude() > 1e-8f) t->SetRotation(engine::Quaternion::LookRotation(to - from, Vector3::up()));
    }
    if (progress >= 1) {
        EndFlight();
        return;
    }
    // The marker stays over the crate.
    engine::Camera* cam = Dravik::CameraControl::GetMainCam();
    if (go_airdrop && go_airdrop->activeInHierarchy() && cam && canvasAirDrop && parentRect) {
        // The viewport position is scaled by the parent's size: (0.5, 0.25) on 800 by 400 puts the
        // marker at (400, 100).
        const Vector3 vp = cam->WorldToViewportPoint(go_airdrop->transform()->position());
        canvasAirDrop->transform()->SetLocalPosition({vp.x * parentRect->size.x, vp.y * parentRect->size.y, 0});
    }
}

// isRun stays set, so no second flight starts until wave 0 comes again.
void AirDrop::EndFlight() {
    flying_ = false;
    ShowMarker(false);
    if (go_airdrop) ObjectPoolManager::Unspawn(go_airdrop.get());
    go_airdrop.Reset();
}

void AirDrop::OnClick() {
    ShowMarker(false);
    flying_ = false;
    if (go_airdrop) {
        // The effect needs the crate's position, so it is spawned before the crate goes back to
        // the pool.
        eff_claim.Spawn(go_airdrop->transform()->position());
        ObjectPoolManager::Unspawn(go_airdrop.get());
    }
    go_airdrop.Reset();
    gameObject()->SetActive(false);
    ShowPopupAirDrop();
}

void AirDrop::ShowPopupAirDrop() {
    if (AirDropOffer* offer = BattleScope().Find<AirDropOffer>()) offer->OpenPopupAirDrop();
    else engine::Log::Error("The seam AirDropOffer is not wired: the supply offer cannot open");
}

void AirDrop::ShowMarker(bool on) {
    if (btnAirDrop) btnAirDrop->gameObject()->SetActive(on);
}

void AirDrop::Visit(engine::FieldVisitor& v) {
    v.Field("btnAirDrop", btnAirDrop);
    v.Field("parentRect", parentRect);
    v.Field("prefab_airdrop", prefab_airdrop);
    v.Field("eff_claim", eff_claim);
    v.Field("canvasAirDrop", canvasAirDrop);
    v.Field("duration", duration);
}

void AirDrop::RegisterType() { engine::ComponentRegistry::Register<AirDrop>("AirDrop"); }

}  // namespace Tarvel
