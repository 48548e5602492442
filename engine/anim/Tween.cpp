/*
 * Steps one float from its start to its end value as a component beside its target. To stores the
 * callbacks, and each Update derives the value from the total elapsed time, until the loops run
 * out or the target is gone. Finish then marks, disables and destroys the tween.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

namespace engine {

Tween* Tween::To(Component* target, Getter get, Setter set, float endValue, float duration) {
    if (!target || !target->gameObject() || !get || !set) return nullptr;
    auto* t = target->gameObject()->AddComponent<Tween>();
    t->target_ = target;
    t->get_ = std::move(get);
    t->set_ = std::move(set);
    t->end_ = endValue;
    t->duration_ = duration;
    return t;
}

int Tween::Kill(const Component* target) {
    if (!target || !target->gameObject()) return 0;
    int n = 0;
    for (Tween* t : target->gameObject()->GetComponents<Tween>())
        if (!t->finished_ && t->target_.get() == target) {
            t->Finish();
            ++n;
        }
    return n;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, stored as -1, and 0 is taken as one run.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return this;
}

Tween* Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return this;
}

void Tween::Update() {
    if (finished_) return;
    // Tested before the callbacks run, since they may use the target.
    if (!target_) {
        Finish();
        return;
    }
    if (!begun_) {
        start_ = get_();
        begun_ = true;
    }
    elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (duration_ <= 0) {
        set_(end_);
        Finish();
        return;
    }
    const double runs = elapsed_ / duration_;
    if (loops_ > 0 && runs >= loops_) {
        // An even number of Yoyo runs ends where it began: two runs go out and come back.
        const bool endsBack = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        set_(endsBack ? start_ : end_);
        Finish();
        return;
    }
    // With duration 2 and elapsed 2.5, runs is 1.25: run 1, t 0.25, which Yoyo turns into 0.75.
    const double run = std::floor(runs);
    float t = float(runs - run);
    if (loopType_ == LoopType::Yoyo && int64_t(run) % 2 == 1) t = 1 - t;
    set_(Mathf::LerpUnclamped(start_, end_, t));
}

void Tween::Finish() {
    finished_ = true;
    SetEnabled(false);
    Object::Destroy(this);
}

}  // namespace engine
