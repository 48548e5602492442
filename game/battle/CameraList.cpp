#include "game/battle/CameraList.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Dravik {

void CameraList::Visit(engine::FieldVisitor& v) {
    v.Field("CameraUI", CameraUI);
    v.Field("CameraGame", CameraGame);
}

void CameraList::RegisterType() { engine::ComponentRegistry::Register<CameraList>("CameraList"); }

}  // namespace Dravik
