#pragma once
// The few canvas settings the menus change: a canvas's sorting order and camera binding, and the alpha and hit
// testing of a canvas group. Each call adds the component to the object when it lacks one.
namespace engine {
class Camera;
class GameObject;
}

namespace Tarvel {

class UiCanvas {
public:
    static void SetSortingOrder(engine::GameObject* go, int order);
    static int  SortingOrder(const engine::GameObject* go);
    static void BindCamera(engine::GameObject* go, engine::Camera* camera, float planeDistance, const char* layer);
    static void SetGroupAlpha(engine::GameObject* go, float alpha, bool blocksRaycasts = true);
    static float GroupAlpha(const engine::GameObject* go);
    // Makes the object a root canvas of the interface at a sorting order.
    static void MakeCanvas(engine::GameObject* go, int order);
};

}  // namespace Tarvel
