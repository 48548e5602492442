/*
 * Gathers raw pointer, key and wheel events in a queue and turns them, once a frame, into the
 * state that the getters read. The queue functions append to one shared state and hook Sample into
 * the engine's frame start. Sample first ends what the last frame saw, then applies events from
 * the front of the queue until one has to wait for the next frame, and calls the router last. The
 * getters read that state without changing it, so their answers hold until the next Sample or
 * Reset.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Engine.h"

namespace engine {
namespace {

enum class RawKind { Down, Move, Up, KeyDown, KeyUp, Scroll };
// One shape serves all kinds: a scroll carries its delta in position, and key events leave the
// pointer fields at zero.
struct RawEvent {
    RawKind kind;
    int pointerId;
    Vector2 position;
    int button;
    KeyCode key;
};

// held lasts across frames, while down and up mark a change and are cleared at the start of the
// next Sample.
struct KeyState {
    bool held = false, down = false, up = false;
};

struct InputState {
    std::deque<RawEvent> queue;
    std::vector<PointerState> pointers;  // in the order they appeared
    KeyState keys[int(KeyCode::Count)];
    bool mouseSeen = false;
    Vector2 mouseAt;
    Vector2 scroll;  // the wheel's turns this frame
    bool mouseButtons[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    void (*router)() = nullptr;
};
// Built on first use, so events can be queued before anything else here has run.
InputState& S() {
    static InputState s;
    return s;
}

PointerState* Find(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The reference lasts only until the next pointer is added, since the vector may then move its
// elements.
PointerState& Ensure(int id, Vector2 at) {
    if (PointerState* p = Find(id)) return *p;
    PointerState p;
    p.id = id;
    p.position = p.pressPosition = at;
    S().pointers.push_back(p);
    return S().pointers.back();
}

void Queue(RawEvent e) {
    Input::Install();
    S().queue.push_back(e);
}

// Null for None and for values outside the enum, so callers must test the result before using it.
KeyState* Key(KeyCode k) {
    int i = int(k);
    return i > 0 && i < int(KeyCode::Count) ? &S().keys[i] : nullptr;
}

}  // namespace

void Input::QueuePointerDown(int id, Vector2 at, int button) { Queue({RawKind::Down, id, at, button, KeyCode::None}); }
void Input::QueuePointerMove(int id, Vector2 at) { Queue({RawKind::Move, id, at, 0, KeyCode::None}); }
void Input::QueuePointerUp(int id, Vector2 at, int button) { Queue({RawKind::Up, id, at, button, KeyCode::None}); }
void Input::QueueKeyDown(KeyCode key) { Queue({RawKind::KeyDown, 0, {}, 0, key}); }
void Input::QueueKeyUp(KeyCode key) { Queue({RawKind::KeyUp, 0, {}, 0, key}); }
void Input::QueueScroll(Vector2 delta) {
    // A NaN or infinity added to the frame's scroll sum would spoil the sum for the whole frame.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;  // a broken device event turns nothing
    Queue({RawKind::Scroll, -1, delta, 0, KeyCode::None});
}
bool Input::HasQueuedEvents() { return !S().queue.empty(); }

void Input::Sample() {
    auto& s = S();
    // What the last frame saw ends: lifted pointers go, the rest become stationary.
    std::erase_if(s.pointers, [](const PointerState& p) { return p.releasedThisFrame || (!p.held && p.id >= 0); });
    for (auto& p : s.pointers) {
        p.pressedThisFrame = p.releasedThisFrame = false;
        p.delta = {};
    }
    for (auto& k : s.keys) k.down = k.up = false;
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = {};

    // Apply events until one would change a pointer or key a second time in this frame.
    std::vector<int> changedPointers;
    // Only real changes are listed here, so a key repeat does not hold back later events.
    std::vector<KeyCode> changedKeys;
    while (!s.queue.empty()) {
        RawEvent e = s.queue.front();
        if (e.kind == RawKind::Scroll) {
            // Taken before the pointer steps below: a scroll also has pointer id -1, and its delta
            // would otherwise be stored as the mouse's position.
            s.queue.pop_front();
            s.scroll = s.scroll + e.position;
            continue;
        }
        if (e.kind == RawKind::KeyDown || e.kind == RawKind::KeyUp) {
            KeyState* k = Key(e.key);
            // The event stays at the front of the queue, and everything behind it waits too, which
            // keeps the order between keys and pointers.
            if (k && std::find(changedKeys.begin(), changedKeys.end(), e.key) != changedKeys.end()) break;
            s.queue.pop_front();
            if (!k) continue;
            const bool down = e.kind == RawKind::KeyDown;
            if (k->held == down) continue;  // a repeat
            k->held = down;
            (down ? k->down : k->up) = true;
            changedKeys.push_back(e.key);
            continue;
        }
        if (e.kind != RawKind::Move &&
            std::find(changedPointers.begin(), changedPointers.end(), e.pointerId) != changedPointers.end())
            break;
        s.queue.pop_front();
        if (e.pointerId == -1) {
            s.mouseSeen = true;
            s.mouseAt = e.position;
        }
        PointerState* existing = Find(e.pointerId);
        if (e.kind == RawKind::Move) {
            // A touch is known only while it is down; the mouse always is once it has moved.
            if (!existing && e.pointerId >= 0) continue;
            PointerState& p = Ensure(e.pointerId, e.position);
            // Moves add up within a frame: from (10, 10) to (14, 10) and then (20, 10) gives a
            // delta of 4 + 6 = 10 in x.
            p.delta = p.delta + (e.position - p.position);
            p.position = e.position;
            continue;
        }
        PointerState& p = Ensure(e.pointerId, e.position);
        p.delta = p.delta + (e.position - p.position);
        p.position = e.position;
        if (e.kind == RawKind::Down) {
            if (p.held) continue;
            p.held = true;
            p.pressedThisFrame = true;
            p.button = e.button;
            p.pressPosition = e.position;
        } else {
            // Only the button that began the mouse's press can end it; the release of another
            // button leaves the pointer held.
            if (!p.held || (e.pointerId == -1 && e.button != p.button)) {
                if (e.pointerId == -1 && e.button >= 0 && e.button < 3 && s.mouseButtons[e.button]) {
                    s.mouseButtons[e.button] = false;
                    s.mouseUp[e.button] = true;
                }
                continue;
            }
            p.held = false;
            p.releasedThisFrame = true;
        }
        changedPointers.push_back(e.pointerId);
        if (e.pointerId == -1 && e.button >= 0 && e.button < 3) {
            const bool down = e.kind == RawKind::Down;
            s.mouseButtons[e.button] = down;
            (down ? s.mouseDown[e.button] : s.mouseUp[e.button]) = true;
            // Mouse buttons are keys as well: button 2 gives Mouse0 + 2, which is Mouse2. This
            // needs the three codes to stay consecutive in KeyCode.
            if (KeyState* k = Key(KeyCode(int(KeyCode::Mouse0) + e.button))) {
                k->held = down;
                (down ? k->down : k->up) = true;
            }
        }
    }
    // The first finger also works the mouse's left button and position, as on a touch screen.
    for (const PointerState& p : s.pointers) {
        if (p.id < 0) continue;
        s.mouseAt = p.position;
        if (p.pressedThisFrame) s.mouseButtons[0] = s.mouseDown[0] = true;
        if (p.releasedThisFrame) s.mouseButtons[0] = false, s.mouseUp[0] = true;
        break;
    }
    // Runs after all state is settled, so the router sees the same frame as the getters do.
    if (s.router) s.router();
}

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseButtons[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector3 Input::mousePosition() { return {S().mouseAt.x, S().mouseAt.y, 0}; }
bool Input::mousePresent() { return S().mouseSeen; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() {
    int n = 0;
    for (auto& p : S().pointers) n += p.id >= 0;
    return n;
}

// Counts down over touches only, skipping the mouse: index 1 passes the first finger and returns
// the second. An index of touchCount or more gives a default Touch, whose phase is Began, so check
// the index first. A press or release takes precedence over movement in the phase.
Touch Input::GetTouch(int index) {
    for (auto& p : S().pointers) {
        if (p.id < 0) continue;
        if (index-- > 0) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.delta;
        t.phase = p.pressedThisFrame ? TouchPhase::Began
                : p.releasedThisFrame ? TouchPhase::Ended
                : (p.delta.x != 0 || p.delta.y != 0) ? TouchPhase::Moved
                : TouchPhase::Stationary;
        return t;
    }
    return {};
}

bool Input::GetKeyDown(KeyCode key) { KeyState* k = Key(key); return k && k->down; }
bool Input::GetKey(KeyCode key) { KeyState* k = Key(key); return k && k->held; }
bool Input::GetKeyUp(KeyCode key) { KeyState* k = Key(key); return k && k->up; }

const std::vector<PointerState>& Input::pointers() { return S().pointers; }
// Points into the pointer list, so it must not be kept past the next Sample or Reset.
const PointerState* Input::GetPointer(int id) { return Find(id); }

void Input::Install() { Engine::AddFrameStartModule(&Input::Sample, &Input::Reset); }

void Input::Reset() {
    // The router is set up once rather than per session of input, so it is carried over the wipe.
    auto router = S().router;
    S() = InputState{};
    S().router = router;
}

void Input::SetRouter(void (*route)()) {
    Install();
    S().router = route;
}

}  // namespace engine
