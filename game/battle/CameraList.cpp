/*
 * Keeps the CameraList that woke last in the battle scope's state, so other battle code can reach
 * its two cameras through Instance() without a scene search.
 */
#include "game/battle/CameraList.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/data/GameRoot.h"

namespace Dravik {

namespace {
struct CameraListState {
    CameraList* instance = nullptr;
};
CameraListState& S() { return Tarvel::BattleScope().State<CameraListState>(); }
}  // namespace

CameraList* CameraList::Instance() { return S().instance; }
void CameraList::Awake() { S().instance = this; }
void CameraList::OnDestroy() {
    // Another list may have registered since, and clearing without this check would drop that one.
    if (S().instance == this) S().instance = nullptr;
}

void CameraList::Visit(engine::FieldVisitor& v) {
    v.Field("CameraUI", CameraUI);
    v.Field("CameraGame", CameraGame);
}

void CameraList::RegisterType() { engine::ComponentRegistry::Register<CameraList>("CameraList"); }

}  // namespace Dravik
