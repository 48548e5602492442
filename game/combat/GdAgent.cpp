#include "game/combat/GdAgent.h"

#include <sstream>

#include "game/combat/AttackInfo.h"
#include "game/combat/Unit.h"

namespace Dravik {

void DamageRecorder::Start() {
    recording_ = true;
    GdAgent::OnDamageInstance = [this](AttackInfo& a, bool killed) {
        Row row;
        if (Unit* s = a.srcUnit.get()) row.srcPrefabID = s->prefabID;
        if (Unit* t = a.tgtUnit.get()) row.tgtPrefabID = t->prefabID;
        row.damage = a.damage;
        row.killed = killed;
        rows_.push_back(row);
    };
}

void DamageRecorder::Stop() {
    if (!recording_) return;
    recording_ = false;
    GdAgent::OnDamageInstance = nullptr;
}

std::string DamageRecorder::ToCsv() const {
    std::ostringstream out;
    out << "source,target,damage,killed\n";
    for (const Row& r : rows_) out << r.srcPrefabID << ',' << r.tgtPrefabID << ',' << r.damage << ',' << (r.killed ? 1 : 0) << '\n';
    return out.str();
}

}  // namespace Dravik
