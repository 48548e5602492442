#pragma once
// A float value moving in a straight line from where it is toward an end value over a duration, once or in
// endless loops, in game or real time. A tween lives on its target's object and is stepped by that object's
// updates; killing the tweens of a target stops them at once and leaves the value where it is.
//
//   Tween::To(text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.3f, 2)
//       ->SetLoops(-1, Tween::LoopType::Restart);
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Tween : public Component {
public:
    enum class LoopType { Restart, Yoyo };
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    // A tween of a value that `target` owns; none when the target is none. The start value is read on the
    // first step.
    static Tween* To(Component* target, Getter get, Setter set, float endValue, float duration);
    // Stops every running tween of `target`; returns how many were stopped.
    static int Kill(const Component* target);

    // `loops` runs of the duration, -1 for endless: each run starts over (Restart) or turns back (Yoyo).
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time goes on while the game is paused; game time (the default) does not.
    Tween* SetUpdate(bool unscaledTime);
    bool IsPlaying() const { return !finished_; }

    void Update() override;

private:
    void Finish();

    Ref<Component> target_;
    Getter get_;
    Setter set_;
    float start_ = 0;
    float end_ = 0;
    float duration_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace engine
