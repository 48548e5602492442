#pragma once
// Routes the sampled pointers to the interface: for each pointer the topmost raycast target under it (the
// canvas with the highest sorting order, then the element drawn last) gets enter and exit, down, up, click
// (a release over the object that took the press) and drags (once the pointer moved more than
// `pixelDragThreshold` from the press). Only the left mouse button and touches reach the interface.
//
// Tests and scripts press a widget by its object path, the way a tap on it would, without a window.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;

struct RaycastHit2D {
    GameObject* gameObject = nullptr;  // the raycast target element
    Canvas* canvas = nullptr;          // its canvas
};

enum class PressResult {
    Pressed,         // the press, release and click were sent
    NotFound,        // no object on that path
    Inactive,        // the object is not active in the hierarchy
    NoHandler,       // neither the object nor a parent takes a click
};

class EventSystem {
public:
    // Every raycast target under a logical screen point, topmost first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 screen);
    // Whether the pointer (-1 the mouse, else a finger id) is over a raycast target now.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The element under the pointer at this frame's sampling, or none.
    static GameObject* CurrentRaycastTarget(int pointerId = -1);

    // An object by path: "Root/Child/Grandchild", the first segment a root of a live scene (the active
    // scene's first); none when missing.
    static GameObject* FindByPath(std::string_view path);
    // Presses the widget on `path` as a tap at its centre does: down, up and click to the handler that takes
    // the click from it or its nearest parent, whatever covers it.
    static PressResult Press(std::string_view path);
    static PressResult Press(GameObject* widget);

    // The routing of the current frame's pointers (the input runs it after sampling).
    static void Route();
    // Hooks the routing into every frame; a canvas calls it when it is enabled.
    static void Install();
    // Forgets every pointer's press, hover and drag.
    static void Reset();

    static inline float pixelDragThreshold = 10;
};

}  // namespace engine
