#pragma once
// The player's pointers and keys, sampled once at the start of every frame.
//
// Screen points are in pixels of the game's logical screen (Screen::width x Screen::height), from (0, 0) at
// the bottom left, y up, as the cameras use them. The mouse is pointer id -1; touches are their finger ids
// (0, 1, ...). Whatever feeds the game (the window, a scripted input, a test) queues raw events here; the frame
// applies them in order, at most one press or release per pointer and key a frame, so that a press and a
// release queued together show as a press in one frame and a release in the next, as a quick click does. The
// mouse wheel's turns of a frame add up to that frame's scroll delta.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab, Mouse0, Mouse1, Mouse2,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Count  // not a key: the number of key codes
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer as this frame sees it.
struct PointerState {
    int id = -1;              // -1 the mouse, else a finger id
    int button = 0;           // mouse button of the press (0 left, 1 right, 2 middle); 0 for touches
    Vector2 position;         // where it is now
    Vector2 delta;            // moved since the last frame
    Vector2 pressPosition;    // where the press began
    bool held = false;        // down now
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Raw events, applied at the start of the next frame. `button` is the mouse button (touches use 0).
    static void QueuePointerDown(int pointerId, Vector2 screen, int button = 0);
    static void QueuePointerMove(int pointerId, Vector2 screen);
    static void QueuePointerUp(int pointerId, Vector2 screen, int button = 0);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // A turn of the mouse wheel: y up (away from the player) is positive, one notch is 1.
    static void QueueScroll(Vector2 delta);
    // Events still waiting for a frame.
    static bool HasQueuedEvents();

    // The mouse (pointer -1), as the buttons 0..2 see it; the first finger down also presses button 0 and
    // moves the position, as on a touch screen.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool mousePresent();
    // The wheel's turns this frame (zero when it did not turn).
    static Vector2 mouseScrollDelta();

    // Fingers down (or lifted this frame), in the order they touched.
    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Every pointer this frame knows: held ones, ones released this frame, and the mouse once it has moved.
    static const std::vector<PointerState>& pointers();
    static const PointerState* GetPointer(int pointerId);

    // Applies the queued events for this frame; the engine runs it first in every frame (after Install).
    static void Sample();
    // Hooks the sampling into the engine's frame; the queue functions call it.
    static void Install();
    // Forgets every pointer, key and queued event.
    static void Reset();
    // Runs after each sampling (the interface's event routing sets it).
    static void SetRouter(void (*route)());
};

}  // namespace engine
