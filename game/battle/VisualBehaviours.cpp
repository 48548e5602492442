/*
 * Binds a set of component classes to the strings the component registry knows them by, in one
 * call, for classes that are registered here and not through a RegisterType of their own.
 */
#include "game/battle/VisualBehaviours.h"

#include "engine/core/GameObject.h"
#include "game/battle/BaseSpine.h"
#include "game/battle/BaseSpineGraphic.h"
#include "game/battle/MeshRendererOrder.h"
#include "game/battle/OscillateMove.h"
#include "game/battle/OscillateRotate.h"
#include "game/battle/ParticleCollisionSetter.h"
#include "game/battle/RandomAnimation.h"
#include "game/battle/RotateYAxis.h"
#include "game/battle/ScrollRectOptimize.h"
#include "game/battle/ShadowUpdater.h"
#include "game/battle/StandaloneInputModuleV2.h"
#include "game/battle/UIOptimize.h"
#include "game/battle/UI_AnimateScale.h"
#include "game/battle/UI_Flashing.h"

namespace Tarvel {

void RegisterVisualBehaviourTypes() {
    // Each string is the bare class name without its namespace, so a class of the same name in
    // another namespace would ask for the same key. The string is separate from the class:
    // renaming a class in code leaves its key as it was.
    engine::ComponentRegistry::Register<OscillateMove>("OscillateMove");
    engine::ComponentRegistry::Register<OscillateRotate>("OscillateRotate");
    engine::ComponentRegistry::Register<RotateYAxis>("RotateYAxis");
    engine::ComponentRegistry::Register<UI_AnimateScale>("UI_AnimateScale");
    engine::ComponentRegistry::Register<RandomAnimation>("RandomAnimation");
    engine::ComponentRegistry::Register<ParticleCollisionSetter>("ParticleCollisionSetter");
    engine::ComponentRegistry::Register<UIOptimize>("UIOptimize");
    // This empty marker class is declared in UIOptimize.h, so it has no include of its own above.
    engine::ComponentRegistry::Register<DontApplyUniformShader>("DontApplyUniformShader");
    engine::ComponentRegistry::Register<UI_Flashing>("UI_Flashing");
    engine::ComponentRegistry::Register<ShadowUpdater>("ShadowUpdater");
    engine::ComponentRegistry::Register<MeshRendererOrder>("MeshRendererOrder");
    engine::ComponentRegistry::Register<ScrollRectOptimize>("ScrollRectOptimize");
    engine::ComponentRegistry::Register<StandaloneInputModuleV2>("StandaloneInputModuleV2");
    engine::ComponentRegistry::Register<BaseSpine>("BaseSpine");
    engine::ComponentRegistry::Register<BaseSpineGraphic>("BaseSpineGraphic");
}

}  // namespace Tarvel
