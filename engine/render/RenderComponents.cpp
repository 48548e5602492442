/*
 * Ties the world's drawing component types to the names templates use, then has the interface's
 * registered too, so one call covers both.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterRenderComponents() {
    // The name is a string apart from the type, so renaming a class leaves it unchanged.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<ShapeRenderer>("ShapeRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<PolylineRenderer>("PolylineRenderer");
    ComponentRegistry::Register<BarRenderer>("BarRenderer");
    RegisterUiComponents();
}

}  // namespace engine
