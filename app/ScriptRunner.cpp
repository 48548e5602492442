/*
 * Replays timed input steps, with one call to BeforeFrame ahead of each frame. A call first moves
 * the drags begun by earlier calls, then runs the steps in list order up to the first that is not
 * yet due. Pointer and key steps are queued into Input, while presses and scene checks give their
 * answer at once. Screenshots, quitting and failures go back to the caller in the Tick.
 */
#include "app/ScriptRunner.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Tarvel {
namespace {

// An empty text means the press went through, which is what BeforeFrame tests for.
std::string PressProblem(engine::PressResult r) {
    switch (r) {
        case engine::PressResult::Pressed: return {};
        case engine::PressResult::NotFound: return "there is no object on that path";
        case engine::PressResult::Inactive: return "the object is hidden";
        case engine::PressResult::NoHandler: return "nothing there takes a press";
    }
    return {};
}

}  // namespace

ScriptRunner::Tick ScriptRunner::BeforeFrame(double now) {
    using engine::Input;
    Tick tick;
    // Drags in progress move on; a finished one lets go at its end point.
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Testing the end first keeps the division below from a zero length: a drag of 0 s is
        // released here on the next call.
        if (now >= it->end) {
            Input::QueuePointerMove(-1, it->to);
            Input::QueuePointerUp(-1, it->to);
            it = drags_.erase(it);
            continue;
        }
        // A drag begun at 2.0 s for 0.5 s has t = 0.5 at 2.25 s, halfway between its ends.
        float t = float((now - it->start) / (it->end - it->start));
        Input::QueuePointerMove(-1, it->from + (it->to - it->from) * t);
        ++it;
    }
    // A tiny allowance, so that a step at 1.0 s runs on the frame the clock reaches 1.0 s after sixty 1/60 steps.
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-6) {
        // next_ moves on before the step runs, so an early return below cannot make a step run
        // twice.
        const engine::InputStep& s = steps_[next_++];
        const std::string where = "line " + std::to_string(s.line) + ": ";
        switch (s.kind) {
            case engine::InputStepKind::Tap:
                Input::QueuePointerMove(-1, s.from);
                Input::QueuePointerDown(-1, s.from);
                Input::QueuePointerUp(-1, s.from);
                break;
            case engine::InputStepKind::Drag:
                Input::QueuePointerMove(-1, s.from);
                Input::QueuePointerDown(-1, s.from);
                drags_.push_back({s.from, s.to, now, now + s.seconds});
                break;
            case engine::InputStepKind::Press:
                if (std::string why = PressProblem(engine::EventSystem::Press(s.text)); !why.empty()) {
                    tick.message = where + "cannot press '" + s.text + "': " + why;
                    tick.exitStatus = 3;
                    tick.quit = true;
                    return tick;
                }
                break;
            case engine::InputStepKind::Key:
                Input::QueueKeyDown(s.key);
                Input::QueueKeyUp(s.key);
                break;
            case engine::InputStepKind::ExpectScene: {
                // The check comes before the engine runs this frame; with no active scene, the
                // name compared is '(none)'.
                engine::Scene* active = engine::SceneManager::GetActiveScene();
                std::string name = active ? active->name() : "(none)";
                if (name != s.text) {
                    tick.message = where + "expected scene " + s.text + " but the active scene is " + name;
                    tick.exitStatus = 3;
                    tick.quit = true;
                    return tick;
                }
                break;
            }
            case engine::InputStepKind::Screenshot: tick.screenshots.push_back(s.text); break;
            case engine::InputStepKind::Quit: tick.quit = true; return tick;
        }
    }
    return tick;
}

}  // namespace Tarvel
