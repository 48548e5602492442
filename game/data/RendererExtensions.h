#pragma once
// Whether an interface rectangle shows on screen through a camera, by its four world corners.
namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Tarvel {

class RendererExtensions {
public:
    // How many corners land inside the screen (0, 0, width, height); 0 without a rectangle or a camera.
    static int CountCornersVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera);
    static bool IsVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera);
    static bool IsFullyVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera);
};

}  // namespace Tarvel
