/*
 * Passes landed hits from combat to the one recorder registered with the running game, which turns
 * them into rows and, on request, CSV text.
 */
#include "game/combat/GdAgent.h"

#include <sstream>

#include "game/combat/AttackInfo.h"
#include "game/combat/Unit.h"
#include "game/data/GameRoot.h"

namespace Dravik {

namespace {

// The recorder the running game reports its hits to.
struct DamageRecording {
    DamageRecorder* recorder = nullptr;
};

DamageRecording& Recording() { return Tarvel::GameScope().State<DamageRecording>(); }

}  // namespace

void GdAgent::OnDamageInstance(AttackInfo& a, bool killed) {
    if (DamageRecorder* r = Recorder()) r->Record(a, killed);
}

DamageRecorder* GdAgent::Recorder() {
    const DamageRecording* r = Tarvel::GameScope().FindState<DamageRecording>();
    return r ? r->recorder : nullptr;
}

void DamageRecorder::Start() {
    // Rows from an earlier recording stay, so new hits are added after them.
    recording_ = true;
    Recording().recorder = this;
}

void DamageRecorder::Stop() {
    if (!recording_) return;
    recording_ = false;
    // Clears the registration only if it is still this recorder's: when A starts, then B starts,
    // stopping A must leave B registered.
    if (DamageRecording* r = Tarvel::GameScope().FindState<DamageRecording>(); r && r->recorder == this)
        r->recorder = nullptr;
}

void DamageRecorder::Record(const AttackInfo& a, bool killed) {
    Row row;
    // A unit that is gone leaves the row's id at -1.
    if (Unit* s = a.srcUnit.get()) row.srcPrefabID = s->prefabID;
    if (Unit* t = a.tgtUnit.get()) row.tgtPrefabID = t->prefabID;
    row.damage = a.damage;
    row.killed = killed;
    rows_.push_back(row);
}

std::string DamageRecorder::ToCsv() const {
    std::ostringstream out;
    out << "source,target,damage,killed\n";
    for (const Row& r : rows_) out << r.srcPrefabID << ',' << r.tgtPrefabID << ',' << r.damage << ',' << (r.killed ? 1 : 0) << '\n';
    return out.str();
}

}  // namespace Dravik
