#pragma once
// The frame loop: one call runs one frame of every live scene.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class Engine {
public:
    // One frame of realDt seconds: pending starts, fixed steps (with their routines), updates, routines,
    // late updates, scene loads, end-of-frame routines, then deferred destroys.
    static void Frame(float realDt);
    // Back to a fresh engine: every scene destroyed, routines stopped, time reset (tests and shutdown).
    static void Reset();

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();
    static bool hasFocus() { return focus_; }

    // Objects whose destroy is due at the end of this frame or later.
    static void ScheduleDestroy(class Object* obj, float delay);

    // A module that runs first in every frame (input sampling and its routing) and is cleared with Reset.
    // Adding the same pair twice keeps one; modules run in the order they were first added.
    static void AddFrameStartModule(void (*frameStart)(), void (*reset)());
    // A module that runs last in every frame, after the deferred destroys, also when the frame ends by an exception
    // (what the frame changed is written out there). Adding the same one twice keeps one; kept across Reset.
    static void AddFrameEndModule(void (*frameEnd)());
    // A frame is running: from the start of Frame until its end modules run.
    static bool InFrame() { return inFrame_; }

    // Whether the frame loop passes `c` over for its per-frame hook `hook` (0 FixedUpdate, 1 Update, 2 LateUpdate),
    // keeping its place in the hook's list: for a component whose hook has nothing to do for a while. It holds while
    // the component stays in the loop's lists; switched off and on, it is called again.
    static void SetHookIdle(Component* c, uint8_t hook, bool idle);

private:
    friend class Component;
    friend class GameObject;
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void RunPendingStarts();
    static void ProcessDestroys(bool all);
    // Closes up the per-frame lists' holes; with `sparseOnly`, only in lists whose holes are many.
    static void CompactBehaviours(bool sparseOnly = false);
    template <class Fn> static void ForEachBehaviour(int hook, Fn fn);

    static inline bool focus_ = true;
    static inline bool inFrame_ = false;
};

}  // namespace engine
