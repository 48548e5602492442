/*
 * Lets a carrier creep pick up walkers of one kind, hold their looks on its back and leave creeps
 * of that kind where it dies. OnConfigLoaded must run first: it sets the caster's drop count to 1,
 * and that count then doubles as the passenger tally for IsTriggerStart, the cast routine and
 * CasterDie. Looks taken from passengers pass to the seats of CreepTransporterHelper, which
 * destroys them on Reset. At death OpenHatch cuts the dropped creeps' looks by a plane and starts
 * a PlaneClip, which publishes its own plane to the game scope as it updates.
 */
#include "game/skills/SCTransporter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"

namespace Tarvel {

using Creep = SkillCreepHost::Creep;

// ---- CreepTransporterHelper ----------------------------------------------------------------------------------

bool CreepTransporterHelper::Assign(engine::GameObject* occupier, Seat** seat) {
    if (!occupier) return false;
    for (Seat& s : Seats) {
        if (s.Occupier && s.Occupier->activeSelf()) continue;
        s.Occupier = occupier;
        if (s.SeatPosition) {
            occupier->transform()->SetParent(s.SeatPosition, false);
            occupier->transform()->SetLocalPosition(engine::Vector3::zero());
            occupier->transform()->SetLocalRotation(engine::Quaternion::identity());
        }
        // The pointer leads into the Seats vector, so it holds only until a seat is added or
        // removed.
        if (seat) *seat = &s;
        return true;
    }
    return false;
}

void CreepTransporterHelper::Reset() {
    for (Seat& s : Seats) {
        if (!s.Occupier) continue;
        s.Occupier->transform()->SetParent(nullptr, true);
        engine::Object::Destroy(s.Occupier);
        s.Occupier = nullptr;
    }
}

// Counts a seat with an inactive occupier as taken, while Assign would reuse it, so a full count
// does not mean that Assign fails.
int CreepTransporterHelper::Occupied() const {
    return int(std::count_if(Seats.begin(), Seats.end(), [](const Seat& s) { return s.Occupier != nullptr; }));
}

// ---- SCTransporter -------------------------------------------------------------------------------------------

void SCTransporter::OnConfigLoaded(const SkillRecord& row) {
    creepIdToTransport = row.Value1.ToInt();
    maxCreepsCount = row.Value2.ToInt();
    speedMulPerCreep = row.Value3.ToFloat();
    minDistanceTargetSqr = row.Value4.ToFloat();
    SkillCreepHost* h = Host();
    if (!h || !caster) return;
    // One drop is set before any pick-up, so an empty carrier still has a drop count of 1.
    h->SetDrops(caster, h->CreepTemplate(creepIdToTransport), 1);
    // The seats on its back, made once per carrier object and emptied at each spawn.
    engine::Transform* body = h->Body(caster);
    if (!body) return;
    helper = body->gameObject()->GetComponent<CreepTransporterHelper>();
    if (!helper) {
        helper = body->gameObject()->AddComponent<CreepTransporterHelper>();
        for (int i = 0; i < SeatCount; ++i) {
            engine::GameObject* seat = engine::GameObject::Create("Seat" + std::to_string(i));
            seat->transform()->SetParent(body, false);
            // Two columns, with rows 0.4 apart going back: i = 0 gives (-0.3, 0.3, -0.25) and i =
            // 3 gives (0.3, 0.3, -0.65), since 3 / 2 is 1 in whole numbers.
            seat->transform()->SetLocalPosition({(i % 2 == 0 ? -0.3f : 0.3f), 0.3f, -0.25f - 0.4f * float(i / 2)});
            helper->Seats.push_back({seat->transform(), nullptr});
        }
    }
    helper->Reset();
}

// The caster is ruled out by name because it lies at distance 0 from itself. Both sides of the
// distance test are squared: with Value4 at 9, a creep 3 units away still passes.
bool SCTransporter::Transportable(SkillCreepHost& h, Creep* c) const {
    return c && c != caster && h.PrefabId(c) == creepIdToTransport && !h.IsFlying(c) && !h.IsBoss(c) &&
           !h.IsDestroyed(c) && engine::Vector3::SqrDistance(h.Pos(c), h.Pos(caster)) <= minDistanceTargetSqr;
}

// Answers the first match in the host's list order, which need not be the nearest.
// CountingNearbyUnits fills the same scratch list, so neither may be called while that list is
// being walked.
Creep* SCTransporter::FirstTransportable() const {
    SkillCreepHost* h = Host();
    if (!h || !caster) return nullptr;
    std::vector<Creep*>& active = scratch;  // asked every step: no list made each time
    h->ActiveCreeps(active);
    for (Creep* c : active)
        if (Transportable(*h, c)) return c;
    return nullptr;
}

int SCTransporter::CountingNearbyUnits() const {
    SkillCreepHost* h = Host();
    if (!h || !caster) return 0;
    std::vector<Creep*>& active = scratch;
    h->ActiveCreeps(active);
    return int(std::count_if(active.begin(), active.end(), [this, h](Creep* c) { return Transportable(*h, c); }));
}

// The 1 taken off is the drop set at load. With maxCreepsCount at 3 a cast may start at drop
// counts 1, 2 and 3 but not at 4: three passengers, four drops.
bool SCTransporter::IsTriggerStart() {
    SkillCreepHost* h = Host();
    // Asked every step: the first creep it may pick up answers, without counting the rest.
    return h && caster && h->DropCount(caster) - 1 < maxCreepsCount && FirstTransportable() != nullptr;
}

void SCTransporter::OnStartCasting() { RunCo(RoutineCastSkill()); }

// With castingDuration 2 and castPoint 0.25 the pick-up comes after 0.5 seconds and the cast ends
// 1.5 seconds later. The passenger is chosen before the first wait and its distance is not
// measured again, so one that has walked out of reach meanwhile is still taken.
engine::Routine SCTransporter::RoutineCastSkill() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    Creep* passenger = FirstTransportable();
    if (!passenger) {
        co_await engine::WaitSeconds{Tail()};
        // The handle is cleared first because EndCasting reaches StopCo, which would otherwise ask
        // the host to stop the very routine that is running here.
        co = {};
        EndCasting();
        co_return;
    }
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{Lead()};
    // The field may have changed during the wait, so the list is fetched again. The passenger is
    // looked up by address alone, and IsDestroyed is asked only once it is known to be listed.
    std::vector<Creep*> active;
    h->ActiveCreeps(active);
    if (std::find(active.begin(), active.end(), passenger) != active.end() && !h->IsDestroyed(passenger)) {
        h->ApplySpeedEffect(caster, SpeedEffectIndex, speedMulPerCreep);
        h->SetDrops(caster, h->CreepTemplate(creepIdToTransport), h->DropCount(caster) + 1);
        // The creeps it drops take the last passenger's statistics; a carrier statistic of 0 keeps the
        // passenger's own value instead of dividing by it.
        const SkillCreepHost::BaseStats p = h->Base(passenger), own = h->Base(caster);
        // A passenger with 50 hp on a carrier with 200 gives 0.25; a carrier with no shield gives
        // -1 whatever the passenger has.
        auto ratio = [](float a, float b) { return b > 0 ? a / b : -1.0f; };
        const float mulExp = own.exp > 0 ? float(p.exp / own.exp) : -1.0f;
        const float mulRsc = own.gold > 0 ? float(p.gold / own.gold) : -1.0f;
        h->SetDropFactors(caster, ratio(p.hp, own.hp), ratio(p.sh, own.sh), ratio(p.speed, own.speed), mulExp,
                          mulRsc);
        h->PlayIdle(passenger);
        // The look belongs to this routine until a seat takes it.
        engine::GameObject* look = h->TakeAsPassenger(passenger);
        // A passenger beyond the seats is carried unseen.
        if (look && !(helper && helper->Assign(look))) engine::Object::Destroy(look);
    }
    co_await engine::WaitSeconds{Tail()};
    co = {};
    EndCasting();
}

// Puffs stand three to a row: a drop count of 5 puts them at x offsets -0.3, 0 and 0.3, then at
// -0.3 and 0 in a second row 0.3 further along z.
void SCTransporter::CasterDie() {
    if (helper) helper->Reset();
    // Its passengers jump off where it falls: a puff for each creep it leaves.
    if (SkillCreepHost* h = Host(); h && caster)
        for (int i = 0; i < h->DropCount(caster); ++i)
            SpawnLook(PrefabDictionary::PrefabId::SmokeExplosionWhite,
                      h->AimPoint(caster) + engine::Vector3{0.3f * float(i % 3) - 0.3f, 0, 0.3f * float(i / 3)}, 1.0f);
    if (SkillCreepHost* h = Host(); h && caster) OpenHatch(*h);
    // With activeWhenDie unset this ends a cast in progress and stops its routine, so a passenger
    // chosen but not yet taken stays on the field.
    SkillCreep::CasterDie();
}

PlaneClip* SCTransporter::OpenHatch(SkillCreepHost& h) {
    const engine::Vector3 at = h.Pos(caster);
    engine::Vector3 ahead = h.Forward(caster);
    ahead.y = 0;
    // A forward pointing straight up or down has no length left once flattened and gives no
    // direction to cut along.
    if (ahead.sqrMagnitude() < 1e-6f) return nullptr;
    // The plane's last term is minus dot(ahead, at), so putting a point into it gives a signed
    // distance. Facing (0, 0, 1) from z = 5 makes (0, 0, 1, -5): a point at z = 6 gives 1, one at
    // z = 4 gives -1.
    ahead = ahead.normalized();
    // The creeps it dropped where it fell: each is drawn only past a plane across its way until it has walked
    // through (the unit's look lets go of the plane then).
    const engine::Vector4 cut{ahead.x, ahead.y, ahead.z, -engine::Vector3::Dot(ahead, at)};
    // The drops joined the field just now, as it died: the last of the active creeps, of the kind it carries,
    // about where it fell (walkers of that kind standing near are not among them).
    std::vector<SkillCreepHost::Creep*> active;
    h.ActiveCreeps(active);
    const int drops = h.DropCount(caster);
    int dropped = 0;
    for (auto it = active.rbegin(); it != active.rend() && dropped < drops; ++it) {
        SkillCreepHost::Creep* c = *it;
        if (c == caster || h.PrefabId(c) != creepIdToTransport) continue;
        if (engine::Vector3::HorizontalDistance(h.Pos(c), at) > HatchReach) continue;
        // Creeps passed over above do not use up the count, so the search goes on while drops are
        // missing.
        ++dropped;
        for (auto* r : h.Body(c)->gameObject()->GetComponentsInChildren<engine::ShapeRenderer>())
            if (r->gameObject()->name() == "Look") r->clipped = true, r->clipPlane = cut;
        ++looksCut_;
    }
    if (dropped == 0) return nullptr;
    // The plane itself: a pale line across the road for a moment.
    engine::GameObject* go = engine::GameObject::Create("TransporterHatch");
    // PlaneClip reads its normal from the object's up direction, so up is turned onto the way
    // ahead to match the cut.
    go->transform()->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), ahead));
    auto* line = go->AddComponent<engine::PolylineRenderer>();
    line->points = {{-0.7f, 0.05f, 0}, {0.7f, 0.05f, 0}};
    line->width = 0.1f;
    line->color = engine::Color{0.85f, 0.95f, 1.0f, 0.9f};
    line->sortingOrder = 4;
    auto* plane = go->AddComponent<PlaneClip>();
    // With no movement and no actions the plane stays where the carrier fell and its crossings are
    // reported to no one.
    plane->Init(at, engine::Vector3::zero(), HatchSeconds, nullptr, nullptr);
    return plane;
}

// ---- PlaneClip -----------------------------------------------------------------------------------------------

namespace {
// One slot for the whole game scope: with several PlaneClips running, the last to publish is the
// one read.
struct PublishedPlane {
    engine::Vector4 plane;
};
}  // namespace

engine::Vector4 PlaneClip::Published() { return GameScope().State<PublishedPlane>().plane; }

void PlaneClip::Init(engine::Vector3 startPos, engine::Vector3 move, float lifetime, CreepAction onEnter,
                     CreepAction onExit) {
    moveTime = lifetime;
    isAutoMove = true;
    transform()->SetPosition(startPos);
    ActionOnEnter = std::move(onEnter);
    ActionOnExit = std::move(onExit);
    moveSpeed = move;
    // With no record a creep counts as in front, so one already behind the plane at the first
    // check is reported as entering.
    behind.clear();
}

void PlaneClip::Publish() {
    const engine::Vector3 n = transform()->up();
    const engine::Vector3 p = transform()->position();
    GameScope().State<PublishedPlane>().plane = {n.x, n.y, n.z, -engine::Vector3::Dot(n, p)};
}

void PlaneClip::ReportCrossings() {
    SkillCreepHost* h = SkillCreep::Host();
    if (!h) return;
    const engine::Vector3 n = transform()->up();
    const engine::Vector3 p = transform()->position();
    std::vector<Creep*> active;
    h->ActiveCreeps(active);
    for (Creep* c : active) {
        // A creep exactly on the plane gives 0 and counts as in front.
        const bool back = engine::Vector3::Dot(n, h->Pos(c) - p) < 0;
        auto it = behind.find(c);
        const bool was = it != behind.end() && it->second;
        if (back && !was && ActionOnEnter) ActionOnEnter(c);
        if (!back && was && ActionOnExit) ActionOnExit(c);
        behind[c] = back;
    }
}

// The plane is published before the move, while crossings are tested after it, at the new
// position. Without Init, or once the time is up, an update does nothing but publish.
void PlaneClip::Update() {
    Publish();
    if (!isAutoMove) return;
    const float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + moveSpeed * dt);
    ReportCrossings();
    moveTime -= dt;
    if (moveTime <= 0) {
        isAutoMove = false;
        ObjectPoolManager::Unspawn(gameObject());
    }
}

// Creep pointers must not outlive this use of the object, or the next one would start from old
// sides.
void PlaneClip::OnDisable() { behind.clear(); }

}  // namespace Tarvel
