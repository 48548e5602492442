#include "game/battle/VisualBehaviours.h"

#include "engine/core/GameObject.h"
#include "game/battle/BaseSpine.h"
#include "game/battle/BaseSpineGraphic.h"
#include "game/battle/OscillateMove.h"
#include "game/battle/OscillateRotate.h"
#include "game/battle/ParticleCollisionSetter.h"
#include "game/battle/RandomAnimation.h"
#include "game/battle/RotateYAxis.h"
#include "game/battle/UIOptimize.h"
#include "game/battle/UI_AnimateScale.h"

namespace Tarvel {

void RegisterVisualBehaviourTypes() {
    engine::ComponentRegistry::Register<OscillateMove>("OscillateMove");
    engine::ComponentRegistry::Register<OscillateRotate>("OscillateRotate");
    engine::ComponentRegistry::Register<RotateYAxis>("RotateYAxis");
    engine::ComponentRegistry::Register<UI_AnimateScale>("UI_AnimateScale");
    engine::ComponentRegistry::Register<RandomAnimation>("RandomAnimation");
    engine::ComponentRegistry::Register<ParticleCollisionSetter>("ParticleCollisionSetter");
    engine::ComponentRegistry::Register<UIOptimize>("UIOptimize");
    engine::ComponentRegistry::Register<DontApplyUniformShader>("DontApplyUniformShader");
    engine::ComponentRegistry::Register<BaseSpine>("BaseSpine");
    engine::ComponentRegistry::Register<BaseSpineGraphic>("BaseSpineGraphic");
}

}  // namespace Tarvel
