#pragma once
// Reads the live scenes and lists what a frame shows: first the world through the main camera (its
// renderers by sorting order, farther first within one order), then the canvases by sorting order, each
// element after the one before it (depth first), images tinted by their button's state and faded by their
// canvas groups.
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

class SceneDrawer {
public:
    static void Build(DrawList& out);
    // The camera the world is seen through: the main camera, else the first enabled one; none draws no world.
    static Camera* WorldCamera();
    // Logical pixels per world unit at a view depth (orthographic cameras: the same at every depth).
    static float PixelsPerUnit(const Camera& camera, float depth);
};

}  // namespace engine
