/*
 * Counts one timer per setting down to zero and then plays that setting's state. Awake must run
 * before Update, since it fetches the animator, hashes the state names and draws the first
 * cooldowns.
 */
#include "game/battle/RandomAnimation.h"

#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace Tarvel {

void RandomAnimation::AnimSetup::Visit(engine::FieldVisitor& v) {
    v.Field("StateName", StateName);
    v.Field("Cooldown", Cooldown);
}

void RandomAnimation::Awake() {
    anim = GetComponent<engine::Animator>();
    for (AnimSetup& s : Settings) {
        // Starting on a random draw instead of zero keeps the settings from firing together on the
        // first frame.
        s.CurrentCooldown = engine::Random::Range(s.Cooldown.x, s.Cooldown.y);
        s.StateNameHash = engine::Animator::StringToHash(s.StateName);
    }
}

void RandomAnimation::Update() {
    float dt = engine::Time::deltaTime();
    for (AnimSetup& s : Settings) {
        s.CurrentCooldown -= dt;
        if (s.CurrentCooldown > 0) continue;
        // The timer is redrawn, not topped up, so a long frame plays a state once at most.
        s.CurrentCooldown = engine::Random::Range(s.Cooldown.x, s.Cooldown.y);
        if (anim) anim->Play(s.StateNameHash);
    }
}

void RandomAnimation::Visit(engine::FieldVisitor& v) { v.Field("Settings", Settings); }

}  // namespace Tarvel
