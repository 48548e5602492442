#pragma once
// The root of an interface. Its elements are placed in logical screen pixels (1366 x 768, y up, origin at
// the bottom left) by their rect transforms; canvases draw and take pointers in their sorting order, the
// highest on top, and within one canvas later elements (depth first) over earlier ones.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    static constexpr float referenceWidth = 1366;
    static constexpr float referenceHeight = 768;

    Canvas();
    ~Canvas() override;

    // The canvas that holds an object: the nearest enabled one up its parents.
    static Canvas* Of(const GameObject* go);
    // Every canvas enabled on an active object of a live scene, in the order a search of the loaded objects meets
    // them: scene by scene as SceneManager::LiveScenes lists them, depth first from each root, an object's
    // components in their order. Read from the canvases that exist, without walking the scenes.
    static void ActiveCanvases(std::vector<Canvas*>& out);

    void OnEnable() override;
    void Visit(FieldVisitor& v) override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    Ref<Camera> worldCamera;
    float planeDistance = 100;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
