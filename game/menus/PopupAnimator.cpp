/*
 * Scales the popup's content between SmallScale and full size. A play picks the range and duration
 * of its state, jumps to the start scale and tweens from there.
 */
#include "game/menus/PopupAnimator.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tarvel {

void PopupAnimator::Visit(engine::FieldVisitor& v) { v.Field("target", target); }

void PopupAnimator::Play(std::string_view state) {
    engine::Transform* t = target ? target.get() : transform();
    float from = 0, to = 0, seconds = 0;
    if (state == "Open") {
        // Assigned from the literal and not from `state`: lastState is only a view, and the
        // caller's text may be gone later.
        lastState = "Open";
        from = SmallScale, to = 1.0f, seconds = OpenSeconds;
    } else if (state == "Close") {
        lastState = "Close";
        from = 1.0f, to = SmallScale, seconds = CloseSeconds;
    } else {
        engine::Log::Warning("PopupAnimator: no state " + std::string(state));
        return;
    }
    // Without this, a Close during an Open would leave two tweens writing the same scale.
    engine::Tween::Kill(t);
    t->SetLocalScale({from, from, 1.0f});
    engine::Tween::To(t, [t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale({s, s, 1.0f}); }, to,
                      seconds)
        ->SetUpdate(true);
}

}  // namespace Tarvel
